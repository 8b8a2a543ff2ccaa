#include "game/gameplay/input/accelerometer_axis.h"

#include "engine/input/input.h"
#include "game/gameplay/input/virtual_axis_lease.h"

namespace tipper {

namespace {
Vec3 DeviceAcceleration() {
  return Input::Exists() ? Vec3(Input::Get().acceleration()) : Vec3(0, 0, -1);
}
}  // namespace

void AccelerometerAxis::Describe(Type<AccelerometerAxis>& type) {
  type.Field("axisName", &AccelerometerAxis::axisName)
      .Field("gyroTiltMultiplier", &AccelerometerAxis::gyroTiltMultiplier);
}

void AccelerometerAxis::OnEnable() { valueAxis = AcquireVirtualAxis(axisName); }

void AccelerometerAxis::OnDisable() {
  // The layout that takes over must not inherit the last tilt.
  if (valueAxis) valueAxis->Update(0);
}

void AccelerometerAxis::OnFrame() {
  if (valueAxis) valueAxis->Update(DeviceAcceleration().x * gyroTiltMultiplier);
}

namespace joystick {

template <class T>
void AccelerometerAxis::DescribeTilt(Type<T>& type) {
  type.Field("axisName", &T::axisName).Field("gyroTiltMultiplier", &T::gyroTiltMultiplier);
}

void AccelerometerAxis::Describe(Type<AccelerometerAxis>& type) { DescribeTilt(type); }

void AccelerometerAxis::OnEnable() {
  if (!valueAxis_) valueAxis_ = std::make_unique<JoystickAxis>(axisName);
  JoystickAxes::Register(*valueAxis_);
}

void AccelerometerAxis::OnDisable() {
  if (!valueAxis_) return;
  valueAxis_->SetValue(0);
  JoystickAxes::Unregister(*valueAxis_);
}

float AccelerometerAxis::Reading() const { return DeviceAcceleration().x; }

void AccelerometerAxis::OnFrame() {
  if (valueAxis_) valueAxis_->SetValue(Reading() * gyroTiltMultiplier);
}

}  // namespace joystick

void AccelerometerAxis_Z::Describe(Type<AccelerometerAxis_Z>& type) { DescribeTilt(type); }

float AccelerometerAxis_Z::Reading() const { return DeviceAcceleration().z; }

}  // namespace tipper
