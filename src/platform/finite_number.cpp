/*
 * Clamps infinities to the largest double of their sign and swaps a NaN step for the previous
 * value.
 */
#include "platform/finite_number.h"

#include <cmath>
#include <limits>

namespace lunhui {

double saturated(double value) {
  if (!std::isinf(value)) return value;
  return std::copysign(std::numeric_limits<double>::max(), value);
}

double finiteStep(double previous, double next) { return std::isnan(next) ? previous : saturated(next); }

}  // namespace lunhui
