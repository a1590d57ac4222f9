/*
 * Checks the waits a pace report derives from its milestone times, and how its table, its JSON and
 * clockText show them.
 */
#include "autoplay/pace_report.h"

#include <gtest/gtest.h>

namespace lunhui {
namespace {

PaceReport reportOf(std::vector<Milestone> milestones, double gameSeconds) {
  PaceReport r;
  r.milestones = std::move(milestones);
  r.gameSeconds = gameSeconds;
  return r;
}

TEST(PaceReport, TheLongestWaitRunsFromTheStartOrAMilestoneToTheNext) {
  // The waits are 100, 900 and 300 s. The 3700 s left at the end are longer than these, yet must
  // not win, because no milestone closes them.
  const PaceReport r = reportOf({{"a", 100}, {"b", 1000}, {"c", 1300}}, 5000);
  const Wait w = r.longestWait();
  EXPECT_EQ(w.seconds, 900);
  EXPECT_EQ(w.after, "a");
  EXPECT_EQ(w.before, "b");
  // The stretch after the last milestone is reported apart: the run may just have ended there.
  EXPECT_EQ(r.openWait().seconds, 3700);
  EXPECT_EQ(r.openWait().after, "c");

  // The start counts as the beginning of a wait, under the name 开始: 4000 s here against 100 s
  // between the two milestones.
  const PaceReport first = reportOf({{"a", 4000}, {"b", 4100}}, 4200);
  EXPECT_EQ(first.longestWait().after, "开始");
  EXPECT_EQ(first.longestWait().seconds, 4000);
}

TEST(PaceReport, ARunWithoutMilestonesWaitsFromTheStart) {
  const PaceReport r = reportOf({}, 600);
  EXPECT_EQ(r.longestWait().seconds, 0);
  EXPECT_EQ(r.openWait().seconds, 600);
  EXPECT_EQ(r.openWait().after, "开始");
}

TEST(PaceReport, TheTableAndTheJsonCarryEveryMilestone) {
  // The second wait is 3725 - 125 = 3600 s, the open one 7200 - 3725 = 3475 s, and the speed 7200
  // / 0.5 = 14400.
  PaceReport r = reportOf({{"第一次轮回", 125}, {"击败 山贼头目", 3725}}, 7200);
  r.seed = 3;
  r.wallSeconds = 0.5;
  const std::string table = r.table();
  EXPECT_NE(table.find("| 第一次轮回 | 0:02:05 | 0:02:05 |"), std::string::npos) << table;
  EXPECT_NE(table.find("| 击败 山贼头目 | 1:02:05 | 1:00:00 |"), std::string::npos) << table;
  const nlohmann::json j = r.json();
  EXPECT_EQ(j.at("milestones").size(), 2u);
  EXPECT_EQ(j.at("milestones")[1].at("name"), "击败 山贼头目");
  EXPECT_EQ(j.at("gameSecondsPerWallSecond"), 14400);
  EXPECT_EQ(j.at("longestWait").at("seconds"), 3600);
  EXPECT_EQ(j.at("openWait").at("seconds"), 3475);
}

TEST(PaceReport, ClockTextShowsHoursMinutesSeconds) {
  EXPECT_EQ(clockText(0), "0:00:00");
  // 3909 is 3600 + 5 * 60 + 9. Hours run on past 24 and do not turn into days.
  EXPECT_EQ(clockText(3909), "1:05:09");
  EXPECT_EQ(clockText(90061), "25:01:01");
}

}  // namespace
}  // namespace lunhui
