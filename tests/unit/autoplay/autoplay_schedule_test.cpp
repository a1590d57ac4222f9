/*
 * Pins down how a player's play and away times are read from text, and how a pace report counts
 * the sessions in which no milestone fell. The report tests fill a report by hand and run no game,
 * so the expected numbers follow from the literals alone.
 */
#include "autoplay/autoplay_schedule.h"

#include <gtest/gtest.h>

#include "autoplay/pace_report.h"

namespace lunhui {
namespace {

TEST(PlaySchedule, ReadsLengthsInDaysHoursMinutesAndSeconds) {
  // The parts add up: 23h40m is 82800 + 2400 = 85200 s. A text is refused as a whole when a number
  // lacks its unit or a unit its number, when it holds a space, or when the length is zero or
  // negative. "nanm" is there because common number parsers accept "nan".
  const std::pair<const char*, std::optional<double>> cases[] = {
      {"30m", 1800},     {"4h", 14400},  {"1h30m", 5400}, {"90s", 90},      {"1d", 86400},
      {"0.5h", 1800},    {"23h40m", 85200},
      {"", std::nullopt}, {"30", std::nullopt}, {"m", std::nullopt}, {"30x", std::nullopt}, {"-5m", std::nullopt},
      {"0m", std::nullopt}, {"1h 30m", std::nullopt}, {"nanm", std::nullopt}};
  for (const auto& [text, seconds] : cases) EXPECT_EQ(parseDuration(text), seconds) << text;
}

TEST(PlaySchedule, IsPlayAndAwaySeparatedByASlash) {
  // The away part is 7 * 3600 + 30 * 60 = 27000 s, and text() must give back the same short form.
  const auto schedule = PlaySchedule::parse("30m/7h30m");
  ASSERT_TRUE(schedule.has_value());
  EXPECT_EQ(schedule->playSeconds, 1800);
  EXPECT_EQ(schedule->awaySeconds, 27000);
  EXPECT_EQ(schedule->text(), "30m/7h30m");
  for (const char* bad : {"30m", "30m/", "/4h", "30m/4h/1h", "30m-4h"}) EXPECT_FALSE(PlaySchedule::parse(bad)) << bad;
}

PaceReport sessionsReport(std::vector<int> milestoneSessions, int sessions) {
  PaceReport r;
  for (int s : milestoneSessions) r.milestones.push_back({"m" + std::to_string(s), 0, 0, s});
  // The schedule starts out unset, so it needs a value before the next line writes through it.
  r.schedule = ScheduleFacts{};
  r.schedule->totals.sessions = sessions;
  return r;
}

// Quiet sessions count once a session with news ends them; those after the last milestone are
// the end of the run (or of the game), counted apart.
TEST(PaceReport, TheLongestRunOfSessionsWithoutNewsEndsAtNews) {
  struct Case {
    std::vector<int> news;
    int sessions, longest, from, to, open;
  };
  // Second case: news in 1, 4, 5 and 9 leaves 2-3 and 6-8 quiet, so the longest run is 3, with
  // both ends included, and 10-12 stay open. Without a closed run, from and to are 0.
  const Case cases[] = {
      {{1, 2, 3}, 3, 0, 0, 0, 0},
      {{1, 4, 5, 9}, 12, 3, 6, 8, 3},
      {{2}, 2, 1, 1, 1, 0},
      {{1}, 10, 0, 0, 0, 9},
  };
  for (const Case& c : cases) {
    const PaceReport r = sessionsReport(c.news, c.sessions);
    const SessionsWithoutNews quiet = r.longestSessionsWithoutNews();
    EXPECT_EQ(quiet.sessions, c.longest) << c.sessions;
    EXPECT_EQ(quiet.from, c.from) << c.sessions;
    EXPECT_EQ(quiet.to, c.to) << c.sessions;
    EXPECT_EQ(r.openSessionsWithoutNews(), c.open) << c.sessions;
  }
}

TEST(PaceReport, ASessionsRunShowsTheDayAndSessionOfEachMilestone) {
  PaceReport r = sessionsReport({}, 4);
  // 3960 s played shows as 1:06:00, while the time with the absences counted in shows as days,
  // hours and minutes. The milestone falls in the last of 4 sessions, hence 0 sessions after it.
  r.milestones.push_back({"第一次献祭", 3960, 2 * 86400 + 3 * 3600 + 5 * 60, 4});
  r.schedule->schedule = "30m/7h30m";
  EXPECT_NE(r.table().find("| 第一次献祭 | 1:06:00 | 2d 03:05 | 4 |"), std::string::npos) << r.table();
  const nlohmann::json j = r.json();
  EXPECT_EQ(j.at("milestones").at(0).at("session"), 4);
  EXPECT_EQ(j.at("schedule").at("schedule"), "30m/7h30m");
  EXPECT_EQ(j.at("schedule").at("sessionsAfterTheLastMilestone"), 0);
  EXPECT_FALSE(PaceReport{}.json().contains("schedule")) << "a player who never leaves has no schedule";
}

}  // namespace
}  // namespace lunhui
