/*
 * Keeps the boss page's selection tint and battle line in step with the controllers by polling
 * them. start() hands Refresh to the frame loop's refresher; Refresh tints the rosters, takes a
 * snapshot of the battle and rewrites the label when the snapshot or the state text has changed.
 * It changes nothing in the battle itself.
 */
#include "bosses/boss_page_status.h"

#include <algorithm>
#include <cmath>

namespace lunhui {

namespace {

constexpr Colour kSelectedTint{1.0f, 0.85f, 0.45f, 1};

template <class Roster>
void tintSelected(Roster& roster, int selected) {
  for (std::size_t i = 0; i < roster.size(); ++i) {
    Button* select = roster[i].Select;
    if (select == nullptr) continue;
    const Colour want = static_cast<int>(i) == selected ? kSelectedTint : Colour{};
    // This runs at each refresh, so colours are set only on a real change; the block is copied to
    // keep its other colours.
    if (select->colours().normal == want) continue;
    ColourBlock colours = select->colours();
    colours.normal = want;
    select->setColours(colours);
  }
}

}  // namespace

void BossPageStatus::start() {
  refresh_.start([this] { Refresh(); });
}

void BossPageStatus::destroy() { refresh_.stop(); }

std::string BossPageStatus::FightLine(BattleStates state, bool autoCombat, const std::string& stateText,
                                      int healthPercent) {
  switch (state) {
    case BattleStates::StopState: return "";
    case BattleStates::BattleState:
      return autoCombat ? "自动战斗进行中：挑战BOSS会先关闭自动战斗，按钮在这场战斗结束后可按"
                        : "普通战斗进行中：结束后可以挑战BOSS";
    default: return "BOSS战(在战斗页)：" + stateText + " BOSS生命" + std::to_string(healthPercent) + "%";
  }
}

void BossPageStatus::Refresh() {
  // Done before the label check, so the tint works without a FightText.
  MarkSelected();
  if (FightText == nullptr) return;
  static const std::string kNoText;
  const std::string& stateText = links_.battle->BattleStateText != nullptr ? links_.battle->BattleStateText->text() : kNoText;
  const Shown now{links_.battle->SystemState, links_.battle->IsAutoCombating, EnemyHealthPercent()};
  // The first refresh always gets past this, as shown_ starts with a health of -1, which
  // EnemyHealthPercent does not return.
  if (now == shown_ && stateText == shownStateText_) return;  // the line would read the same
  shown_ = now;
  shownStateText_ = stateText;
  const std::string line = FightLine(now.state, now.autoCombat, stateText, now.healthPercent);
  FightText->setText(line);
  FightText->setVisible(!line.empty());
}

void BossPageStatus::MarkSelected() {
  tintSelected(links_.ladder->Bosses, static_cast<int>(links_.ladder->CurSelectBOSS));
  tintSelected(links_.voidBoss->Bosses, static_cast<int>(links_.voidBoss->CurSelectBOSS));
}

int BossPageStatus::EnemyHealthPercent() const {
  const ProgressBar* bar = links_.enemy->HealthBar;
  // An empty range would divide by zero below.
  if (bar == nullptr || !(bar->maximum() > bar->minimum())) return 0;
  const double ratio = (bar->current() - bar->minimum()) / (bar->maximum() - bar->minimum());
  // Rounded to the nearest percent: 1 of 300 reads 0 while the boss still lives.
  return static_cast<int>(std::lround(std::clamp(ratio, 0.0, 1.0) * 100));
}

}  // namespace lunhui
