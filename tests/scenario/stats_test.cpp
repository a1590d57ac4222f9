// The 统计 page through the headless host: a player who lives a short life and reincarnates finds
// the first reincarnation marked at its game time and the charts in the dump; the series goes on
// after a restart of the game.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "shell/stats_series.h"
#include "support/sim_driver.h"
#include "support/temp_dir.h"

namespace lunhui {
namespace {

// The data file goes into a folder of its own, apart from the saves. The stream is a temporary
// that closes at the end of its statement, so the file is complete before a driver reads it. The
// options hold just paths, so both folders must outlive the driver built from them.
SimOptions shortLives(const TempDir& dir, const TempDir& dataDir) {
  const auto path = dataDir.path() / "data.json";
  std::ofstream(path) << R"({"player": {"lifetime": 3}})";
  SimOptions options;
  options.dataDir = dir.path().string();
  options.dataFile = path.string();
  return options;
}

// Parses the series out of the save keys. The checks here are EXPECT because ASSERT cannot be used
// in a function that returns a value. A missing key or a text that does not parse is therefore
// recorded as a failure, and the caller goes on with an empty series.
StatsSeries storedSeries(SimDriver& sim) {
  const nlohmann::json keys = sim.keys();
  EXPECT_TRUE(keys.contains("StatsSeries"));
  std::string why;
  std::optional<StatsSeries> series = StatsSeries::fromText(keys.value("StatsSeries", ""), &why);
  EXPECT_TRUE(series.has_value()) << why;
  return series.value_or(StatsSeries());
}

TEST(StatsPage, AReincarnationIsMarkedAndTheChartsShowTheSamplesInTheDump) {
  TempDir dir, dataDir;
  SimDriver sim(shortLives(dir, dataDir));
  sim.click("BattleSystem.AutoCombat");
  sim.click("BattleSystem.Battle");
  sim.wait(40);
  ASSERT_TRUE(sim.interactable("BattleSystem.Button轮回"));
  sim.click("BattleSystem.Button轮回");
  // The two waits add up to 130 seconds, which is past the sample at 120 and short of the one at
  // 180.
  sim.wait(90);

  const StatsSeries series = storedSeries(sim);
  ASSERT_EQ(series.samples().size(), 3u);  // at 0, 60 and 120 seconds of game time
  const std::optional<double> first = series.milestoneTime(Milestone::FirstRecurrent);
  ASSERT_TRUE(first.has_value());
  EXPECT_NEAR(*first, 40, 1);
  EXPECT_EQ(series.samples().back()[Stat::Lives], 1);
  EXPECT_GT(series.samples().back()[Stat::SoulRank], 0);
  EXPECT_FALSE(series.reached(Milestone::FirstImmo));

  const nlohmann::json chart = sim.widget("StatsRecorder.RankChart");
  EXPECT_EQ(chart.at("kind"), "chart");
  EXPECT_EQ(chart.at("parent"), "Screen.StatsRankCard");
  EXPECT_EQ(chart.at("chart").at("x").size(), 3u);
  EXPECT_EQ(chart.at("chart").at("scale"), "log");
  EXPECT_EQ(chart.at("chart").at("marks").at(0).at("label"), "首次轮回");
  EXPECT_EQ(sim.widget("Screen.StatsPage").at("role"), "page");
  EXPECT_EQ(sim.widget("BottomBtn[Stats].button").at("caption"), "统计");
  // The search text stops after the tens digit, so 0:40 and 0:41 both match.
  EXPECT_NE(sim.text("StatsRecorder.MilestoneText").find("首次轮回 0:4"), std::string::npos)
      << sim.text("StatsRecorder.MilestoneText");
}

TEST(StatsPage, TheSeriesGoesOnAfterARestart) {
  TempDir dir, dataDir;
  {
    SimDriver sim(shortLives(dir, dataDir));
    sim.wait(125);
    // The quit and the end of this block release the folder, which a second driver could not open
    // otherwise.
    sim.act("quit");
  }
  SimDriver again(shortLives(dir, dataDir));
  // 125 and 61 seconds make 186, just past the sample at 180. A series begun afresh would hold two
  // samples here, at 0 and 60, instead of four.
  again.wait(61);
  const StatsSeries series = storedSeries(again);
  ASSERT_EQ(series.samples().size(), 4u);
  EXPECT_NEAR(series.samples().back().time, 180, 1);
}

}  // namespace
}  // namespace lunhui
