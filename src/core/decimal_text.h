#pragma once
// Writes a finite double as plain decimal text with a fixed number of decimals, by the rounding
// rules of the game's number texts:
//
//   1. The double is rounded to 15 significant decimal digits.
//   2. That is rounded to `decimals` decimals, halves away from zero.
//   3. Trailing zeros are kept, there is no thousands separator, the point is '.', and a minus
//      sign is written only if the result is not zero (-0.4 with no decimals is "0").
//
// Step 1 is what makes 2.05 (stored as 2.04999999999999982...) show as 2.1 and not 2.0.
#include <cstddef>

namespace lunhui {

// Room for the longest text: a sign, the 309 integer digits of the largest double, a point and
// up to kMaxDecimals decimals.
inline constexpr int kMaxDecimals = 2;
inline constexpr std::size_t kMaxDecimalTextLength = 1 + 309 + 1 + kMaxDecimals;

// Writes the text at `out` (no terminating zero) and returns the end. `value` must be finite and
// `decimals` in [0, kMaxDecimals].
char* writeDecimal(char* out, double value, int decimals);

// Writes a finite, non-zero `value` as a mantissa with `decimals` decimals, "e" and a decimal
// exponent that is a multiple of `exponentStep` (1: scientific, 1.23e45; 3: engineering,
// 123.4e42), by the same rounding. A mantissa that rounds up to 10^exponentStep moves to the
// next exponent (9.999e5 with two decimals is 1.00e6). `decimals` in [0, kMaxDecimals].
char* writeExponential(char* out, double value, int exponentStep, int decimals);

}  // namespace lunhui
