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
    if (select->colours().normal == want) continue;
    ColourBlock colours = select->colours();
    colours.normal = want;
    select->setColours(colours);
  }
}

}  // namespace

void BossPageStatus::link(const Links& l) {
  battle_ = l.battle;
  enemy_ = l.enemy;
  ladder_ = l.ladder;
  voidBoss_ = l.voidBoss;
}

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
  MarkSelected();
  if (FightText == nullptr || battle_ == nullptr) return;
  static const std::string kNoText;
  const std::string& stateText = battle_->BattleStateText != nullptr ? battle_->BattleStateText->text() : kNoText;
  const Shown now{battle_->SystemState, battle_->IsAutoCombating, EnemyHealthPercent()};
  if (now == shown_ && stateText == shownStateText_) return;  // the line would read the same
  shown_ = now;
  shownStateText_ = stateText;
  const std::string line = FightLine(now.state, now.autoCombat, stateText, now.healthPercent);
  FightText->setText(line);
  FightText->setVisible(!line.empty());
}

void BossPageStatus::MarkSelected() {
  if (ladder_ != nullptr) tintSelected(ladder_->Bosses, static_cast<int>(ladder_->CurSelectBOSS));
  if (voidBoss_ != nullptr) tintSelected(voidBoss_->Bosses, static_cast<int>(voidBoss_->CurSelectBOSS));
}

int BossPageStatus::EnemyHealthPercent() const {
  const ProgressBar* bar = enemy_ != nullptr ? enemy_->HealthBar : nullptr;
  if (bar == nullptr || !(bar->maximum() > bar->minimum())) return 0;
  const double ratio = (bar->current() - bar->minimum()) / (bar->maximum() - bar->minimum());
  return static_cast<int>(std::lround(std::clamp(ratio, 0.0, 1.0) * 100));
}

}  // namespace lunhui
