/*
 * Passes control among a list of vehicles by switching all of them on or off in a single pass. The
 * start, the key press and outside calls go through Select, which keeps `current` in range, sets
 * the control flags and joint drives of each vehicle, then moves the camera.
 */
#include "game/gameplay/vehicles/vehicle_switcher.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "game/gameplay/camera/smooth_follow.h"
#include "game/gameplay/machines/joint_axis_drive.h"
#include "game/gameplay/vehicles/drivable_car.h"
#include "game/gameplay/vehicles/helicopter.h"
#include "game/gameplay/vehicles/vehicle_controller.h"

namespace tipper {

void VehicleSwitcher::Describe(Type<VehicleSwitcher>& type) {
  type.Field("vehicles", &VehicleSwitcher::vehicles)
      .Field("followCamera", &VehicleSwitcher::followCamera)
      .Field("nextKey", &VehicleSwitcher::nextKey)
      .Field("current", &VehicleSwitcher::current)
      .Operation("Select", &VehicleSwitcher::Select);
}

void VehicleSwitcher::OnStart() { Select(current); }

void VehicleSwitcher::OnFrame() {
  if (vehicles.empty() || !Input::Get().GetKeyDown(nextKey)) return;
  // The remainder closes the round: with three vehicles, 2 is followed by 0.
  Select((current + 1) % static_cast<int>(vehicles.size()));
}

void VehicleSwitcher::Select(int index) {
  if (vehicles.empty()) return;
  // The list must not be empty here: the upper bound would be -1, below the lower one, which
  // std::clamp does not allow.
  current = std::clamp(index, 0, static_cast<int>(vehicles.size()) - 1);
  for (size_t i = 0; i < vehicles.size(); ++i) {
    SceneObject* vehicle = vehicles[i].get();
    if (!vehicle) continue;
    bool on = static_cast<int>(i) == current;
    if (auto* car = vehicle->GetComponent<DrivableCar>()) car->canControl = on;
    if (auto* ride = vehicle->GetComponent<VehicleController>()) ride->isCanUse = on;
    if (auto* heli = vehicle->GetComponent<Helicopter>()) heli->isCanUse = on;
    for (JointAxisDrive* drive : vehicle->GetComponentsInChildren<JointAxisDrive>(true)) {
      drive->SetEnabled(on);
    }
  }
  SceneObject* chosen = vehicles[static_cast<size_t>(current)].get();
  // An empty slot can be the current one; the other vehicles are then off and the camera stays
  // where it was.
  if (!chosen || !followCamera) return;
  SceneObject* target = chosen->FindChild("CameraTarget");
  if (!target) {
    Log::Error("{}: {} has no CameraTarget", Path(), chosen->name());
    return;
  }
  followCamera->target = Ref<Transform>(&target->transform());
  followCamera->UpdateCamera(true);
}

}  // namespace tipper
