// lunhui: the game's one binary. `lunhui` (or `lunhui serve`) serves the game to a browser;
// `lunhui sim` runs it headless on a virtual clock, reading commands; `lunhui autoplay` lets an
// automated player play it headless and reports the pace.
#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <exception>
#include <limits>

#include "autoplay/autoplay_options.h"
#include "data/game_data.h"
#include "platform/data_folder_lock.h"
#include "host/headless_host.h"
#include "host/option_checks.h"
#include "host/options.h"

namespace {

// Adds the options that serve, sim and autoplay share. CLI11 keeps references to the fields and
// fills them during the parse, so `options` must outlive it. The help text of the folder is passed
// in because an empty dataDir means a different default for each subcommand.
void addCommonOptions(CLI::App& command, lunhui::CommonOptions& options, const char* dataDirHelp) {
  command.add_option("--data-dir", options.dataDir, dataDirHelp);
  command.add_option("--data", options.dataFile, "Game data file (JSON) to play with instead of the built-in one");
  // The check sees the text as typed, before CLI11 converts it, so a minus sign is refused here
  // and never wraps round to a huge seed.
  command.add_option("--seed", options.seed, "Seed of the game's random source, for a repeatable run")
      ->check(lunhui::option_checks::unsignedDigits());
}

// Runs once for the bare command and once for `serve`, so an option added here works in both
// places.
void addServeOptions(CLI::App& command, lunhui::ServeOptions& options) {
  addCommonOptions(command, options, "Save folder (default: $XDG_DATA_HOME/lunhui or ~/.local/share/lunhui)");
  // The bounds are those of a 16-bit TCP port, with 0 let through for the free-port choice.
  command.add_option("--port", options.port, "Port of the web page (default 8080; 0 picks a free one)")
      ->check(CLI::Range(0, 65535));
  command.add_option("--host", options.host,
                     "Address to listen on (default 127.0.0.1; 0.0.0.0 to play from a phone on the same network)");
  command.add_option("--offline-dir", options.offlineDir,
                     "Folder of the page build to serve at /offline/ (default: build/web of the source tree)");
  command.add_flag("--new-token", options.newToken,
                   "Replace the kept session token with a fresh one (open pages must use the new address)");
}

}  // namespace

// Declares one options struct per subcommand, lets the parse fill them, then hands the chosen one
// to its run function, whose result becomes the exit code. An exception that gets out of the run
// function is printed to standard error and becomes exit code 2 for bad game data, 1 for anything
// else derived from std::exception.
int main(int argc, char** argv) {
  CLI::App app{"轮回 lunhui — an idle RPG. Without a subcommand it serves the game to your browser."};
  app.set_version_flag("--version", std::string("lunhui ") + LUNHUI_VERSION);

  // `lunhui` alone is `lunhui serve`, so the serve flags work on both (`lunhui --port 9000`).
  lunhui::ServeOptions serve;
  CLI::App* serveCommand = app.add_subcommand("serve", "Serve the game at http://127.0.0.1:PORT (the default command)");
  // Both calls bind the same struct, so `lunhui --port 9000` and `lunhui serve --port 9000` end
  // with the same serve.port.
  addServeOptions(app, serve);
  addServeOptions(*serveCommand, serve);

  lunhui::SimOptions sim;
  CLI::App* simCommand = app.add_subcommand(
      "sim", "Run the game headless on a virtual clock, reading one command a line from SCRIPT or standard input");
  addCommonOptions(*simCommand, sim, "Save folder (default: a fresh temporary folder)");
  simCommand->add_option("script", sim.script,
                         "Command file, a regular file ('#' starts a comment; a line holds at most 4 MiB); standard input when absent");
  // Both checks must pass: the first refuses nan, which Range would let through, and Range then
  // holds the frame between 0.0001 and 1 second.
  simCommand->add_option("--frame", sim.frame, "Seconds of one frame of the virtual clock (default 1/60)")
      ->check(lunhui::option_checks::positiveFiniteSeconds())
      ->check(CLI::Range(1e-4, 1.0));
  simCommand->add_flag("--sync-saves", sim.syncSaves,
                       "Flush every save to the disk, as the web host does (slower; a kill loses nothing either way)");
  simCommand->add_option("--clock", sim.clock,
                         "Pin the device's local clock from the start, e.g. 2026-12-23T08:00:00.000Z (the clock command moves it)");
  // Any other word is refused at the parse, so runSim() gets "start" or "main" from the command
  // line.
  simCommand->add_option("--screen", sim.screen, "Screen to start on: start or main (default main)")
      ->check(CLI::IsMember({"start", "main"}));
  // The command list comes from HeadlessHost itself; the answer shapes below it are written by
  // hand and have to be kept in step with what the commands print.
  simCommand->footer(
      lunhui::HeadlessHost::commandsHelp() +
      "\n"
      "Each prints one JSON line: {\"ok\":true}, {\"id\":..,\"text\":..,\"visible\":..,\"interactable\":..},\n"
      "{\"widgets\":{..}}, {\"keys\":{..}}, {\"clipboard\":TEXT}, {\"log\":[..]} or {\"error\":MESSAGE}.");

  lunhui::BackupsOptions backups;
  CLI::App* backupsCommand =
      app.add_subcommand("backups", "List the save's rolling backups, or restore one (stop the game first)");
  backupsCommand->add_option("--data-dir", backups.dataDir,
                             "Save folder (default: $XDG_DATA_HOME/lunhui or ~/.local/share/lunhui)");
  // A bare `lunhui backups` is a parse error. The dispatch below relies on this when it takes "not
  // list" to mean restore.
  backupsCommand->require_subcommand(1);
  CLI::App* listCommand = backupsCommand->add_subcommand("list", "Number, time (UTC), reason and size of each backup, newest first");
  CLI::App* restoreCommand =
      backupsCommand->add_subcommand("restore", "Replace the save with backup N (the current save is backed up first)");
  // Backups are numbered from 1, so 0 and negative numbers are refused here. Because N is
  // required, the default 0 in BackupsOptions does not reach a restore.
  restoreCommand->add_option("N", backups.number, "Number of the backup, as `list` shows it")
      ->required()
      ->check(CLI::Range(1, std::numeric_limits<int>::max()));
  // Repeats the option of the parent command on the same field, so the folder may stand on either
  // side of the action: `backups --data-dir DIR list` or `backups list --data-dir DIR`.
  for (CLI::App* sub : {listCommand, restoreCommand})
    sub->add_option("--data-dir", backups.dataDir, "Save folder (default: $XDG_DATA_HOME/lunhui or ~/.local/share/lunhui)");

  lunhui::AutoplayOptions autoplay;
  CLI::App* autoplayCommand = app.add_subcommand(
      "autoplay", "Let an automated player play the game headless and print the pace report (a table)");
  addCommonOptions(*autoplayCommand, autoplay, "Save folder to continue (default: a fresh game kept in memory)");
  // finiteNumber() leaves the sign alone; Range refuses negative hours, while 0 passes.
  autoplayCommand->add_option("--hours", autoplay.hours, "Game hours to play (default 24)")
      ->check(lunhui::option_checks::finiteNumber())
      ->check(CLI::Range(0.0, 1e4));
  autoplayCommand->add_option("--report", autoplay.report, "Also write the report as JSON to this file");
  autoplayCommand->add_option("--report-html", autoplay.reportHtml,
                              "Also write the report as one HTML page to this file (charts and table; opens offline)");
  autoplayCommand->add_option("--frame", autoplay.frame, "Seconds of one frame of the virtual clock (default 1/30)")
      ->check(lunhui::option_checks::positiveFiniteSeconds())
      ->check(CLI::Range(1e-4, 1.0));
  // Bounded apart from the frame: a look at the screen comes at least every 60 and at most every
  // 0.05 game seconds.
  autoplayCommand->add_option("--poll", autoplay.poll, "Game seconds between two looks at the screen (default 1)")
      ->check(lunhui::option_checks::positiveFiniteSeconds())
      ->check(CLI::Range(0.05, 60.0));
  autoplayCommand->add_option("--until", autoplay.until, "Stop at this milestone, e.g. 第一次献祭 (the run fails if it is not reached)");
  // The leading ! makes CLI11 store false when the flag is given, so the field holds the positive
  // sense, progress.
  autoplayCommand->add_flag("!--no-progress", autoplay.progress, "No progress line on standard error");
  // The value stays text here; playSchedule() refuses a malformed one at the parse, before a run
  // starts.
  autoplayCommand
      ->add_option("--schedule", autoplay.schedule,
                   "Play in sessions: PLAY/AWAY, e.g. 30m/4h (30 minutes played, 4 hours away, repeated; the player "
                   "leaves with 离线挂机 and watches at most one video a session)")
      ->check(lunhui::option_checks::playSchedule());
  autoplayCommand->add_option("--days", autoplay.days, "With --schedule: days of the player's own time to run (default 30)")
      ->check(lunhui::option_checks::finiteNumber())
      ->check(CLI::Range(0.0, 3650.0));
  // Stores false, like --no-progress above.
  autoplayCommand->add_flag("!--no-videos", autoplay.videos, "Never watch a video");

  // Leaves main here on a bad option, and also for --help and --version, with the exit code CLI11
  // chooses. Nothing of the game has started by then.
  CLI11_PARSE(app, argc, argv);
  // A write past the file-size limit (ulimit -f) fails with EFBIG, which the save store keeps and
  // retries like any failed write; the signal the system sends first would end the game.
  std::signal(SIGXFSZ, SIG_IGN);
  try {
    // A subcommand converts to true when it was named on the command line. serveCommand is not
    // tested: both `lunhui` and `lunhui serve` fall through to runServe().
    if (*simCommand) return lunhui::runSim(sim);
    if (*backupsCommand) {
      backups.action = *listCommand ? "list" : "restore";
      return lunhui::runBackups(backups);
    }
    if (*autoplayCommand) return lunhui::runAutoplay(autoplay);
    return lunhui::runServe(serve);
  } catch (const lunhui::GameDataError& e) {
    // Code 2 lets a script tell bad game data from the other failures. Handlers are tried from the
    // top, so the one for std::exception has to stay last.
    std::fprintf(stderr, "lunhui: %s\n", e.what());
    return 2;
  } catch (const lunhui::DataFolderBusy& e) {
    // Has a handler of its own to add the advice to the message; the exit code is that of the
    // general case.
    std::fprintf(stderr,
                 "lunhui: %s; two games on one folder overwrite each other's saves: stop the other one or choose "
                 "another --data-dir\n",
                 e.what());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "lunhui: %s\n", e.what());
    return 1;
  }
}
