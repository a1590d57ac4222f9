#pragma once
// The pace report of an automated run: when each milestone came, and the longest wait with
// nothing new. A table for people, JSON for tools, and an HTML page with charts (pace_page.h).
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "host/autoplay.h"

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

  std::optional<double> timeOf(const std::string& name) const;
  // The longest stretch from the start of the run or a milestone to the next milestone.
  Wait longestWait() const;
  // The stretch from the last milestone to the end of the run: a wait still open, or the end of
  // what this build of the game has to open.
  Wait openWait() const;
  double speed() const { return wallSeconds > 0 ? gameSeconds / wallSeconds : 0; }

  std::string table() const;
  nlohmann::json json() const;
};

// "1:05:09" for 3909 game seconds.
std::string clockText(double seconds);

}  // namespace lunhui
