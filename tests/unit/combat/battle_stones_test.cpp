// Attribute stones: use, effect growth after victories, automatic use, loading, and the resets
// of sacrifice and sublimation.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "combat_fixture.h"
#include "core/digital_conversion_tool.h"
#include "core/double_count.h"

namespace lunhui::testing {
namespace {

// Each test writes the save it starts from, then builds the screen.
class Stones : public CombatFixture {
 protected:
  // Nothing is built here, so a test can still fill the store first; values written after build()
  // would come too late to be loaded. The long life keeps the few victories of a test far from its
  // end.
  Stones() { player.Lifetime = 1000; }

  // Taking the array by reference lets N be deduced, so the key lists below can be passed without
  // a length.
  template <std::size_t N>
  void writeEach(const char* const (&keys)[N], double value) {
    for (const char* key : keys) store.writeDouble(key, value);
  }
};

TEST_F(Stones, EffectsGrowAfterAVictoryWithoutADrawForAMultiRewardEnemy) {
  build();
  // The fixture locks the abilities when it sets up the screen, so a test has to open the ones it
  // relies on.
  unlock(stoneEffectPlus1);
  struct Case {
    int kind;
    float rate;
    bool mult;
    double soulSPAR;
    int extraDraws;  // beyond the three stone drops
    double growthEach;
  };
  for (Case c : {Case{2, 5, false, 0, 0, 1},      // all three grow by one step, no draw
                 Case{2, 0, true, 4, 0, 5},       // the step is crystals + 1
                 Case{1, 0, false, 0, 3, 0},      // rate 0: a draw of exactly 0 is not below it
                 Case{1, 100, false, 0, 3, 1}}) {  // rate 100: every draw but exactly 100 is below
    drawOnly(c.kind);
    stoneEffectPlus1.GetEffectRate = c.rate;
    // A need of 0 crystals opens the ability and kNever shuts it. With it open and 4 crystals the
    // step is 4 + 1 = 5; with it shut the step stays 1.
    stoneEffectMult.NeedSoulSPAR = c.mult ? 0 : kNever;
    sublimation.soulSPAR = c.soulSPAR;
    setRankUncapped(1);
    battle.BattleStartEvent();
    ASSERT_EQ(battle.CurEnemyType(), c.kind);
    // Effects carry over from one case to the next, so growth is measured against the values at
    // the start of this battle and not against 1.
    const double before[] = {battle.HealthStoneEffect(), battle.AttackStoneEffect(), battle.DefenseStoneEffect()};
    // The copy is taken after the battle has started, so the draw of the enemy kind is already
    // behind it. It is then moved on by the expected number of draws. If the victory takes one
    // draw more or fewer, the next values of the two sources differ.
    Random afterDraws = random;
    for (int i = 0; i < 3 + c.extraDraws; ++i) afterDraws.value01();
    winByEnemyBeat();
    EXPECT_EQ(random.value01(), afterDraws.value01()) << "draws of kind " << c.kind << " rate " << c.rate;
    EXPECT_EQ(battle.HealthStoneEffect(), before[0] + c.growthEach) << c.kind << " " << c.rate;
    EXPECT_EQ(battle.AttackStoneEffect(), before[1] + c.growthEach);
    EXPECT_EQ(battle.DefenseStoneEffect(), before[2] + c.growthEach);
    if (c.growthEach != 0) {
      EXPECT_EQ(store.readDouble("AttackStoneEffect"), battle.AttackStoneEffect());
    }
    // Leaves the won battle without running its settlement, so that the next case can start a
    // fresh one.
    battle.ResetCurCombat();
  }
}

TEST_F(Stones, EffectsGrowBeforeTheDroppedStonesAreUsedAutomatically) {
  build();
  unlock(stoneEffectPlus1);
  unlock(autoUseStone);
  drawOnly(2);
  setRankUncapped(5000);
  battle.BattleStartEvent();
  // Copied before the victory, so the three values below are the ones the drops will use, in the
  // order health, attack, defence. The growth of the effects cannot shift them, because this enemy
  // kind grows them without a draw.
  Random predicted = random;
  const double s = std::pow(5000.0 / 500, 0.7142857313156128);
  double dropped[3];
  // The tenfold factor comes before the cut to a whole number: a point of 3.27 gives 32 stones,
  // not 30. At rank 5000, s is 10^(5/7), about 5.18, so the points lie between 0 and 6.18 and a
  // kind drops at most 61.
  for (double& d : dropped) d = std::trunc(10 * DoubleCount::PointAt(0, s + 1, predicted.value01()));
  winByEnemyBeat();
  // Every dropped stone counts with the effect already grown from 1 to 2.
  EXPECT_EQ(battle.HealthStoneUsed(), 2 * dropped[0]);
  EXPECT_EQ(battle.AttackStoneUsed(), 2 * dropped[1]);
  EXPECT_EQ(battle.DefenseStoneUsed(), 2 * dropped[2]);
  EXPECT_EQ(battle.AttackStone(), 0);
  // The same bonus is held twice, as the battle's used total and in the player's stat record, and
  // the two must agree.
  EXPECT_EQ(player.HealthElement.b属性石基础属性加成, 2 * dropped[0]);
  EXPECT_EQ(player.AttackElement.b属性石基础属性加成, 2 * dropped[1]);
  EXPECT_EQ(player.DefenseElement.b属性石基础属性加成, 2 * dropped[2]);
  // The amounts depend on the draws, so the expected label is put together with the number
  // formatter instead of being written out.
  auto N = [](double v) { return DigitalConversionTool::FormatNumber(v); };
  EXPECT_EQ(battle.TotalAdditionText->text(), "已获得增益:\n生命值+" + N(2 * dropped[0]) + "\n攻击+" +
                                                  N(2 * dropped[1]) + "\n防御+" + N(2 * dropped[2]));
}

TEST_F(Stones, UsingAKindTurnsEveryStoneIntoItsStatAndAnEmptyKindChangesNothing) {
  store.writeDouble("AttackStone", 3);
  store.writeDouble("AttackStoneEffect", 2.5);
  store.writeDouble("DefenseStone", 4);
  build();
  const double attackBefore = player.Attack(), defenseBefore = player.Defense();
  // 3 stones at an effect of 2.5 give 7.5. The label's rounded 3 must not enter the sum, which
  // would then be 9.
  battle.AttackStoneBtn->click();
  EXPECT_EQ(battle.AttackStoneUsed(), 7.5);
  EXPECT_EQ(player.Attack(), attackBefore + 7.5);
  EXPECT_EQ(battle.AttackStoneCountText->text(), "使用\n攻石:0\n使用效果:攻击+3");  // effects shown whole
  battle.DefenseStoneBtn->click();
  // No defence effect was saved, so it starts at 1 and 4 stones add 4.
  EXPECT_EQ(player.Defense(), defenseBefore + 4);
  // From here on nothing may change. The health stones were never there and the attack stones have
  // just been used up, so both ways of being empty are tried against the whole store.
  const auto saved = store.snapshot();
  const std::string gains = battle.TotalAdditionText->text();
  battle.HealthStoneBtn->click();
  battle.AttackStoneBtn->click();
  EXPECT_EQ(store.snapshot(), saved);
  EXPECT_EQ(battle.TotalAdditionText->text(), gains);
}

TEST_F(Stones, LoadingRestoresTheBonusIntoThePlayersRecords) {
  store.writeDouble("HealthStoneUsed", 11);
  // The attack key is left out on purpose: a missing total has to load as 0.
  store.writeDouble("DefenseStoneUsed", 3);
  build();
  EXPECT_EQ(player.HealthElement.b属性石基础属性加成, 11);
  EXPECT_EQ(player.AttackElement.b属性石基础属性加成, 0);
  EXPECT_EQ(player.DefenseElement.b属性石基础属性加成, 3);
  EXPECT_EQ(player.Health(), 5 + 11);
  EXPECT_EQ(battle.TotalAdditionText->text(), "已获得增益:\n生命值+11.0\n攻击+0.0\n防御+3.0");
}

// The two resets below are mirror images: sacrifice clears this list and keeps the effects,
// sublimation does the reverse. A new stone key belongs in one of the lists to be covered by both
// tests.
constexpr const char* kCountsAndBonuses[] = {
    "HealthStone", "AttackStone", "DefenseStone", "HealthStoneUsed", "AttackStoneUsed", "DefenseStoneUsed"};
constexpr const char* kEffects[] = {"HealthStoneEffect", "AttackStoneEffect", "DefenseStoneEffect"};

TEST_F(Stones, SacrificeClearsStonesAndBonusesButKeepsTheEffects) {
  // 6 and 4 differ from each other and from the reset values 0 and 1, so neither a missed reset
  // nor a mix-up of the lists can pass unnoticed.
  writeEach(kCountsAndBonuses, 6);
  writeEach(kEffects, 4);
  build();
  immo.ExecuteImmo();
  for (const char* key : kCountsAndBonuses) EXPECT_EQ(store.readDouble(key), 0) << key;
  // Clearing the store alone is not enough: the battle's own numbers and the player's records
  // would keep the bonus alive until the next load.
  for (double v : {battle.HealthStone(), battle.AttackStone(), battle.DefenseStone(), battle.HealthStoneUsed(),
                   battle.AttackStoneUsed(), battle.DefenseStoneUsed(), player.HealthElement.b属性石基础属性加成,
                   player.AttackElement.b属性石基础属性加成, player.DefenseElement.b属性石基础属性加成})
    EXPECT_EQ(v, 0);
  for (const char* key : kEffects) EXPECT_EQ(store.readDouble(key), 4) << key;
  EXPECT_EQ(battle.AttackStoneEffect(), 4);
  EXPECT_EQ(battle.TotalAdditionText->text(), "已获得增益:\n生命值+0.0\n攻击+0.0\n防御+0.0");
  EXPECT_EQ(battle.HealthStoneCountText->text(), "使用\n血石:0\n使用效果:生命+4");
}

TEST_F(Stones, SublimationSetsOnlyTheEffectsBackToOne) {
  writeEach(kCountsAndBonuses, 6);
  writeEach(kEffects, 4);
  build();
  // Raising the event by hand tests the battle's reaction without a whole sublimation.
  sublimation.OnSublimation.invoke();
  for (const char* key : kEffects) EXPECT_EQ(store.readDouble(key), 1) << key;
  EXPECT_EQ(battle.HealthStoneEffect() + battle.AttackStoneEffect() + battle.DefenseStoneEffect(), 3);
  for (const char* key : kCountsAndBonuses) EXPECT_EQ(store.readDouble(key), 6) << key;
  EXPECT_EQ(battle.DefenseStoneUsed(), 6);
}

}  // namespace
}  // namespace lunhui::testing
