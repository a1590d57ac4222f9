// A sacrifice on the small battle screen with the real sacrifice controller: what every
// subscriber of OnImmo resets, and what survives.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "combat/equipment_data.h"
#include "unit/combat/combat_fixture.h"

namespace lunhui::testing {
namespace {

// Runs sacrifices on a fixture screen built with the real sacrifice controller and checks what
// they do to combat, player, prestige and save state. Tests fill the store before build(), because
// the objects take their starting values from it. A sacrifice is then triggered by the button, by
// ExecuteImmo() or at the end of a life. Results are read from the live objects and, where a value
// is saved, from the store too, so a reset that never reaches the save also fails.
class SacrificeLayer : public CombatFixture {
 protected:
  SacrificeLayer() : CombatFixture(Sacrifice::Real) {}

  // A save in the middle of a sacrifice cycle, past the threshold.
  void saveACycle() {
    // Twice the 1e12 that the button requires, as the tests further down show at 1e12 and just
    // below it.
    store.writeDouble("soulRank", 2e12);
    store.writeDouble("LifeLevel", 7);
    store.writeDouble("battleRank", 400);
    store.writeBool("HasImmo", true);
    store.writeDouble("SoulPrototype", 2);
    // The stones held (9) and used (30) must drop to 0, so they can share values. The effects that
    // follow survive, and differ (4, 5, 6) so that swapped keys would show.
    for (const char* stone : {"HealthStone", "AttackStone", "DefenseStone"}) store.writeDouble(stone, 9);
    for (const char* used : {"HealthStoneUsed", "AttackStoneUsed", "DefenseStoneUsed"}) store.writeDouble(used, 30);
    store.writeDouble("HealthStoneEffect", 4);
    store.writeDouble("AttackStoneEffect", 5);
    store.writeDouble("DefenseStoneEffect", 6);
    store.writeInt("UpgradeCount", 3);
    store.writeDouble("RecurrentNumber", 77);
    store.writeDouble("TotalFinalDamageAddition", 12);
    store.writeDouble("TotalSoulRankGrouth", 34);
  }

  // The rank one won battle against an ordinary enemy of `rank` adds.
  double gainOfAVictoryAt(double rank) {
    drawOnly(1);
    // Equal ends leave one possible experience factor, so gains from two victories at the same
    // rank can be compared exactly.
    battle.battleAreaDate->NormalExpRange = {1.0f, 1.0f};
    setRankUncapped(rank);
    // Read after the battle rank is set and before the fight, so the difference holds only what
    // the victory and its settlement add.
    const double before = player.RawRank();
    startAndWinByEnemyBeat();
    runSettlement();
    return player.RawRank() - before;
  }

  Weapon sword;
  Armor mail;
};

// One row of a check table. The callable lets live getters and stored keys share a table, and the
// text names the row that failed.
struct Value {
  const char* what;
  std::function<double()> now;
  double expected;
};

TEST_F(SacrificeLayer, EveryResetHoldsAndWhatSurvivesSurvives) {
  saveACycle();
  build();
  sword.Own = 1;
  sword.ATKValue = 100;
  mail.Own = 1;
  mail.DefenseValue = 50;
  // saveACycle() sets no equipment, player rank or battle count. Left at their reset values of
  // null, 1 and 0, they would pass the checks below without any reset.
  player.SetCurWeapon(&sword);
  player.SetCurArmor(&mail);
  player.RankIncrease(5000);
  battle.SetBattleCount(12);
  ASSERT_TRUE(immoSystem.SacrificeButton()->interactable()) << "a loaded soul rank of 2e12 allows the sacrifice";

  openPage("BottomBtn[Soul].button", "SoulUIBottonBtn[Immo].button");
  ASSERT_TRUE(immoSystem.SacrificeButton()->click());

  // A missing key reads as -1, which no row expects, so a value that was never saved cannot pass
  // as a reset to 0.
  auto stored = [this](const char* key) { return [this, key] { return store.readDouble(key).value_or(-1); }; };
  // Ranks go back to 1 and counts to 0. The rank step factor is 10 here, while the next test reads
  // 1 before its first sacrifice.
  const Value resets[] = {
      {"battle rank", [this] { return battle.BattleRank(); }, 1},
      {"stored battle rank", stored("battleRank"), 1},
      {"battles of the life", [this] { return double(battle.BattleCount()); }, 0},
      {"rank step factor", [this] { return battle.K(); }, 10},
      {"health stones", [this] { return battle.HealthStone(); }, 0},
      {"attack stones", [this] { return battle.AttackStone(); }, 0},
      {"defence stones", [this] { return battle.DefenseStone(); }, 0},
      {"stored attack stones", stored("AttackStone"), 0},
      {"health stones used", [this] { return battle.HealthStoneUsed(); }, 0},
      {"attack stones used", [this] { return battle.AttackStoneUsed(); }, 0},
      {"defence stones used", [this] { return battle.DefenseStoneUsed(); }, 0},
      {"stored defence stones used", stored("DefenseStoneUsed"), 0},
      {"soul rank", [this] { return player.RawSoulRank(); }, 1},
      {"stored soul rank", stored("soulRank"), 1},
      {"rank", [this] { return player.RawRank(); }, 1},
      {"weapon", [this] { return player.CurWeapon() == nullptr ? 0.0 : 1.0; }, 0},
      {"armour", [this] { return player.CurArmor() == nullptr ? 0.0 : 1.0; }, 0},
      {"final damage total", [this] { return recurrent.TotalFinalDamageAddition(); }, 0},
      {"stored final damage total", stored("TotalFinalDamageAddition"), 0},
      {"soul rank growth total", [this] { return recurrent.TotalSoulRankGrouth(); }, 0},
      {"stored soul rank growth total", stored("TotalSoulRankGrouth"), 0},
  };
  for (const Value& v : resets) EXPECT_EQ(v.now(), v.expected) << "reset: " << v.what;
  // The label must be rewritten as well: it shows +0.0 three times although the stone effects 4, 5
  // and 6 survive.
  EXPECT_EQ(battle.TotalAdditionText->text(), "已获得增益:\n生命值+0.0\n攻击+0.0\n防御+0.0");
  EXPECT_TRUE(rankTips.RankTips->visible());
  // The soul rank is now 1, far below the threshold, so the button has to close again.
  EXPECT_FALSE(immoSystem.SacrificeButton()->interactable());

  // The prototype is the one value here that changes, from the saved 2 to 3. The crystals stay at
  // 0, so a sacrifice grants none.
  const Value survivors[] = {
      {"soul prototype, grown by one", [this] { return immoSystem.SoulPrototype(); }, 3},
      {"stored soul prototype", stored("SoulPrototype"), 3},
      {"health stone effect", [this] { return battle.HealthStoneEffect(); }, 4},
      {"attack stone effect", [this] { return battle.AttackStoneEffect(); }, 5},
      {"defence stone effect", [this] { return battle.DefenseStoneEffect(); }, 6},
      {"stored defence stone effect", stored("DefenseStoneEffect"), 6},
      {"life level", [this] { return player.LifeLevel(); }, 7},
      {"stored life level", stored("LifeLevel"), 7},
      {"reincarnation level", [this] { return double(recurrent.UpgradeCount()); }, 3},
      {"reincarnation points", [this] { return recurrent.RecurrentNumber(); }, 77},
      {"stored reincarnation points", stored("RecurrentNumber"), 77},
      {"soul crystals", [this] { return sublimation.SoulSPAR(); }, 0},
  };
  for (const Value& v : survivors) EXPECT_EQ(v.now(), v.expected) << "survives: " << v.what;
  EXPECT_TRUE(immoSystem.HasImmo());
  EXPECT_EQ(store.readBool("HasImmo"), true);
}

TEST_F(SacrificeLayer, TheFirstSacrificeShowsTheRankTipsAndTurnsOnTheLifeLevel) {
  store.writeDouble("soulRank", 1e12);
  // Without a stored HasImmo this level is loaded but reads as 0; after the sacrifice the same 7
  // appears without a rebuild.
  store.writeDouble("LifeLevel", 7);
  build();
  EXPECT_FALSE(rankTips.RankTips->visible());
  EXPECT_EQ(player.LifeLevel(), 0);
  EXPECT_EQ(battle.K(), 1);
  openPage("BottomBtn[Soul].button", "SoulUIBottonBtn[Immo].button");
  ASSERT_TRUE(immoSystem.SacrificeButton()->click());
  EXPECT_TRUE(rankTips.RankTips->visible());
  EXPECT_EQ(player.LifeLevel(), 7);
  EXPECT_EQ(immoSystem.SoulPrototype(), 1);
}

TEST_F(SacrificeLayer, BelowTheThresholdTheButtonCannotBeTapped) {
  // The last whole number below 1e12, which a double holds exactly; the previous test sacrifices
  // at 1e12 itself, so the threshold is inclusive.
  store.writeDouble("soulRank", 999999999999);
  build();
  openPage("BottomBtn[Soul].button", "SoulUIBottonBtn[Immo].button");
  EXPECT_FALSE(immoSystem.SacrificeButton()->interactable());
  EXPECT_FALSE(immoSystem.SacrificeButton()->click());
  EXPECT_FALSE(immoSystem.HasImmo());
}

TEST_F(SacrificeLayer, AVictoryAfterTheFirstSacrificeGainsFiftyTimesAsMuch) {
  store.writeDouble("soulRank", 1e12);
  build();
  EXPECT_EQ(immoSystem.TotalExpBonus(), 1);
  const double before = gainOfAVictoryAt(10);
  // With no gain the final comparison would be 0 against 50 × 0 and prove nothing.
  ASSERT_GT(before, 0);
  immoSystem.ExecuteImmo();
  EXPECT_EQ(immoSystem.TotalExpBonus(), 50);
  EXPECT_EQ(immoSystem.SoulPrototypeCountText->text(), "灵魂原型: 1\n当前效果:等级获取效率X5000%");
  // The sacrifice put the battle rank back to 1, so the helper sets 10 again to keep both
  // victories comparable. The tolerance absorbs rounding from subtracting ranks.
  EXPECT_DOUBLE_EQ(gainOfAVictoryAt(10), 50 * before);
}

// The automatic rank choice after a sacrifice must see the combatant as the sacrifice left
// it: the combatant's reset comes before the combat controller's in the screen order. The
// attack speed's overflow (which no ladder resets here) lets the reset combatant clear rank 3:
// speed 101 is capped to 8 (b = 7), F = 1 + 93 × 0.125 = 12.625, attack (1 + 1) × 2 = 4,
// trunc(7 × 12.625 × 4 / (5 + 7 × 12.625)) = 3. With its soul rank of before it would be
// trillions.
TEST_F(SacrificeLayer, TheRankChosenAfterASacrificeFitsTheResetCombatant) {
  store.writeDouble("soulRank", 2e12);
  player.BOSSGetAttackSpeed = 100;
  unlock(autoSetBattleRank);
  unlock(oneButton);
  build();
  battle.AutoCombatEvent();
  loop.advance(1);  // past the one-button rank's pause after start
  immoSystem.ExecuteImmo();
  // A sacrifice alone leaves battle rank 1, so 3 also shows that the automatic choice ran after
  // the reset. The quotient is 353.5 / 93.375, about 3.79, before truncation.
  EXPECT_EQ(battle.BattleRank(), 3);
}

TEST_F(SacrificeLayer, AutomaticSacrificeAtTheEndOfALife) {
  store.writeDouble("soulRank", 1e12);
  unlock(autoImmo);
  build();
  battle.AutoImmoEvent();
  player.RankIncrease(5);
  // Nothing clicks the button here; ending the life has to carry out the sacrifice by itself.
  battle.进行轮回();
  EXPECT_TRUE(immoSystem.HasImmo());
  EXPECT_EQ(immoSystem.SoulPrototype(), 1);
  EXPECT_FALSE(battle.Battle->interactable()) << "no battle starts after an automatic sacrifice";
  battle.进行轮回();
  EXPECT_EQ(immoSystem.SoulPrototype(), 1) << "below the threshold again: no second sacrifice";
}

}  // namespace
}  // namespace lunhui::testing
