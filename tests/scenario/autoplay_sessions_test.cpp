// The automated player who checks in: sessions of play with time away in between, each absence
// begun with 离线挂机 and settled by the next start.
#include <gtest/gtest.h>

#include "autoplay/autoplay.h"
#include "autoplay/autoplay_rules.h"
#include "autoplay/autoplay_run.h"
#include "autoplay/autoplay_schedule.h"
#include "host/headless_host.h"

namespace lunhui {
namespace {

// Three sessions of 30 minutes a day with a video each reach the first sacrifice in the first
// day or two (docs/game-data.md, "Pace": a player who checks in); past three days the sessions
// or the offline settlement no longer carry the climb to soul rank 1兆.
constexpr double kFirstSacrificeBoundDays = 3;

TEST(AutoplaySessions, ThreeSessionsADayReachTheFirstSacrificeWithinTheBound) {
  AutoplayOptions options;
  options.seed = 20261225;
  options.progress = false;
  options.frame = 0.1;  // whole game seconds still land on frames; the sanitizers' build is slow
  options.schedule = "30m/7h30m";
  options.days = kFirstSacrificeBoundDays;
  options.until = milestone::kFirstSacrifice;
  const PaceReport report = playAutomatically(options);
  ASSERT_TRUE(report.schedule.has_value());
  const auto sacrifice = report.timeOf(milestone::kFirstSacrifice);
  ASSERT_TRUE(sacrifice.has_value()) << report.table();
  const Milestone& reached = report.milestones.back();
  EXPECT_EQ(reached.name, milestone::kFirstSacrifice);
  EXPECT_LT(reached.world, kFirstSacrificeBoundDays * 86400) << report.table();
  // It took more than one session, each absence began with a confirmed 离线挂机 and the next start
  // settled it: the stones of the time away count.
  const SessionTotals& t = report.schedule->totals;
  EXPECT_GT(reached.session, 1) << report.table();
  EXPECT_EQ(t.sessions, reached.session);
  EXPECT_EQ(t.offlineLeaves, t.sessions - 1);
  EXPECT_EQ(t.settlements, t.sessions - 1);
  EXPECT_GT(t.offlineBattles, 0);
  EXPECT_GT(t.offlineStones, 0);
  EXPECT_GT(t.sessionBattles, 0);
  // The player's own time runs on while away: a milestone of session n comes after n - 1 absences.
  EXPECT_NEAR(reached.world - reached.at, (reached.session - 1) * 7.5 * 3600, 1) << report.table();
}

// The host comes back to a confirmed offline period: the device's clock three hours on, the next
// start shows the settlement, and the battles it counts are the measured rate times the minutes.
TEST(AutoplaySessions, ARestartAfterAConfirmedOfflinePeriodSettlesTheTimeAway) {
  SimOptions options;
  options.seed = 5;
  options.memorySaves = true;
  options.clock = "2027-01-04T08:00:00.000Z";
  HeadlessHost host(options);
  AutoPlayer player(host, 1);
  addSensibleRules(player, Habits{.videosPerSession = 0});
  SessionRunner runner(host, player, PlaySchedule{600, 3 * 3600}, *DateTime::fromText(options.clock));
  ASSERT_FALSE(runner.run(600 + 3 * 3600 + 60, [] { return false; }));
  const SessionTotals& t = runner.totals();
  EXPECT_EQ(t.sessions, 2);
  EXPECT_EQ(t.offlineLeaves, 2);
  EXPECT_EQ(t.settlements, 1);
  EXPECT_GE(t.offlineBattles, 180) << "at least a battle a minute for three hours";
  EXPECT_FALSE(host.look("BattleSystem.OfflineRewardCanvas").visible) << "the player closed the reward";
  EXPECT_TRUE(host.quitRequested()) << "the last session ended with a confirmed 离线挂机";
}

}  // namespace
}  // namespace lunhui
