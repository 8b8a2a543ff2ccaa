#include "engine/core/random.h"

namespace tipper {

// Written out rather than through the standard distributions, whose results
// differ between library versions: a seed must replay the same everywhere.
float Random::Range(float min, float max) {
  double unit = static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740992.0);
  return static_cast<float>(min + (max - min) * unit);
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  uint64_t span = static_cast<uint64_t>(max - min);
  return min + static_cast<int>(engine_() % span);
}

}  // namespace tipper
