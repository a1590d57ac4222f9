/*
 * Picks the hint's text on each refresh and touches the label only when that text changes.
 */
#include "shell/first_steps_hint.h"

namespace lunhui {

void FirstStepsHint::start() {
  refresh_.start([this] { Refresh(); });
}

void FirstStepsHint::destroy() { refresh_.stop(); }

void FirstStepsHint::Refresh() {
  if (done_ || Hint == nullptr) return;
  if (links_.battle->BattleRank() > 1 || links_.immo->HasImmo()) {
    done_ = true;
    Hint->setVisible(false);
    return;
  }
  const char* text = links_.battle->BattleCount() > 0 || links_.player->RawSoulRank() > 0 ? kRaiseRankText : kStartText;
  // Comparing pointers is enough here, since text is one of two constants and shownText_ starts
  // null.
  if (text == shownText_) return;
  shownText_ = text;
  Hint->setText(text);
  Hint->setVisible(true);
}

}  // namespace lunhui
