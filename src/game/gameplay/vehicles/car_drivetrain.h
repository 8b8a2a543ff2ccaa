#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tipper {

class Transform;
class WheelCollider;

/// One wheel of a car: its collider, the model that shows it, and what it does.
struct CarWheel {
  static void Describe(Struct<CarWheel>& s);
  bool operator==(const CarWheel&) const = default;

  Ref<WheelCollider> collider;
  Ref<Transform> mesh;    ///< follows the collider; spins about x, steers about y
  bool steering = false;  ///< a front wheel: takes the steer angle and the full brake
  bool driven = true;
};

/// The engine as the wheels feel it: torque at each driven wheel, cut above
/// the top speed and when a wheel spins too fast.
struct CarEngine {
  static void Describe(Struct<CarEngine>& s);
  bool operator==(const CarEngine&) const = default;

  float torque = 7000;           ///< newton metres a driven wheel in the lowest gear, full throttle
  float reverseTorque = 6000;    ///< newton metres a driven wheel backwards
  float boost = 1.25f;           ///< torque factor while "Fire2" is held
  float maxWheelRpm = 3000;      ///< a driven wheel faster than this gets no torque
  float maxReverseSpeed = 30;    ///< on the `speed` scale (m/s times 3)
  bool automaticReverse = true;  ///< reverse whenever nearly stopped with the pedal back
};

/// Gears of the engine: the torque factor of each and the speeds of shifting.
/// While a shift is under way the throttle gives nothing.
struct CarGearbox {
  static void Describe(Struct<CarGearbox>& s);
  bool operator==(const CarGearbox&) const = default;

  /// Torque factor of each gear, lowest first.
  std::vector<float> ratios{1.0f, 0.78f, 0.62f};
  /// Speeds (on the `speed` scale) at which each gear shifts up; one fewer than the ratios.
  std::vector<float> shiftUpSpeeds{12, 24};
  float shiftDownMargin = 3;  ///< speed below a shift-up point at which it shifts back down
  float shiftTime = 0.25f;    ///< seconds without drive during a shift

  int gear = 0;         ///< live: the gear engaged, 0 the lowest
  float shiftLeft = 0;  ///< live: seconds of the shift still to go
  bool shifting() const { return shiftLeft > 0; }
  float ratio() const;
  /// Shifts for `speed` (the `speed` scale) and runs the shift's clock.
  void Update(float speed, float seconds);
};

/// Steering lock falling with speed.
struct CarSteering {
  static void Describe(Struct<CarSteering>& s);
  bool operator==(const CarSteering&) const = default;

  float highSpeedLock = 12;       ///< degrees at and above highSpeedLockSpeed
  float highSpeedLockSpeed = 36;  ///< on the `speed` scale
  float inputSpeed = 10;          ///< how fast the steering follows the axis, per second
};

/// Puts an overturned vehicle back on its wheels after it has lain a while.
struct SelfRighting {
  static void Describe(Struct<SelfRighting>& s);
  bool operator==(const SelfRighting&) const = default;

  float maxSpeed = 5;  ///< on the `speed` scale; faster, it is still tumbling
  float delay = 4;     ///< seconds overturned before it is righted
  float lift = 3;      ///< metres it is raised when righted
  float timer = 0;     ///< live: seconds counted so far (not reset while upright)

  /// True when the angle (0..360) counts as overturned.
  static bool Overturned(float degrees);
};

}  // namespace tipper
