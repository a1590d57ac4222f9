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

struct BackupsOptions {
  std::string dataDir;  // empty = the web host's default save folder
  std::string action;   // "list" or "restore"
  int number = 0;       // the backup to restore
};

int runServe(const ServeOptions& options);
int runBackups(const BackupsOptions& options);
int runSim(const SimOptions& options);

}  // namespace lunhui
