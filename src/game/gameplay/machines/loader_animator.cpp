/*
 * Carries out the forward and backward moves of a work cycle by placing a marker and sending the
 * arm side's autopilot to it. CarForward and CarBackward work out the target, DriveTo borrows the
 * autopilot, and EndMove gives it back and asks the arm side for its next step. FindParts fills in
 * missing references before they are used. OnFrame can also hold the vehicle at its last recorded
 * pose, and the wheel methods pass a spin to the wheel adjusters.
 */
#include "game/gameplay/machines/loader_animator.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/rigidbody.h"
#include "game/gameplay/machines/loader_joint_animator.h"
#include "game/gameplay/vehicles/drivable_car.h"
#include "game/gameplay/vehicles/vehicle_position_ai_control.h"
#include "game/gameplay/vehicles/wheel_parts.h"

namespace tipper {

void LoaderAnimator::Describe(Type<LoaderAnimator>& type) {
  type.Field("targetCar", &LoaderAnimator::targetCar)
      .Field("carRigidbody", &LoaderAnimator::carRigidbody)
      .Field("trashMasterRoot", &LoaderAnimator::trashMasterRoot)
      .Field("wheelRotationAdjustList", &LoaderAnimator::wheelRotationAdjustList)
      .Field("loaderJointAnimator", &LoaderAnimator::loaderJointAnimator)
      .Field("carForwardOrBackward", &LoaderAnimator::carForwardOrBackward)
      .Field("lockIsKinematicFlag", &LoaderAnimator::lockIsKinematicFlag)
      .Field("oldPosition", &LoaderAnimator::oldPosition, Hidden)
      .Field("currentStopStageTransform", &LoaderAnimator::currentStopStageTransform)
      .Field("targetOpenContainerPosition", &LoaderAnimator::targetOpenContainerPosition)
      .Field("forwardAndBackwardPointCondition", &LoaderAnimator::forwardAndBackwardPointCondition)
      .Field("targetAiPosition", &LoaderAnimator::targetAiPosition)
      .Operation("Init", &LoaderAnimator::Init)
      .Operation("RotationWheel", &LoaderAnimator::RotationWheel)
      .Operation("EndRotationWheel", &LoaderAnimator::EndRotationWheel);
}

// The car and the wheels are looked up afresh, while a body or root transform that is already set
// is kept.
void LoaderAnimator::Init() {
  wheelRotationAdjustList.clear();
  targetCar = Ref<DrivableCar>();
  FindParts();
}

// Climbs to the topmost parent and searches from there. Only empty references are filled, so
// assigned ones win and repeated calls change nothing once all are found.
void LoaderAnimator::FindParts() {
  SceneObject* root = &object();
  while (root->parent()) root = root->parent();
  if (!targetCar) targetCar = Ref<DrivableCar>(root->GetComponentInChildren<DrivableCar>(true));
  if (!carRigidbody) carRigidbody = Ref<Rigidbody>(root->GetComponent<Rigidbody>());
  if (!trashMasterRoot) trashMasterRoot = Ref<Transform>(&root->transform());
  if (wheelRotationAdjustList.empty()) {
    for (WheelRotationAdjust* adjust : root->GetComponentsInChildren<WheelRotationAdjust>(true)) {
      wheelRotationAdjustList.emplace_back(adjust);
    }
  }
}

const std::vector<Ref<WheelRotationAdjust>>& LoaderAnimator::GetWheelRotationAdjustList() {
  FindParts();
  return wheelRotationAdjustList;
}

void LoaderAnimator::RotationWheel(float distance, float time) {
  FindParts();
  if (DrivableCar* car = targetCar.get()) {
    car->keepEmitNormalExhaust = true;
    car->controlByOther = true;
  }
  for (const Ref<WheelRotationAdjust>& adjust : wheelRotationAdjustList) {
    if (adjust) adjust->AdjustRotation(distance, time);
  }
}

void LoaderAnimator::EndRotationWheel() {
  FindParts();
  if (DrivableCar* car = targetCar.get()) {
    car->keepEmitNormalExhaust = false;
    car->controlByOther = false;
  }
  for (const Ref<WheelRotationAdjust>& adjust : wheelRotationAdjustList) {
    if (adjust) adjust->SetAdjustSpeed(0);
  }
}

Transform* LoaderAnimator::MovePoint() {
  FindParts();
  return trashMasterRoot.get();
}

// The continuation passed in is not kept. The queue goes on through EndMove, which calls
// NextMission on the arm side.
void LoaderAnimator::CarForward(std::function<void()>) {
  LoaderJointAnimator* arm = loaderJointAnimator.get();
  if (!arm) {
    Log::Error("{}: no loaderJointAnimator; the forward move is skipped", Path());
    return;
  }
  // MovePoint runs FindParts, so trashMasterRoot has been looked up before it is tested below.
  Transform* point = MovePoint();
  float distance = arm->carMoveOffset();
  // With a carMoveOffset of 4 and a loaderForwardOffset of 1, the target lies 5 metres ahead in a
  // load cycle and 4 in an unload cycle.
  if (arm->inLoadState) distance += arm->loaderForwardOffset;
  if (!point || !trashMasterRoot ||
      !DriveTo(point->position() + trashMasterRoot->forward() * distance)) {
    Log::Error("{}: nothing to move; the forward move is skipped", Path());
    // No move has begun, so EndMove will not come; without this call the cycle would wait forever.
    arm->NextMission();
  }
}

void LoaderAnimator::CarBackward(std::function<void()>) {
  LoaderJointAnimator* arm = loaderJointAnimator.get();
  if (!arm) {
    Log::Error("{}: no loaderJointAnimator; the backward move is skipped", Path());
    return;
  }
  Transform* point = MovePoint();
  if (!point || !trashMasterRoot) {
    Log::Error("{}: nothing to move; the backward move is skipped", Path());
    arm->NextMission();
    return;
  }
  float distance = arm->carMoveOffset();
  if (arm->inLoadState) distance += arm->loaderBackwardOffset;
  if (!currentStopStageTransform) currentStopStageTransform = trashMasterRoot;
  Vec3 apart = currentStopStageTransform->position() - trashMasterRoot->position();
  // Height is left out: an offset of (3, 2, 4) measures 5 and keeps the stop stage, while (4, 0,
  // 4) measures about 5.7 and switches to the loader itself.
  float reach = Maths::Length(Vec3{apart.x, 0, apart.z});
  Log::Info("Doistance With StopStaage {}", reach);
  if (reach > kStopStageReach) currentStopStageTransform = trashMasterRoot;
  Vec3 target =
      currentStopStageTransform->position() - currentStopStageTransform->forward() * distance;
  // The stage may stand at another height or be tilted, so the target takes the vehicle's own
  // height.
  target.y = point->position().y;
  targetOpenContainerPosition = target;
  if (!DriveTo(target)) {
    Log::Error("{}: no marker to drive to; the backward move is skipped", Path());
    arm->NextMission();
  }
}

// Returns false before changing anything when the autopilot or the marker is missing; the caller
// must then advance the queue itself.
bool LoaderAnimator::DriveTo(Vec3 target) {
  LoaderJointAnimator* arm = loaderJointAnimator.get();
  VehiclePositionAiControl* pilot = arm ? arm->aiControl.get() : nullptr;
  if (!pilot || !targetAiPosition) return false;
  // A marker parented to the loader would travel with it and never be reached.
  targetAiPosition->object().SetParent(nullptr);
  targetAiPosition->SetPosition(target);
  // Set before the move begins, so a move that ends at once still has the flag cleared by EndMove.
  carForwardOrBackward = true;
  // These moves measure from the vehicle itself, not from the bucket the autopilot
  // usually steers by: reversing is judged from the vehicle, and a bucket ahead of
  // it would put a short backward target in front.
  pilotAnchor_ = pilot->anchorPosition;
  // Moves must not overlap: a second one begun before EndMove would save this borrowed anchor as
  // the autopilot's own.
  pilot->anchorPosition = trashMasterRoot;
  pilot->BeginMoveTargetPosition(*targetAiPosition, forwardAndBackwardPointCondition,
                                 [self = Ref<LoaderAnimator>(this)] {
                                   if (self) self->EndMove();
                                 });
  return true;
}

// Everything the move borrowed or set is put back before NextMission, because the next step may
// start another move and set it all again.
void LoaderAnimator::EndMove() {
  LoaderJointAnimator* owner = loaderJointAnimator.get();
  if (VehiclePositionAiControl* pilot = owner ? owner->aiControl.get() : nullptr) {
    pilot->anchorPosition = pilotAnchor_;
  }
  EndRotationWheel();
  carForwardOrBackward = false;
  LoaderJointAnimator* arm = loaderJointAnimator.get();
  if (!arm) return;
  // The autopilot handed the loader back; not if the player has the truck now.
  arm->HandBack();
  arm->NextMission();
}

void LoaderAnimator::OnFrame() {
  if (!lockIsKinematicFlag) return;
  Rigidbody* body = carRigidbody.get();
  if (!body || !trashMasterRoot) return;
  body->SetVelocity(Vec3(0));
  body->SetAngularVelocity(Vec3(0));
  // During a move the pose is recorded each frame; afterwards that last pose is written back, so
  // the lock holds the loader where the move left it.
  if (carForwardOrBackward) {
    oldPosition = trashMasterRoot->position();
    oldRotation = trashMasterRoot->rotation();
  } else {
    trashMasterRoot->SetPositionAndRotation(oldPosition, oldRotation);
  }
}

}  // namespace tipper
