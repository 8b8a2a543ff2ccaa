#pragma once

#include "engine/core/component.h"
#include "engine/core/maths.h"

namespace tipper {

class WheelCollider;

/// Puts its object where the wheel collider's wheel is, turned as it turns.
class WheelFollow : public Component {
 public:
  static void Describe(Type<WheelFollow>& type);

  Ref<WheelCollider> wheel;
  Vec3 pos{0};
  Quat rot{1, 0, 0, 0};

 private:
  void OnFrame() override;
};

/// Spins a wheel model at a set rate while a script moves the vehicle.
class WheelRotationAdjust : public Component {
 public:
  static void Describe(Type<WheelRotationAdjust>& type);

  float rotationValue = 0;  ///< degrees turned so far
  Vec3 initRotationValue{0};
  Vec3 targetRotationValue{0};
  Vec3 targetRotationDirection{1, 0, 0};
  Ref<WheelCollider> CorrespondingCollider;
  float rotationAdjustSpeed = 0;  ///< degrees a second

  /// The rate that rolls the wheel over `distance` metres in `time` seconds; 0 for no time.
  void AdjustRotation(float distance, float time);
  void SetAdjustSpeed(float adjustSpeed) { rotationAdjustSpeed = adjustSpeed; }

 private:
  void OnFrame() override;
};

}  // namespace tipper
