// What the combat controller tells the boss controllers at the start, victory, failure and end
// of every battle, and the automatic rank choice of the reset countdown and the end step.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "combat_fixture.h"

namespace lunhui::testing {
namespace {

using Log = std::vector<std::string>;

// Every test starts from a built controller with enemy type 1 as the only draw. The three fake
// bosses write into one shared log, so the order of calls between them can be checked too.
class BossHooks : public CombatFixture {
 protected:
  BossHooks() {
    build();
    drawOnly(1);
  }

  Log& log = bossLog;
  FakeLadderBoss& ladder = fakeLadder;
  FakeVoidBoss& voids = fakeVoid;
  FakeSoulLampBoss& lamp = fakeLamp;
};

// The hooks run in a fixed order, ladder, void, lamp, and the logs are compared with that order
// included.
const Log kStarts = {"BOSS.start", "Void.start", "Lamp.start"};
const Log kEnds = {"BOSS.end", "Void.end", "Lamp.end"};

Log concat(std::initializer_list<Log> parts) {
  Log all;
  for (const Log& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// A boss controller must accept the end hook twice for one battle: once when the enemy dies and
// once when the settlement completes.
TEST_F(BossHooks, AnOrdinaryVictoryEndsTheBossBattlesTwiceWithoutAutomaticCombat) {
  setRankUncapped(1);
  battle.BattleStartEvent();
  EXPECT_EQ(log, kStarts);
  winByEnemyBeat();
  EXPECT_EQ(log, concat({kStarts, kEnds})) << "at the death";
  runSettlement();
  EXPECT_EQ(log, concat({kStarts, kEnds, kEnds})) << "and at the completion step";
  // The casts give the braces one common pointer type; three different ones could not be deduced.
  for (BossLink* boss : {static_cast<BossLink*>(&ladder), static_cast<BossLink*>(&voids), static_cast<BossLink*>(&lamp)})
    EXPECT_TRUE(boss->BattleBtn()->interactable());
}

// With automatic combat neither the death nor the completion step calls the end hooks, so a boss
// controller sees two starts in a row.
TEST_F(BossHooks, WithAutomaticCombatTheNextBattleStartsInsteadOfEnding) {
  battle.AutoCombatEvent();
  setRankUncapped(1);
  battle.BattleStartEvent();
  winByEnemyBeat();
  runSettlement();
  EXPECT_EQ(log, concat({kStarts, kStarts}));
  EXPECT_EQ(battle.BattleCount(), 2);
}

TEST_F(BossHooks, AVictoryTellsTheBossOfTheCurrentState) {
  struct Case {
    BattleStates state;
    const char* hook;
  };
  for (Case c : {Case{BattleStates::BOSSBattleState, "BOSS.victory"}, Case{BattleStates::VoidBOSSState, "Void.victory"},
                 Case{BattleStates::SoulLampBOSSState, "Lamp.victory"}, Case{BattleStates::BattleState, nullptr}}) {
    setRankUncapped(1);
    battle.BattleStartEvent();
    // The state is changed after an ordinary start, because the hook is chosen by the state at the
    // moment of victory.
    battle.SystemState = c.state;
    log.clear();
    winByEnemyBeat();
    // The victory hook comes before the end hooks; an ordinary battle has none.
    const Log expected = c.hook != nullptr ? concat({{c.hook}, kEnds}) : kEnds;
    EXPECT_EQ(log, expected) << static_cast<int>(c.state);
    // Back to the stop state, the only one that accepts the next start.
    battle.ResetCurCombat();
  }
}

TEST_F(BossHooks, ADefeatIsReportedToTheVoidBossesWhenTheSettlementIsShown) {
  setRankUncapped(1);
  battle.BattleStartEvent();
  log.clear();
  // Health is set to 0 directly, and the enemy attack that follows makes the controller notice the
  // defeat.
  player.SetCurHealth(0);
  enemyAttackEvent.Broadcast();
  EXPECT_EQ(log, kEnds);
  // The end hooks come at the defeat itself, the failure hook only with the settlement 0.6 s
  // later. The extra frame makes sure that a timer due at exactly 0.6 s has run.
  loop.advance(0.6 + kFrame);
  EXPECT_EQ(log, concat({kEnds, {"Void.fail"}}));
  EXPECT_EQ(battle.SettleUITitle->text(), "失败");
}

TEST_F(BossHooks, TheLadderBossesExpAdditionAddsToTheAdFactor) {
  ladder.expAddition = 0.5f;
  ads.expAddition = 2;
  setRankUncapped(100);
  battle.BattleStartEvent();
  enemy.ExpRange = 1;
  winByEnemyBeat();
  // Rank 100 gives a power of 10, and the two additions are summed, not multiplied: 1 + 10 × (2 +
  // 0.5) = 26.
  EXPECT_DOUBLE_EQ(player.RawRank(), 1 + 10 * 2.5);
}

TEST_F(BossHooks, TheLastSoulLampGameUsesTheTwoThirdsPowerAndTheCacheKeepsIt) {
  // Two thirds in single precision, widened to double. The exact fraction would give a slightly
  // different power and fail the comparison.
  const double twoThirds = 0.6666666865348816;
  struct Step {
    bool lastGame;
    double rank, power;
  };
  // The cache is keyed by rank alone, so the first battle at a rank fixes its power. Rank 64 is
  // first met in a last game and keeps a little over 16 afterwards, not its square root 8; rank 81
  // is first met outside one and keeps 9.
  for (Step s : {Step{true, 64, std::pow(64.0, twoThirds)}, Step{false, 64, std::pow(64.0, twoThirds)},
                 Step{false, 81, 9}, Step{true, 81, 9}}) {
    lamp.isLastGame = s.lastGame;
    setRankUncapped(s.rank);
    // The rank gained in the pass before is taken away, so that the result is 1 plus this power.
    player.SetCharacterRank(1);
    battle.BattleStartEvent();
    enemy.ExpRange = 1;
    winByEnemyBeat();
    EXPECT_DOUBLE_EQ(battle.RankPowDic().at(s.rank), s.power) << s.lastGame << " " << s.rank;
    EXPECT_DOUBLE_EQ(player.RawRank(), 1 + s.power);
    battle.ResetCurCombat();
  }
}

// The automatic rank choice, with a player whose soul rank makes both limits clearly apart.
class AutoRank : public CombatFixture {
 protected:
  AutoRank() {
    // Stored before build(), so that the player starts with it.
    store.writeDouble("soulRank", 1000);
    build();
    drawOnly(1);
    battle.AutoSetBattleRankEvent();
    unlock(autoSetBattleRank);
    unlock(oneButton);
  }

  // Health 5005, defence 1001: trunc((1001 + 5005 / 4 × 1.01^−1) × 0.5) before a sacrifice.
  double lifeLevelLimit() const { return std::trunc((1001 + 5005.0 / 4 * std::pow(1.01, -1)) * 0.5); }
  // Attack 2002 at attack speed 1: trunc(1 × 2002 / (5 + 1)).
  double oneButtonRank() const { return std::trunc(2002.0 / 6); }
};

TEST_F(AutoRank, TheResetCountdownChoosesTheRankAndResetsAStuckBattle) {
  struct Case {
    bool rankLimit;
    double rank;
  };
  // The two limits come to 1119 and 333, far enough apart to show which one was chosen.
  for (Case c : {Case{true, lifeLevelLimit()}, Case{false, oneButtonRank()}}) {
    autoSetRankLimit.NeedSoulSPAR = c.rankLimit ? 0 : kNever;
    // The event flips the switch, so it is called only when the switch is on the wrong side.
    if (battle.IsSelectRankLimit() != c.rankLimit) battle.SelectRankLimitEvent();
    setRankUncapped(3);
    battle.BattleStartEvent();
    // The attacks start 0.6 s into the battle. Stopping them earlier would be undone by that
    // start.
    loop.advance(0.7);
    battle.BothStopAttack();  // nobody hits: the battle is stuck
    // 2.9 s here and 3.1 s after the next step bracket the 3 s countdown.
    loop.advance(2.2);
    EXPECT_EQ(battle.BattleCount(), 1) << "not yet after 2.9 s";
    loop.advance(0.2);
    EXPECT_EQ(battle.BattleRank(), c.rank) << c.rankLimit;
    EXPECT_EQ(battle.BattleCount(), 0) << "the stuck battle is given back";
    EXPECT_EQ(battle.SystemState, BattleStates::StopState);
    EXPECT_FALSE(battle.ResetCurCombatBtnCanvas->visible());
    // The start text returns only after the pause that follows a reset.
    loop.advance(0.6);
    EXPECT_EQ(battle.BattleStateText->text(), "开始战斗");
  }
}

TEST_F(AutoRank, WithoutAutomaticRankTheCountdownOnlyShowsTheResetButton) {
  // The fixture switched the automatic choice on, so this call turns it off.
  battle.AutoSetBattleRankEvent();  // off again
  setRankUncapped(3);
  battle.BattleStartEvent();
  loop.advance(0.7);
  battle.BothStopAttack();
  loop.advance(2.5);
  EXPECT_TRUE(battle.ResetCurCombatBtnCanvas->visible());
  EXPECT_EQ(battle.BattleRank(), 3);
  EXPECT_EQ(battle.BattleCount(), 1);
}

TEST_F(AutoRank, TheResetButtonAppearsInTheFrameItsCountdownEnds) {
  // The 3 s countdown at 60 Hz: 180 frames after the start, not one more.
  battle.AutoSetBattleRankEvent();  // off again
  setRankUncapped(3);
  loop.tick(kFrame);
  battle.BattleStartEvent();
  // 42 frames are 0.7 s, just after the attacks have started.
  for (int frame = 1; frame <= 42; ++frame) loop.tick(kFrame);
  battle.BothStopAttack();  // nobody hits: the battle is stuck
  for (int frame = 43; frame < 180; ++frame) loop.tick(kFrame);
  EXPECT_FALSE(battle.ResetCurCombatBtnCanvas->visible()) << "frame 179";
  // A rounding shortfall in the sum of 180 frame times must not push the button to frame 181.
  loop.tick(kFrame);
  EXPECT_TRUE(battle.ResetCurCombatBtnCanvas->visible()) << "frame 180";
}

TEST_F(AutoRank, TheEndStepChoosesTheRankForTheNextBattle) {
  autoSetRankLimit.NeedSoulSPAR = 0;
  battle.SelectRankLimitEvent();
  setRankUncapped(3);
  battle.BattleStartEvent();
  winByEnemyBeat();
  EXPECT_EQ(battle.BattleRank(), 3) << "the victory itself changes no rank";
  runSettlement();
  // The level gained by the victory moves the limit a little, so recount it from the stats.
  const double limit = std::trunc((player.Defense() + player.Health() / 4 * battle.生命层次反减伤值) * 0.5);
  EXPECT_EQ(battle.BattleRank(), limit);
  // The experience won can only raise the limit, so the value before the battle is its lower
  // bound.
  EXPECT_GE(battle.BattleRank(), lifeLevelLimit());
}

}  // namespace
}  // namespace lunhui::testing
