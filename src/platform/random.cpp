#include "platform/random.h"

namespace lunhui {

namespace {
// 2^24 steps: every value k / 2^24 is exact in single precision, 0 and 1 included.
constexpr std::uint32_t kSteps = 1u << 24;
}  // namespace

Random::Random(std::uint64_t seed) : engine_(seed) {}

void Random::seed(std::uint64_t seed) { engine_.seed(seed); }

float Random::value01() {
  std::uniform_int_distribution<std::uint32_t> steps(0, kSteps);
  return static_cast<float>(steps(engine_)) / static_cast<float>(kSteps);
}

float Random::range(float a, float b) {
  const float r = value01();
  if (r == 1.0f) return b;  // exact ends, free of rounding in a + (b - a)
  return a + (b - a) * r;
}

}  // namespace lunhui
