// The automated player's speed: game seconds per wall second (counter sim_speed).
//
// BM_AutoplayFirstSixHours plays a fresh game for six hours: the ladder, the shop, the sacrifices
// up to the first sublimation. BM_AutoplayOneDay plays a whole day: the whole game up to the
// final sublimation (at about 13 hours) and the hours after it, when the automatic sublimation
// comes every second. BM_AutoplayHourFrom/H plays one hour from hour H alone (the hours before
// it are played untimed): 6 is the middle game with every layer open, 10 the sublimations at
// their busiest before the final one, 20 the game after it.
#include <benchmark/benchmark.h>

#include "host/autoplay.h"
#include "host/autoplay_rules.h"
#include "host/autoplay_run.h"
#include "platform/log.h"

namespace {

constexpr double kHour = 3600;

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

}  // namespace
