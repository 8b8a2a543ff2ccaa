#include "game/gameplay/vehicles/vehicle_air_collider.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "game/foundation/messaging/notification_center.h"
#include "game/gameplay/machines/truck_ani.h"
#include "game/gameplay/vehicles/drivable_car.h"

namespace tipper {

void VehicleAirCollider::Describe(Type<VehicleAirCollider>& type) {
  type.Field("carTarget", &VehicleAirCollider::carTarget, Required)
      .Field("truckAni", &VehicleAirCollider::truckAni)
      .Field("airCollideRoot", &VehicleAirCollider::airCollideRoot)
      .Operation("FreshAirCollider", &VehicleAirCollider::FreshAirCollider)
      .Operation("HideAirCollider", &VehicleAirCollider::HideAirCollider)
      .Operation("ShowAirCollider", &VehicleAirCollider::ShowAirCollider)
      .Operation("FreshPosition", &VehicleAirCollider::FreshPosition);
}

bool VehicleAirCollider::driven() const {
  DrivableCar* car = carTarget.get();
  return car && (car->canControl || car->controlByOther);
}

void VehicleAirCollider::OnStart() {
  if (DrivableCar* car = carTarget.get()) object().SetName(car->object().name() + "AirCollider");
  NotificationCenter::DefaultCenter().AddObserver(*this, "FreshAirCollider");
  object().SetParent(nullptr);
  ShowColliders(false);
  FreshAirCollider();
}

void VehicleAirCollider::FreshAirCollider() {
  Log::Info("{} Fresh Air Collider{}", object().name(), Time::time());
  if (driven()) {
    HideAirCollider();
  } else {
    ShowAirCollider();
  }
}

void VehicleAirCollider::OnFrame() {
  bool open = truckAni && truckAni->isOpen;
  if (driven() || open) {
    HideAirCollider();
  } else {
    ShowAirCollider();
  }
}

void VehicleAirCollider::HideAirCollider() {
  FreshPosition();
  ShowColliders(false);
}

void VehicleAirCollider::ShowAirCollider() {
  FreshPosition();
  ShowColliders(true);
}

void VehicleAirCollider::FreshPosition() {
  if (DrivableCar* car = carTarget.get()) transform().CopyPose(car->transform());
}

void VehicleAirCollider::ShowColliders(bool show) {
  preShowState = show;
  SceneObject& root = airCollideRoot ? airCollideRoot->object() : object();
  for (Collider* collider : root.GetComponentsInChildren<Collider>(true)) {
    if (collider->enabled() != show) collider->SetEnabled(show);
  }
}

}  // namespace tipper
