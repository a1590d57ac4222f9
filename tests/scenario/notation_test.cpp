// The notation of numbers through the headless host: the settings row cycles 万进, 科学 and 工程,
// every number of the battle page takes the new form at once (and the 统计 charts carry it to the
// client), the choice outlives a restart, and back at 万进 the texts are the default ones again.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "support/sim_driver.h"
#include "support/temp_dir.h"

namespace lunhui {
namespace {

constexpr const char* kSwitch = "NotationSetting.SwitchBtn";

void storeKey(const TempDir& dir, const std::string& key, const std::string& text) {
  std::ofstream(dir.path() / key, std::ios::binary) << text;
}

// The row is on the settings page: a person opens it first.
void switchNotation(SimDriver& sim) {
  sim.click("BottomBtn[Settings].button");
  sim.click(kSwitch);
}

// A save whose soul rank, battle rank and stones are past 10^5: the battle page shows them with units.
void storeLargeNumbers(const TempDir& dir) {
  storeKey(dir, "soulRank", "123456789");
  storeKey(dir, "battleRank", "250000");
  storeKey(dir, "HealthStone", "155000");
}

TEST(NotationSetting, EveryShownNumberTakesTheChosenFormAndComesBackExactly) {
  TempDir dir;
  storeLargeNumbers(dir);
  SimDriver sim(in(dir));
  const std::string ids[] = {"Player.RankShow", "BattleSystem.BattleRankText", "BattleSystem.HealthStoneCountText",
                             "CombatUISystem.PlayerProperty"};
  std::map<std::string, std::string> defaults;
  for (const std::string& id : ids) defaults[id] = sim.text(id);
  EXPECT_EQ(sim.text("NotationSetting.BtnText"), "记数法:万进");
  EXPECT_EQ(defaults["Player.RankShow"], "等级:1.23亿(当前1.0+灵魂1.23亿)");
  EXPECT_EQ(defaults["BattleSystem.BattleRankText"], "25.00万");

  switchNotation(sim);
  EXPECT_EQ(sim.text("NotationSetting.BtnText"), "记数法:科学");
  EXPECT_EQ(sim.text("Player.RankShow"), "等级:1.23e8(当前1.0+灵魂1.23e8)");
  EXPECT_EQ(sim.text("BattleSystem.BattleRankText"), "2.50e5");
  EXPECT_NE(sim.text("BattleSystem.HealthStoneCountText").find("血石:1.55e5"), std::string::npos);
  EXPECT_EQ(sim.widget("StatsRecorder.RankChart").at("chart").at("notation"), "scientific");

  switchNotation(sim);
  EXPECT_EQ(sim.text("NotationSetting.BtnText"), "记数法:工程");
  EXPECT_EQ(sim.text("Player.RankShow"), "等级:123.5e6(当前1.0+灵魂123.5e6)");
  EXPECT_EQ(sim.text("BattleSystem.BattleRankText"), "250.0e3");
  EXPECT_EQ(sim.widget("StatsRecorder.RankChart").at("chart").at("notation"), "engineering");

  switchNotation(sim);
  EXPECT_EQ(sim.text("NotationSetting.BtnText"), "记数法:万进");
  for (const std::string& id : ids) EXPECT_EQ(sim.text(id), defaults[id]) << id;
  EXPECT_EQ(sim.widget("StatsRecorder.RankChart").at("chart").at("notation"), "myriad");
  EXPECT_EQ(sim.keys().at("Notation"), "0");
}

TEST(NotationSetting, TheChoiceIsStoredAndShownFromTheStartAfterARestart) {
  TempDir dir;
  storeLargeNumbers(dir);
  {
    SimDriver sim(in(dir));
    switchNotation(sim);
    EXPECT_EQ(sim.keys().at("Notation"), "1");
    sim.act("quit");
  }
  SimDriver again(in(dir));
  EXPECT_EQ(again.text("NotationSetting.BtnText"), "记数法:科学");
  EXPECT_EQ(again.text("Player.RankShow"), "等级:1.23e8(当前1.0+灵魂1.23e8)");
  EXPECT_EQ(again.text("BattleSystem.BattleRankText"), "2.50e5");
}

TEST(NotationSetting, AStoredNumberThatNamesNoNotationReadsAsTheDefault) {
  TempDir dir;
  storeLargeNumbers(dir);
  storeKey(dir, "Notation", "7");
  SimDriver sim(in(dir));
  EXPECT_EQ(sim.text("NotationSetting.BtnText"), "记数法:万进");
  EXPECT_EQ(sim.text("BattleSystem.BattleRankText"), "25.00万");
}

}  // namespace
}  // namespace lunhui
