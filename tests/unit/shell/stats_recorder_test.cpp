#include "shell/stats_recorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "shell/stats_module.h"
#include "unit/combat/combat_fixture.h"

namespace lunhui {
namespace {

// The recorder of the game's screen, over the fixture's fakes of the sacrifice and
// sublimation (their values a test sets) and the real reincarnation controller (for its
// notification). start() builds the screen; stop() ends it as a restart would, and the next
// start() builds a second screen on the same save.
class StatsRecorderTest : public testing::CombatFixture {
 protected:
  void start() {
    if (recorder == nullptr) {
      build();
      recorder = &assembly.stats().recorder;
      return;
    }
    restarted = secondScreen();
    restarted->assembly.build();
    recorder = &restarted->assembly.stats().recorder;
  }
  void stop() { assembly.destroy(); }
  std::optional<StatsSeries> stored() const {
    const std::optional<std::string> line = store.readLine(StatsRecorder::SeriesSaveUsed);
    return line ? StatsSeries::fromText(*line) : std::nullopt;
  }

  StatsRecorder* recorder = nullptr;
  std::unique_ptr<testing::GameScreen> restarted;
};

TEST_F(StatsRecorderTest, SamplesEveryMinuteOfGameTimeAndStoresTheSeries) {
  start();
  immo.soulPrototype = 7;
  sublimation.soulSPAR = 2;
  loop.advance(185);
  const auto& samples = recorder->series().samples();
  ASSERT_EQ(samples.size(), 4u);  // at the start and after 60, 120 and 180 seconds
  EXPECT_EQ(samples.front()[Stat::SoulPrototype], 0);
  EXPECT_EQ(samples.back()[Stat::SoulPrototype], 7);
  EXPECT_EQ(samples.back()[Stat::SoulSPAR], 2);
  EXPECT_NEAR(samples.back().time, 180, 0.05);

  const std::optional<StatsSeries> saved = stored();
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(*saved, recorder->series());
}

TEST_F(StatsRecorderTest, TheTimePlayedGoesOnBetweenTheSamplesTheSeriesKeeps) {
  StatsSeries thinned(240);  // a long play: the series keeps a sample every four minutes
  thinned.record(StatsSample{});
  store.writeLine(StatsRecorder::SeriesSaveUsed, thinned.toText());
  start();
  loop.advance(125);
  EXPECT_EQ(recorder->series().samples().size(), 1u);
  EXPECT_EQ(recorder->MilestoneText->text().substr(0, 17), "游戏时间 2:00");
}

TEST_F(StatsRecorderTest, GameTimeThatStandsStillTakesNoSamples) {
  start();
  loop.setGamePaused(true);
  loop.advance(600);
  EXPECT_EQ(recorder->series().samples().size(), 1u);
}

TEST_F(StatsRecorderTest, MarksTheFirstOfEachMilestoneAtItsGameTime) {
  start();
  loop.advance(90);
  immo.ExecuteImmo();
  loop.advance(30);
  immo.ExecuteImmo();
  recurrent.OnRecurrent.invoke();
  recurrent.OnRecurrent.invoke();

  ASSERT_TRUE(recorder->series().milestoneTime(Milestone::FirstImmo).has_value());
  EXPECT_NEAR(*recorder->series().milestoneTime(Milestone::FirstImmo), 90, 0.05);
  EXPECT_NEAR(*recorder->series().milestoneTime(Milestone::FirstRecurrent), 120, 0.05);
  EXPECT_FALSE(recorder->series().reached(Milestone::FirstSublimation));
  EXPECT_EQ(recorder->RecurrentCount(), 2);
  // Stored at once: a milestone is not lost to a restart before the next sample.
  ASSERT_TRUE(stored().has_value());
  EXPECT_TRUE(stored()->reached(Milestone::FirstRecurrent));
  EXPECT_EQ(store.readLong(StatsRecorder::RecurrentCountSaveUsed), 2);

  const ChartData& chart = recorder->RankChart->data();
  ASSERT_EQ(chart.marks.size(), 2u);
  EXPECT_EQ(chart.marks[0].label, "首次轮回");
  EXPECT_EQ(chart.marks[1].label, "首次献祭");
}

TEST_F(StatsRecorderTest, ARestartGoesOnFromTheStoredSeries) {
  start();
  recurrent.OnRecurrent.invoke();
  loop.advance(125);
  stop();
  loop.advance(1000);  // the game is closed: the played time does not run

  start();
  EXPECT_NEAR(recorder->PlayedSeconds(), 120, 0.05);
  EXPECT_EQ(recorder->RecurrentCount(), 1);
  loop.advance(61);
  const auto& samples = recorder->series().samples();
  ASSERT_EQ(samples.size(), 4u);
  EXPECT_NEAR(samples.back().time, 180, 0.05);
  EXPECT_EQ(samples.back()[Stat::Lives], 1);
}

TEST_F(StatsRecorderTest, AGarbledStoredSeriesIsDroppedAndRecordedAgain) {
  store.putRaw(StatsRecorder::SeriesSaveUsed, "1|60|-,-,-|0,1,2;garbage");
  store.putRaw(StatsRecorder::RecurrentCountSaveUsed, "-3");
  start();
  EXPECT_EQ(recorder->RecurrentCount(), 0);
  ASSERT_EQ(recorder->series().samples().size(), 1u);
  EXPECT_EQ(recorder->series().samples().front().time, 0);
  ASSERT_TRUE(stored().has_value());  // the garbage is overwritten by the new series
}

TEST_F(StatsRecorderTest, ASaveAlreadyPastAMilestoneMarksItWithoutATime) {
  immo.hasImmo = true;
  start();
  EXPECT_TRUE(recorder->series().reached(Milestone::FirstImmo));
  immo.ExecuteImmo();
  EXPECT_EQ(recorder->series().milestoneTime(Milestone::FirstImmo), std::nullopt);
  EXPECT_NE(recorder->MilestoneText->text().find("首次献祭 记录开始前"), std::string::npos);
  EXPECT_NE(recorder->MilestoneText->text().find("首次升华 尚未达成"), std::string::npos);
}

TEST_F(StatsRecorderTest, TheChartsDrawEveryKeptSampleOnALogScale) {
  start();
  immo.soulPrototype = 1e200;
  loop.advance(121);
  const ChartData& currencies = recorder->CurrencyChart->data();
  EXPECT_TRUE(currencies.logScale);
  ASSERT_EQ(currencies.lines.size(), 3u);
  EXPECT_EQ(currencies.lines[0].name, "灵魂原型");
  EXPECT_EQ(currencies.x.size(), recorder->series().samples().size());
  EXPECT_EQ(currencies.lines[0].values.back(), 1e200);
  EXPECT_EQ(recorder->LivesChart->data().lines.at(0).name, "轮回次数");
}

}  // namespace
}  // namespace lunhui
