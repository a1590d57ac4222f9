/*
 * Scales a fraction, drawn or given, onto a range of doubles.
 */
#include "core/double_count.h"

#include "platform/random.h"

namespace lunhui {

double DoubleCount::RandomRange(Random& random, double minValue, double maxValue) {
  return PointAt(minValue, maxValue, random.value01());
}

double DoubleCount::PointAt(double minValue, double maxValue, float r) {
  // From 20 down to 10, r = 0.25 gives 17.5.
  return minValue + (maxValue - minValue) * static_cast<double>(r);
}

}  // namespace lunhui
