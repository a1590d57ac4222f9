#include "shell/first_steps_hint.h"

namespace lunhui {

void FirstStepsHint::link(const Links& l) {
  battle_ = l.battle;
  player_ = l.player;
  immo_ = l.immo;
}

void FirstStepsHint::start() {
  Refresh();
  if (!done_) update_ = loop_.onUpdate([this] { Refresh(); });
}

void FirstStepsHint::destroy() { update_.reset(); }

void FirstStepsHint::Refresh() {
  if (Hint == nullptr || battle_ == nullptr || player_ == nullptr) return;
  done_ = done_ || battle_->BattleRank() > 1 || HasImmoOf(immo_);
  if (done_) {
    Hint->setVisible(false);
    update_.reset();
    return;
  }
  const bool fought = battle_->BattleCount() > 0 || player_->RawSoulRank() > 0;
  Hint->setText(fought ? kRaiseRankText : kStartText);
  Hint->setVisible(true);
}

}  // namespace lunhui
