/*
 * Shared steps of a boss battle: setting up the enemy, refusing a player whose life is spent,
 * fixing the player's values, starting the fight and working out one exchange of blows.
 * FreezePlayerForBattle must run before LadderHitDamage, which reads the stored attack and
 * defense.
 */
#include "bosses/boss_battle.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "combat/battle_system.h"
#include "combat/combat_ui_system.h"
#include "combat/enemy.h"
#include "combat/player.h"
#include "platform/log.h"
#include "prestige/recurrent_system.h"

namespace lunhui {

namespace {
constexpr double kLifeLevelStep = 0.9900990099009901;  // 1 / 1.01 per life level the boss is above
// Bounds the exponent, so the reduction stops at about 2.4e-6.
constexpr double kLifeLevelCap = 1300;
}  // namespace

// strengthFactor scales only the three BOSS ranges. The UI may be null; its property update comes
// last so that the fields are already set.
void SetUpBossEnemy(Enemy& enemy, CombatUISystem* combatUI, const BOSSDate& d, const BossEnemy& e) {
  enemy.SetCharacterRank(e.rank);
  if (combatUI != nullptr) combatUI->ChangeEnemyType(d.NameOrType);
  enemy.CombatEffRange = e.combatEffRange;
  enemy.ExpRange = d.ExpRange;
  enemy.LeechRate = d.LeechRate;
  enemy.BOSSAttackEffRange = d.BOSSAttackEffRange * e.strengthFactor;
  enemy.BOSSDefenseEffRange = d.BOSSDefenseEffRange * e.strengthFactor;
  enemy.BOSSHealthEffRange = d.BOSSHealthEffRange * e.strengthFactor;
  enemy.AttackSpeed = d.AttackSpeed;
  enemy.LifeIncrement = e.lifeLevel;
  if (combatUI != nullptr) combatUI->UpdateEnemyProperty();
}

// True means refused; a battle count equal to Lifetime already refuses.
bool RefusedOnSpentLife(BattleSystem& battle, const Player& player) {
  if (battle.BattleCount() < player.Lifetime) return false;
  battle.BothStartAttack();
  battle.SetBOSSBattleBtnInteractable(false);
  return true;
}

void FreezePlayerForBattle(BattleSystem& battle, Player& player) {
  battle.battlePlayerData.Attack = player.Attack();
  battle.battlePlayerData.Defense = player.Defense();
}

void BeginBossBattle(BattleSystem& battle, BattleStates state) {
  battle.BothRefillHealth();
  battle.BothStartAttack();
  battle.SetBOSSBattleBtnInteractable(false);
  battle.SystemState = state;
  battle.CountResetBtn();
}

HitDamage LadderHitDamage(const BattleSystem& battle, const Player& player, const Enemy& enemy,
                          const RecurrentSystem* recurrent) {
  const double finalBonus = recurrent != nullptr ? recurrent->TotalFinalDamageAddition() : 0.0;
  double playerDamage = battle.battlePlayerData.Attack - enemy.Defense();
  // The minimum of 1 skips both the bonuses and the life level reduction.
  if (playerDamage <= 0) {
    playerDamage = 1;
  } else {
    playerDamage *= (1 + finalBonus / 100) * (1 + player.ExtraAttackSPeedAdd);
    const double Le = enemy.LifeLevel();
    const double Lp = player.LifeLevel();
    if (Le > Lp) {
      const double factor = std::pow(kLifeLevelStep, std::min(Le - Lp, kLifeLevelCap));
      log::info(fmt::format("敌人减伤{}", factor));
      playerDamage *= factor;
    }
  }
  double enemyDamage = enemy.Attack() - battle.battlePlayerData.Defense;
  if (enemyDamage <= 0) enemyDamage = 1;
  return {playerDamage, enemyDamage};
}

}  // namespace lunhui
