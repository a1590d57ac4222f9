/*
 * Checks how a step from one double to the next is kept finite. finiteStep turns an infinite
 * result into the largest double of its sign and answers a NaN with the previous value; saturated
 * does the same to infinities but lets a NaN through.
 */
#include "platform/finite_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace lunhui {
namespace {

constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(FiniteNumber, AnOverflowStaysAtTheLargestFiniteNumberOfItsSign) {
  struct Case {
    double previous, next, kept;
  };
  // kMax * 2 already overflows to infinity, while 5e-324, the smallest subnormal, must not be
  // flushed to zero.
  for (Case c : {Case{1, 2, 2}, Case{kMax, kMax * 2, kMax}, Case{5, kInf, kMax}, Case{5, -kInf, -kMax},
                 Case{kMax, kMax, kMax}, Case{3, -0.5, -0.5}, Case{3, 5e-324, 5e-324}}) {
    EXPECT_EQ(finiteStep(c.previous, c.next), c.kept) << c.previous << " -> " << c.next;
  }
}

TEST(FiniteNumber, AStepWithoutAResultLeavesTheValueAsItWas) {
  EXPECT_EQ(finiteStep(42, std::nan("")), 42);
  // Infinity minus infinity and infinity times zero are both NaN.
  EXPECT_EQ(finiteStep(kMax, kInf - kInf), kMax);
  EXPECT_EQ(finiteStep(0, kInf * 0), 0);
}

TEST(FiniteNumber, SaturatedChangesOnlyTheInfinities) {
  EXPECT_EQ(saturated(kInf), kMax);
  EXPECT_EQ(saturated(-kInf), -kMax);
  EXPECT_EQ(saturated(1e308), 1e308);
  EXPECT_TRUE(std::isnan(saturated(std::nan(""))));
}

}  // namespace
}  // namespace lunhui
