#include "shell/first_steps_hint.h"

namespace lunhui {

void FirstStepsHint::link(const Links& l) {
  battle_ = l.battle;
  player_ = l.player;
  immo_ = l.immo;
}

void FirstStepsHint::start() {
  refresh_.start([this] { Refresh(); });
}

void FirstStepsHint::destroy() { refresh_.stop(); }

void FirstStepsHint::Refresh() {
  if (done_ || Hint == nullptr || battle_ == nullptr || player_ == nullptr) return;
  if (battle_->BattleRank() > 1 || HasImmoOf(immo_)) {
    done_ = true;
    Hint->setVisible(false);
    return;
  }
  const char* text = battle_->BattleCount() > 0 || player_->RawSoulRank() > 0 ? kRaiseRankText : kStartText;
  if (text == shownText_) return;
  shownText_ = text;
  Hint->setText(text);
  Hint->setVisible(true);
}

}  // namespace lunhui
