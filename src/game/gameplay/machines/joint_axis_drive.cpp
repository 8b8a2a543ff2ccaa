/*
 * Feeds a virtual axis to the joint each frame as a signed fraction, so a light push moves it
 * slowly.
 */
#include "game/gameplay/machines/joint_axis_drive.h"

#include <cmath>

#include "game/gameplay/input/cross_platform_input_manager.h"
#include "game/gameplay/machines/rotation_item.h"

namespace tipper {

void JointAxisDrive::Describe(Type<JointAxisDrive>& type) {
  type.Field("joint", &JointAxisDrive::joint, Required)
      .Field("axis", &JointAxisDrive::axis)
      .Field("invert", &JointAxisDrive::invert);
}

void JointAxisDrive::OnFrame() {
  RotationItem* item = joint.get();
  if (!item || axis.empty()) return;
  float value = CrossPlatformInputManager::GetAxis(axis);
  // The value is not rescaled past the dead zone: 0.05 does nothing, 0.06 is passed on as 0.06.
  if (std::abs(value) <= kDeadZone) return;
  item->StepAction(invert ? -value : value);
}

}  // namespace tipper
