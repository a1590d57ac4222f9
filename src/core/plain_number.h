#pragma once
// A number's plain decimal text, for the texts that show a tunable as it was configured rather
// than through the myriad-unit formatter: no exponent, no unit, no trailing zeros.
//
//   PlainNumber(150.0)        "150"
//   PlainNumber(1.1 * 100)    "110"    (rounded to 15 significant digits first, like every
//                                       number text of the game, so float noise stays hidden)
//   PlainNumber(0.3f * 100)   "30"     (a float to the 7 significant digits it holds, so the
//                                       30.000002 that 0.3f × 100 makes shows as 30)
//   PlainNumber(1e20)         "100000000000000000000"
//
// Infinity shows as "∞" or "-∞" and not-a-number as "--", as the formatter shows them.
#include <cstdint>
#include <string>

namespace lunhui {

std::string PlainNumber(double value);
std::string PlainNumber(float value);
inline std::string PlainNumber(std::int32_t value) { return std::to_string(value); }

}  // namespace lunhui
