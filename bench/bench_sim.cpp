// The headless host's speed: an hour of game time of back-to-back ordinary battles (automatic
// combat and automatic reincarnation on) with the file save store. The counter sim_speed is
// simulated seconds per wall second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "host/headless_host.h"
#include "platform/log.h"

namespace {

std::filesystem::path freshFolder() {
  std::random_device seed;
  auto path = std::filesystem::temp_directory_path() / ("lunhui-bench-" + std::to_string(seed()));
  std::filesystem::create_directories(path);
  return path;
}

void runFor(benchmark::State& state, double gameSeconds) {
  lunhui::log::setQuiet(true);
  std::uint64_t battles = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const auto folder = freshFolder();
    lunhui::SimOptions options;
    options.dataDir = folder.string();
    options.seed = 7;
    {
      lunhui::HeadlessHost host(options);
      host.execute("click BattleSystem.AutoCombat");
      host.execute("click BattleSystem.AutoRecurrent");
      host.execute("click BattleSystem.Battle");
      state.ResumeTiming();
      host.wait(gameSeconds);
      state.PauseTiming();
      battles += static_cast<std::uint64_t>(host.store().readDouble("soulRank").has_value());
    }
    std::filesystem::remove_all(folder);
    state.ResumeTiming();
  }
  state.counters["sim_speed"] =
      benchmark::Counter(gameSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  benchmark::DoNotOptimize(battles);
}

void BM_OneHourOfAutomatedBattles(benchmark::State& state) { runFor(state, 3600); }
BENCHMARK(BM_OneHourOfAutomatedBattles)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OneBattle(benchmark::State& state) { runFor(state, 8); }
BENCHMARK(BM_OneBattle)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
