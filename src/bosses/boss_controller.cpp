/*
 * Runs the part of a boss fight that is the same for each boss. StartFight puts the boss on the
 * enemy through the derived controller's SetUpFight, freezes the player's numbers, has CountDamage
 * work out the hits and hands the battle over by setting the combat controller's state. The
 * combatants are reached through fight(), so the links have to be set before a battle starts.
 */
#include "bosses/boss_controller.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "combat/battle_system.h"
#include "combat/combat_ui_system.h"
#include "combat/enemy.h"
#include "combat/player.h"
#include "platform/log.h"
#include "prestige/recurrent_system.h"

namespace lunhui {

namespace {
constexpr double kLifeLevelStep = 0.9900990099009901;  // 1 / 1.01 per life level the boss is above
// Bounds the exponent: at 1300 levels the factor is about 0.0000024, and a wider gap lowers it no
// further.
constexpr double kLifeLevelCap = 1300;
}  // namespace

template <class Link>
void BossController<Link>::OtherBattleStart() {
  this->SetBattleBtnInteractable(false);
}

template <class Link>
void BossController<Link>::OtherBattleEnd() {
  this->SetBattleBtnInteractable(true);
  fight().battleSystem->BothStopAttack();
}

template <class Link>
bool BossController<Link>::StartFight(BattleStates state) {
  // Refused on a spent life as an ordinary battle is: the combat controller shows "寿尽请轮回"
  // and the state stays StopState, so no battle hangs without attack timers.
  if (fight().battleSystem->BattleCount() >= fight().player->Lifetime) {
    fight().battleSystem->BothStartAttack();
    fight().battleSystem->SetBOSSBattleBtnInteractable(false);
    return false;
  }
  if (fight().battleSystem->IsAutoCombating) fight().battleSystem->AutoCombatEvent();
  // The order matters from here: the damage comes from the enemy's new defence and the player's
  // frozen attack, so both must be in place before CountDamage.
  SetUpFight();
  fight().battleSystem->battlePlayerData.Attack = fight().player->Attack();
  fight().battleSystem->battlePlayerData.Defense = fight().player->Defense();
  CountDamage();
  fight().battleSystem->BothRefillHealth();
  fight().battleSystem->BothStartAttack();
  fight().battleSystem->SetBOSSBattleBtnInteractable(false);
  fight().battleSystem->SystemState = state;
  fight().battleSystem->CountResetBtn();
  return true;
}

template <class Link>
void BossController<Link>::SetUpBossEnemy(const BOSSDate& d, const BossEnemy& e) {
  fight().enemy->SetCharacterRank(e.rank);
  fight().combatUI->ChangeEnemyType(d.NameOrType);
  fight().enemy->CombatEffRange = e.combatEffRange;
  fight().enemy->ExpRange = d.ExpRange;
  fight().enemy->LeechRate = d.LeechRate;
  fight().enemy->BOSSAttackEffRange = d.BOSSAttackEffRange * e.strengthFactor;
  fight().enemy->BOSSDefenseEffRange = d.BOSSDefenseEffRange * e.strengthFactor;
  fight().enemy->BOSSHealthEffRange = d.BOSSHealthEffRange * e.strengthFactor;
  fight().enemy->AttackSpeed = d.AttackSpeed;
  fight().enemy->LifeIncrement = e.lifeLevel;
  fight().combatUI->UpdateEnemyProperty();
}

template <class Link>
HitDamage BossController<Link>::LadderHitDamage() const {
  // A percentage, while ExtraAttackSPeedAdd is a fraction: attack 1000 against defence 400, with
  // 50 and 0.2, gives 600 * 1.5 * 1.2 = 1080.
  const double finalBonus = fight().recurrentSystem->TotalFinalDamageAddition();
  double playerDamage = fight().battleSystem->battlePlayerData.Attack - fight().enemy->Defense();
  if (playerDamage <= 0) {
    playerDamage = 1;
  } else {
    playerDamage *= (1 + finalBonus / 100) * (1 + fight().player->ExtraAttackSPeedAdd);
    const double Le = fight().enemy->LifeLevel();
    const double Lp = fight().player->LifeLevel();
    if (Le > Lp) {
      // Ten levels above gives about 0.905, so a hit of 1080 falls to about 978.
      const double factor = std::pow(kLifeLevelStep, std::min(Le - Lp, kLifeLevelCap));
      log::info(fmt::format("敌人减伤{}", factor));
      playerDamage *= factor;
    }
  }
  double enemyDamage = fight().enemy->Attack() - fight().battleSystem->battlePlayerData.Defense;
  if (enemyDamage <= 0) enemyDamage = 1;
  return {playerDamage, enemyDamage};
}

template <class Link>
void BossController<Link>::OnClick(Button* button, std::function<void()> fn) {
  // The subscription is kept in the list that destroy() clears.
  if (button != nullptr) subscriptions_.push_back(button->onClick().subscribe(std::move(fn)));
}

template <class Link>
void BossController<Link>::BindClose(Button* close, Panel* panel) {
  if (close == nullptr || panel == nullptr) return;
  // The panel is captured as a raw pointer, so it has to outlive the subscription.
  subscriptions_.push_back(close->onClick().subscribe([panel] { panel->setVisible(false); }));
}

template <class Link>
void BossController<Link>::RefreshCombatDisplay() {
  fight().combatUI->UpdatePersonalDetails();
  fight().combatUI->UpdatePlayerProperty();
}

// The member templates are defined in this .cpp, so a further Link type needs its own line here,
// or its controller will not link.
template class BossController<LadderBossLink>;
template class BossController<VoidBossLink>;
template class BossController<SoulLampBossLink>;

}  // namespace lunhui
