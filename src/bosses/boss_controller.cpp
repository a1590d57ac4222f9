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
constexpr double kLifeLevelCap = 1300;
}  // namespace

template <class Link>
void BossController<Link>::linkFight(const BossFightLinks& l) {
  player = l.player;
  enemy = l.enemy;
  battleSystem = l.battleSystem;
  combatUI = l.combatUI;
  recurrentSystem = l.recurrentSystem;
}

template <class Link>
void BossController<Link>::OtherBattleStart() {
  this->SetBattleBtnInteractable(false);
}

template <class Link>
void BossController<Link>::OtherBattleEnd() {
  this->SetBattleBtnInteractable(true);
  battleSystem->BothStopAttack();
}

template <class Link>
bool BossController<Link>::StartFight(BattleStates state) {
  // Refused on a spent life as an ordinary battle is: the combat controller shows "寿尽请轮回"
  // and the state stays StopState, so no battle hangs without attack timers.
  if (battleSystem->BattleCount() >= player->Lifetime) {
    battleSystem->BothStartAttack();
    battleSystem->SetBOSSBattleBtnInteractable(false);
    return false;
  }
  if (battleSystem->IsAutoCombating) battleSystem->AutoCombatEvent();
  SetUpFight();
  battleSystem->battlePlayerData.Attack = player->Attack();
  battleSystem->battlePlayerData.Defense = player->Defense();
  CountDamage();
  battleSystem->BothRefillHealth();
  battleSystem->BothStartAttack();
  battleSystem->SetBOSSBattleBtnInteractable(false);
  battleSystem->SystemState = state;
  battleSystem->CountResetBtn();
  return true;
}

template <class Link>
void BossController<Link>::SetUpBossEnemy(const BOSSDate& d, const BossEnemy& e) {
  enemy->SetCharacterRank(e.rank);
  if (combatUI != nullptr) combatUI->ChangeEnemyType(d.NameOrType);
  enemy->CombatEffRange = e.combatEffRange;
  enemy->ExpRange = d.ExpRange;
  enemy->LeechRate = d.LeechRate;
  enemy->BOSSAttackEffRange = d.BOSSAttackEffRange * e.strengthFactor;
  enemy->BOSSDefenseEffRange = d.BOSSDefenseEffRange * e.strengthFactor;
  enemy->BOSSHealthEffRange = d.BOSSHealthEffRange * e.strengthFactor;
  enemy->AttackSpeed = d.AttackSpeed;
  enemy->LifeIncrement = e.lifeLevel;
  if (combatUI != nullptr) combatUI->UpdateEnemyProperty();
}

template <class Link>
HitDamage BossController<Link>::LadderHitDamage() const {
  const double finalBonus = recurrentSystem != nullptr ? recurrentSystem->TotalFinalDamageAddition() : 0.0;
  double playerDamage = battleSystem->battlePlayerData.Attack - enemy->Defense();
  if (playerDamage <= 0) {
    playerDamage = 1;
  } else {
    playerDamage *= (1 + finalBonus / 100) * (1 + player->ExtraAttackSPeedAdd);
    const double Le = enemy->LifeLevel();
    const double Lp = player->LifeLevel();
    if (Le > Lp) {
      const double factor = std::pow(kLifeLevelStep, std::min(Le - Lp, kLifeLevelCap));
      log::info(fmt::format("敌人减伤{}", factor));
      playerDamage *= factor;
    }
  }
  double enemyDamage = enemy->Attack() - battleSystem->battlePlayerData.Defense;
  if (enemyDamage <= 0) enemyDamage = 1;
  return {playerDamage, enemyDamage};
}

template <class Link>
void BossController<Link>::OnClick(Button* button, std::function<void()> fn) {
  if (button != nullptr) subscriptions_.push_back(button->onClick().subscribe(std::move(fn)));
}

template <class Link>
void BossController<Link>::BindClose(Button* close, Panel* panel) {
  if (close == nullptr || panel == nullptr) return;
  subscriptions_.push_back(close->onClick().subscribe([panel] { panel->setVisible(false); }));
}

template <class Link>
void BossController<Link>::RefreshCombatDisplay() {
  if (combatUI == nullptr) return;
  combatUI->UpdatePersonalDetails();
  combatUI->UpdatePlayerProperty();
}

template class BossController<LadderBossLink>;
template class BossController<VoidBossLink>;
template class BossController<SoulLampBossLink>;

}  // namespace lunhui
