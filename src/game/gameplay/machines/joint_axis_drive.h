#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tipper {

class RotationItem;

/// Moves a rotation joint while a virtual axis is pushed, at the joint's speed
/// times the axis: arm keys and arm buttons drive the loader's boom and bucket.
class JointAxisDrive : public Component {
 public:
  static void Describe(Type<JointAxisDrive>& type);

  static constexpr float kDeadZone = 0.05f;

  Ref<RotationItem> joint;
  std::string axis;
  bool invert = false;

 private:
  void OnFrame() override;
};

}  // namespace tipper
