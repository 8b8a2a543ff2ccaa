/*
 * Picks the gear and its torque factor, tests for an overturned vehicle, and registers the tunable
 * fields of each drivetrain part; the values marked live are not registered.
 */
#include "game/gameplay/vehicles/car_drivetrain.h"

#include <algorithm>

#include "engine/core/maths.h"
#include "engine/core/transform.h"
#include "engine/physics/wheel_collider.h"

namespace tipper {

void CarWheel::Describe(Struct<CarWheel>& s) {
  s.Field("collider", &CarWheel::collider)
      .Field("mesh", &CarWheel::mesh)
      .Field("steering", &CarWheel::steering)
      .Field("driven", &CarWheel::driven);
}

void CarEngine::Describe(Struct<CarEngine>& s) {
  s.Field("torque", &CarEngine::torque)
      .Field("reverseTorque", &CarEngine::reverseTorque)
      .Field("boost", &CarEngine::boost)
      .Field("maxWheelRpm", &CarEngine::maxWheelRpm)
      .Field("maxReverseSpeed", &CarEngine::maxReverseSpeed)
      .Field("automaticReverse", &CarEngine::automaticReverse);
}

void CarGearbox::Describe(Struct<CarGearbox>& s) {
  s.Field("ratios", &CarGearbox::ratios)
      .Field("shiftUpSpeeds", &CarGearbox::shiftUpSpeeds)
      .Field("shiftDownMargin", &CarGearbox::shiftDownMargin)
      .Field("shiftTime", &CarGearbox::shiftTime);
}

// A gear outside the list is clamped to its nearest end, and an empty list gives 1, which leaves
// the torque unscaled.
float CarGearbox::ratio() const {
  if (ratios.empty()) return 1;
  return ratios[static_cast<size_t>(std::clamp(gear, 0, static_cast<int>(ratios.size()) - 1))];
}

void CarGearbox::Update(float speed, float seconds) {
  shiftLeft = std::max(0.0f, shiftLeft - seconds);
  if (shifting()) return;
  // Each gear but the highest needs a shift-up speed, so the shorter list decides the top gear: 3
  // ratios with 1 speed give min(3, 2) - 1 = 1, which keeps the index below in range.
  int top =
      std::min(static_cast<int>(ratios.size()), static_cast<int>(shiftUpSpeeds.size()) + 1) - 1;
  int wanted = std::clamp(gear, 0, std::max(top, 0));
  if (wanted < top && speed > shiftUpSpeeds[static_cast<size_t>(wanted)]) {
    ++wanted;
  } else if (wanted > 0 &&
             speed < shiftUpSpeeds[static_cast<size_t>(wanted - 1)] - shiftDownMargin) {
    // The margin stops the gears from hunting: with a shift point of 12 and a margin of 3, the
    // lowest gear is left above 12 but taken again only below 9.
    --wanted;
  }
  if (wanted != gear) {
    gear = wanted;
    shiftLeft = shiftTime;
  }
}

void CarSteering::Describe(Struct<CarSteering>& s) {
  s.Field("highSpeedLock", &CarSteering::highSpeedLock)
      .Field("highSpeedLockSpeed", &CarSteering::highSpeedLockSpeed)
      .Field("inputSpeed", &CarSteering::inputSpeed);
}

void SelfRighting::Describe(Struct<SelfRighting>& s) {
  s.Field("maxSpeed", &SelfRighting::maxSpeed)
      .Field("delay", &SelfRighting::delay)
      .Field("lift", &SelfRighting::lift);
}

bool SelfRighting::Overturned(float degrees) { return degrees > 60 && degrees < 300; }

}  // namespace tipper
