#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tipper {

/// One named float of the touch-joystick registry. The control that owns it
/// registers it while enabled; readers find it by name.
class JoystickAxis {
 public:
  explicit JoystickAxis(std::string name) : name_(std::move(name)) {}
  ~JoystickAxis();
  JoystickAxis(const JoystickAxis&) = delete;
  JoystickAxis& operator=(const JoystickAxis&) = delete;

  const std::string& name() const { return name_; }
  float value() const { return value_; }
  void SetValue(float value) { value_ = value; }

 private:
  std::string name_;
  float value_ = 0;
};

/// The registry the garage's orbit camera and turntables read ("TX", "TY") and
/// the joystick-family controls write. Axes are registered and unregistered by
/// object, so two controls may carry one name; a read takes the first still
/// registered. Main thread only; emptied when the game ends.
class JoystickAxes {
 public:
  /// Twice is once.
  static void Register(JoystickAxis& axis);
  static void Unregister(JoystickAxis& axis);
  static bool IsRegistered(const JoystickAxis& axis);
  /// The first registered axis of that name, or null.
  static JoystickAxis* Find(std::string_view name);
  /// Its value, 0 when no axis of that name is registered.
  static float Value(std::string_view name);

 private:
  static std::vector<JoystickAxis*>& axes();
};

}  // namespace tipper
