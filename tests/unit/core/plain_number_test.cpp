/*
 * Checks how PlainNumber turns doubles, floats and a 32-bit integer into text: plain decimal
 * digits without an exponent or trailing zeros, with symbols for the infinities and dashes for
 * NaN.
 */
#include "core/plain_number.h"

#include <gtest/gtest.h>

#include <limits>

namespace lunhui {
namespace {

TEST(PlainNumber, WritesTheNumberAsConfiguredWithoutExponentOrTrailingZeros) {
  struct Case {
    double value;
    const char* text;
  };
  // In double arithmetic 1.1 * 100 gives 110.00000000000001, so its row fails if the text shows
  // every digit a double can carry. Negative zero must lose its sign.
  for (Case c : {Case{150, "150"}, Case{0.5, "0.5"}, Case{1.1 * 100, "110"}, Case{0, "0"}, Case{-0.0, "0"},
                 Case{-2.5, "-2.5"}, Case{1e20, "100000000000000000000"}, Case{0.0001, "0.0001"},
                 Case{std::numeric_limits<double>::infinity(), "∞"}, Case{-std::numeric_limits<double>::infinity(), "-∞"},
                 Case{std::numeric_limits<double>::quiet_NaN(), "--"}})
    EXPECT_EQ(PlainNumber(c.value), c.text) << c.value;
}

TEST(PlainNumber, AFloatIsWrittenToTheDigitsItHolds) {
  // 0.3f widened to a double is 0.30000001192092896, and 0.3f × 100 in single precision is
  // 30.000002: neither shows its noise.
  EXPECT_EQ(PlainNumber(0.3f), "0.3");
  EXPECT_EQ(PlainNumber(0.3f * 100.0f), "30");
  EXPECT_EQ(PlainNumber(0.1f * 100.0f), "10");
  EXPECT_EQ(PlainNumber(1234567.0f), "1234567");
  EXPECT_EQ(PlainNumber(1.5f), "1.5");
  EXPECT_EQ(PlainNumber(std::int32_t{-7}), "-7");
}

}  // namespace
}  // namespace lunhui
