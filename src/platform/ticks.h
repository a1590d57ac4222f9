#pragma once
// Exact time for the frame loop's clocks: a whole number of ticks of 1/7,056,000,000 s.
//
// The frame lengths of the usual display rates (24, 25, 30, 48, 50, 60, 72, 75, 90, 100, 120,
// 144, 240 Hz) and every whole number of microseconds are whole numbers of ticks, so a clock
// that sums such frames never drifts, and a wait of 0.1 s at 60 Hz ends after exactly 6 frames.
// An int64 of ticks lasts about 41 years.
#include <chrono>
#include <cstdint>
#include <ratio>

namespace lunhui {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 7'056'000'000>>;

// A length in seconds as ticks. Lengths arrive as doubles or as floats widened (0.1f is a hair
// above 0.1): a value within single precision of a whole 1/9,000,000 s (whole microseconds,
// and the frame lengths above) is taken as that value; any other is rounded to the nearest
// tick. Negative lengths count as zero.
Ticks toTicks(double seconds);

inline double toSeconds(Ticks t) { return std::chrono::duration<double>(t).count(); }

}  // namespace lunhui
