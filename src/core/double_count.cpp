#include "core/double_count.h"

#include "platform/random.h"

namespace lunhui {

double DoubleCount::RandomRange(double minValue, double maxValue) {
  return PointAt(minValue, maxValue, Random::instance().value01());
}

double DoubleCount::PointAt(double minValue, double maxValue, float r) {
  return minValue + (maxValue - minValue) * static_cast<double>(r);
}

}  // namespace lunhui
