// The lifetime totals of the 统计 page through the headless host: battles, a boss victory, a
// reincarnation, a sacrifice and a sublimation are each counted once, none of the resets takes
// anything from them, and a restart shows them as they were.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/save_store.h"
#include "support/sim_driver.h"
#include "support/temp_dir.h"

namespace lunhui {
namespace {

// Short lives; a strong combatant past its first sacrifice whose fifth void boss has
// fallen, so that a sublimation is open.
SimOptions readyToSublimate(const TempDir& dir, const TempDir& dataDir) {
  const auto data = dataDir.path() / "data.json";
  std::ofstream(data) << R"({"player": {"lifetime": 3}})";
  FileSaveStore store(dir.path());
  store.writeBool("HasImmo", true);
  store.writeDouble("SoulPrototype", 30);
  store.writeDouble("soulRank", 5e20);
  store.writeInt("VoidBOSS05战胜次数", 1);
  store.writeBool("VoidBOSS05Live", false);
  SimOptions options = in(dir);
  options.dataFile = data.string();
  return options;
}

std::string key(SimDriver& sim, const char* name) { return sim.keys().value(name, std::string("absent")); }

std::string totals(SimDriver& sim) { return sim.text("LifetimeTotals.TotalsText"); }

// Fights one battle at the chosen rank and waits for its settlement to end.
void fightOnce(SimDriver& sim) {
  sim.click("BottomBtn[Battle].button");
  sim.click("BattleSystem.Battle");
  sim.wait(8);
}

TEST(LifetimeTotals, EachChangeCountsOnceAndNoResetTakesItBack) {
  TempDir dir, dataDir;
  const SimOptions options = readyToSublimate(dir, dataDir);
  std::string battles, afterAll;
  {
    SimDriver sim(options);
    EXPECT_EQ(totals(sim), "累计战斗 0 场\n累计轮回 0 次\n累计献祭 0 次\n累计升华 0 次\n累计击败BOSS 0 次\n累计观看视频 0 次");

    fightOnce(sim);
    sim.click("BottomBtn[BOSS].button");
    sim.click("BOSSSystem.BattleBtn");
    sim.wait(8);
    fightOnce(sim);
    EXPECT_EQ(key(sim, "TotalBattles"), "3");
    EXPECT_EQ(key(sim, "TotalBossVictories"), "1");

    // The rest of the life (the fallen void bosses lengthen it), fought automatically.
    sim.click("BattleSystem.AutoCombat");
    sim.click("BattleSystem.Battle");
    for (int i = 0; i < 60 && !sim.interactable("BattleSystem.Button轮回"); ++i) sim.wait(5);
    ASSERT_TRUE(sim.interactable("BattleSystem.Button轮回")) << "the life is spent";
    battles = key(sim, "TotalBattles");
    EXPECT_GT(std::stoi(battles), 3);
    EXPECT_EQ(battles, key(sim, "battleCount")) << "every battle of the life, the boss battle too";
    sim.click("BattleSystem.Button轮回");
    sim.wait(0.5);
    EXPECT_EQ(key(sim, "RecurrentCount"), "1");

    sim.click("BottomBtn[Soul].button");
    sim.click("SoulUIBottonBtn[Immo].button");
    ASSERT_TRUE(sim.interactable("ImmoSystem.ImmoBtn"));
    sim.click("ImmoSystem.ImmoBtn");
    sim.wait(0.5);
    EXPECT_EQ(key(sim, "TotalImmo"), "1");

    sim.click("SoulUIBottonBtn[Sublimation].button");
    ASSERT_TRUE(sim.interactable("SublimationSystem.SublimationBtn"));
    sim.click("SublimationSystem.SublimationBtn");
    sim.wait(0.5);
    EXPECT_EQ(key(sim, "TotalSublimations"), "1");
    EXPECT_EQ(key(sim, "TotalImmo"), "1") << "the sacrifice of a sublimation is the sublimation's";

    EXPECT_EQ(key(sim, "TotalBattles"), battles) << "no reset counts or takes back a battle";
    afterAll = "累计战斗 " + battles + " 场\n累计轮回 1 次\n累计献祭 1 次\n累计升华 1 次\n累计击败BOSS 1 次\n累计观看视频 0 次";
    EXPECT_EQ(totals(sim), afterAll);
    sim.act("quit");
  }
  SimDriver again(options);
  EXPECT_EQ(totals(again), afterAll);
}

TEST(LifetimeTotals, AVideoCountsWhenItPaysOutAndNotWhenClosedEarly) {
  TempDir dir;
  SimOptions options = in(dir);
  options.clock = "2026-12-23T08:00:00.000Z";
  SimDriver sim(options);
  sim.click("BottomBtn[Boost].button");
  sim.wait(2.1);  // the first video has loaded
  sim.click("AdsSystem.ViewBtn");
  sim.wait(15.1);
  EXPECT_EQ(key(sim, "TotalVideos"), "1");
  sim.wait(2.1);
  sim.click("AdsSystem.ViewBtn");
  sim.wait(5);
  sim.act("video close");
  sim.wait(1);
  EXPECT_EQ(key(sim, "TotalVideos"), "1");
  EXPECT_NE(totals(sim).find("\n累计观看视频 1 次"), std::string::npos) << totals(sim);
}

TEST(LifetimeTotals, AStoredTotalThatIsNoCountReadsAsNone) {
  TempDir dir;
  {
    FileSaveStore store(dir.path());
    store.writeLong("TotalBattles", 12);
    store.writeLong("TotalImmo", -4);
  }
  SimDriver sim(in(dir));
  EXPECT_EQ(totals(sim).rfind("累计战斗 12 场\n累计轮回 0 次\n累计献祭 0 次\n", 0), 0u) << totals(sim);
}

TEST(LifetimeTotals, LargeTotalsFollowTheNotation) {
  TempDir dir;
  {
    FileSaveStore store(dir.path());
    store.writeLong("TotalBattles", 1234567);
  }
  SimDriver sim(in(dir));
  EXPECT_EQ(totals(sim).rfind("累计战斗 123万 场\n", 0), 0u) << totals(sim);
  sim.click("BottomBtn[Settings].button");
  sim.click("NotationSetting.SwitchBtn");
  EXPECT_EQ(totals(sim).rfind("累计战斗 1.23e6 场\n", 0), 0u) << totals(sim);
}

}  // namespace
}  // namespace lunhui
