#include "platform/ticks.h"

#include <cmath>

namespace lunhui {

namespace {
constexpr double kTicksPerSecond = static_cast<double>(Ticks::period::den);
// The grid of lengths that a nearby value snaps to: 1/9,000,000 s.
constexpr std::int64_t kGridTicks = Ticks::period::den / 9'000'000;
// Relative precision of a float (2^-23), with room for the double arithmetic around it.
constexpr double kSinglePrecision = 1.0 / (1 << 23);
// About 18 years: far enough for any wait, near enough that now + it cannot overflow.
constexpr double kLongest = 4.0e18;
}  // namespace

Ticks toTicks(double seconds) {
  if (!(seconds > 0)) return Ticks{0};
  const double exact = seconds * kTicksPerSecond;
  if (exact >= kLongest) return Ticks{static_cast<std::int64_t>(kLongest)};
  const double grid = std::nearbyint(exact / static_cast<double>(kGridTicks)) * static_cast<double>(kGridTicks);
  const double chosen = std::fabs(exact - grid) <= exact * kSinglePrecision ? grid : std::nearbyint(exact);
  return Ticks{static_cast<std::int64_t>(chosen)};
}

}  // namespace lunhui
