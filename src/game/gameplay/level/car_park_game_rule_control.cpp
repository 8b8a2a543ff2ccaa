/*
 * Hands the controls to the truck or the loader and keeps the camera, map markers and guide arrow
 * in step. ChangeVehicle runs the switch: SetControl updates both vehicles, then SetCameraTarget
 * moves the rig and has SetCameraView pick a preset. The canControl flags are shared state that
 * the preset choice reads. SetVehicleFreeze and Thaw work as a pair through frozen_, with
 * SetControl doing the thaw when control is given.
 */
#include "game/gameplay/level/car_park_game_rule.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/rigidbody.h"
#include "game/gameplay/camera/smooth_follow.h"
#include "game/gameplay/level/car_park_game_rule_common.h"
#include "game/gameplay/level/car_park_ui_ctrl.h"
#include "game/gameplay/map/guide_arrows.h"
#include "game/gameplay/map/mini_map.h"
#include "game/gameplay/missions/in_game_mission.h"
#include "game/gameplay/vehicles/drivable_car.h"

namespace tipper {

namespace {
using namespace car_park;

constexpr Color kArrowMain{0.2f, 0.85f, 0.3f, 1};
constexpr Color kArrowOther{0.95f, 0.2f, 0.15f, 1};
}  // namespace

// Which vehicle is in hand, the camera and the arrow that follow it, and the
// freeze that holds both vehicles still.

bool CarParkGameRule::Controllable(const Ref<DrivableCar>& car) { return car && car->canControl; }

bool CarParkGameRule::AnyControllable() const {
  return Controllable(userCar) || Controllable(userLoader);
}

void CarParkGameRule::SetControl(const Ref<DrivableCar>& car, bool control) {
  if (!car) return;
  car->canControl = control;
  if (control) Thaw(*car);
}

// Puts back the constraints SetVehicleFreeze stored and drops the entry; a car without an entry is
// left alone. There is at most one entry per car, so the loop can return right after the erase.
void CarParkGameRule::Thaw(DrivableCar& car) {
  for (size_t i = 0; i < frozen_.size(); ++i) {
    if (frozen_[i].car.get() != &car) continue;
    if (Rigidbody* body = car.GetRigidbody()) body->SetConstraints(frozen_[i].constraints);
    frozen_.erase(frozen_.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

void CarParkGameRule::ChangeToLoader() { Post(this, "ChangeVehicle"); }

void CarParkGameRule::ChangeToTruck() { ChangeVehicle(nullptr); }

void CarParkGameRule::OnChangeVehicleNotification(NotificationCenter::Notification& note) {
  ChangeVehicle(&note);
}

// Only the presence of a note matters, not what it holds: null means the truck, as ChangeToTruck
// passes, and a received message means the loader.
void CarParkGameRule::ChangeVehicle(const NotificationCenter::Notification* note) {
  bool truck = note == nullptr;
  if (!userCar || !userLoader) {
    Log::Error("{}: no {} to hand control to; skipped", Path(), userCar ? "loader" : "truck");
    return;
  }
  if (uiCtrl) uiCtrl->ChangeVehicle(truck);
  // Both flags must be set before the camera moves: after a switch to the loader, a first-person
  // preset with "Truck" in its name then fails the test in SetCameraView and the next one is
  // tried.
  SetControl(userCar, truck);
  SetControl(userLoader, !truck);
  SetCameraTarget(truck ? *userCar : *userLoader);
  if (uiCtrl) uiCtrl->ToggleLoaderSliderControl(!truck, true);
  Post(this, "FreshAirCollider");
}

void CarParkGameRule::SetCameraTarget(DrivableCar& vehicle) {
  // A test site may watch from a fixed camera instead of the rig.
  if (!followCamera) return;
  SceneObject* target = vehicle.object().FindChild("CameraTarget");
  if (!target) {
    Log::Error("{}: {} has no \"CameraTarget\"; skipped", Path(), vehicle.Path());
    return;
  }
  followCamera->target = Ref<Transform>(&target->transform());
  if (userCarMapPoint) userCarMapPoint->SetEnabled(&vehicle == userCar.get());
  if (userLoaderMapPoint) userLoaderMapPoint->SetEnabled(&vehicle == userLoader.get());
  SetCameraView();
}

void CarParkGameRule::SetCameraView() {
  if (!followCamera || cameraList.empty()) return;
  // Each preset is tried at most once, so a list with none usable still ends.
  for (size_t tries = 0; tries < cameraList.size(); ++tries) {
    // An index one past the end wraps: with 3 presets, 3 becomes 0.
    if (nowCameraIndex < 0 || nowCameraIndex >= static_cast<int>(cameraList.size())) {
      nowCameraIndex = 0;
    }
    const std::string& name = cameraList[static_cast<size_t>(nowCameraIndex)];
    const SmoothFollowData* preset = followCamera->ReturnCamera(name);
    bool usable = preset != nullptr;
    if (usable && preset->isFirstPerson) {
      bool idleTruckCab = !Controllable(userCar) && name.find("Truck") != std::string::npos;
      bool idleLoaderCab = !Controllable(userLoader) && name.find("Loader") != std::string::npos;
      usable = !idleTruckCab && !idleLoaderCab;
    }
    if (usable) {
      followCamera->ChangeCameraByName(name);
      return;
    }
    ++nowCameraIndex;
  }
  Log::Error("{}: no usable camera preset in the list", Path());
}

// May step past the end of the list, since SetCameraView wraps the index. With neither vehicle in
// control the call is ignored, which keeps the "Dead" view after DeadAndSetCameraFix.
void CarParkGameRule::CameraNextChange() {
  if (!AnyControllable()) return;
  ++nowCameraIndex;
  SetCameraView();
}

void CarParkGameRule::ToggleActionCameraView(bool) {}

void CarParkGameRule::FreashLookTarget() {
  if (!arrow || !ingameMission || !userCar) return;
  Transform* target = ingameMission->GetNearestTarget(&userCar->transform(), arrowLookOther);
  arrow->lookTarget = Ref<Transform>(target);
  // The arrow has just been given an empty target; a main target is looked up on the next refresh.
  if (arrowLookOther && !target) ChangeToLookMain();
}

void CarParkGameRule::ChangeToLookMain() {
  if (arrow) arrow->ChangeColor(kArrowMain);
  arrowLookOther = false;
}

void CarParkGameRule::ChangeToLookOther() {
  if (arrow) arrow->ChangeColor(kArrowOther);
  arrowLookOther = true;
}

void CarParkGameRule::SetVehicleFreeze() {
  Log::Info("SetVehicleFreeze {}", Time::time());
  for (Ref<DrivableCar>* car : {&userCar, &userLoader}) {
    if (!*car) continue;
    (*car)->canControl = false;
    (*car)->speed = 0;
    Rigidbody* body = (*car)->GetRigidbody();
    if (!body) continue;
    // A second freeze, as when ShowWinUI follows ParkComplete, finds kFreezeAll already on the
    // body. Recording that would make Thaw restore a locked body, so the first entry is kept.
    bool known = false;
    for (const Frozen& f : frozen_) known = known || f.car == *car;
    if (!known) frozen_.push_back({*car, body->constraints()});
    body->SetVelocity(Vec3(0));
    body->SetAngularVelocity(Vec3(0));
    body->SetConstraints(kFreezeAll);
  }
}

}  // namespace tipper
