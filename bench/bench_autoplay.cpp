// The automated player's speed: game seconds per wall second (counter sim_speed).
//
// BM_AutoplayFirstSixHours plays a fresh game for six hours: the ladder, the shop, the sacrifices
// up to the first sublimation. BM_AutoplayOneDay plays a whole day: the whole game up to the
// final sublimation (at about 13 hours) and the hours after it, when the automatic sublimation
// comes every second. BM_AutoplayHourFrom/H plays one hour from hour H alone (the hours before
// it are played untimed): 6 is the middle game with every layer open, 10 the sublimations at
// their busiest before the final one, 20 the game after it.
//
// BM_AutoplayThousandHoursMemory plays a fresh game for 1000 hours and reports the resident
// memory at hour 100 and at the end, and the peak of the process (counters in MB); it fails
// (an error in place of the figures) when the peak passes 64 MB. Run it alone
// (--benchmark_filter=Memory) for a peak of its own; it takes a minute or two.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <fstream>
#include <string>

#include "autoplay/autoplay.h"
#include "autoplay/autoplay_rules.h"
#include "autoplay/autoplay_run.h"
#include "platform/log.h"

namespace {

constexpr double kHour = 3600;
constexpr double kPeakLimitMb = 64;

// The resident set of this process now, in MB (VmRSS of /proc/self/status).
double residentMb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024;
  return 0;
}

double peakResidentMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024;  // KB on Linux
}

void playFor(benchmark::State& state, double hours) {
  lunhui::log::setQuiet(true);
  double gameSeconds = 0;
  for (auto _ : state) {
    lunhui::AutoplayOptions options;
    options.seed = 1;
    options.hours = hours;
    options.progress = false;
    const lunhui::PaceReport report = lunhui::playAutomatically(options);
    gameSeconds += report.gameSeconds;
    benchmark::DoNotOptimize(report.milestones.size());
  }
  state.counters["sim_speed"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}

void BM_AutoplayFirstSixHours(benchmark::State& state) { playFor(state, 6); }
BENCHMARK(BM_AutoplayFirstSixHours)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AutoplayOneDay(benchmark::State& state) { playFor(state, 24); }
BENCHMARK(BM_AutoplayOneDay)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The same game as `lunhui autoplay --seed 1`: its options, a host with the keys in memory.
void BM_AutoplayHourFrom(benchmark::State& state) {
  lunhui::log::setQuiet(true);
  const double from = static_cast<double>(state.range(0)) * kHour;
  double gameSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    lunhui::AutoplayOptions options;
    options.seed = 1;
    options.memorySaves = true;
    auto host = std::make_unique<lunhui::HeadlessHost>(options);
    auto player = std::make_unique<lunhui::AutoPlayer>(*host, options.poll);
    lunhui::addSensibleRules(*player);
    player->play(from);
    state.ResumeTiming();
    const double start = player->now();
    player->play(kHour);
    gameSeconds += player->now() - start;
    state.PauseTiming();
    player.reset();
    host.reset();
    state.ResumeTiming();
  }
  state.counters["sim_speed"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoplayHourFrom)->Arg(6)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_AutoplayThousandHoursMemory(benchmark::State& state) {
  lunhui::log::setQuiet(true);
  double at100 = 0, atEnd = 0;
  for (auto _ : state) {
    lunhui::AutoplayOptions options;
    options.seed = 1;
    options.memorySaves = true;
    auto host = std::make_unique<lunhui::HeadlessHost>(options);
    auto player = std::make_unique<lunhui::AutoPlayer>(*host, options.poll);
    lunhui::addSensibleRules(*player);
    player->play(100 * kHour);
    at100 = residentMb();
    player->play(900 * kHour);
    atEnd = residentMb();
  }
  const double peak = peakResidentMb();
  state.counters["rss_mb_at_100h"] = at100;
  state.counters["rss_mb_at_1000h"] = atEnd;
  state.counters["peak_rss_mb"] = peak;
  if (peak > kPeakLimitMb) state.SkipWithError("the peak resident memory passed 64 MB");
}
BENCHMARK(BM_AutoplayThousandHoursMemory)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace
