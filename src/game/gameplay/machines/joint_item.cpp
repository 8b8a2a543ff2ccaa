/*
 * Holds what the joints share: stepping a value between limits, converting it to percents,
 * chaining sub-steps and turning an axis onto a direction. A chain step configures its joint and
 * starts it; that joint may start sub-steps of its own, and each finished part is recorded in one
 * list until the count is complete and the callback fires.
 */
#include "game/gameplay/machines/joint_item.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"

namespace tipper {

namespace {
constexpr EnumName<JointUpdateType> kUpdateTypeNames[] = {
    {"Normal", JointUpdateType::kNormal},
    {"Late", JointUpdateType::kLate},
    {"Fixed", JointUpdateType::kFixed},
};
/// Below this a direction counts as zero when turning an axis.
constexpr float kTinyLength = 1e-6f;
}  // namespace

std::span<const EnumName<JointUpdateType>> EnumNames(JointUpdateType) { return kUpdateTypeNames; }

void JointItemConfigure::Describe(Struct<JointItemConfigure>& s) {
  s.Field("item", &JointItemConfigure::item)
      .Field("targetDirection", &JointItemConfigure::targetDirection)
      .Field("targetTime", &JointItemConfigure::targetTime)
      .Field("targetLimit", &JointItemConfigure::targetLimit);
}

// Directions multiply: -1 under a parent running at -1 gives 1, and a parent at 2 doubles the
// step's speed.
void JointItemConfigure::BeginAction(JointCallback callback, int parentDirection) const {
  JointItem* joint = item.get();
  if (!joint) return;
  // Limits and time go in first, since a joint may derive its speed from them as its action
  // begins.
  joint->actionLimit = targetLimit;
  joint->actionTargetTime = targetTime;
  joint->BeginAction(targetDirection * (parentDirection == 0 ? 1 : parentDirection),
                     std::move(callback));
}

float JointItem::GetCurrentValue() const { return actionCurrentValue[ValueAxis()]; }

void JointItem::SetCurrentValue(float value) {
  actionCurrentValue[ValueAxis()] = value;
  Apply();
}

// With limits -10 and 30, a value of 15 gives 0.625 and so 62. Setting 62 again yields 14.8, so a
// round trip can lose part of a percent.
int JointItem::GetCurrentValuePercent() const {
  float fraction =
      Maths::SafeDivide(GetCurrentValue() - actionLimit.x, actionLimit.y - actionLimit.x);
  return static_cast<int>(Maths::Clamp01(fraction) * 100);
}

void JointItem::SetPercentValue(int percent) {
  int p = std::clamp(percent, 0, 100);
  SetCurrentValue(actionLimit.x + (actionLimit.y - actionLimit.x) * static_cast<float>(p) / 100);
}

bool JointItem::Advance(float speed, float direction, float seconds) {
  int axis = StepAxis();
  if (axis < 0) return false;
  float& value = actionCurrentValue[axis];
  value += speed * direction * seconds;
  if (value <= actionLimit.x) {
    value = actionLimit.x;
    return true;
  }
  if (value >= actionLimit.y) {
    value = actionLimit.y;
    return true;
  }
  return false;
}

void JointItem::BeginSubSteps(std::vector<JointItemConfigure>& steps,
                              std::vector<Ref<SceneObject>>& finished,
                              const std::function<void(SceneObject&)>& finish) const {
  // Cleared before anything starts, because a sub-step may finish while it is still being started
  // and its report must survive.
  finished.clear();
  // A copy: a sub-step's joint may start another action on this one.
  std::vector<JointItemConfigure> starting = steps;
  for (const JointItemConfigure& step : starting) step.BeginAction(finish, actionDirection);
}

void JointItem::RecordFinish(SceneObject& part, size_t subSteps,
                             std::vector<Ref<SceneObject>>& finished) {
  finished.emplace_back(&part);
  // The extra one is the joint itself: with two sub-steps the third report fires the callback.
  // Reports are counted, not matched to parts.
  if (finished.size() < subSteps + 1 || !endActionCallBack) return;
  // Taken before the call: the callback may begin the next action on this joint.
  JointCallback callback = std::move(endActionCallBack);
  // A moved-from function has no specified content; emptying it makes further reports do nothing.
  endActionCallBack = nullptr;
  callback(object());
}

void JointItem::Refresh(std::span<const Ref<JointItem>> items) {
  for (const Ref<JointItem>& item : items) {
    if (JointItem* joint = item.get()) joint->FreshItem();
  }
}

Vec3 AxisOf(Quat rotation, int axis) {
  switch (axis) {
    case 0:
      return rotation * Maths::kRight;
    case 1:
      return rotation * Maths::kUp;
    // Every index other than 0 and 1 means forward, so callers must rule out -1 from StepAxis
    // first.
    default:
      return rotation * Maths::kForward;
  }
}

Quat TurnAxisOnto(Quat rotation, int axis, Vec3 direction) {
  Vec3 to = Maths::Normalize(direction);
  // A zero direction has nothing to aim at, so the rotation stays as it is.
  if (glm::length(to) < kTinyLength) return rotation;
  Vec3 from = AxisOf(rotation, axis);
  Vec3 cross = glm::cross(from, to);
  float sine = glm::length(cross);
  float cosine = glm::dot(from, to);
  if (sine < kTinyLength) {
    if (cosine > 0) return rotation;
    // Opposite: half a turn about any axis square to it, the rotation's own next axis.
    return Maths::AngleAxis(180, AxisOf(rotation, (axis + 1) % 3)) * rotation;
  }
  // Both vectors have unit length, so the cross product's length is the sine. Forward onto right
  // gives sine 1 and cosine 0, hence 90 degrees; atan2 stays accurate at small angles, where an
  // arc cosine would not.
  float degrees = std::atan2(sine, cosine) * Maths::kRadToDeg;
  // Dividing by the sine makes the axis unit length, which the parallel case above keeps from
  // being a division by zero. Multiplying on the left applies the turn in the space of
  // `direction`.
  return Maths::AngleAxis(degrees, cross / sine) * rotation;
}

}  // namespace tipper
