// The stored progress series on any bytes, as a damaged or hand-edited save file would hold it:
// it reads as a series or as nothing, never a crash; a series that reads is within its bound
// with rising times, and writes back as a text that reads as the same series.
#include <cstddef>
#include <cstdint>
#include <string>

#include "shell/stats_series.h"

namespace {

void check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lunhui;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::optional<StatsSeries> series = StatsSeries::fromText(text);
  if (!series) return 0;
  check(series->samples().size() <= StatsSeries::kMaxSamples);
  for (std::size_t i = 1; i < series->samples().size(); ++i)
    check(series->samples()[i].time > series->samples()[i - 1].time);
  const std::optional<StatsSeries> again = StatsSeries::fromText(series->toText());
  check(again.has_value() && *again == *series);
  return 0;
}
