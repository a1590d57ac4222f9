#pragma once
// Random numbers over doubles, drawn from the game's random source (platform/random.h).
namespace lunhui {

class Random;

class DoubleCount {
 public:
  DoubleCount() = delete;

  // minValue + (maxValue - minValue) × r, with r a uniform single-precision float in [0, 1]
  // (both ends can be drawn) widened to double. The arguments are not reordered: with
  // minValue > maxValue the result lies in [maxValue, minValue].
  static double RandomRange(Random& random, double minValue, double maxValue);

  // The point a fraction r of the way from minValue to maxValue, by the same formula.
  static double PointAt(double minValue, double maxValue, float r);
};

}  // namespace lunhui
