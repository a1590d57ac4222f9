/*
 * Derives the waits and quiet stretches of a run from its milestones and writes them as text
 * tables or as JSON. The walks over the milestones subtract each time from the next, so they need
 * the list in order of time. Derived values are worked out anew on every call, so they follow the
 * report's fields as these are filled in. The parts about sessions appear only when a schedule is
 * set, and table() and json() must keep to the same condition.
 */
#include "autoplay/pace_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "core/digital_conversion_tool.h"

namespace lunhui {

namespace {
// Stands in a wait's `after` where no milestone came before it.
constexpr const char* kStart = "开始";

// No value and 0 are opposites here: an empty optional means no limit, while 0 means none at all.
std::string videosText(const std::optional<int>& perSession) {
  if (!perSession) return "videos whenever the boost runs low";
  if (*perSession == 0) return "no videos";
  return "at most " + std::to_string(*perSession) + " video(s) a session";
}

// Dereferences r.schedule without a check, so the caller must have made sure there is one, as
// table() does.
std::string scheduleLines(const PaceReport& r) {
  const ScheduleFacts& f = *r.schedule;
  const SessionTotals& t = f.totals;
  const SessionsWithoutNews quiet = r.longestSessionsWithoutNews();
  std::ostringstream out;
  out << "schedule " << f.schedule << ", " << videosText(f.videosPerSession) << ": " << t.sessions << " sessions over "
      << dayText(f.worldSeconds) << " (" << clockText(t.playedSeconds) << " played, " << clockText(t.awaySeconds)
      << " away)\n";
  out << "offline combat: " << t.offlineLeaves << " absences begun with 离线挂机, " << t.settlements
      << " settled; " << DigitalConversionTool::FormatNumber(t.offlineBattles) << " battles and "
      << DigitalConversionTool::FormatNumber(t.offlineStones) << " stones of each colour; the sessions fought "
      << DigitalConversionTool::FormatNumber(t.sessionBattles) << " battles\n";
  out << "longest run of sessions without news: " << quiet.sessions;
  // The bounds are written only for a run that exists; without one both are 0, which is no
  // session's number.
  if (quiet.sessions > 0) out << " (sessions " << quiet.from << " to " << quiet.to << ")";
  out << "; after the last milestone: " << r.openSessionsWithoutNews() << "\n";
  return out.str();
}

}  // namespace

// Rounds before splitting, so the carry reaches the minutes: 59.6 becomes 60 and then "0:01:00".
// Negative input counts as 0, and the hours are not wrapped into days, so 90061 gives "25:01:01".
std::string clockText(double seconds) {
  const auto total = static_cast<long long>(std::llround(std::max(0.0, seconds)));
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
  return text;
}

// Drops the seconds instead of rounding, so a minute shows only once it is complete: 189059
// seconds are 3150 whole minutes, giving 3150 / 1440 = 2 days, 52 % 24 = 4 hours and 30 minutes.
std::string dayText(double seconds) {
  const auto minutes = static_cast<long long>(std::max(0.0, seconds) / 60);
  char text[40];
  std::snprintf(text, sizeof text, "%lldd %02lld:%02lld", minutes / 1440, minutes / 60 % 24, minutes % 60);
  return text;
}

SessionsWithoutNews PaceReport::longestSessionsWithoutNews() const {
  if (!schedule) return {};
  // Indexed by session number, which counts from 1; slot 0 stays unused, hence the extra element.
  // Milestones with a session outside 1 to the total are passed over.
  std::vector<bool> news(static_cast<std::size_t>(schedule->totals.sessions) + 1, false);
  for (const Milestone& m : milestones)
    if (m.session >= 1 && m.session < static_cast<int>(news.size())) news[static_cast<std::size_t>(m.session)] = true;
  // Like the longest wait, a run counts once news has ended it: the sessions after the last
  // milestone may be the end of what the game has to open (openSessionsWithoutNews).
  SessionsWithoutNews longest, run;
  // With six sessions and news in 1 and 5, the run grows over 2, 3 and 4 and is taken at 5 as {3,
  // 2, 4}; session 6 opens a new run that the loop leaves uncounted.
  for (int session = 1; session < static_cast<int>(news.size()); ++session) {
    if (!news[static_cast<std::size_t>(session)]) {
      // The braces are evaluated from the old `run` before the assignment, so `from` is set by the
      // first quiet session and kept by the later ones.
      run = {run.sessions + 1, run.sessions == 0 ? session : run.from, session};
      continue;
    }
    // Strictly greater, so the earliest of equally long runs stays.
    if (run.sessions > longest.sessions) longest = run;
    run = {};
  }
  return longest;
}

// Ten sessions with the last milestone in the seventh give 3; without a milestone all ten count.
// The result never goes below 0.
int PaceReport::openSessionsWithoutNews() const {
  if (!schedule) return 0;
  const int last = milestones.empty() ? 0 : milestones.back().session;
  return std::max(0, schedule->totals.sessions - last);
}

// Answers the first milestone of that name, and nothing when the run did not reach it.
std::optional<double> PaceReport::timeOf(const std::string& name) const {
  for (const Milestone& m : milestones)
    if (m.name == name) return m.at;
  return std::nullopt;
}

// Milestones at 60, 300 and 360 give waits of 60, 240 and 60, so the answer is 240 between the
// first and the second. The time after the last milestone is left to openWait(), and with no
// milestone the result is an empty Wait of 0 seconds.
Wait PaceReport::longestWait() const {
  Wait longest;
  std::string after = kStart;
  double since = 0;
  for (const Milestone& m : milestones) {
    // Strictly greater, so the first of equal waits is kept; the page's table relies on this when
    // it marks a row.
    if (m.at - since > longest.seconds) longest = {m.at - since, after, m.name};
    after = m.name;
    since = m.at;
  }
  return longest;
}

// `before` stays empty because nothing ended this wait. Without a milestone it covers the whole
// run.
Wait PaceReport::openWait() const {
  if (milestones.empty()) return {gameSeconds, kStart, ""};
  return {gameSeconds - milestones.back().at, milestones.back().name, ""};
}

// Writes Markdown tables followed by plain lines. The heading and the rows test `schedule`
// separately and must agree on the number of columns.
std::string PaceReport::table() const {
  std::ostringstream out;
  if (schedule) {
    out << "| milestone | game time | day | session | wait before it |\n|---|---|---|---|---|\n";
  } else {
    out << "| milestone | game time | wait before it |\n|---|---|---|\n";
  }
  double since = 0;
  for (const Milestone& m : milestones) {
    out << "| " << m.name << " | " << clockText(m.at) << " | ";
    if (schedule) out << dayText(m.world) << " | " << m.session << " | ";
    out << clockText(m.at - since) << " |\n";
    since = m.at;
  }
  out << "\n| soul rank | game time |\n|---|---|\n";
  for (const Milestone& m : soulRanks) out << "| " << m.name << " | " << clockText(m.at) << " |\n";
  const Wait w = longestWait();
  out << "\nlongest wait without news: " << clockText(w.seconds) << " after " << w.after << ", until " << w.before
      << "\nopen at the end: " << clockText(openWait().seconds) << " since " << openWait().after << "\n";
  if (schedule) out << scheduleLines(*this);
  out << "played " << clockText(gameSeconds) << " of game time in " << wallSeconds << " s ("
      << static_cast<long long>(speed()) << " game seconds per second), seed " << seed << ", frame " << frame
      << " s; soul rank " << DigitalConversionTool::FormatNumber(finalSoulRank) << ", soul prototype "
      << finalSoulPrototype << "\n";
  return out.str();
}

nlohmann::json PaceReport::json() const {
  // Serves both milestones and soul ranks. The times stay unrounded seconds, unlike in table(),
  // and the session fields are added only for a run with a schedule.
  auto list = [this](const std::vector<Milestone>& ms) {
    nlohmann::json a = nlohmann::json::array();
    for (const Milestone& m : ms) {
      nlohmann::json entry = {{"name", m.name}, {"gameSeconds", m.at}};
      if (schedule) {
        entry["worldSeconds"] = m.world;
        entry["session"] = m.session;
      }
      a.push_back(std::move(entry));
    }
    return a;
  };
  const Wait w = longestWait();
  nlohmann::json out = {{"seed", seed},
          {"frame", frame},
          {"gameSeconds", gameSeconds},
          {"wallSeconds", wallSeconds},
          {"gameSecondsPerWallSecond", speed()},
          {"milestones", list(milestones)},
          {"soulRanks", list(soulRanks)},
          {"longestWait", {{"seconds", w.seconds}, {"after", w.after}, {"before", w.before}}},
          {"openWait", {{"seconds", openWait().seconds}, {"after", openWait().after}}},
          {"final", {{"soulRank", finalSoulRank}, {"soulPrototype", finalSoulPrototype}}}};
  // Without a schedule the key is absent, not null, so a reader has to test for it.
  if (schedule) {
    const SessionTotals& t = schedule->totals;
    const SessionsWithoutNews quiet = longestSessionsWithoutNews();
    // videosPerSession is null when there is no limit, which keeps it apart from 0.
    out["schedule"] = {
        {"schedule", schedule->schedule},
        {"videosPerSession", schedule->videosPerSession ? nlohmann::json(*schedule->videosPerSession) : nlohmann::json()},
        {"worldSeconds", schedule->worldSeconds},
        {"sessions", t.sessions},
        {"playedSeconds", t.playedSeconds},
        {"awaySeconds", t.awaySeconds},
        {"sessionBattles", t.sessionBattles},
        {"offline", {{"leaves", t.offlineLeaves}, {"settlements", t.settlements}, {"battles", t.offlineBattles},
                     {"stonesOfEachColour", t.offlineStones}}},
        {"longestSessionsWithoutNews", {{"sessions", quiet.sessions}, {"from", quiet.from}, {"to", quiet.to}}},
        {"sessionsAfterTheLastMilestone", openSessionsWithoutNews()}};
  }
  return out;
}

}  // namespace lunhui
