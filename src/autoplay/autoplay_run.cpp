#include "autoplay/autoplay_run.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>

#include "core/digital_conversion_tool.h"
#include "autoplay/autoplay_rules.h"
#include "autoplay/autoplay_schedule.h"
#include "autoplay/pace_page.h"
#include "autoplay/shown_number.h"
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

// The 统计 page's progress charts, read as the client is sent them (the host's `dump`), so the
// report draws what a player sees there.
constexpr const char* kStatsCharts[] = {"StatsRecorder.RankChart", "StatsRecorder.CurrencyChart",
                                        "StatsRecorder.LivesChart"};

std::vector<PaceChart> statsCharts(HeadlessHost& host) {
  const nlohmann::json widgets = nlohmann::json::parse(host.execute("dump").value()).at("widgets");
  std::vector<PaceChart> charts;
  for (const char* id : kStatsCharts) {
    const auto w = widgets.find(id);
    if (w == widgets.end() || !w->contains("chart")) continue;
    charts.push_back({w->value("title", ""), w->at("chart")});
  }
  return charts;
}

// The time of the charts' newest point: the game time the save had been played when it was taken.
double newestTime(const std::vector<PaceChart>& charts) {
  if (charts.empty()) return 0;
  const nlohmann::json& x = charts.front().chart.at("x");
  return x.empty() || !x.back().is_number() ? 0 : x.back().get<double>();
}

// The charts count the game time the save has been played over all its sessions; the run's clock
// is behind it by `shift` (the time played before the run). Points from before the run go.
void onRunClock(std::vector<PaceChart>& charts, double shift) {
  for (PaceChart& c : charts) {
    nlohmann::json& x = c.chart.at("x");
    std::size_t before = 0;
    while (before < x.size() && !(x[before].is_number() && x[before].get<double>() >= shift)) ++before;
    x.erase(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(before));
    for (nlohmann::json& v : x) v = v.get<double>() - shift;
    for (nlohmann::json& line : c.chart.at("lines")) {
      nlohmann::json& values = line.at("values");
      values.erase(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(std::min(before, values.size())));
    }
  }
}

bool writeFile(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
  file.close();
  if (file) return true;
  std::fprintf(stderr, "lunhui autoplay: cannot write the report %s\n", path.c_str());
  return false;
}

// The device's clock as a run of sessions begins: a Monday morning, 08:00 local time.
DateTime firstStartOfSessions() { return DateTime{DateTime::localMidnight(2027, 1, 4).millisecondsSinceEpoch + 8 * 3600 * 1000}; }

// A player who never leaves keeps the boost running; one who checks in watches one video a
// session at most.
Habits habitsOf(const AutoplayOptions& options, bool inSessions) {
  Habits habits;
  if (!options.videos) {
    habits.videosPerSession = 0;
  } else if (inSessions) {
    habits.videosPerSession = 1;
  }
  return habits;
}

}  // namespace

PaceReport playAutomatically(const AutoplayOptions& options, std::ostream* progress) {
  const std::optional<PlaySchedule> schedule =
      options.schedule.empty() ? std::nullopt : PlaySchedule::parse(options.schedule);
  if (!options.schedule.empty() && !schedule) throw std::invalid_argument("bad --schedule: " + options.schedule);
  SimOptions sim = options;
  if (!sim.seed) sim.seed = kDefaultSeed;
  // Without a save folder to continue, the keys stay in memory: a run writes no files.
  if (sim.dataDir.empty()) sim.memorySaves = true;
  const DateTime firstStart = firstStartOfSessions();
  if (schedule) sim.clock = firstStart.toText();
  HeadlessHost host(sim);
  AutoPlayer player(host, options.poll);
  const Habits habits = habitsOf(options, schedule.has_value());
  addSensibleRules(player, habits);

  const auto wallStart = std::chrono::steady_clock::now();
  auto wall = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count(); };
  const double start = player.now();
  // The recorder took its first sample (or has the save's newest) as the main screen started.
  const double playedBefore = newestTime(statsCharts(host)) - start;
  const double seconds = options.hours * 3600;
  double nextProgress = start + kProgressEvery;
  auto onLook = [&] {
    if (progress == nullptr || player.now() < nextProgress) return false;
    nextProgress += kProgressEvery;
    printProgress(*progress, player, wall());
    return false;
  };
  std::optional<SessionRunner> sessions;
  if (schedule) {
    sessions.emplace(host, player, *schedule, firstStart);
    sessions->run(options.days * 86400,
                  [&] { return onLook() || (!options.until.empty() && player.pace().reached(options.until)); });
  } else if (options.until.empty()) {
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
  report.charts = statsCharts(host);
  onRunClock(report.charts, playedBefore);
  if (sessions)
    report.schedule = ScheduleFacts{schedule->text(), habits.videosPerSession, sessions->totals(), sessions->worldSeconds()};
  return report;
}

int runAutoplay(const AutoplayOptions& options) {
  log::setQuiet(true);  // stdout carries the table
  const PaceReport report = playAutomatically(options, options.progress ? &std::cerr : nullptr);
  std::cout << report.table() << std::flush;
  bool written = true;
  if (!options.report.empty()) written = writeFile(options.report, report.json().dump(2) + "\n") && written;
  if (!options.reportHtml.empty()) written = writeFile(options.reportHtml, pacePage(report)) && written;
  // A milestone asked for and never reached (not reached in the hours, or not a milestone's name)
  // is not a stop: the table shows where the run got to, and the run fails.
  const bool stoppedAsAsked = options.until.empty() || report.timeOf(options.until).has_value();
  if (!stoppedAsAsked) {
    if (report.schedule) {
      std::cerr << "lunhui autoplay: the milestone \"" << options.until << "\" was not reached in " << options.days
                << " days of sessions; the table lists the milestones reached\n";
    } else {
      std::cerr << "lunhui autoplay: the milestone \"" << options.until << "\" was not reached in " << options.hours
                << " game hours; the table lists the milestones reached\n";
    }
  }
  return written && stoppedAsAsked ? 0 : 1;
}

}  // namespace lunhui
