/*
 * Runs a parking step of the mission tree and, separately, stop points judged by sensor cubes.
 * ParkNode shows its ParkArea, polls the area's succeed flag and passes control between loader and
 * truck through CarParkGameRule before it completes. StopCube times a tagged sensor inside it, and
 * ParkingPointBase::IsParked combines two such cubes with the truck's offset and heading. The
 * derived points act on that answer once, then clear their isActive.
 */
#include "game/gameplay/missions/park_node.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game/gameplay/level/car_park_game_rule.h"
#include "game/gameplay/machines/transmission_control.h"
#include "game/gameplay/missions/in_game_mission.h"
#include "game/gameplay/missions/park_area.h"
#include "game/gameplay/vehicles/drivable_car.h"

namespace tipper {

void ParkNode::Describe(Type<ParkNode>& type) {
  type.Base<MissionNode>()
      .Field("isFinalPoint", &ParkNode::isFinalPoint)
      .Field("parkArea", &ParkNode::parkArea)
      .Field("num", &ParkNode::num)
      .Field("doOnce", &ParkNode::doOnce)
      .Operation("UnLoadOver", &ParkNode::UnLoadOver);
}

void ParkNode::GetExData() {
  MissionNode::GetExData();
  RegisterValue(isFinalPoint, "isFinalPoint");
}

void ParkNode::MissionInit() {
  if (parkArea) {
    parkArea->object().SetActive(false);
  } else {
    Log::Error("{}: no park area to hide", Path());
  }
  MissionNode::MissionInit();
}

// A second start returns before the base runs, so the area is not shown again and no second target
// is added.
void ParkNode::MissionStart() {
  if (num != 0) return;
  MissionNode::MissionStart();
  CarParkGameRule* rule = Rule("start a park node");
  if (rule && !isFinalPoint) rule->unLoadOver = false;
  if (parkArea) {
    parkArea->object().SetActive(true);
  } else {
    Log::Error("{}: no park area to show", Path());
  }
  if (InGameMission* missions = Missions("add the park target")) {
    // The target is this node's own transform, not the area's; MissionComplete removes the same
    // one.
    missions->AddMainTarget(transform());
    Log::Info("---------CarParkGameRule.single.ingameMission.mainTarget.Add(transform); ");
  }
  num += 1;
}

// The final point takes several frames: the first with succeed set starts the dump, and later ones
// wait for unLoadOver before changing to the truck and completing. Without a level controller the
// node stays active and tries again next frame.
void ParkNode::OnFrame() {
  if (!isActive || !parkArea || !parkArea->succeed) return;
  CarParkGameRule* rule = Rule("finish a park node");
  if (!rule) return;
  if (!isFinalPoint) {
    rule->ChangeToLoader();
    MissionComplete();
    return;
  }
  if (doOnce) {
    doOnce = false;
    // A dump begins: the flag of any earlier dump must not end this one at once.
    rule->unLoadOver = false;
    rule->DumpTruckBeginUnloadMission();
    return;
  }
  if (rule->unLoadOver) {
    rule->ChangeToTruck();
    MissionComplete();
  }
}

void ParkNode::MissionComplete() {
  Log::Info("---------CarParkGameRule.single.ingameMission.mainTarget.Remove(transform); ");
  if (InGameMission* missions = Missions("remove the park target")) {
    missions->RemoveMainTarget(transform());
  }
  if (parkArea) parkArea->object().SetActive(false);
  // The base goes last because completing may start the next sibling, which then finds this node's
  // target and area already gone.
  MissionNode::MissionComplete();
}

void StopCube::Describe(Type<StopCube>& type) {
  type.Field("time", &StopCube::time).Field("hitObject", &StopCube::hitObject);
}

void StopCube::OnTriggerEnter(Collider& other) {
  if (other.object().tag() != kSensorTag) return;
  // The object that carries the rigidbody is preferred to the sensor itself, because IsParked
  // compares the heading of hitObject with that of the point.
  Rigidbody* body = other.attachedRigidbody();
  hitObject = Ref<SceneObject>(body ? &body->object() : &other.object());
}

void StopCube::OnTriggerStay(Collider& other) {
  if (other.object().tag() == kSensorTag) time += Time::fixedDeltaTime();
}

// Leaving restarts the count from zero, so the stay that IsParked asks for must be unbroken;
// hitObject is kept.
void StopCube::OnTriggerExit(Collider& other) {
  if (other.object().tag() == kSensorTag) time = 0;
}

void ParkingPointBase::Describe(Type<ParkingPointBase>& type) {
  type.Field("isActive", &ParkingPointBase::isActive)
      .Field("isShowCube", &ParkingPointBase::isShowCube)
      .Field("cube01", &ParkingPointBase::cube01)
      .Field("cube02", &ParkingPointBase::cube02)
      .Field("stopTime", &ParkingPointBase::stopTime)
      .Field("offset_x", &ParkingPointBase::offset_x)
      .Field("mTransform", &ParkingPointBase::mTransform);
}

void ParkingPointBase::OnCreate() { mTransform = Ref<Transform>(&transform()); }

// Only the meshes are switched off; the cube objects stay active, so their triggers go on timing.
void ParkingPointBase::OnStart() {
  if (isShowCube) return;
  for (StopCube* cube : {cube01.get(), cube02.get()}) {
    if (!cube) continue;
    if (auto* mesh = cube->object().GetComponent<MeshRenderer>()) mesh->SetEnabled(false);
  }
}

bool ParkingPointBase::IsParked() const {
  if (!cube01 || !cube02) return false;
  if (!(cube01->time > stopTime && cube02->time > stopTime)) return false;
  CarParkGameRule* rule = CarParkGameRule::instanse();
  DrivableCar* truck = rule ? rule->userCar.get() : nullptr;
  if (!truck || !cube02->hitObject) return false;
  // The point is taken into the truck's own axes, so local.x is the sideways offset whichever way
  // the truck faces. With offset_x 0.4, an offset of 0.3 to either side passes and 0.5 does not.
  Vec3 local = truck->transform().InverseTransformPoint(transform().position());
  if (!(std::fabs(local.x) < offset_x)) return false;
  float d = std::fabs(mTransform->eulerAngles().y - cube02->hitObject->transform().eulerAngles().y);
  // The second test handles the wrap at 360: yaws of 355 and 5 give d = 350, which is above 340,
  // though they are 10 degrees apart.
  return d < kMaxYawDifference || d > 360 - kMaxYawDifference;
}

void ParkingPoint::Describe(Type<ParkingPoint>& type) { type.Base<ParkingPointBase>(); }

void TrueParkingPoint::Describe(Type<TrueParkingPoint>& type) { type.Base<ParkingPointBase>(); }

void TrueParkingPoint::OnFrame() {
  if (!isActive || !IsParked()) return;
  // Cleared first, so one parking starts the conveyor once, and a missing conveyor is logged once
  // rather than every frame.
  isActive = false;
  if (TransmissionControl* conveyor = TransmissionControl::GetInstance()) {
    conveyor->StartTransmit();
  } else {
    Log::Error("{}: the level has no conveyor to start", Path());
  }
}

void FinalParkingPoint::Describe(Type<FinalParkingPoint>& type) { type.Base<ParkingPointBase>(); }

void FinalParkingPoint::OnFrame() {
  if (isActive && IsParked()) isActive = false;
}

}  // namespace tipper
