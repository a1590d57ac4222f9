// The battle controls, the automation toggles and reincarnation, played through the headless
// host's commands.
#include <gtest/gtest.h>

#include <fstream>

#include "combat/battle_system.h"
#include "combat/player.h"
#include "platform/save_store.h"
#include "prestige/recurrent_system.h"
#include "support/sim_driver.h"
#include "support/temp_dir.h"

namespace lunhui {
namespace {

// These tests drive a whole game through its controls by name and check the result in three
// places: the texts shown, the live game objects and the stored keys. A test prepares a temporary
// save folder, opens a SimDriver on it, clicks or waits in game time, then reads back. The folder
// carries state from one driver to the next, so saved values are written before a driver opens,
// and the restart tests close the first driver's scope before opening another.
constexpr const char* kSoulTab = "BottomBtn[Soul].button";
constexpr const char* kBattleTab = "BottomBtn[Battle].button";


// A player strong enough that the rank cap lies far above the ranks stepped here.
void writeSave(const TempDir& dir, std::initializer_list<std::pair<const char*, double>> doubles) {
  FileSaveStore store(dir.path());
  for (auto [key, value] : doubles) store.writeDouble(key, value);
}

// The step depends on the rank being left: 5 at 1 and at 49999, 50 at 50000, 500 at 500000. The
// One, Two and Three buttons move by 1, 10 and 100 such steps, so MinusTwo at 50000 takes off 10 *
// 50 and shows 49500.
TEST(RankSteps, StepSizesFollowTheRank) {
  struct Case {
    double from;
    const char* button;
    const char* shown;
  };
  // From rank 1 a step lands on the multiple itself, 5 or 500 and not 6 or 501. Downward the rank
  // stops at 1, as 5 - 5 would give 0. 500000 + 500 is shown in units of 万, as 50.05万.
  for (Case c : {Case{1, "BattleSystem.PlusThreeButton", "500"}, Case{1, "BattleSystem.PlusOneButton", "5"},
                 Case{49999, "BattleSystem.PlusOneButton", "50004"}, Case{50000, "BattleSystem.PlusOneButton", "50050"},
                 Case{50000, "BattleSystem.MinusTwoButton", "49500"}, Case{500000, "BattleSystem.PlusOneButton", "50.05万"},
                 Case{5, "BattleSystem.MinusOneButton", "1"}, Case{1, "BattleSystem.MinusThreeButton", "1"}}) {
    TempDir dir;
    writeSave(dir, {{"soulRank", 1e6}, {"battleRank", c.from}});
    SimDriver sim(in(dir));
    sim.click(c.button);
    EXPECT_EQ(sim.text("BattleSystem.BattleRankText"), c.shown) << c.from << " " << c.button;
  }
}

TEST(RankSteps, TheCapStopsTheRankBeforeTheFirstSacrifice) {
  TempDir dir;  // a fresh player: its fixed power clears no rank yet, so the cap is 0 and the rank 1
  SimDriver sim(in(dir));
  // The same press from the same rank reaches 500 when the soul rank is 1e6, so an unchanged 1
  // here is the cap's doing.
  sim.click("BattleSystem.PlusThreeButton");
  EXPECT_EQ(sim.text("BattleSystem.BattleRankText"), "1");
}

TEST(RankSteps, HoldingPlusRepeatsAndATapStepsOnce) {
  TempDir dir;
  writeSave(dir, {{"soulRank", 1e6}});
  SimDriver sim(in(dir));
  // 0.3 s ends before the long-press delay, leaving just the single step of a tap.
  sim.act("hold BattleSystem.PlusOneButton 0.3");
  EXPECT_EQ(sim.text("BattleSystem.BattleRankText"), "5");  // one short press from 1

  sim.act("hold BattleSystem.PlusOneButton 2");
  // Long-press steps start 0.5 s after the press and repeat every 0.1 s (each wait ends in the
  // first frame past its time), so two seconds hold 13 to 16 steps of 5.
  const double rank = sim.screen().battleSystem().BattleRank();
  // The tap already left the rank at 5, so that is taken off first. Dividing by 5 holds for the
  // whole press, because 16 steps only reach 85, far below the rank where steps grow.
  const double steps = (rank - 5) / 5;
  EXPECT_GE(steps, 13);
  EXPECT_LE(steps, 16);
  // A repeat still running would add about ten steps in this second.
  sim.wait(1);
  EXPECT_EQ(sim.screen().battleSystem().BattleRank(), rank) << "no step after the release";
}

TEST(Toggles, PersistAndRestoreInANewProcess) {
  TempDir dir;
  {
    // The inner scope ends this driver before the second one opens the same folder, so what the
    // second shows comes from the saved keys.
    SimDriver sim(in(dir));
    EXPECT_EQ(sim.text("BattleSystem.AutoCombatBtnText"), "自动战斗:关");
    sim.click("BattleSystem.AutoCombat");
    sim.click("BattleSystem.AutoRecurrent");
    sim.click("BattleSystem.OpenSettleUIBtn");
    EXPECT_EQ(sim.text("BattleSystem.OpenSettleUIBtnText"), "结算界面:关");
    const auto keys = sim.keys();
    EXPECT_EQ(keys.at("IsAutoCombating"), "true");
    EXPECT_EQ(keys.at("IsAutoRecurrent"), "true");
    EXPECT_EQ(keys.at("IsOpenSettleUI"), "false");
    // Switching a toggle starts nothing by itself.
    EXPECT_EQ(sim.text("BattleSystem.BattleStateText"), "开始战斗");
  }
  SimDriver again(in(dir));
  EXPECT_EQ(again.text("BattleSystem.AutoCombatBtnText"), "自动战斗:开");
  EXPECT_EQ(again.text("BattleSystem.AutoRecurrentBtnText"), "自动轮回:开");
  EXPECT_EQ(again.text("BattleSystem.OpenSettleUIBtnText"), "结算界面:关");
  // This toggle was not clicked above, so it must come back off while its neighbours come back on.
  EXPECT_EQ(again.text("BattleSystem.AutoSetBattleRankBtnText"), "自动选关:关");
  EXPECT_FALSE(again.screen().battleSystem().IsOpenSettleUI());
}

TEST(Toggles, AStoredOpenSettlementPanelIsLeftAsBuilt) {
  TempDir dir;
  // The panel is on by default, so loading a stored true must not act like a click, which would
  // turn it off.
  FileSaveStore(dir.path()).writeBool("IsOpenSettleUI", true);
  SimDriver sim(in(dir));
  EXPECT_TRUE(sim.screen().battleSystem().IsOpenSettleUI());
  EXPECT_EQ(sim.text("BattleSystem.OpenSettleUIBtnText"), "结算界面:开");
  EXPECT_EQ(sim.keys().at("IsOpenSettleUI"), "true");
}

TEST(Toggles, WithTheSettlementPanelOffTheTitleIsStillWritten) {
  TempDir dir;
  SimDriver sim(in(dir));
  sim.click("BattleSystem.OpenSettleUIBtn");
  sim.click("BattleSystem.Battle");
  // Long enough for the first battle of a fresh player to be won and settled.
  sim.wait(6.5);
  EXPECT_FALSE(sim.visible("BattleSystem.SettleUI"));
  EXPECT_EQ(sim.text("BattleSystem.SettleUITitle"), "胜利");
}

TEST(Toggles, CloseAutoCombatSwitchesAutomaticCombatOff) {
  TempDir dir;
  SimDriver sim(in(dir));
  sim.click("BattleSystem.CloseAutoCombat");  // off already: nothing
  EXPECT_EQ(sim.text("BattleSystem.AutoCombatBtnText"), "自动战斗:关");
  sim.click("BattleSystem.AutoCombat");
  // Pressed while on, the button switches off; the earlier press while off shows it is no toggle.
  sim.click("BattleSystem.CloseAutoCombat");
  EXPECT_EQ(sim.text("BattleSystem.AutoCombatBtnText"), "自动战斗:关");
  EXPECT_EQ(sim.keys().at("IsAutoCombating"), "false");
}

// Plays one life of `lifetime` battles with automatic combat, then reincarnates by hand.
std::string shortLifeData(const TempDir& dir, int lifetime) {
  const auto path = dir.path() / "data.json";
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // its path is handed out. A lifetime of 3 writes {"player": {"lifetime": 3}}.
  std::ofstream(path) << R"({"player": {"lifetime": )" << lifetime << "}}";
  return path.string();
}

TEST(Reincarnation, ConvertsTheGainBeyondTheSoulRankIntoPoints) {
  TempDir dir, dataDir;
  SimOptions options = in(dir);
  options.dataFile = shortLifeData(dataDir, 3);
  SimDriver sim(options);
  sim.click("BattleSystem.AutoCombat");
  sim.click("BattleSystem.Battle");
  sim.wait(40);
  ASSERT_EQ(sim.text("BattleSystem.BattleStateText"), "寿尽请轮回");
  Player& player = sim.screen().player();
  // Read before the click, because reincarnation puts the rank back to 1.
  const double rank = player.Rank();
  sim.click("BattleSystem.Button轮回");
  EXPECT_DOUBLE_EQ(player.SoulRank(), rank);
  EXPECT_DOUBLE_EQ(player.RawRank(), 1);
  // In a fresh game the whole rank counts as gain, so the points equal it.
  EXPECT_DOUBLE_EQ(sim.screen().recurrentSystem().RecurrentNumber(), rank);
  EXPECT_EQ(sim.keys().at("soulRank"), SaveStore::doubleText(player.RawSoulRank()));
  EXPECT_FALSE(sim.interactable("BattleSystem.Button轮回"));
  // With automatic combat on, the next life starts by itself: its first battle is on.
  EXPECT_EQ(sim.text("BattleSystem.BattleCountText"), "1");
  EXPECT_EQ(sim.text("BattleSystem.BattleStateText"), "战斗中...");
}

TEST(Reincarnation, ShopPricesGrowByHalfAndEqualPointsBuyNothing) {
  TempDir dir;
  writeSave(dir, {{"RecurrentNumber", 30}});
  {
    SimDriver sim(in(dir));
    sim.click(kSoulTab);
    EXPECT_EQ(sim.text("RecurrentSystem.CurPriceText"), "30.0");
    sim.click("RecurrentSystem.UpgradeBtn");
    EXPECT_EQ(sim.screen().recurrentSystem().UpgradeCount(), 0) << "points equal to the price buy nothing";
  }
  // The refused purchase left the upgrade count at 0, so only the points need replacing and the
  // price starts again at 30.
  writeSave(dir, {{"RecurrentNumber", 1000}});
  SimDriver sim(in(dir));
  sim.click(kSoulTab);
  std::vector<std::string> prices;
  for (int i = 0; i < 4; ++i) {
    // The price is read before each click, since buying raises it.
    prices.push_back(sim.text("RecurrentSystem.CurPriceText"));
    sim.click("RecurrentSystem.UpgradeBtn");
  }
  // Each price is 1.5 times the last; the fourth, 101.25, is shown with one decimal. Together they
  // cost 243.75, well within 1000 points.
  EXPECT_EQ(prices, (std::vector<std::string>{"30.0", "45.0", "67.5", "101.2"}));
  EXPECT_EQ(sim.text("RecurrentSystem.LVText"), "LV4");
  EXPECT_EQ(sim.keys().at("UpgradeCount"), "4");
}

// A player who leaves automatic combat and reincarnation on, raises the battle rank with the +
// buttons between lives and buys upgrades, for an hour of game time from a fresh save.
TEST(Reincarnation, AnHourOfScriptedPlayProgressesAndIsRestoredByANewProcess) {
  TempDir dir;
  double firstSoulRank = 0;
  std::int32_t level = 0;
  double points = 0, finalDamage = 0, soulGrowth = 0, soulRank = 0;
  std::string stones;
  {
    SimDriver sim(in(dir));
    sim.click("BattleSystem.AutoCombat");
    sim.click("BattleSystem.AutoRecurrent");
    sim.click("BattleSystem.Battle");
    BattleSystem& battle = sim.screen().battleSystem();
    Player& player = sim.screen().player();
    double lastSoulRank = 0;
    for (int minute = 0; minute < 60; ++minute) {
      for (int second = 0; second < 60; second += 5) {
        sim.wait(5);
        // A changed soul rank is the sign of a new life, so a life that leaves it equal passes
        // without any shopping.
        if (player.RawSoulRank() == lastSoulRank) continue;
        // A new life began: use the stones, buy upgrades, aim the rank at what the player clears.
        lastSoulRank = player.RawSoulRank();
        if (firstSoulRank == 0) firstSoulRank = lastSoulRank;
        sim.click("BattleSystem.AttackStoneBtn");
        sim.click("BattleSystem.DefenseStoneBtn");
        sim.click("BattleSystem.HealthStoneBtn");
        sim.click(kSoulTab);
        // Twenty is an upper bound: clicks the points can't pay for change nothing.
        for (int i = 0; i < 20; ++i) sim.click("RecurrentSystem.UpgradeBtn");
        sim.click(kBattleTab);
        const double target = battle.非随机战力最高挑战等级 * 0.8;
        // Coarse steps of 100 come first, then single ones, both staying below the target. For a
        // target of 1200 from rank 1: 500, 1000, then by fives to 1195. The rank is never lowered,
        // and each click has to raise it for the loops to end.
        while (battle.BattleRank() + battle.RankStep(battle.BattleRank()) * 100 < target)
          sim.click("BattleSystem.PlusThreeButton");
        while (battle.BattleRank() + battle.RankStep(battle.BattleRank()) < target) sim.click("BattleSystem.PlusOneButton");
      }
    }
    // No battle hangs: the game is in a battle, its settlement, or between two.
    const std::string state = sim.text("BattleSystem.BattleStateText");
    EXPECT_TRUE(state == "战斗中..." || state == "结算中.." || state == "开始战斗") << state;
    const std::string count = sim.text("BattleSystem.BattleCountText");
    // Either the battle count or the state must differ after 20 s; if both stay the same, the game
    // is stuck.
    sim.wait(20);
    EXPECT_TRUE(sim.text("BattleSystem.BattleCountText") != count || sim.text("BattleSystem.BattleStateText") != state);

    // Taken after the last wait, so no game time passes between these readings and the restart
    // they are compared with.
    soulRank = player.RawSoulRank();
    level = sim.screen().recurrentSystem().UpgradeCount();
    points = sim.screen().recurrentSystem().RecurrentNumber();
    finalDamage = sim.screen().recurrentSystem().TotalFinalDamageAddition();
    soulGrowth = sim.screen().recurrentSystem().TotalSoulRankGrouth();
    stones = sim.text("BattleSystem.TotalAdditionText");
    // Real progress is required first, or the restored values below could match merely by being
    // defaults.
    EXPECT_GT(soulRank, 20 * firstSoulRank);
    EXPECT_GT(level, 3);
    EXPECT_GT(finalDamage, 0);
  }
  SimDriver again(in(dir));
  RecurrentSystem& rs = again.screen().recurrentSystem();
  EXPECT_EQ(again.text("BattleSystem.AutoCombatBtnText"), "自动战斗:开");
  EXPECT_EQ(again.text("BattleSystem.AutoRecurrentBtnText"), "自动轮回:开");
  EXPECT_DOUBLE_EQ(again.screen().player().RawSoulRank(), soulRank);
  EXPECT_EQ(rs.UpgradeCount(), level);
  EXPECT_EQ(again.text("RecurrentSystem.LVText"), "LV" + std::to_string(level));
  EXPECT_DOUBLE_EQ(rs.RecurrentNumber(), points);
  EXPECT_DOUBLE_EQ(rs.TotalFinalDamageAddition(), finalDamage);
  EXPECT_DOUBLE_EQ(rs.TotalSoulRankGrouth(), soulGrowth);
  // The stone bonuses are compared as shown text, which also covers their display after loading.
  EXPECT_EQ(again.text("BattleSystem.TotalAdditionText"), stones);
}

}  // namespace
}  // namespace lunhui
