// The automated player's speed: game seconds per wall second (counter sim_speed) of the first
// six hours from a fresh game (the ladder, the shop, the first sacrifice) and of a whole day,
// whose later hours are sacrifice after sacrifice.
#include <benchmark/benchmark.h>

#include "host/autoplay_run.h"
#include "platform/log.h"

namespace {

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

}  // namespace
