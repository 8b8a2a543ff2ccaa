/*
 * Moves the joints found on its own object toward a target percent, one step per frame.
 * SetTargetValue sets the goal, and OnFrame compares it with each joint's reading, steps in the
 * right direction and snaps to the goal once a step reaches or passes it. SetSpeedByTime decides
 * how large those steps are, through the joints' own speed fields.
 */
#include "game/gameplay/machines/joint_item_target_percent_control.h"

#include <cmath>

#include "engine/core/object.h"
#include "game/gameplay/machines/hydraulic_item.h"
#include "game/gameplay/machines/rotation_item.h"

namespace tipper {

void JointItemTargetPercentControl::Describe(Type<JointItemTargetPercentControl>& type) {
  type.Field("targetPercentValue", &JointItemTargetPercentControl::targetPercentValue)
      .Field("currentPercentValue", &JointItemTargetPercentControl::currentPercentValue)
      .Field("hydraulicItem", &JointItemTargetPercentControl::hydraulicItem)
      .Field("rotationItem", &JointItemTargetPercentControl::rotationItem)
      .Field("isInAction", &JointItemTargetPercentControl::isInAction)
      .Operation("SetTargetValue", &JointItemTargetPercentControl::SetTargetValue)
      .Operation("SetSpeedByTime", &JointItemTargetPercentControl::SetSpeedByTime);
}

// Either joint may be absent, so each use tests its reference first.
void JointItemTargetPercentControl::OnReset() {
  hydraulicItem = Ref<HydraulicItem>(GetComponent<HydraulicItem>());
  rotationItem = Ref<RotationItem>(GetComponent<RotationItem>());
}

// True when the step reached or passed the target. With target 50, 48 to 53 and 48 to 50 both
// count, while 48 to 49 does not.
bool JointItemTargetPercentControl::Crossed(int before, int after) const {
  // A step past the target lands on it, so the servo settles instead of hunting.
  return (before < targetPercentValue) != (after < targetPercentValue) ||
         (before > targetPercentValue) != (after > targetPercentValue);
}

void JointItemTargetPercentControl::OnFrame() {
  if (HydraulicItem* cylinder = hydraulicItem.get()) {
    int p = cylinder->GetCurrentValuePercent();
    currentPercentValue = p;
    isInAction = p != targetPercentValue;
    if (isInAction) {
      cylinder->StepAction(p < targetPercentValue ? 1 : -1);
      if (Crossed(p, cylinder->GetCurrentValuePercent()))
        cylinder->SetPercentValue(targetPercentValue);
    }
  }
  // With both joints present this block runs last, so currentPercentValue and isInAction hold the
  // rotation joint's reading.
  if (RotationItem* joint = rotationItem.get()) {
    int p = joint->GetCurrentValuePercent();
    currentPercentValue = p;
    isInAction = p != targetPercentValue;
    if (isInAction) {
      joint->StepAction(p < targetPercentValue ? 1.0f : -1.0f);
      if (Crossed(p, joint->GetCurrentValuePercent())) joint->SetPercentValue(targetPercentValue);
    }
  }
}

void JointItemTargetPercentControl::SetTargetValue(int targetValue, bool immediately) {
  targetPercentValue = targetValue;
  // Without `immediately` only the goal changes, and OnFrame does the travel.
  if (!immediately) return;
  if (hydraulicItem) hydraulicItem->SetPercentValue(targetValue);
  if (rotationItem) rotationItem->SetPercentValue(targetValue);
}

void JointItemTargetPercentControl::SetSpeedByTime(float time) {
  if (time == 0) return;
  if (HydraulicItem* cylinder = hydraulicItem.get()) {
    cylinder->actionTargetTime = time;
    // Limits of -30 and 60 with a time of 3 give a speed of 30. The absolute value keeps the speed
    // positive, because the direction comes from the sign passed to StepAction.
    cylinder->actionSpeed = std::abs((cylinder->actionLimit.y - cylinder->actionLimit.x) / time);
  }
  if (RotationItem* joint = rotationItem.get()) {
    joint->actionTargetTime = time;
    joint->actionSpeed = std::abs((joint->actionLimit.y - joint->actionLimit.x) / time);
  }
}

}  // namespace tipper
