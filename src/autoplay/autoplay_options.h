#pragma once
// The command line of `lunhui autoplay`: its options and the check of its schedule.
#include <CLI/CLI.hpp>
#include <string>

#include "host/options.h"

namespace lunhui {

// `lunhui autoplay`: an automated player on the headless host.
struct AutoplayOptions : SimOptions {
  // Every delay and attack interval of the game at the attack speeds it gives (1, 1.2, 1.5, 2,
  // 2.5, 3) is a whole number of 1/30 s frames, so this coarser frame plays the same game as
  // 1/60 s at half the work (docs/game-data.md, "Pace", has the comparison).
  AutoplayOptions() { frame = 1.0 / 30.0; }
  double hours = 24;   // game time to play
  std::string report;  // JSON pace report file; empty = none
  std::string reportHtml;  // the pace report as an HTML page with charts (pace_page.h); empty = none
  double poll = 1;     // game seconds between two looks at the screen
  bool progress = true;  // a progress line on standard error
  std::string until;     // stop once this milestone is reached (e.g. "第一次献祭"); empty = play all hours
  // A player who checks in: "PLAY/AWAY" (e.g. "30m/4h"), repeated for `days` of the player's own
  // time instead of `hours` of play; empty = a player who never leaves.
  std::string schedule;
  double days = 30;
  bool videos = true;  // false: never a video
};

int runAutoplay(const AutoplayOptions& options);

namespace option_checks {

// A schedule of play and absence, "PLAY/AWAY" with lengths such as 30m, 4h, 1h30m.
CLI::Validator playSchedule();

}  // namespace option_checks

}  // namespace lunhui
