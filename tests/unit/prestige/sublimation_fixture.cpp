/*
 * Supplies the shared steps of the sublimation tests: a fixed random seed, the locks on other
 * abilities, a forced sublimation press and one won battle.
 */
#include "sublimation_fixture.h"

#include "equipment/equipment_module.h"

namespace lunhui::testing {

SublimationFixture::SublimationFixture() {
  random.seed(20261223);
  screen.lockSacrificeAbilities();
  screen.lockActingAbilities();
}

void SublimationFixture::openSublimationPage() {
  screen.openPage("BottomBtn[Soul].button", "SoulUIBottonBtn[Sublimation].button");
}

bool SublimationFixture::pressSublimation() {
  openSublimationPage();
  // A sublimation closes its button, so it is opened anew before each click.
  sublimation.SublimationBtn->setInteractable(true);
  return sublimation.SublimationBtn->click();
}

void SublimationFixture::winOneBattle() {
  // Ordinary enemies only, so that no draw makes the enemy stronger.
  battle.battleAreaDate->NormalWeight = 60;
  battle.battleAreaDate->WelfareWeight = 0;
  battle.非随机战力最高挑战等级 = kNever;
  battle.SetBattleRank(1);
  battle.BattleStartEvent();
  enemy.SetCurHealth(0);
  combat.enemyAttackEvent.Broadcast();
  loop.advance(0.6 + 1.8 + 2 * kFrame);
}

}  // namespace lunhui::testing
