#include "combat_fixture.h"

#include <utility>

namespace lunhui::testing {

CombatFixture::CombatFixture(Sacrifice sacrifice, Bosses bosses, GameData gameData)
    : data(std::move(gameData)), fakes_(fakes(sacrifice, bosses)), screen(platform, data, noVideos, fakes_) {
  // Every test draws the same sequence; a test that needs to know the draws copies the source.
  random.seed(20261222);
  screen.lockEveryAbility();
  immo.button = immoSystem.ImmoBtn;
  immo.button->setInteractable(false);
  // The toggle labels keep this text until their toggle is switched.
  for (Label* label : {battle.AutoCombatBtnText, battle.AutoRecurrentBtnText, battle.AutoSetBattleRankBtnText,
                       battle.AutoImmoBtnText, battle.OpenSettleUIBtnText, battle.SelectRankLimitBtnText,
                       battle.AutoSublimationBtnText})
    label->setText("as built");
}

MainAssembly::Fakes CombatFixture::fakes(Sacrifice sacrifice, Bosses bosses) {
  MainAssembly::Fakes f{.immo = sacrifice == Sacrifice::Fake ? &immo : nullptr, .sublimation = &sublimation, .ads = &ads};
  if (bosses == Bosses::Fake) {
    f.ladderBoss = &fakeLadder;
    f.voidBoss = &fakeVoid;
    f.soulLampBoss = &fakeLamp;
  }
  return f;
}

std::unique_ptr<GameScreen> CombatFixture::secondScreen() {
  auto next = std::make_unique<GameScreen>(platform, data, noVideos, fakes_);
  next->lockEveryAbility();
  return next;
}

void CombatFixture::setRankUncapped(double rank) {
  battle.非随机战力最高挑战等级 = kNever;
  battle.秒杀因素最高挑战等级 = 0;
  battle.SetBattleRank(rank);
}

void CombatFixture::drawOnly(int enemyType) {
  BattleAreaDate& table = *battle.battleAreaDate;
  // With no elite weight, r < the ordinary weight gives kind 1 and r below the sum kind 2;
  // only a draw of exactly the upper end would give kind 3, which the fixed seed avoids.
  table.NormalWeight = enemyType == 1 ? 60.0f : 0.0f;
  table.WelfareWeight = enemyType == 2 ? 5.0f : 0.0f;
}

void CombatFixture::startAndWinByEnemyBeat() {
  battle.BattleStartEvent();
  winByEnemyBeat();
}

void CombatFixture::winByEnemyBeat() {
  enemy.SetCurHealth(0);
  enemyAttackEvent.Broadcast();
}

void CombatFixture::runSettlement() { loop.advance((0.6 + 1.8) / ads.combatSpeed + 2 * kFrame); }

}  // namespace lunhui::testing
