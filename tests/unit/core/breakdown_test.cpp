/*
 * Checks that a formula worked out as a Term tree gives the same number as plain doubles, and that
 * the tree keeps its shape and prints as expected. The sample formulas are templates, so double
 * and Term go through the same operations in the same order. The tests compare the values bit by
 * bit, rebuild them with recombine, read the parts and their joins, and check the text from
 * linesOf.
 */
#include "core/breakdown.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace lunhui {
namespace {

// A formula of two groups whose order matters in floating point: (a + b) + c differs from
// a + (b + c) for these values.
template <class V>
V Sample(double a, double b, double c, double d) {
  return group<V>("结果", group<V>("和", named<V>("甲", a) + named<V>("乙", b) + named<V>("丙", c)) *
                              (named<V>("丁", d) / named<V>("百", 100)));
}

// Adds b and c first. With 1e308, 1e308 and -1e308 this stays 1e308, while the left-to-right sum
// in Sample overflows to infinity.
template <class V>
V RightGrouped(double a, double b, double c) {
  return named<V>("甲", a) + group<V>("乙丙", named<V>("乙", b) + named<V>("丙", c));
}

// Stricter than ==: 0.0 and -0.0 differ here, and a NaN equals one with the same bits.
bool sameBits(double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; }

TEST(Breakdown, TheTermsValueIsTheNumbersValueToTheLastBitAndItsPartsMakeItAgain) {
  struct Case {
    double a, b, c, d;
  };
  for (Case k : {Case{0.1, 0.2, 0.3, 7}, Case{1e16, 1, -1e16, 3}, Case{1e308, 1e308, -1e308, 1}, Case{0, 0, 0, 0},
                 Case{-2.5, 1.0 / 3, 1e-300, 1e-5}}) {
    const Term term = Sample<Term>(k.a, k.b, k.c, k.d);
    EXPECT_TRUE(sameBits(term.value(), Sample<double>(k.a, k.b, k.c, k.d))) << k.a;
    EXPECT_TRUE(sameBits(recombine(term), term.value())) << k.a;
    const Term right = RightGrouped<Term>(k.a, k.b, k.c);
    EXPECT_TRUE(sameBits(right.value(), RightGrouped<double>(k.a, k.b, k.c))) << k.a;
    EXPECT_TRUE(sameBits(recombine(right), right.value())) << k.a;
  }
  // The two groupings really are different numbers here, so each kept its own.
  EXPECT_NE(Sample<double>(0.1, 0.2, 0.3, 100), RightGrouped<double>(0.1, 0.2, 0.3));
}

TEST(Breakdown, AChainOfOneKindIsOneListAndAGroupOnTheRightStaysAGroup) {
  const Term sum = Sample<Term>(1, 2, 3, 4);
  ASSERT_EQ(sum.parts().size(), 2u);
  const Term& terms = sum.parts()[0];
  EXPECT_STREQ(terms.name(), "和");
  ASSERT_EQ(terms.parts().size(), 3u);
  EXPECT_EQ(terms.parts()[0].join(), Term::Join::First);
  EXPECT_EQ(terms.parts()[2].join(), Term::Join::Plus);
  const Term& quotient = sum.parts()[1];
  // The formula gave this quotient no name, yet it stays one part with its own two parts inside.
  EXPECT_EQ(quotient.join(), Term::Join::Times);
  ASSERT_EQ(quotient.parts().size(), 2u);
  EXPECT_EQ(quotient.parts()[1].join(), Term::Join::Over);

  const Term right = RightGrouped<Term>(1, 2, 3);
  ASSERT_EQ(right.parts().size(), 2u);
  EXPECT_STREQ(right.parts()[1].name(), "乙丙");
  EXPECT_EQ(right.parts()[1].parts().size(), 2u);
}

// The base -7.9 shows the cut toward zero: -7.9 + 1 = -6.9 becomes -6, where rounding down would
// give -7.
TEST(Breakdown, TruncationAndPowerKeepTheirPartsAndTheirValues) {
  struct Case {
    double base, exponent;
  };
  for (Case c : {Case{3, 0.7142857313156128}, Case{0.002, 0.7142857313156128}, Case{2.7, 1}, Case{-7.9, 1}}) {
    const Term top = power(named<Term>("底", c.base), named<Term>("指数", c.exponent));
    const Term cut = truncated(top + named<Term>("一", 1));
    EXPECT_TRUE(sameBits(cut.value(), std::trunc(std::pow(c.base, c.exponent) + 1))) << c.base;
    EXPECT_TRUE(cut.truncates());
    EXPECT_TRUE(sameBits(recombine(cut), cut.value())) << c.base;
    EXPECT_EQ(top.parts()[1].join(), Term::Join::Power);
  }
}

TEST(Breakdown, LinesListTheResultFirstThenEachFactorIndentedAfterItsSign) {
  // The first value is (1 + 2.5 + 0) × (123456 / 100) = 3.5 × 1234.56 = 4320.96.
  const BreakdownLines lines = linesOf(Sample<Term>(1, 2.5, 0, 123456));
  // 丙 adds 0 and is left out; 丁 ÷ 百 is a group the formula did not name.
  EXPECT_EQ(lines.names, "结果\n　和\n　　甲\n　　+ 乙\n　× 小计\n　　丁\n　　÷ 百");
  EXPECT_EQ(lines.values, "4320.96\n3.5\n1\n2.5\n1234.56\n12.35万\n100");
}

// Without the zero the sum has one part left, 积, so its line is dropped and 甲 and 乙 stand directly
// under 总.
TEST(Breakdown, ASumOfOneFactorAndZerosShowsThatFactorsPartsInItsPlace) {
  const Term term = group<Term>("总", named<Term>("零", 0) + group<Term>("积", named<Term>("甲", 2) * named<Term>("乙", 3)));
  const BreakdownLines lines = linesOf(term);
  EXPECT_EQ(lines.names, "总\n　甲\n　× 乙");
  EXPECT_EQ(lines.values, "6\n2\n3");
}

// Small values are rounded to three decimals without trailing zeros. 99999.5 is still written out,
// while 123456 is counted in 万: 12.3456 becomes 12.35.
TEST(Breakdown, SmallFactorsKeepTheirDigits) {
  struct Case {
    double value;
    const char* text;
  };
  for (Case c : {Case{0.7142857313156128, "0.714"}, Case{1.05, "1.05"}, Case{0.009999999776482582, "0.01"},
                 Case{30, "30"}, Case{99999.5, "99999.5"}, Case{123456, "12.35万"}, Case{-0.5, "-0.5"}}) {
    EXPECT_EQ(linesOf(named<Term>("值", c.value)).values, c.text) << c.value;
  }
}

}  // namespace
}  // namespace lunhui
