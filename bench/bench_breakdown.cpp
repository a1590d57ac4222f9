// What a breakdown costs beside the number it explains, on a fresh game's player: the three stats
// as the game counts them (double), the same formulas with their factors (Term), and one refresh
// of the open stats panel (the factors and their two columns of text), which runs ten times a
// second of real time while the panel shows and never while it is closed.
#include <benchmark/benchmark.h>

#include "combat/player.h"
#include "host/headless_host.h"
#include "platform/log.h"
#include "shell/main_screen.h"
#include "shell/shell_module.h"

namespace {

lunhui::SimOptions memoryGame() {
  lunhui::log::setQuiet(true);
  lunhui::SimOptions options;
  options.memorySaves = true;
  options.seed = 7;
  return options;
}

void BM_StatsAsNumbers(benchmark::State& state) {
  lunhui::HeadlessHost host(memoryGame());
  lunhui::Player& player = host.game().mainScreen()->player();
  for (auto _ : state) {
    benchmark::DoNotOptimize(player.Health());
    benchmark::DoNotOptimize(player.Attack());
    benchmark::DoNotOptimize(player.Defense());
  }
}
BENCHMARK(BM_StatsAsNumbers);

void BM_StatsWithTheirFactors(benchmark::State& state) {
  lunhui::HeadlessHost host(memoryGame());
  lunhui::Player& player = host.game().mainScreen()->player();
  for (auto _ : state) {
    benchmark::DoNotOptimize(player.HealthOf<lunhui::Term>());
    benchmark::DoNotOptimize(player.AttackOf<lunhui::Term>());
    benchmark::DoNotOptimize(player.DefenseOf<lunhui::Term>());
  }
}
BENCHMARK(BM_StatsWithTheirFactors);

void BM_StatsPanelRefresh(benchmark::State& state) {
  lunhui::HeadlessHost host(memoryGame());
  lunhui::BreakdownPanel& panel = host.game().mainScreen()->shell().breakdownPanel;
  for (auto _ : state) {
    for (const lunhui::Term& term : panel.TermsOf(lunhui::BreakdownPanel::Kind::Stats))
      benchmark::DoNotOptimize(lunhui::linesOf(term));
  }
}
BENCHMARK(BM_StatsPanelRefresh);

}  // namespace
