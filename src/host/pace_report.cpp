/*
 * Turns the milestones of a run into waits, a Markdown table and a JSON object. A wait is the
 * difference between neighbouring milestones, so the list has to be in order of time. table() and
 * json() both draw on longestWait() and openWait(), and neither includes the charts.
 */
#include "host/pace_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "core/digital_conversion_tool.h"

namespace lunhui {

namespace {
constexpr const char* kStart = "开始";
}

// Rounds to whole seconds before splitting, so 59.6 gives "0:01:00" and never a 60 in the last
// field. Negative input counts as 0, and hours do not wrap into days: 90000 gives "25:00:00".
std::string clockText(double seconds) {
  const auto total = static_cast<long long>(std::llround(std::max(0.0, seconds)));
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
  return text;
}

// The first milestone of that name wins; nullopt keeps "not reached" apart from a time of 0.
std::optional<double> PaceReport::timeOf(const std::string& name) const {
  for (const Milestone& m : milestones)
    if (m.name == name) return m.at;
  return std::nullopt;
}

// Milestones at 100, 400 and 500 give 300 seconds, after the first and until the second. Of equal
// waits the earliest stays. The stretch after the last milestone is left to openWait(), so an
// empty list gives 0 seconds and no names.
Wait PaceReport::longestWait() const {
  Wait longest;
  std::string after = kStart;
  double since = 0;
  for (const Milestone& m : milestones) {
    if (m.at - since > longest.seconds) longest = {m.at - since, after, m.name};
    after = m.name;
    since = m.at;
  }
  return longest;
}

Wait PaceReport::openWait() const {
  if (milestones.empty()) return {gameSeconds, kStart, ""};
  return {gameSeconds - milestones.back().at, milestones.back().name, ""};
}

std::string PaceReport::table() const {
  std::ostringstream out;
  out << "| milestone | game time | wait before it |\n|---|---|---|\n";
  double since = 0;
  for (const Milestone& m : milestones) {
    out << "| " << m.name << " | " << clockText(m.at) << " | " << clockText(m.at - since) << " |\n";
    since = m.at;
  }
  out << "\n| soul rank | game time |\n|---|---|\n";
  for (const Milestone& m : soulRanks) out << "| " << m.name << " | " << clockText(m.at) << " |\n";
  const Wait w = longestWait();
  out << "\nlongest wait without news: " << clockText(w.seconds) << " after " << w.after << ", until " << w.before
      << "\nopen at the end: " << clockText(openWait().seconds) << " since " << openWait().after << "\n";
  // The cast drops the fraction of the speed, which json() keeps.
  out << "played " << clockText(gameSeconds) << " of game time in " << wallSeconds << " s ("
      << static_cast<long long>(speed()) << " game seconds per second), seed " << seed << ", frame " << frame
      << " s; soul rank " << DigitalConversionTool::FormatNumber(finalSoulRank) << ", soul prototype "
      << finalSoulPrototype << "\n";
  return out.str();
}

nlohmann::json PaceReport::json() const {
  // Starting from an explicit array makes an empty list come out as [] and not null.
  auto list = [](const std::vector<Milestone>& ms) {
    nlohmann::json a = nlohmann::json::array();
    for (const Milestone& m : ms) a.push_back({{"name", m.name}, {"gameSeconds", m.at}});
    return a;
  };
  const Wait w = longestWait();
  // nlohmann reads a braced list as an object only when every element is a pair that starts with a
  // string, so an entry without its key would turn the whole into an array.
  return {{"seed", seed},
          {"frame", frame},
          {"gameSeconds", gameSeconds},
          {"wallSeconds", wallSeconds},
          {"gameSecondsPerWallSecond", speed()},
          {"milestones", list(milestones)},
          {"soulRanks", list(soulRanks)},
          {"longestWait", {{"seconds", w.seconds}, {"after", w.after}, {"before", w.before}}},
          {"openWait", {{"seconds", openWait().seconds}, {"after", openWait().after}}},
          {"final", {{"soulRank", finalSoulRank}, {"soulPrototype", finalSoulPrototype}}}};
}

}  // namespace lunhui
