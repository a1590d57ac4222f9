// The pace report's charts (the 统计 page's progress series, on the clock of the run, for a fresh
// game and for a save played on) and its files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "autoplay/autoplay_run.h"
#include "support/temp_dir.h"

namespace lunhui {
namespace {

AutoplayOptions halfHour(const std::string& dataDir = "") {
  AutoplayOptions options;
  options.seed = 3;
  options.hours = 0.5;
  options.progress = false;
  options.dataDir = dataDir;
  return options;
}

// Every chart runs from the start of the run (0) to its end, rising, one value per point per line.
void expectOnTheRunsClock(const PaceReport& report) {
  ASSERT_EQ(report.charts.size(), 3u);
  EXPECT_EQ(report.charts[0].title, "等级");
  EXPECT_EQ(report.charts[1].title, "货币");
  EXPECT_EQ(report.charts[2].title, "轮回次数");
  for (const PaceChart& c : report.charts) {
    const nlohmann::json& x = c.chart.at("x");
    ASSERT_GE(x.size(), 2u) << c.title;
    EXPECT_EQ(x.front().get<double>(), 0) << c.title;
    for (std::size_t i = 1; i < x.size(); ++i) EXPECT_GT(x[i].get<double>(), x[i - 1].get<double>()) << c.title;
    // The recorder samples once a minute.
    EXPECT_LE(x.back().get<double>(), report.gameSeconds) << c.title;
    EXPECT_GT(x.back().get<double>(), report.gameSeconds - 61) << c.title;
    for (const nlohmann::json& line : c.chart.at("lines")) EXPECT_EQ(line.at("values").size(), x.size()) << c.title;
  }
}

TEST(AutoplayCharts, AFreshGamesChartsRunOverTheWholeRun) {
  const PaceReport report = playAutomatically(halfHour());
  expectOnTheRunsClock(report);
  // The reincarnations the run made are on the lives line.
  const nlohmann::json& lives = report.charts[2].chart.at("lines")[0].at("values");
  EXPECT_EQ(lives.front().get<double>(), 0);
  EXPECT_GT(lives.back().get<double>(), 0);
}

// A save played on has a recorded past: the report shows the run alone, its first point the
// save's newest sample, at the start of the run.
TEST(AutoplayCharts, ASavePlayedOnShowsTheRunAlone) {
  TempDir dir;
  const PaceReport first = playAutomatically(halfHour(dir.path().string()));
  const PaceReport second = playAutomatically(halfHour(dir.path().string()));
  expectOnTheRunsClock(second);
  const double livesAtEnd = first.charts[2].chart.at("lines")[0].at("values").back().get<double>();
  EXPECT_EQ(second.charts[2].chart.at("lines")[0].at("values").front().get<double>(), livesAtEnd);
}

std::string contentsOf(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(AutoplayReportFiles, BothReportsAreWrittenInOneRun) {
  TempDir dir;
  AutoplayOptions options = halfHour();
  options.hours = 0.05;
  options.report = (dir.path() / "pace.json").string();
  options.reportHtml = (dir.path() / "pace.html").string();
  EXPECT_EQ(runAutoplay(options), 0);
  EXPECT_EQ(nlohmann::json::parse(contentsOf(options.report)).at("seed"), 3);
  const std::string page = contentsOf(options.reportHtml);
  EXPECT_EQ(page.rfind("<!doctype html>", 0), 0u);
  EXPECT_NE(page.find("\"title\":\"等级\""), std::string::npos);  // the charts' data
}

// A report that does not land is a failure of the run, also when the write fails only as the
// file is closed (a full disk).
TEST(AutoplayReportFiles, AReportThatCannotBeWrittenFailsTheRun) {
  TempDir dir;
  for (const auto& [json, html] : {std::pair<std::string, std::string>{(dir.path() / "none" / "pace.json").string(), ""},
                                   {"", (dir.path() / "none" / "pace.html").string()},
                                   {"/dev/full", ""},
                                   {"", "/dev/full"}}) {
    AutoplayOptions options = halfHour();
    options.hours = 0.01;
    options.report = json;
    options.reportHtml = html;
    EXPECT_EQ(runAutoplay(options), 1) << json << html;
  }
}

// A stop at a milestone that never comes (a misspelt name, or too few hours) fails the run
// instead of passing for a run that stopped there.
TEST(AutoplayReportFiles, AMilestoneNeverReachedFailsTheRun) {
  for (const auto& [until, code] : {std::pair<std::string, int>{"第一次轮回", 0}, {"第一次轮徊", 1}, {"第一次献祭", 1}}) {
    AutoplayOptions options = halfHour();
    options.hours = 0.1;
    options.until = until;
    EXPECT_EQ(runAutoplay(options), code) << until;
  }
}

}  // namespace
}  // namespace lunhui
