/*
 * Copies the hit events, combatants, screens, systems, boss controllers, rank buttons and
 * abilities from one Links value into the controller's members. It is assignment only: it
 * subscribes to nothing and calls nothing, which is left to create and the later lifecycle steps.
 */
#include "combat/battle_system.h"

namespace lunhui {

void BattleSystem::link(const Links& l) {
  PlayerAttackEvent = l.playerAttackEvent;
  EnemyAttackEvent = l.enemyAttackEvent;
  player = l.player;
  enemy = l.enemy;
  combatUI = l.combatUI;
  recurrentSystem = l.recurrent;
  immoSystem = l.immo;
  sublimationSystem = l.sublimation;
  adsSystem = l.ads;
  BOSSSystem = l.ladderBoss;
  VoidBOSSSystem = l.voidBoss;
  soulLampBOSSSystem = l.soulLampBoss;
  equipmentItemUIList = l.equipmentShop;
  MinusThreeButton = l.minusThree;
  MinusTwoButton = l.minusTwo;
  MinusOneButton = l.minusOne;
  PlusOneButton = l.plusOne;
  PlusTwoButton = l.plusTwo;
  PlusThreeButton = l.plusThree;

  // A peer added to Abilities reaches a member of the controller only through a further line in
  // this block.
  const Abilities& a = l.abilities;
  AutoBugEquipmentAbility = a.autoBugEquipment;
  AutoUpgradeRecurrentAbility = a.autoUpgradeRecurrent;
  StoneEffectPlus1Ability = a.stoneEffectPlus1;
  autoUseStoneAbility = a.autoUseStone;
  SeckillerAbility = a.seckiller;
  OnBtnSetRankAbility = a.onBtnSetRank;
  AutoSetBattleRankAbility = a.autoSetBattleRank;
  AutoImmoAbility = a.autoImmo;
  BloodLockAbility = a.bloodLock;
  // The underscore is needed because a C++ name cannot begin with a digit.
  _50PerComboAbility = a.perCombo50;
  countUpLimitWithBloodLock = a.countUpLimitWithBloodLock;
  stoneEffectMultAbility = a.stoneEffectMult;
  aheadRecurrentAbility = a.aheadRecurrent;
  awardEnemyUpAbility = a.awardEnemyUp;
  AutoSetRankLimitAbility = a.autoSetRankLimit;
  autoSublimationAbility = a.autoSublimation;
}

}  // namespace lunhui
