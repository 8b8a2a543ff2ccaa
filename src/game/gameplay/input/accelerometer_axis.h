#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "game/gameplay/input/cross_platform_input_manager.h"
#include "game/gameplay/input/joystick_axes.h"

namespace tipper {

/// Steering by tilting the device: each frame the axis is the sideways
/// acceleration (in g) times `gyroTiltMultiplier`. Without a sensor the arrow
/// keys and WASD tilt the device. The axis stays registered when hidden, at 0.
class AccelerometerAxis : public Component {
 public:
  static void Describe(Type<AccelerometerAxis>& type);

  std::string axisName = "Horizontal";
  float gyroTiltMultiplier = 2;
  CrossPlatformInputManager::AxisRef valueAxis;

  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;
};

namespace joystick {

/// Tilt written to the touch-joystick registry: x (sideways) for
/// AccelerometerAxis, z for AccelerometerAxis_Z. Registered while enabled.
class AccelerometerAxis : public Component {
 public:
  static void Describe(Type<AccelerometerAxis>& type);

  std::string axisName = "Horizontal";
  float gyroTiltMultiplier = 2;
  JoystickAxis* valueAxis() const { return valueAxis_.get(); }

  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

 protected:
  template <class T>
  static void DescribeTilt(Type<T>& type);
  virtual float Reading() const;

 private:
  std::unique_ptr<JoystickAxis> valueAxis_;
};

}  // namespace joystick

class AccelerometerAxis_Z : public joystick::AccelerometerAxis {
 public:
  static void Describe(Type<AccelerometerAxis_Z>& type);

 protected:
  float Reading() const override;
};

}  // namespace tipper
