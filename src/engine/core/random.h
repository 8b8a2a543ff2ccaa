#pragma once

#include <cstdint>
#include <random>

namespace tipper {

/// The one seeded source of randomness: the same seed and input give the same run.
class Random {
 public:
  explicit Random(uint64_t seed = 1) : engine_(seed) {}
  void Seed(uint64_t seed) { engine_.seed(seed); }

  /// A float in [min, max].
  float Range(float min, float max);
  /// An int in [min, max) as game code expects of a whole-number range.
  int Range(int min, int max);
  float Value() { return Range(0.0f, 1.0f); }
  uint64_t Next() { return engine_(); }

 private:
  std::mt19937_64 engine_;
};

}  // namespace tipper
