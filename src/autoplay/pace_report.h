#pragma once
// The pace report of an automated run: when each milestone came, and the longest wait with
// nothing new. A table for people, JSON for tools, and an HTML page with charts (pace_page.h).
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/autoplay.h"
#include "autoplay/autoplay_schedule.h"

namespace lunhui {

struct Wait {
  double seconds = 0;
  std::string after;   // the milestone it followed ("开始" for the start of the run)
  std::string before;  // the milestone that ended it (empty for the wait still open at the end)
};

// A chart of the 统计 page as the client is sent it: its title and its "chart" property
// (client_protocol.h), its x values in game seconds of the run.
struct PaceChart {
  std::string title;
  nlohmann::json chart;
};

// The longest run of sessions in a row in which nothing new came.
struct SessionsWithoutNews {
  int sessions = 0;
  int from = 0, to = 0;  // the first and the last of them (0 when there is none)
};

// A run of sessions (autoplay_schedule.h): its schedule and what the sessions and the time away
// brought.
struct ScheduleFacts {
  std::string schedule;                 // "30m/4h"
  std::optional<int> videosPerSession;  // none: no limit
  SessionTotals totals;
  double worldSeconds = 0;  // the player's own time the run spanned
};

struct PaceReport {
  std::uint64_t seed = 0;
  double frame = 0;
  double gameSeconds = 0;
  double wallSeconds = 0;
  std::vector<Milestone> milestones;
  std::vector<Milestone> soulRanks;
  double finalSoulRank = 0;
  double finalSoulPrototype = 0;
  std::vector<PaceChart> charts;  // the 统计 page's progress charts over the run
  std::optional<ScheduleFacts> schedule;  // for a player who checks in

  std::optional<double> timeOf(const std::string& name) const;
  // The longest stretch from the start of the run or a milestone to the next milestone.
  Wait longestWait() const;
  // The stretch from the last milestone to the end of the run: a wait still open, or the end of
  // what this build of the game has to open.
  Wait openWait() const;
  double speed() const { return wallSeconds > 0 ? gameSeconds / wallSeconds : 0; }
  // For a run of sessions: the longest stretch of sessions without a milestone that a session
  // with one ended.
  SessionsWithoutNews longestSessionsWithoutNews() const;
  // The sessions after the last milestone's (a quiet stretch still open, or the game's end).
  int openSessionsWithoutNews() const;

  std::string table() const;
  nlohmann::json json() const;
};

// "1:05:09" for 3909 game seconds.
std::string clockText(double seconds);
// "2d 04:30" for the player's own time 2 days, 4 hours and 30 minutes after the run began.
std::string dayText(double seconds);

}  // namespace lunhui
