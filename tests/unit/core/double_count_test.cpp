/*
 * Checks that a random range is a straight interpolation from the first argument to the second,
 * driven by a single-precision fraction. RandomRange takes that fraction from a seeded source,
 * while PointAt is given it directly, so both exact ends can be tested without waiting for a draw
 * to hit them.
 */
#include "core/double_count.h"

#include <gtest/gtest.h>

#include "platform/random.h"

namespace lunhui {
namespace {

TEST(DoubleCount, RandomRangeOfEqualEndsIsThatValue) {
  Random random(7);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(DoubleCount::RandomRange(random, 5, 5), 5.0);
}

TEST(DoubleCount, RandomRangeStaysWithinTheEndsInEitherOrder) {
  Random random(11);
  for (int i = 0; i < 1000; ++i) {
    const double up = DoubleCount::RandomRange(random, 2, 4);
    EXPECT_GE(up, 2.0);
    EXPECT_LE(up, 4.0);
    const double down = DoubleCount::RandomRange(random, 4, 2);
    EXPECT_GE(down, 2.0);
    EXPECT_LE(down, 4.0);
  }
}

TEST(DoubleCount, RandomRangeDrawsFromTheSourceItIsHanded) {
  Random random(42);
  Random twin(42);
  // Equal seeds give equal sequences, so the twin reveals the fraction that RandomRange is about
  // to use.
  const float r = twin.value01();
  EXPECT_EQ(DoubleCount::RandomRange(random, 1e20, 3e20), 1e20 + 2e20 * static_cast<double>(r));
  EXPECT_EQ(random.value01(), twin.value01()) << "one draw each, nothing more";
}

TEST(DoubleCount, BothEndsOfTheDrawAreReachable) {
  EXPECT_EQ(DoubleCount::PointAt(2, 4, 0.0f), 2.0);
  EXPECT_EQ(DoubleCount::PointAt(2, 4, 1.0f), 4.0);
  // Not reordered: the fraction counts from the first argument.
  EXPECT_EQ(DoubleCount::PointAt(4, 2, 0.0f), 4.0);
  // 4 + (2 - 4) × 0.25 is 3.5; with the ends sorted first it would be 2.5.
  EXPECT_EQ(DoubleCount::PointAt(4, 2, 0.25f), 3.5);
}

TEST(DoubleCount, TheDrawIsWidenedFromSinglePrecision) {
  // 0.1f is 0.100000001490116...; the result keeps that error instead of using 0.1.
  EXPECT_EQ(DoubleCount::PointAt(0, 1e10, 0.1f), 1e10 * static_cast<double>(0.1f));
  // The widened fraction gives about 1000000014.9.
  EXPECT_NE(DoubleCount::PointAt(0, 1e10, 0.1f), 1e9);
}

}  // namespace
}  // namespace lunhui
