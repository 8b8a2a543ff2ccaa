/*
 * Turns and scales a link so that it spans from itemRoot to targetConnect. A countdown fed by
 * either the frame or the physics step, as updateType selects, calls FreshItem each time it runs
 * out.
 */
#include "game/gameplay/machines/line_item.h"

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "game/gameplay/machines/rotation_item.h"

namespace tipper {

void LineItem::Describe(Type<LineItem>& type) {
  DescribeCommon(type);
  type.Field("itemRoot", &LineItem::itemRoot)
      .Field("targetConnect", &LineItem::targetConnect)
      .Field("unitLenght", &LineItem::unitLenght)
      .Field("targetRotationItem", &LineItem::targetRotationItem);
}

void LineItem::OnReset() { itemRoot = Ref<Transform>(&transform()); }

// Starting from zero, the first tick drops below it and refreshes without waiting a whole period.
void LineItem::OnEnable() { freshLeftTime = 0; }

void LineItem::Init() {
  if (itemRoot) actionCurrentValue = itemRoot->localScale();
}

void LineItem::OnFrame() {
  if (updateType == JointUpdateType::kNormal) Countdown(Time::deltaTime());
}

void LineItem::OnPhysicsStep() {
  if (updateType == JointUpdateType::kFixed) Countdown(Clock::kPhysicsStep);
}

void LineItem::Countdown(float seconds) {
  freshLeftTime -= seconds;
  if (freshLeftTime >= 0) return;
  freshLeftTime = actionTargetTime;
  FreshItem();
}

void LineItem::FreshItem() {
  bool moving = false;
  for (const Ref<RotationItem>& joint : targetRotationItem) {
    moving = moving || (joint && joint->actionDirection != 0);
  }
  if (!moving || !itemRoot || !targetConnect) return;
  int axis = StepAxis();
  if (axis < 0) return;
  Transform& root = *itemRoot;
  Vec3 reach = targetConnect->position() - root.position();
  // A target 3 metres away with a unitLenght of 1.5 gives a scale of 2. The other two axes keep
  // what Init read from the root.
  actionCurrentValue[axis] = Maths::SafeDivide(glm::length(reach), unitLenght);
  // A negative actionDirection points the axis away from the target instead of at it.
  root.SetRotation(
      TurnAxisOnto(root.rotation(), axis, reach * static_cast<float>(actionDirection)));
  root.SetLocalScale(actionCurrentValue);
}

}  // namespace tipper
