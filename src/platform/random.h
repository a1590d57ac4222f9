#pragma once
// The random source of a game. Each host makes one and hands it, through the Platform, to
// whatever draws; there is no process-wide source, so two games in one process draw apart.
// Seed it once (`--seed`) and every draw of a run repeats.
#include <cstdint>
#include <random>

namespace lunhui {

class Random {
 public:
  explicit Random(std::uint64_t seed = 5489u);

  void seed(std::uint64_t seed);

  // A uniform single-precision float in [a, b]; both ends can be drawn.
  // With a > b the result lies in [b, a].
  float range(float a, float b);
  // A uniform float in [0, 1], both ends included.
  float value01();

 private:
  std::mt19937_64 engine_;
};

}  // namespace lunhui
