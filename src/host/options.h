#pragma once
// The options of the `lunhui` subcommands.
#include <cstdint>
#include <optional>
#include <string>

namespace lunhui {

struct CommonOptions {
  std::string dataDir;   // save folder; empty = the subcommand's default
  std::string dataFile;  // game data file; empty = the built-in data
  std::optional<std::uint64_t> seed;
};

struct ServeOptions : CommonOptions {
  std::string host = "127.0.0.1";
  int port = 8080;       // 0 picks a free port (the printed URL names it)
  bool newToken = false;  // replace the kept session token with a fresh one
  // The page build served at /offline/ (scripts/build-web makes it in the source tree).
  std::string offlineDir = LUNHUI_WEB_BUILD_DIR;
};

struct SimOptions : CommonOptions {
  std::string script;  // empty = standard input
  double frame = 1.0 / 60.0;
  std::string screen = "main";
  bool syncSaves = false;  // flush every save to the disk (the web host always does)
  bool memorySaves = false;  // keep the save keys in memory (no folder): for fast automated play
  std::string clock;       // the device's local clock, pinned (ISO 8601); empty = the system clock
};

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

struct BackupsOptions {
  std::string dataDir;  // empty = the web host's default save folder
  std::string action;   // "list" or "restore"
  int number = 0;       // the backup to restore
};

int runServe(const ServeOptions& options);
int runBackups(const BackupsOptions& options);
int runSim(const SimOptions& options);
int runAutoplay(const AutoplayOptions& options);

}  // namespace lunhui
