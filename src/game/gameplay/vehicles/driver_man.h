#pragma once

#include "engine/core/component.h"

namespace tipper {

class Animator;

/// The driver figure turning the wheel with the steering axis.
class DriverMan : public Component {
 public:
  static void Describe(Type<DriverMan>& type);

  static constexpr float kFadeSeconds = 0.1f;
  static constexpr const char* kRight = "DriveTurnRight";
  static constexpr const char* kLeft = "DriveTurnLeft";
  static constexpr const char* kIdle = "IdleDrive";

  Ref<Animator> animator;
  float oldAxis = 0;

 private:
  void OnStart() override;
  void OnFrame() override;
};

}  // namespace tipper
