/*
 * Plays the game without a display for a span of game time and turns what the player wrote down
 * into a report. playAutomatically builds the host and the player, adds the rules, plays until the
 * time is up or the wanted milestone is reached, then reads the final numbers off the screen.
 * runAutoplay wraps it for the command line: the table goes to stdout, progress to stderr, and
 * JSON to a file on request.
 */
#include "host/autoplay_run.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "core/digital_conversion_tool.h"
#include "host/autoplay_rules.h"
#include "host/shown_number.h"
#include "platform/log.h"

namespace lunhui {

namespace {

constexpr std::uint64_t kDefaultSeed = 1;
constexpr double kProgressEvery = 3600;

void printProgress(std::ostream& out, AutoPlayer& player, double wallSeconds) {
  const auto& ms = player.pace().milestones();
  const double soul = player.screen().numberAfter("Player.RankShow", "灵魂");
  out << "[autoplay] " << clockText(player.now()) << "  灵魂等级 " << DigitalConversionTool::FormatNumber(soul) << "  "
      << ms.size() << " milestones";
  if (!ms.empty()) out << " (latest: " << ms.back().name << " at " << clockText(ms.back().at) << ")";
  if (wallSeconds > 0) out << "  " << static_cast<long long>(player.now() / wallSeconds) << "x";
  out << std::endl;
}

}  // namespace

PaceReport playAutomatically(const AutoplayOptions& options, std::ostream* progress) {
  // A copy, so the defaults filled in below leave the caller's options alone and the report names
  // the seed really used.
  SimOptions sim = options;
  if (!sim.seed) sim.seed = kDefaultSeed;
  // Without a save folder to continue, the keys stay in memory: a run writes no files.
  if (sim.dataDir.empty()) sim.memorySaves = true;
  HeadlessHost host(sim);
  AutoPlayer player(host, options.poll);
  addSensibleRules(player);

  const auto wallStart = std::chrono::steady_clock::now();
  auto wall = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count(); };
  const double start = player.now();
  const double seconds = options.hours * 3600;
  double nextProgress = start + kProgressEvery;
  auto onLook = [&] {
    if (progress == nullptr || player.now() < nextProgress) return false;
    // Moves on by one interval from the last mark, not from now, so a late look does not shift the
    // later lines.
    nextProgress += kProgressEvery;
    printProgress(*progress, player, wall());
    // False on both paths, so that in playUntil the || goes on to ask for the milestone.
    return false;
  };
  if (options.until.empty()) {
    player.play(seconds, [&] { onLook(); });
  } else {
    player.playUntil(seconds, [&] { return onLook() || player.pace().reached(options.until); });
  }

  PaceReport report;
  report.seed = *sim.seed;
  report.frame = sim.frame;
  report.gameSeconds = player.now() - start;
  report.wallSeconds = wall();
  report.milestones = player.pace().milestones();
  report.soulRanks = player.soulRanks().milestones();
  report.finalSoulRank = player.screen().numberAfter("Player.RankShow", "灵魂");
  report.finalSoulPrototype = player.screen().numberAfter("ImmoSystem.SoulPrototypeCountText", "灵魂原型: ");
  return report;
}

int runAutoplay(const AutoplayOptions& options) {
  log::setQuiet(true);  // stdout carries the table
  const PaceReport report = playAutomatically(options, options.progress ? &std::cerr : nullptr);
  std::cout << report.table() << std::flush;
  if (!options.report.empty()) {
    std::ofstream file(options.report);
    file << report.json().dump(2) << '\n';
    // A failed open shows here too, since writing to an unopened stream fails; the table is
    // already out by then.
    if (!file) {
      std::fprintf(stderr, "lunhui autoplay: cannot write the report %s\n", options.report.c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace lunhui
