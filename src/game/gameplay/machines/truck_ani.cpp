/*
 * Plays the dump as a chain in which each step starts the next. Open backs the truck up, arrival
 * calls OpenContainer, the end of the bed's tip calls CarMoveForward, and arrival there calls
 * Close, which ends in CloseComplete and its notification. DriveTo carries both drives and takes
 * the next step as a member pointer, so the chain goes on even without an autopilot. Meanwhile a
 * tween drains the bed gauge, and OnFrame passes its value to the snow particles for as long as
 * isOpen is set. Player control is taken away at each stage and is not given back here.
 */
#include "game/gameplay/machines/truck_ani.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "game/foundation/messaging/notification_center.h"
#include "game/gameplay/level/car_park_game_rule.h"
#include "game/gameplay/level/fill_gauges.h"
#include "game/gameplay/vehicles/drivable_car.h"
#include "game/gameplay/vehicles/vehicle_position_ai_control.h"

namespace tipper {

namespace {
constexpr float kDrainDelayShare = 0.5f;  ///< of animationTime before the bed drains
}  // namespace

void TruckAni::Describe(Type<TruckAni>& type) {
  type.Field("animationTime", &TruckAni::animationTime)
      .Field("container", &TruckAni::container)
      .Field("hideBackCover", &TruckAni::hideBackCover)
      .Field("backCover", &TruckAni::backCover)
      .Field("isOpen", &TruckAni::isOpen)
      .Field("keepContainerOpenDuration", &TruckAni::keepContainerOpenDuration)
      .Field("containerTargetRotation", &TruckAni::containerTargetRotation)
      .Field("containerCloseRotation", &TruckAni::containerCloseRotation)
      .Field("backCoverTargetRotation", &TruckAni::backCoverTargetRotation)
      .Field("backCoverCloseRotation", &TruckAni::backCoverCloseRotation)
      .Field("aiActionDelay", &TruckAni::aiActionDelay)
      .Field("moveForwardOffset", &TruckAni::moveForwardOffset)
      .Field("moveBackwardOffset", &TruckAni::moveBackwardOffset)
      .Field("targetPosition", &TruckAni::targetPosition)
      .Field("aiControl", &TruckAni::aiControl)
      .Field("containerCollider", &TruckAni::containerCollider)
      .Field("icePhysicMaterial", &TruckAni::icePhysicMaterial)
      .Field("dumpTruckArea", &TruckAni::dumpTruckArea)
      .Field("gameRule", &TruckAni::gameRule)
      .Operation("Open", &TruckAni::Open)
      .Operation("GetContainerColliderList", &TruckAni::GetContainerColliderList)
      .Operation("SetIceCollider", &TruckAni::SetIceCollider)
      .Operation("OpenContainer", &TruckAni::OpenContainer)
      .Operation("CarMoveForward", &TruckAni::CarMoveForward)
      .Operation("CarMoveBackward", &TruckAni::CarMoveBackward)
      .Operation("Close", &TruckAni::Close)
      .Operation("CloseComplete", &TruckAni::CloseComplete);
}

// Runs every frame and again at the start of Open, so a dump can begin before the first frame.
// References that are already set are left alone.
void TruckAni::FindParts() {
  if (!gameRule) {
    if (CarParkGameRule* rule = CarParkGameRule::instanse()) gameRule = Ref<CarParkGameRule>(rule);
  }
  if (!dumpTruckArea) {
    dumpTruckArea = Ref<DumpTruckArea>(object().GetComponentInChildren<DumpTruckArea>(true));
  }
}

// isOpen is set at the end of OpenContainer and cleared in CloseComplete, so the gauge is
// refreshed through the forward drive and the closing too.
void TruckAni::OnFrame() {
  FindParts();
  if (!isOpen || !dumpTruckArea || !dumpTruckArea->pitArea) return;
  dumpTruckArea->pitArea->FreshValue();
  dumpTruckArea->UpdateSnowParticle(dumpTruckArea->pitArea->value);
}

// Rebuilds the list SetIceCollider works on. OpenContainer does not call this, so the list has to
// be filled before the dump; without a container it ends up empty.
void TruckAni::GetContainerColliderList() {
  containerCollider.clear();
  if (!container) return;
  for (Collider* c : container->object().GetComponentsInChildren<Collider>(true)) {
    containerCollider.push_back(Ref<Collider>(c));
  }
}

void TruckAni::SetIceCollider() {
  for (const Ref<Collider>& c : containerCollider) {
    if (c) c->SetMaterial(icePhysicMaterial);
  }
}

void TruckAni::Open() {
  FindParts();
  NotificationCenter::DefaultCenter().PostNotification(this, "HideCollider");
  CarMoveBackward();
}

// The marker must have no parent: attached to the truck, it would move along and never be reached.
// It is created once and reused for both drives. An offset of -2 puts it 2 m behind the truck, a
// positive one ahead.
Transform* TruckAni::PlaceTarget(float offset) {
  if (!targetPosition) {
    SceneObject& marker = SceneObject::Create(object().name() + " dump target");
    targetPosition = Ref<Transform>(&marker.transform());
  }
  targetPosition->object().SetParent(nullptr);
  targetPosition->SetPosition(transform().position() + transform().forward() * offset);
  return targetPosition.get();
}

// Covers the player's current car and this truck separately, since they need not be the same
// vehicle.
void TruckAni::StopDriving() {
  CarParkGameRule* rule = CarParkGameRule::instanse();
  if (rule && rule->userCar) rule->userCar->canControl = false;
  if (DrivableCar* car = GetComponent<DrivableCar>()) car->canControl = false;
}

void TruckAni::DriveTo(float offset, void (TruckAni::*arrive)()) {
  Transform* target = PlaceTarget(offset);
  StopDriving();
  // Without an autopilot the next step runs at once, so the bed still empties and the mission
  // still gets its closing notification.
  if (!aiControl) {
    Log::Error("{}: no autopilot; the truck dumps where it stands", Path());
    (this->*arrive)();
    return;
  }
  // The autopilot needs a free body, whatever froze it before.
  DrivableCar* car = GetComponent<DrivableCar>();
  if (CarParkGameRule* rule = CarParkGameRule::single(); car && rule) rule->Thaw(*car);
  // Arrival may come after the truck is gone, so the callback holds a Ref and checks it before
  // calling the next step.
  Ref<TruckAni> self(this);
  aiControl->BeginMoveTargetPosition(*target, aiControl->pointCondition, [self, arrive] {
    if (self) (self.get()->*arrive)();
  });
}

void TruckAni::CarMoveBackward() { DriveTo(-moveBackwardOffset, &TruckAni::OpenContainer); }

// Bed, tailgate, pusher and gauge all start from this one call and overlap. Only the bed's tween,
// or the plain delay that replaces it, leads on to CarMoveForward; the others can be absent
// without stopping the chain.
void TruckAni::OpenContainer() {
  StopDriving();
  SetIceCollider();
  if (container) {
    Tweens::RotateLocal(*this, *container, containerTargetRotation, animationTime)
        .OnComplete([this] { CarMoveForward(); });
  } else {
    Log::Error("{}: no bed to tip", Path());
    // Waits as long as the tip would have taken, so the rest of the dump keeps its timing.
    Tweens::DelayedCall(*this, animationTime, [this] { CarMoveForward(); });
  }
  if (backCover) {
    if (hideBackCover) {
      backCover->object().SetActive(false);
    } else {
      Tweens::RotateLocal(*this, *backCover, backCoverTargetRotation, animationTime);
    }
  }
  // Scales the pusher to full size after its own delay: with the defaults it starts at 1 s and
  // ends at 2.5 s.
  if (SceneObject* pusher = FindObject(kPusherName)) {
    Tweens::Scale(*this, pusher->transform(), {1, 1, 1}, animationTime)
        .SetEase(Ease::kLinear)
        .SetDelay(aiActionDelay);
  }
  PitArea* gauge = dumpTruckArea ? dumpTruckArea->pitArea.get() : nullptr;
  if (gauge) {
    // Draining waits for part of the tip, so the load does not go while the bed is still nearly
    // level. With animationTime 1.5 the delay is 0.75 s, and the fallback of 2 s empties the gauge
    // 2.75 s after opening.
    float duration = gameRule ? gameRule->dumpTruckPitAreaClearDuration : 2.0f;
    Ref<PitArea> held(gauge);
    Tweens::To<float>(
        *gauge, [held] { return held ? held->value : 0.0f; },
        [held](float v) {
          if (held) held->value = v;
        },
        0.0f, duration)
        .SetDelay(animationTime * kDrainDelayShare);
  } else {
    Log::Error("{}: no bed gauge to empty", Path());
  }
  isOpen = true;
}

void TruckAni::CarMoveForward() {
  PlaceTarget(moveForwardOffset);
  StopDriving();
  // DriveTo places the target again after the pause, measured from where the truck stands by then.
  // The pause is unscaled, so slowed or stopped game time does not stretch it.
  Tweens::DelayedCall(*this, aiActionDelay, [this] {
    DriveTo(moveForwardOffset, &TruckAni::Close);
  }).SetUnscaled();
}

// The spray and the controls go off immediately; only the turning back waits for
// keepContainerOpenDuration. With the defaults, CloseComplete comes 3.5 s after this call: 2 s
// open plus 1.5 s for the tailgate.
void TruckAni::Close() {
  Tweens::DelayedCall(*this, keepContainerOpenDuration, [this] {
    if (container) Tweens::RotateLocal(*this, *container, containerCloseRotation, animationTime);
    if (backCover) {
      Tweens::RotateLocal(*this, *backCover, backCoverCloseRotation, animationTime)
          .OnComplete([this] { CloseComplete(); });
    } else {
      // With no tailgate tween to wait for, the end has to be called directly or the notification
      // would never be posted.
      Log::Error("{}: no tailgate; the dump ends without it", Path());
      CloseComplete();
    }
  });
  if (dumpTruckArea) dumpTruckArea->ToggleSnowParticles(false);
  StopDriving();
}

void TruckAni::CloseComplete() {
  // A hidden tailgate has been turned back closed; it shows again for the road.
  if (backCover && hideBackCover) backCover->object().SetActive(true);
  // FactoryArrowNotification turns this into its dumpTruckUnloadMissionOverEvent.
  NotificationCenter::DefaultCenter().PostNotification(this, "DumpTruckUnloadMissionOver");
  isOpen = false;
}

}  // namespace tipper
