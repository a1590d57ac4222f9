// Throughput of the large-number formatter beside a plain snprintf("%.2f") of the same values.
// The target is at most twice the time of snprintf. Each pair runs over one set of values:
// the whole mix a game shows (small values, every myriad unit, beyond 10^52), then each part of
// it on its own, since snprintf slows down with the number of integer digits it has to write.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "core/digital_conversion_tool.h"

namespace {

enum Range { kMix, kSmall, kUnits, kBeyondUnits };

// Log-uniform between 10^fromExponent and 10^toExponent, so every order of magnitude (and so
// every unit) is equally represented.
void addValues(std::vector<double>& values, std::mt19937_64& random, double fromExponent, double toExponent,
               int count) {
  std::uniform_real_distribution<double> exponent(fromExponent, toExponent);
  for (int i = 0; i < count; ++i) values.push_back(std::pow(10.0, exponent(random)));
}

std::vector<double> valuesOf(Range range) {
  std::mt19937_64 random(20240601);
  std::vector<double> values;
  if (range == kMix || range == kSmall) addValues(values, random, -1, 5, 1024);
  if (range == kMix || range == kUnits) addValues(values, random, 5, 52, 1024);
  if (range == kMix || range == kBeyondUnits) addValues(values, random, 52, 120, 1024);
  std::shuffle(values.begin(), values.end(), random);
  return values;
}

const char* nameOf(Range range) {
  switch (range) {
    case kMix: return "mix";
    case kSmall: return "below 10^5";
    case kUnits: return "10^5 to 10^52";
    case kBeyondUnits: return "10^52 to 10^120";
  }
  return "";
}

void BM_FormatNumber(benchmark::State& state) {
  const Range range = static_cast<Range>(state.range(0));
  const std::vector<double> values = valuesOf(range);
  std::size_t i = 0;
  for (auto _ : state) {
    std::string text = lunhui::DigitalConversionTool::FormatNumber(values[i]);
    benchmark::DoNotOptimize(text);
    if (++i == values.size()) i = 0;
  }
  state.SetLabel(nameOf(range));
  state.SetItemsProcessed(state.iterations());
}

void BM_Snprintf2f(benchmark::State& state) {
  const Range range = static_cast<Range>(state.range(0));
  const std::vector<double> values = valuesOf(range);
  char text[512];
  std::size_t i = 0;
  for (auto _ : state) {
    const int length = std::snprintf(text, sizeof text, "%.2f", values[i]);
    benchmark::DoNotOptimize(length);
    benchmark::DoNotOptimize(text);
    if (++i == values.size()) i = 0;
  }
  state.SetLabel(nameOf(range));
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_FormatNumber)->DenseRange(kMix, kBeyondUnits);
BENCHMARK(BM_Snprintf2f)->DenseRange(kMix, kBeyondUnits);

}  // namespace
