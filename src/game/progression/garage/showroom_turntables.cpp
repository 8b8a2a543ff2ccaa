/*
 * Turns the showroom camera pivot and turntables by easing a shown angle toward a target angle.
 * Each frame the drag axes and a slow automatic turn move the target first, and then Ease closes
 * part of the gap and writes the rotation. ShowCarCameraInfo works apart from this and slides the
 * main camera to its stored position when enabled.
 */
#include "game/progression/garage/showroom_turntables.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/scene/screen.h"
#include "engine/tween/tweens.h"
#include "game/foundation/messaging/notification_center.h"
#include "game/gameplay/input/joystick_axes.h"

namespace tipper {

namespace {
constexpr float kFullTurn = 360;
}

template <class T>
void ShowroomOrbit::DescribeCommon(Type<T>& type) {
  type.Field("speed", &T::speed)
      .Field("angle", &T::angle)
      .Field("nowAngle", &T::nowAngle)
      .Field("oldAngle", &T::oldAngle)
      .Field("useAutoRota", &T::useAutoRota)
      .Operation("ResetCamera", static_cast<void (T::*)()>(&T::ResetCamera));
}

void ShowroomOrbit::OnStart() {
  oldAngle = angle;
  NotificationCenter::DefaultCenter().AddObserver(*this, "ResetCamera");
  int width = Screen::width();
  // Wider screens get a lower speed: 0.5 at 1920 pixels becomes about 0.33. A width of zero would
  // divide by zero, so it leaves speed alone.
  if (width > 0) speed = speed * kReferenceWidth / static_cast<float>(width);
}

void ShowroomOrbit::Ease(float dt) {
  // A frame of 0.02 s closes a tenth of the gap. The clamp matters above 0.2 s, where the step
  // would overshoot the target.
  float t = std::clamp(kEase * dt, 0.0f, 1.0f);
  nowAngle += (angle - nowAngle) * t;
  transform().SetLocalEulerAngles(nowAngle);
}

void ShowroomOrbit::ResetCamera() {
  angle = oldAngle;
  // Drops whole turns, which look the same, so the view does not unwind them on its way back: 800
  // becomes 80 and -800 becomes -80.
  nowAngle.y -= std::trunc(nowAngle.y / kFullTurn) * kFullTurn;
}

void CameraTouchCtrl::Describe(Type<CameraTouchCtrl>& type) { DescribeCommon(type); }

void CameraTouchCtrl::OnFrame() {
  float dt = Time::deltaTime();
  angle.y += JoystickAxes::Value("TX") * speed * dt;
  if (useAutoRota) angle.y -= kAutoTurn * dt;
  angle.x = std::clamp(angle.x - JoystickAxes::Value("TY") * speed * dt, kMinPitch, kMaxPitch);
  Ease(dt);
}

void CarTouchRota::Describe(Type<CarTouchRota>& type) {
  DescribeCommon(type);
  type.Field("canRota", &CarTouchRota::canRota);
}

void CarTouchRota::OnFrame() {
  float dt = Time::deltaTime();
  if (canRota) angle.y -= JoystickAxes::Value("TX") * speed * dt;
  if (useAutoRota) angle.y -= kAutoTurn * dt;
  Ease(dt);
}

void ShowCarCameraInfo::Describe(Type<ShowCarCameraInfo>& type) {
  type.Field("targetPosition", &ShowCarCameraInfo::targetPosition)
      .Operation("ReadTargetCamera", &ShowCarCameraInfo::ReadTargetCamera);
}

void ShowCarCameraInfo::OnEnable() {
  if (Camera* camera = Camera::main()) {
    Tweens::Move(*this, camera->transform(), targetPosition, kMoveSeconds);
  }
}

void ShowCarCameraInfo::ReadTargetCamera() {
  if (Camera* camera = Camera::main()) targetPosition = camera->transform().position();
}

}  // namespace tipper
