/*
 * Runs the loader's load and unload cycles as a queue of steps that drive the vehicle, pose the
 * arm and show or release the ore. LoadObject and UnloadObject hand their steps to RunCycle, and
 * each step moves the queue on through NextMission when it finishes, until EndCycle gives control
 * back and calls the caller's callback. Arm poses go through RunPose and a joint chain, long
 * drives through the autopilot, and short moves through the vehicle side. inActionState marks a
 * drive to a position, a pose or the unload hold in progress, and must be cleared before the next
 * step starts.
 */
#include "game/gameplay/machines/loader_joint_animator.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tweens.h"
#include "game/foundation/data/main.h"
#include "game/foundation/messaging/notification_center.h"
#include "game/gameplay/level/car_park_game_rule.h"
#include "game/gameplay/machines/joint_item_sequence_action.h"
#include "game/gameplay/machines/loader_animator.h"
#include "game/gameplay/machines/rotation_item.h"
#include "game/gameplay/vehicles/drivable_car.h"
#include "game/gameplay/vehicles/vehicle_position_ai_control.h"

namespace tipper {

namespace {

void Post(Component& sender, std::string_view name) {
  NotificationCenter::DefaultCenter().PostNotification(&sender, name);
}

void ToggleCameraView(ActionFlags action) {
  // Without a current game rule the camera is left as it is.
  if (CarParkGameRule* rule = CarParkGameRule::single()) {
    rule->ToggleActionCameraView(action != ActionFlags::None);
  }
}

}  // namespace

void LoaderJointAnimator::Describe(Type<LoaderJointAnimator>& type) {
  using Self = LoaderJointAnimator;
  type.Field("carTarget", &Self::carTarget)
      .Field("aiControl", &Self::aiControl)
      .Field("inActionState", &Self::inActionState)
      .Field("inLoadState", &Self::inLoadState)
      .Field("inUnloadState", &Self::inUnloadState)
      .Field("targetLoadPosition", &Self::targetLoadPosition)
      .Field("targetUnloadPosition", &Self::targetUnloadPosition)
      .Field("loaderBackwardOffset", &Self::loaderBackwardOffset)
      .Field("loaderForwardOffset", &Self::loaderForwardOffset)
      .Field("carsMoveOffsetValue", &Self::carsMoveOffsetValue)
      .Field("upShovelToTopSequence", &Self::upShovelToTopSequence)
      .Field("upShovelToUnloadSequence", &Self::upShovelToUnloadSequence)
      .Field("downShovelToHoldSequence", &Self::downShovelToHoldSequence)
      .Field("upShovelToHoldSequence", &Self::upShovelToHoldSequence)
      .Field("downShovelToBottomSequence", &Self::downShovelToBottomSequence)
      .Field("inUpShovelToTopState", &Self::inUpShovelToTopState)
      .Field("inUpShovelToUnloadState", &Self::inUpShovelToUnloadState)
      .Field("inDownShovelToHoldState", &Self::inDownShovelToHoldState)
      .Field("inUpShovelToHoldState", &Self::inUpShovelToHoldState)
      .Field("inDownShovelToBottomState", &Self::inDownShovelToBottomState)
      .Field("inKeepUnloadState", &Self::inKeepUnloadState)
      .Field("keepUnloadStateDuration", &Self::keepUnloadStateDuration)
      .Field("tempOres", &Self::tempOres)
      .Field("hasShowOres", &Self::hasShowOres)
      .Field("shovelAirCollider", &Self::shovelAirCollider)
      .Field("lockPositionFlag", &Self::lockPositionFlag)
      .Operation("Init", &Self::Init)
      .Operation("LoadObject", static_cast<void (Self::*)()>(&Self::LoadObject))
      .Operation("UnloadObject", static_cast<void (Self::*)()>(&Self::UnloadObject))
      .Operation("NextMission", &Self::NextMission)
      .Operation("ShowOres", &Self::ShowOres)
      .Operation("DestroyOreInstances", &Self::DestroyOreInstances)
      .Operation("ToggleAllActionState", &Self::ToggleAllActionState);
}

float LoaderJointAnimator::carMoveOffset() const {
  if (carsMoveOffsetValue.empty()) return 0;
  // The index is raised to 0 before the cast, because -1 as a size_t would be huge and pick the
  // last entry. With three values, -1 gives the first and 7 gives the last.
  int index = Main::Sington().GetUserCarIndex();
  size_t bounded = std::clamp<size_t>(static_cast<size_t>(std::max(index, 0)), 0,
                                      carsMoveOffsetValue.size() - 1);
  return carsMoveOffsetValue[bounded];
}

void LoaderJointAnimator::OnCreate() {
  NotificationCenter& bus = NotificationCenter::DefaultCenter();
  for (const char* name : {"LoadObject", "UnloadObject", "ShowOres", "DestroyOreInstances"}) {
    bus.AddObserver(*this, name);
  }
}

void LoaderJointAnimator::OnEnable() {
  // The setup below runs on the first enable only; repeating it would reset the pose flags and
  // read the joint settings again, perhaps in the middle of a cycle.
  if (initialised_) return;
  initialised_ = true;
  Init();
  if (LoaderAnimator* car = carTarget.get()) {
    // The vehicle side reaches the autopilot and the step queue through this link. One that is
    // already assigned is kept.
    if (!car->loaderJointAnimator) car->loaderJointAnimator = Ref<LoaderJointAnimator>(this);
    car->Init();
  }
}

std::vector<Ref<JointItemSequenceAction>*> LoaderJointAnimator::Chains() {
  return {&upShovelToTopSequence, &upShovelToUnloadSequence, &downShovelToHoldSequence,
          &upShovelToHoldSequence, &downShovelToBottomSequence};
}

// Must run while the joints still have their full ranges, because KeepSettings records the limits
// as they stand and RestoreSettings later returns to them.
void LoaderJointAnimator::Init() {
  if (tempOres) tempOres->SetActive(false);
  kept_.clear();
  for (Ref<JointItemSequenceAction>* chain : Chains()) {
    if (!*chain) continue;
    (*chain)->Init();
    KeepSettings(**chain);
  }
  inActionState = false;
  ClearPoseFlags();
  // The arm is taken to rest in the hold pose, so an UpShovelToHoldAction before any other pose
  // goes straight on.
  inUpShovelToHoldState = true;
}

// Records each joint once, even when several chains or steps share it. A joint that is not a
// RotationItem gets a speed of 0, which RestoreSettings does not apply.
void LoaderJointAnimator::KeepSettings(JointItemSequenceAction& chain) {
  for (auto* steps : {&chain.sequenceAction, &chain.sequenceActionSynchronization,
                      &chain.sequenceActionSynchronization2}) {
    for (const JointItemConfigure& step : *steps) {
      JointItem* joint = step.item.get();
      if (!joint) continue;
      bool known = std::any_of(kept_.begin(), kept_.end(),
                               [joint](const auto& kept) { return kept.first.get() == joint; });
      if (known) continue;
      auto* turn = dynamic_cast<RotationItem*>(joint);
      kept_.push_back(
          {Ref<JointItem>(joint),
           {joint->actionLimit, joint->actionTargetTime, turn ? turn->actionSpeed : 0.0f}});
    }
  }
}

void LoaderJointAnimator::RestoreSettings() {
  // A chain's steps narrow a joint's range to stop it at a pose; the player's
  // controls get the whole range and the template's speed back.
  for (const auto& [ref, setting] : kept_) {
    JointItem* joint = ref.get();
    if (!joint) continue;
    joint->actionLimit = setting.limit;
    joint->actionTargetTime = setting.targetTime;
    if (auto* turn = dynamic_cast<RotationItem*>(joint)) turn->actionSpeed = setting.speed;
  }
}

// Called before a new pose sets its own flag, so that two poses are not marked as reached
// together.
void LoaderJointAnimator::ClearPoseFlags() {
  inUpShovelToTopState = inUpShovelToUnloadState = inDownShovelToHoldState = inUpShovelToHoldState =
      inDownShovelToBottomState = inKeepUnloadState = false;
}

// Leaves inKeepUnloadState alone, unlike ClearPoseFlags. With true, every pose counts as reached
// and RunPose passes straight on to the next step.
void LoaderJointAnimator::ToggleAllActionState(bool flag) {
  inUpShovelToTopState = inUpShovelToUnloadState = inDownShovelToHoldState = inUpShovelToHoldState =
      inDownShovelToBottomState = flag;
}

void LoaderJointAnimator::TakeControl() {
  LoaderAnimator* car = carTarget.get();
  if (DrivableCar* loader = car ? car->targetCar.get() : nullptr) loader->canControl = false;
}

// The loader becomes drivable unless another car is the user's and can be controlled at this
// moment. With no rule, no user car, or the loader itself as the user's car, control is given
// back.
void LoaderJointAnimator::HandBack() {
  LoaderAnimator* car = carTarget.get();
  DrivableCar* loader = car ? car->targetCar.get() : nullptr;
  if (!loader) return;
  CarParkGameRule* rule = CarParkGameRule::single();
  DrivableCar* truck = rule ? rule->userCar.get() : nullptr;
  loader->canControl = !(truck && truck != loader && truck->canControl);
}

void LoaderJointAnimator::LoadObject(Continuation callback) {
  // Neither cycle starts over the other: a new queue would strand the running one.
  if (inActionState || inLoadState || inUnloadState) return;
  // The order matters: drive to the pile, lower the shovel, push forward, lift, then back off. The
  // last step ignores its continuation, as nothing is left in the queue.
  RunCycle(ActionFlags::LoadObject,
           {[this](Continuation next) { MoveToLoadPositionAction(std::move(next)); },
            [this](Continuation next) { DownShovelToBottomAction(std::move(next)); },
            [this](Continuation next) { CarForward(std::move(next)); },
            [this](Continuation next) { UpShovelToHoldAction(std::move(next)); },
            [this](Continuation next) { CarBackward(std::move(next)); },
            [this](Continuation) { EndCycle(ActionFlags::LoadObject); }},
           std::move(callback));
}

void LoaderJointAnimator::UnloadObject(Continuation callback) {
  if (inActionState || inLoadState || inUnloadState) return;
  // Here the arm rises before the vehicle moves forward, and the tipped shovel is held for a while
  // before the loader backs away.
  RunCycle(ActionFlags::UnloadObject,
           {[this](Continuation next) { MoveToUnloadPositionAction(std::move(next)); },
            [this](Continuation next) { UpShovelToTopAction(std::move(next)); },
            [this](Continuation next) { CarForward(std::move(next)); },
            [this](Continuation next) { UpShovelToUnloadAction(std::move(next)); },
            [this](Continuation next) { KeepUnloadStateAction(std::move(next)); },
            [this](Continuation next) { CarBackward(std::move(next)); },
            [this](Continuation) { EndCycle(ActionFlags::UnloadObject); }},
           std::move(callback));
}

void LoaderJointAnimator::RunCycle(ActionFlags action, std::vector<Step> steps,
                                   Continuation callback) {
  // While this flag is set OnFrame cancels horizontal speed, which would keep the loader from
  // driving to its first position.
  lockPositionFlag = false;
  ToggleCameraView(action);
  TakeControl();
  if (action == ActionFlags::LoadObject) {
    loadStateCallBack = std::move(callback);
    // Set before the first step runs, since the vehicle side reads inLoadState to choose its extra
    // distance.
    inLoadState = true;
  } else {
    unloadStateCallBack = std::move(callback);
    inUnloadState = true;
  }
  missionActionList.assign(std::make_move_iterator(steps.begin()),
                           std::make_move_iterator(steps.end()));
  // An unload cycle starts with a full shovel, so the ore is asked for at once; a load cycle asks
  // for it when the lift begins.
  if (action == ActionFlags::UnloadObject) {
    Post(*this, "ShowOres");
    Post(*this, "HideArrow");
  }
  NextMission();
}

// The state flag is cleared before the callback runs, so the callback may start the other cycle at
// once; LoadObject and UnloadObject would otherwise turn it away.
void LoaderJointAnimator::EndCycle(ActionFlags action) {
  bool load = action == ActionFlags::LoadObject;
  (load ? inLoadState : inUnloadState) = false;
  ToggleCameraView(ActionFlags::None);
  HandBack();
  Post(*this, load ? "EndLoaderLoad" : "EndLoaderUnload");
  // Moved to a local first, so a cycle begun inside the callback can store its own in the field.
  Continuation callback = std::move(load ? loadStateCallBack : unloadStateCallBack);
  if (callback) callback();
}

// A step must lead here exactly once when it ends. A second call would start the following step
// while the current one still runs. An empty queue is ignored.
void LoaderJointAnimator::NextMission() {
  if (missionActionList.empty()) return;
  Step step = std::move(missionActionList.front());
  // Removed before it runs, because a skipped step calls its continuation at once and would
  // otherwise find itself at the front again.
  missionActionList.pop_front();
  step([self = Ref<LoaderJointAnimator>(this)] {
    if (self) self->NextMission();
  });
}

void LoaderJointAnimator::MoveToLoadPositionAction(Continuation next) {
  moveToLoadPositionCallBack = next;
  MoveTo(targetLoadPosition, "targetLoadPosition", std::move(next));
}

void LoaderJointAnimator::MoveToUnloadPositionAction(Continuation next) {
  moveToUnloadPositionCallBack = next;
  MoveTo(targetUnloadPosition, "targetUnloadPosition", std::move(next));
}

void LoaderJointAnimator::MoveTo(const Ref<Transform>& target, const char* name,
                                 Continuation next) {
  VehiclePositionAiControl* pilot = aiControl.get();
  if (inActionState || (pilot && pilot->inActionState)) return;
  // The skipped move still calls the continuation, so the cycle goes on from where the loader
  // stands.
  if (!pilot || !target) {
    Log::Error("{}: no {}; the move is skipped", Path(), pilot ? name : "aiControl");
    if (next) next();
    return;
  }
  inActionState = true;
  pilot->BeginMoveTargetPosition(*target, pilot->pointCondition,
                                 [self = Ref<LoaderJointAnimator>(this), next = std::move(next)] {
                                   if (!self) return;
                                   self->inActionState = false;
                                   // The autopilot hands the loader back when it stops; the cycle
                                   // is not over.
                                   self->TakeControl();
                                   // inActionState has to be false by now, because the next step
                                   // may be a pose, and RunPose returns without doing anything
                                   // while it is set.
                                   if (next) next();
                                 });
}

// The pose flag is set when the motion starts and stays set after it ends, until another pose or
// the unload hold clears it. It therefore means both on the way and arrived; inActionState tells
// the two apart.
void LoaderJointAnimator::RunPose(const PoseStep& pose, Continuation next,
                                  const std::function<void()>& started) {
  if (inActionState) return;
  if (*pose.flag) {
    // The arm is there already: go on rather than leave the cycle waiting.
    if (next) next();
    return;
  }
  JointItemSequenceAction* chain = pose.chain->get();
  // BeginSequenceAction would not call back for an empty or already running chain, so both cases
  // are caught here and the queue goes on.
  if (!chain || chain->sequenceAction.empty() || chain->inSequenceActionState) {
    Log::Error("{}: {} has no steps to run; the pose is skipped", Path(), pose.name);
    if (next) next();
    return;
  }
  ClearPoseFlags();
  inActionState = true;
  *pose.flag = true;
  chain->BeginSequenceAction([self = Ref<LoaderJointAnimator>(this), next = std::move(next)] {
    if (!self) return;
    self->inActionState = false;
    // Full ranges and speeds come back before the continuation, so the following pose does not
    // start from limits narrowed by this one.
    self->RestoreSettings();
    if (next) next();
  });
  // Runs only when the chain was really begun, not when the pose was skipped or already reached.
  if (started) started();
}

void LoaderJointAnimator::UpShovelToTopAction(Continuation next) {
  RunPose({&upShovelToTopSequence, &inUpShovelToTopState, "upShovelToTopSequence"}, std::move(next),
          nullptr);
}

void LoaderJointAnimator::UpShovelToUnloadAction(Continuation next) {
  // Wraps the continuation so that the air collider's object is switched off before the next step.
  // This also happens when RunPose skips the pose, since it then calls the same function.
  Continuation hideAir = [self = Ref<LoaderJointAnimator>(this), next = std::move(next)] {
    if (self && self->shovelAirCollider) self->shovelAirCollider->object().SetActive(false);
    if (next) next();
  };
  RunPose({&upShovelToUnloadSequence, &inUpShovelToUnloadState, "upShovelToUnloadSequence"},
          std::move(hideAir), [this] {
            const auto& steps = upShovelToUnloadSequence->sequenceAction;
            float first = steps.empty() ? 0 : steps.front().targetTime;
            // Releases the ore shortly before the first step is due to end. A targetTime of 2 with
            // a kUnloadOresLead of 0.5 would wait 1.5 seconds; a step shorter than the lead waits
            // 0.
            float lead = std::max(first - kUnloadOresLead, 0.0f);
            Tweens::DelayedCall(*this, lead, [this] { Post(*this, "UnloadOres"); }).SetUnscaled();
          });
}

void LoaderJointAnimator::DownShovelToHoldAction(Continuation next) {
  RunPose({&downShovelToHoldSequence, &inDownShovelToHoldState, "downShovelToHoldSequence"},
          std::move(next), nullptr);
}

void LoaderJointAnimator::UpShovelToHoldAction(Continuation next) {
  // The ore is asked for as the lift starts, so it is already in the shovel on the way up.
  RunPose({&upShovelToHoldSequence, &inUpShovelToHoldState, "upShovelToHoldSequence"},
          std::move(next), [this] { Post(*this, "ShowOres"); });
}

void LoaderJointAnimator::DownShovelToBottomAction(Continuation next) {
  RunPose({&downShovelToBottomSequence, &inDownShovelToBottomState, "downShovelToBottomSequence"},
          std::move(next), nullptr);
}

// Holds the tipped shovel for keepUnloadStateDuration. inActionState keeps poses and position
// moves out meanwhile, and clearing the pose flags lets any pose run afterwards.
void LoaderJointAnimator::KeepUnloadStateAction(Continuation next) {
  if (inActionState || inKeepUnloadState) return;
  Log::Info("KeepUnloadStateAction : {}", Time::time());
  ClearPoseFlags();
  inActionState = true;
  inKeepUnloadState = true;
  Tweens::DelayedCall(*this, keepUnloadStateDuration, [this, next = std::move(next)] {
    Log::Info("EndKeepUnloadStateAction : {}", Time::time());
    // Both flags go down before the continuation, so the next step finds the arm free.
    inActionState = false;
    inKeepUnloadState = false;
    if (next) next();
  }).SetUnscaled();
}

// The vehicle side resumes the queue itself when its move ends. Without a vehicle side,
// NextMission is called here for the same effect.
void LoaderJointAnimator::CarForward(Continuation next) {
  if (LoaderAnimator* car = carTarget.get()) return car->CarForward(std::move(next));
  Log::Error("{}: no carTarget; the forward move is skipped", Path());
  NextMission();
}

void LoaderJointAnimator::CarBackward(Continuation next) {
  if (LoaderAnimator* car = carTarget.get()) return car->CarBackward(std::move(next));
  Log::Error("{}: no carTarget; the backward move is skipped", Path());
  NextMission();
}

void LoaderJointAnimator::ShowOres() {
  // The lift of a load cycle and the start of an unload cycle both ask for the ore; the first
  // request shows it and later ones are dropped while the flag is set.
  if (hasShowOres) return;
  hasShowOres = true;
  Log::Info("Show Ores {}", Time::time());
  if (tempOres) tempOres->SetActive(true);
}

void LoaderJointAnimator::DestroyOreInstances() {
  if (tempOres) tempOres->SetActive(false);
}

void LoaderJointAnimator::OnFrame() {
  if (!lockPositionFlag) return;
  LoaderAnimator* car = carTarget.get();
  Rigidbody* body = car ? car->carRigidbody.get() : nullptr;
  if (!body) return;
  // Vertical speed is kept so the loader can still settle on the ground, while horizontal movement
  // and turning are cancelled each frame.
  body->SetVelocity(Vec3{0, body->velocity().y, 0});
  body->SetAngularVelocity(Vec3(0));
}

}  // namespace tipper
