/*
 * Drives a cylinder in one of two ways, chosen by whether it follows any joints. An active one
 * integrates its speed into a local position, writes that to the root and reports its end through
 * the finish list shared with its sub-steps. A passive one compares the followed joints' values
 * with those it remembers and, on a change, turns root and target and then refreshes the connected
 * items. The shared value is thus a position when active, but Euler angles when aiming in the
 * Word3D way.
 */
#include "game/gameplay/machines/hydraulic_item.h"

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "game/gameplay/machines/rotation_item.h"

namespace tipper {

namespace {
constexpr EnumName<HydraulicType> kHydraulicTypeNames[] = {
    {"Plane", HydraulicType::kPlane},
    {"Word3D", HydraulicType::kWord3D},
};
/// The aiming step's bound, in units of word3dRotationMaxAngleDeltaOffset.
constexpr float kWord3DStepBound = 10;
/// Share of the limited offset applied per second.
constexpr float kWord3DRate = 0.5f;
constexpr float kRightAngle = 90;  ///< degrees
}  // namespace

std::span<const EnumName<HydraulicType>> EnumNames(HydraulicType) { return kHydraulicTypeNames; }

void HydraulicItem::Describe(Type<HydraulicItem>& type) {
  DescribeCommon(type);
  type.Field("itemSupportRoot", &HydraulicItem::itemSupportRoot)
      .Field("itemSupportTarget", &HydraulicItem::itemSupportTarget)
      .Field("hydraulicType", &HydraulicItem::hydraulicType)
      .Field("word3dRotationMaxAngleDeltaOffset", &HydraulicItem::word3dRotationMaxAngleDeltaOffset)
      .Field("useLerpAngleOffset", &HydraulicItem::useLerpAngleOffset)
      .Field("useLerpAngleOffsetLerpSpeed", &HydraulicItem::useLerpAngleOffsetLerpSpeed)
      .Field("itemSupportRotationTarget", &HydraulicItem::itemSupportRotationTarget)
      .Field("actionSpeed", &HydraulicItem::actionSpeed)
      .Field("rotationAdjust", &HydraulicItem::rotationAdjust)
      .Field("rotationAdjustValue", &HydraulicItem::rotationAdjustValue)
      .Field("subJointItem", &HydraulicItem::subJointItem)
      .Field("connectedItems", &HydraulicItem::connectedItems)
      .Operation("StepAction", &HydraulicItem::StepAction)
      .Operation("StepActionFixed", &HydraulicItem::StepActionFixed);
}

// Finds the partner by name among the siblings: "RamRoot" looks for "RamTarget". Only the first
// "Root" is replaced, and a failed search leaves the target as it was.
void HydraulicItem::OnReset() {
  itemSupportRoot = Ref<Transform>(&transform());
  std::string name = object().name();
  if (size_t at = name.find("Root"); at != std::string::npos && object().parent()) {
    name.replace(at, 4, "Target");
    if (SceneObject* sibling = object().parent()->FindChild(name)) {
      itemSupportTarget = Ref<Transform>(&sibling->transform());
    }
  }
}

void HydraulicItem::OnEnable() {
  // Forces one aim on the next refresh, even if no followed joint has moved.
  aimed_ = false;
  if (passive() && hydraulicType == HydraulicType::kWord3D) {
    actionCurrentValue = transform().localEulerAngles();
  }
}

void HydraulicItem::Init() {
  if (passive() && hydraulicType == HydraulicType::kWord3D) {
    // An aiming cylinder's value is its turn, not its place.
    if (itemSupportRoot) actionCurrentValue = itemSupportRoot->localEulerAngles();
  } else if (itemSupportRoot) {
    actionCurrentValue = itemSupportRoot->localPosition();
  }
  if (passive()) FreshItem();
}

void HydraulicItem::Apply() {
  if (!passive() && itemSupportRoot) itemSupportRoot->SetLocalPosition(actionCurrentValue);
}

void HydraulicItem::SetCurrentValue(float value) {
  if (passive()) return;
  JointItem::SetCurrentValue(value);
}

// With the update type kLate neither hook steps the cylinder; it then moves only when other code
// calls it.
void HydraulicItem::OnFrame() {
  if (updateType == JointUpdateType::kNormal) Update();
}

void HydraulicItem::OnPhysicsStep() {
  if (updateType == JointUpdateType::kFixed) Update();
}

void HydraulicItem::Update() {
  if (passive()) {
    FreshItem();
  } else if (actionDirection != 0) {
    Step(actionDirection,
         updateType == JointUpdateType::kFixed ? Clock::kPhysicsStep : Time::deltaTime());
  }
}

void HydraulicItem::StepAction(int direction) { Step(direction, Time::deltaTime()); }

void HydraulicItem::StepActionFixed(int direction) { Step(direction, Clock::kPhysicsStep); }

void HydraulicItem::Step(int direction, float seconds) {
  if (passive() || StepAxis() < 0) return;
  if (Advance(actionSpeed, static_cast<float>(direction), seconds)) EndAction();
  // Written after EndAction, so the root gets the value that is current once the finish callback
  // has run.
  Apply();
}

void HydraulicItem::BeginAction(int direction, JointCallback callback) {
  if (actionTargetTime != 0) {
    // Limits of 0.2 and 0.8 with a time of 3 give 0.2 metres a second; a direction of 2 doubles
    // that and halves the time.
    actionSpeed = (actionLimit.y - actionLimit.x) / actionTargetTime;
  }
  endActionCallBack = std::move(callback);
  // For a passive cylinder the direction is the sign of its aim, not a motion, so an action must
  // neither overwrite it here nor zero it in EndAction.
  if (passive()) return;
  // Set before the sub-steps start, because BeginSubSteps multiplies their directions by it.
  actionDirection = direction;
  BeginSubSteps(subJointItem, subJointItemFinishList,
                [self = Ref<HydraulicItem>(this)](SceneObject& part) {
                  if (self) self->FinishItem(part);
                });
}

void HydraulicItem::EndAction() {
  if (passive()) return;
  actionDirection = 0;
  FinishItem(object());
}

void HydraulicItem::FinishItem(SceneObject& part) {
  RecordFinish(part, subJointItem.size(), subJointItemFinishList);
}

// Tells whether an aim is due and remembers the new values in the same pass. The loop does not
// stop at the first change: a value left unstored would report a movement again on the next call.
bool HydraulicItem::FollowedMoved() {
  itemSupportRotationTargetCurrentValue.resize(itemSupportRotationTarget.size(), 0.0f);
  bool moved = !aimed_;
  for (size_t i = 0; i < itemSupportRotationTarget.size(); ++i) {
    RotationItem* joint = itemSupportRotationTarget[i].get();
    if (!joint) continue;
    float value = joint->GetCurrentValue();
    if (value != itemSupportRotationTargetCurrentValue[i]) {
      itemSupportRotationTargetCurrentValue[i] = value;
      moved = true;
    }
  }
  return moved;
}

void HydraulicItem::FreshItem() {
  if (!passive() || !FollowedMoved()) return;
  if (!itemSupportRoot || !itemSupportTarget) return;
  // Set only once both ends exist, so a cylinder that has never aimed keeps trying until they do.
  aimed_ = true;
  if (hydraulicType == HydraulicType::kPlane) {
    TowardPlane();
  } else {
    TowardWord3D();
  }
  Refresh(connectedItems);
}

void HydraulicItem::TowardPlane() {
  Transform& root = *itemSupportRoot;
  Transform& target = *itemSupportTarget;
  targetNormal =
      Maths::Normalize((target.position() - root.position()) * static_cast<float>(actionDirection));
  int axis = StepAxis();
  if (axis < 0) return;
  // The target is turned first and the root then takes over its axis, which leaves both axes
  // parallel.
  target.SetRotation(TurnAxisOnto(target.rotation(), axis, targetNormal));
  root.SetRotation(TurnAxisOnto(root.rotation(), axis, AxisOf(target.rotation(), axis)));
  if (rotationAdjust) {
    // The unrotated axis, multiplied on the right, rolls each part about its own axis, so the aim
    // just made is kept.
    Vec3 local = AxisOf(Quat(1, 0, 0, 0), axis);
    target.SetLocalRotation(target.localRotation() * Maths::AngleAxis(rotationAdjustValue, local));
    root.SetLocalRotation(root.localRotation() * Maths::AngleAxis(rotationAdjustValue, local));
  }
}

// Maths::Angle gives no sign, so a neighbouring axis supplies it. With x as the axis, an error of
// 12 degrees becomes -12 when the up axis is 80 degrees from the normal; with y or z the same 80
// degrees leaves it at 12.
void HydraulicItem::MeasureWord3D(int axis) {
  Transform& root = *itemSupportRoot;
  targetNormal = Maths::Normalize((root.position() - itemSupportTarget->position()) *
                                  static_cast<float>(actionDirection));
  // Each axis is measured against its own direction and signed by a neighbour.
  int signAxis = axis == 1 ? 0 : 1;
  angleOffset = Maths::Angle(AxisOf(root.rotation(), axis), targetNormal);
  angleSignOffset = Maths::Angle(AxisOf(root.rotation(), signAxis), targetNormal);
  bool negate = axis == 0 ? angleSignOffset < kRightAngle : angleSignOffset > kRightAngle;
  if (negate) angleOffset = -angleOffset;
}

// Turns the measured error into a small step. With the defaults and a frame of 0.02 seconds, an
// error of 20 exceeds 5 and is scaled by 40 * 0.02 to 16, then by 0.02 * 0.5 to 0.16 degrees. An
// error of 4 skips the scaling and gives 0.04. The clamp takes effect only if useLerpAngleOffset
// is larger than the bound.
float HydraulicItem::LimitedOffset() const {
  float bound = kWord3DStepBound * word3dRotationMaxAngleDeltaOffset;
  float limited = std::abs(angleOffset) > useLerpAngleOffset
                      ? Maths::Lerp(0, angleOffset, useLerpAngleOffsetLerpSpeed * Time::deltaTime())
                      : Maths::Clamp(angleOffset, -bound, bound);
  return limited * Time::deltaTime() * kWord3DRate;
}

void HydraulicItem::TowardWord3D() {
  int axis = StepAxis();
  if (axis < 0) return;
  // The second pass measures again from the root as the first has turned it. After each pass
  // angleOffset holds the step taken, no longer the error.
  for (int pass = 0; pass < 2; ++pass) {
    MeasureWord3D(axis);
    angleOffset = LimitedOffset();
    // A turn about z cannot move the z axis itself, so that axis is steered through the x angle
    // and the other two through z.
    if (axis == 2) {
      actionCurrentValue.x += angleOffset;
    } else {
      actionCurrentValue.z += angleOffset;
    }
    itemSupportRoot->SetLocalRotation(Maths::Euler(actionCurrentValue));
    itemSupportTarget->SetRotation(itemSupportRoot->rotation());
  }
}

}  // namespace tipper
