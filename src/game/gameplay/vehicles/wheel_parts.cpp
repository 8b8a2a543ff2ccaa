/*
 * Holds two ways to turn a wheel model: WheelFollow copies the wheel collider's pose each frame,
 * while WheelRotationAdjust advances an angle of its own at a rate set by AdjustRotation or
 * SetAdjustSpeed.
 */
#include "game/gameplay/vehicles/wheel_parts.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/physics/wheel_collider.h"

namespace tipper {

namespace {
constexpr float kFullTurn = 360;  ///< degrees
}  // namespace

void WheelFollow::Describe(Type<WheelFollow>& type) {
  type.Field("wheel", &WheelFollow::wheel, Required);
}

void WheelFollow::OnFrame() {
  WheelCollider* collider = wheel.get();
  if (!collider) return;
  collider->GetWorldPose(pos, rot);
  transform().SetPositionAndRotation(pos, rot);
}

void WheelRotationAdjust::Describe(Type<WheelRotationAdjust>& type) {
  type.Field("rotationValue", &WheelRotationAdjust::rotationValue)
      .Field("initRotationValue", &WheelRotationAdjust::initRotationValue)
      .Field("targetRotationDirection", &WheelRotationAdjust::targetRotationDirection)
      .Field("CorrespondingCollider", &WheelRotationAdjust::CorrespondingCollider)
      .Field("rotationAdjustSpeed", &WheelRotationAdjust::rotationAdjustSpeed)
      .Operation("AdjustRotation", &WheelRotationAdjust::AdjustRotation)
      .Operation("SetAdjustSpeed", &WheelRotationAdjust::SetAdjustSpeed);
}

void WheelRotationAdjust::AdjustRotation(float distance, float time) {
  WheelCollider* collider = CorrespondingCollider.get();
  if (!collider) {
    Log::Error("{}: no CorrespondingCollider to take the radius from", Path());
    return;
  }
  // A radius of 0.5 has a circumference of about 3.14, so 6.28 metres in 2 seconds is 2 turns, or
  // 360 degrees a second. A negative distance turns the wheel backwards.
  float turns = Maths::SafeDivide(distance, collider->radius * 2 * Maths::kPi);
  rotationAdjustSpeed = Maths::SafeDivide(turns * kFullTurn, time);
}

void WheelRotationAdjust::OnFrame() {
  targetRotationValue = targetRotationDirection * rotationValue;
  transform().SetLocalEulerAngles(targetRotationValue + initRotationValue);
  // Wrapping keeps the angle small over a long run. Direction components of 0, 1 or -1 hide the
  // wrap, while 0.5 would show it as a jump.
  rotationValue = Maths::WrapDegrees(rotationValue + rotationAdjustSpeed * Time::deltaTime());
}

}  // namespace tipper
