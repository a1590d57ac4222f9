// The automated player on the shipped game data: the first sacrifice and the first sublimation
// stay reachable, the video boost never lapses, and a run repeats under its seed.
#include <gtest/gtest.h>

#include "autoplay/autoplay.h"
#include "autoplay/autoplay_rules.h"
#include "autoplay/autoplay_run.h"
#include "host/headless_host.h"
#include "autoplay/shown_number.h"

namespace lunhui {
namespace {

// The automated player, watching the boost's videos, reaches the first sacrifice after 1:50 to
// 2:00 of game time (docs/game-data.md, "Pace"); a change of data or rules that takes it past
// three hours has made the climb to soul rank 1兆 much longer.
constexpr double kFirstSacrificeBoundHours = 3;
// The first sublimation comes after 5:00 to 5:30: the void bosses fall within minutes of each
// other once a cycle is let grow; past eight hours something on the way (the sacrifice
// abilities, the void bosses, the furnace) no longer holds.
constexpr double kFirstSublimationBoundHours = 8;
// The longest wait without news up to the first sublimation is about half an hour; one of an
// hour means a step on the way has slowed down.
constexpr double kLongestWaitBoundHours = 1;

AutoplayOptions autoplay(std::uint64_t seed, double hours) {
  AutoplayOptions options;
  options.seed = seed;
  options.hours = hours;
  options.progress = false;
  return options;
}

TEST(Autoplay, ReachesTheFirstSacrificeWithinTheBoundAfterTheWholeLadder) {
  AutoplayOptions options = autoplay(20261223, kFirstSacrificeBoundHours);
  options.until = milestone::kFirstSacrifice;
  const PaceReport report = playAutomatically(options);
  const auto sacrifice = report.timeOf(milestone::kFirstSacrifice);
  ASSERT_TRUE(sacrifice.has_value()) << report.table();
  EXPECT_LT(*sacrifice, kFirstSacrificeBoundHours * 3600);
  // The road to it: a reincarnation first, every ladder boss and the first piece of every
  // equipment before it, and no long wait on the way.
  EXPECT_EQ(report.milestones.front().name, milestone::kFirstReincarnation);
  for (const char* boss : {"山贼头目", "噬魂妖狼", "赤焰魔将", "幽冥鬼王", "轮回守门人"}) {
    const auto at = report.timeOf(milestone::bossDefeated(boss));
    ASSERT_TRUE(at.has_value()) << boss << "\n" << report.table();
    EXPECT_LT(*at, *sacrifice) << boss;
  }
  for (const char* piece : {"桃木剑", "青锋剑", "赤霄剑", "轩辕剑", "诛仙剑", "布衣", "藤甲", "玄铁甲", "金缕玉衣", "八卦仙衣"})
    EXPECT_TRUE(report.timeOf(milestone::firstBought(piece)).has_value()) << piece << "\n" << report.table();
  EXPECT_LT(report.longestWait().seconds, kLongestWaitBoundHours * 3600) << report.table();
}

// The coarser frame of 1/10 s (whole game seconds still land on frames) keeps the day within a
// test's time under the sanitizers.
TEST(Autoplay, ReachesTheFirstSublimationWithinTheBoundAfterEveryVoidBoss) {
  AutoplayOptions options = autoplay(20261223, kFirstSublimationBoundHours);
  options.frame = 0.1;
  options.until = milestone::kFirstSublimation;
  const PaceReport report = playAutomatically(options);
  const auto sublimation = report.timeOf(milestone::kFirstSublimation);
  ASSERT_TRUE(sublimation.has_value()) << report.table();
  EXPECT_LT(*sublimation, kFirstSublimationBoundHours * 3600);
  for (const char* boss : {"虚空游魂", "裂隙魔君", "噬星巨兽", "永夜神王", "混沌始祖"}) {
    const auto at = report.timeOf(milestone::bossDefeated(boss));
    ASSERT_TRUE(at.has_value()) << boss << "\n" << report.table();
    EXPECT_LE(*at, *sublimation) << boss;
  }
  EXPECT_LT(*report.timeOf(milestone::kFirstSacrifice), *sublimation);
  EXPECT_LT(report.longestWait().seconds, kLongestWaitBoundHours * 3600) << report.table();
}

// The player taps the watch button whenever less than ten minutes of boost are left: from its
// first minutes on the boost never lapses, a video an hour raises the view count, and every notice
// a press brought (no video ready yet at the start) is closed again.
TEST(Autoplay, KeepsTheVideoBoostRunningWithOneVideoAnHour) {
  AutoplayOptions options = autoplay(7, 2);
  options.memorySaves = true;
  HeadlessHost host(options);
  AutoPlayer player(host, options.poll);
  addSensibleRules(player);
  player.play(120);
  for (int minute = 2; minute < 120; ++minute) {
    ASSERT_TRUE(host.look("AdsSystem.TopDurationText").visible) << "the boost lapsed at minute " << minute;
    player.play(60);
  }
  // One view at the start, one at 0:50 and one at 1:40, each when ten minutes were left.
  const auto views = numberAfter(host.look("AdsSystem.ExplainText").text, "每次胜利等级额外增加");
  EXPECT_EQ(views, 3.0);
  for (const char* notice : {"跳过广告", "增益时长超过警告", "联网警告", "无广告重试提醒"})
    EXPECT_FALSE(host.look(std::string("AdsSystem.") + notice).visible) << notice;
}

TEST(Autoplay, ARunRepeatsUnderItsSeed) {
  const PaceReport first = playAutomatically(autoplay(5, 1));
  const PaceReport again = playAutomatically(autoplay(5, 1));
  ASSERT_FALSE(first.milestones.empty());
  ASSERT_EQ(first.milestones.size(), again.milestones.size());
  for (std::size_t i = 0; i < first.milestones.size(); ++i) {
    EXPECT_EQ(first.milestones[i].name, again.milestones[i].name);
    EXPECT_EQ(first.milestones[i].at, again.milestones[i].at) << first.milestones[i].name;
  }
  EXPECT_EQ(first.finalSoulRank, again.finalSoulRank);
}

}  // namespace
}  // namespace lunhui
