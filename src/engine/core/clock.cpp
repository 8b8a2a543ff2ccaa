/*
 * Advances scaled and unscaled time by one frame, its real length held between 0 and
 * kMaxFrameSeconds.
 */
#include "engine/core/clock.h"

#include <algorithm>

namespace tipper {

void Clock::BeginFrame(double realSeconds) {
  realSeconds = std::clamp(realSeconds, 0.0, kMaxFrameSeconds);
  ++frameCount_;
  unscaledDeltaTime_ = static_cast<float>(realSeconds);
  unscaledTime_ += realSeconds;
  deltaTime_ = static_cast<float>(realSeconds * timeScale_);
  time_ += realSeconds * timeScale_;
}

float Clock::physicsBlend() const {
  // Half a physics step ahead gives 0.5.
  double ahead = time_ - physicsTime_;
  return static_cast<float>(std::clamp(ahead / kPhysicsStep, 0.0, 1.0));
}

}  // namespace tipper
