/*
 * Turns itemRoot by stepping one angle of actionCurrentValue. BeginAction sets a direction, and
 * the frame or the physics callback, chosen by updateType, steps the angle until Advance returns
 * true. EndAction then stops the motion and records this joint's finish in the same list that its
 * sub joints report to through FinishItem.
 */
#include "game/gameplay/machines/rotation_item.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"

namespace tipper {

namespace {
/// Degrees either side of the middle that count as there.
constexpr float kMiddleTolerance = 1;
}  // namespace

void RotationItem::Describe(Type<RotationItem>& type) {
  DescribeCommon(type);
  type.Field("itemRoot", &RotationItem::itemRoot)
      .Field("actionSpeed", &RotationItem::actionSpeed)
      .Field("subJointItem", &RotationItem::subJointItem)
      .Field("connectedItems", &RotationItem::connectedItems)
      .Operation("StepAction", &RotationItem::StepAction)
      .Operation("StepActionFixed", &RotationItem::StepActionFixed)
      .Operation("RebackMiddlePosition", &RotationItem::RebackMiddlePosition);
}

void RotationItem::OnReset() { itemRoot = Ref<Transform>(&transform()); }

void RotationItem::Apply() {
  if (itemRoot) itemRoot->SetLocalRotation(Maths::Euler(actionCurrentValue));
}

void RotationItem::OnFrame() {
  if (updateType == JointUpdateType::kNormal && actionDirection != 0) {
    StepAction(static_cast<float>(actionDirection));
  }
}

void RotationItem::OnPhysicsStep() {
  if (updateType == JointUpdateType::kFixed && actionDirection != 0) {
    StepActionFixed(static_cast<float>(actionDirection));
  }
}

void RotationItem::StepAction(float direction) { Step(direction, Time::deltaTime()); }

void RotationItem::StepActionFixed(float direction) { Step(direction, Clock::kPhysicsStep); }

void RotationItem::Step(float direction, float seconds) {
  if (StepAxis() < 0) return;
  // Apply comes after EndAction, so the last angle reaches the transform once the finish has been
  // recorded.
  if (Advance(actionSpeed, direction, seconds)) EndAction();
  Apply();
  FreshItem();
}

void RotationItem::RebackMiddlePosition() {
  float middle = (actionLimit.x + actionLimit.y) / 2;
  float value = GetCurrentValue();
  // With limits 0 and 60 the middle is 30: 32 steps down, 28 steps up and 30.5 stays. One call
  // makes one step, so the caller repeats it until the part is there.
  float direction = value > middle + kMiddleTolerance   ? -1.0f
                    : value < middle - kMiddleTolerance ? 1.0f
                                                        : 0.0f;
  StepAction(direction);
}

void RotationItem::BeginAction(int direction, JointCallback callback) {
  // Limits of -10 and 50 with a target time of 3 give 20 degrees a second. A target time of 0
  // keeps the actionSpeed already set.
  if (actionTargetTime != 0) {
    actionSpeed = (actionLimit.y - actionLimit.x) / actionTargetTime;
  }
  // Stored before the sub steps begin, because FinishItem ignores a finish while no callback is
  // held.
  endActionCallBack = std::move(callback);
  actionDirection = direction;
  float& value = actionCurrentValue[ValueAxis()];
  // std::clamp needs its lower bound first, so the limits are sorted in case x is the larger.
  value = std::clamp(value, std::min(actionLimit.x, actionLimit.y),
                     std::max(actionLimit.x, actionLimit.y));
  Apply();
  BeginSubSteps(subJointItem, subJointItemFinishList,
                [self = Ref<RotationItem>(this)](SceneObject& part) {
                  if (self) self->FinishItem(part);
                });
}

void RotationItem::EndAction() {
  actionDirection = 0;
  FinishItem(object());
}

void RotationItem::FinishItem(SceneObject& part) {
  // Without a callback nobody waits, and nothing is recorded.
  if (!endActionCallBack) return;
  RecordFinish(part, subJointItem.size(), subJointItemFinishList);
}

void RotationItem::FreshItem() { Refresh(connectedItems); }

}  // namespace tipper
