/*
 * Turns the player's attack, speed and damage bonuses into a battle rank, which an accepted button
 * press passes to the battle system while the ability is unlocked.
 */
#include "prestige/immo_ablity_on_btn_set_rank.h"

#include <cmath>
#include <cstdint>

#include "combat/battle_system.h"
#include "combat/player.h"
#include "prestige/recurrent_system.h"

namespace lunhui {

ImmoAblity_OnBtnSetRank::~ImmoAblity_OnBtnSetRank() = default;

double ImmoAblity_OnBtnSetRank::ReturnBattleRank() const {
  const auto s = static_cast<std::int32_t>(links_.player->AttackSpeed());
  // One less than the whole attack speed, but at least 1: speed 5.7 gives 4, speed 1.9 gives 1.
  const double b = s - 1 > 0 ? s - 1 : 1;
  const double bonus = links_.recurrentSystem->TotalFinalDamageAddition();
  const double F = (1 + bonus / 100) * (1 + links_.player->ExtraAttackSPeedAdd);
  const double A = links_.player->Attack();
  // The rank R at which b hits of F × (A − R) equal the enemy's health 5 × R.
  return std::trunc(b * F * A / (5 + b * F));
}

void ImmoAblity_OnBtnSetRank::SetBattleRank() {
  const Ticks now = loop_.gameTicks();
  if (now - lastPressTime < toTicks(0.3)) return;
  if (IsUnlock()) {
    links_.battleSystem->SetBattleRank(ReturnBattleRank());
  } else if (未解锁提醒 != nullptr) {
    未解锁提醒->setVisible(true);
  }
  // A locked press also starts the 0.3 s wait; ignored presses return earlier and do not extend
  // it.
  lastPressTime = now;
}

void ImmoAblity_OnBtnSetRank::create() {
  ImmoAbility::create();
  if (OnBtnSetRankBtn != nullptr) click_ = OnBtnSetRankBtn->onClick().subscribe([this] { SetBattleRank(); });
}

void ImmoAblity_OnBtnSetRank::destroy() {
  ImmoAbility::destroy();
  click_.reset();
}

}  // namespace lunhui
