/*
 * Keeps a set of separate colliders on a vehicle's pose and enables them only while it is parked
 * with its bed closed. The start detaches them and makes them ignore the vehicle's own body; from
 * then on each frame decides anew whether they show. Showing and hiding both bring the pose up to
 * date first and then switch the colliders. When the vehicle is gone, this object destroys itself.
 */
#include "game/gameplay/vehicles/vehicle_air_collider.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/foundation/messaging/notification_center.h"
#include "game/gameplay/machines/truck_ani.h"
#include "game/gameplay/vehicles/drivable_car.h"

namespace tipper {

namespace {
/// Metres and degrees the vehicle may settle before its stand-ins follow; a
/// parked vehicle never sleeps, and moving static colliders each step would
/// wake everything around them.
constexpr float kFollowSlack = 0.01f;
constexpr float kFollowSlackDegrees = 0.5f;
}  // namespace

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
  // As a child it would be carried along with each small movement of the vehicle; as a root it
  // moves only when Follow or FreshPosition moves it.
  object().SetParent(nullptr);
  ShowColliders(false);
  // The stand-ins copy the vehicle's own shape: the vehicle itself passes through them.
  Rigidbody* body = carTarget ? carTarget->GetRigidbody() : nullptr;
  for (Collider* collider : Colliders()) collider->SetIgnoredBody(body);
  FreshAirCollider();
}

std::vector<Collider*> VehicleAirCollider::Colliders() const {
  const SceneObject& root = airCollideRoot ? airCollideRoot->object() : object();
  return root.GetComponentsInChildren<Collider>(true);
}

void VehicleAirCollider::FreshAirCollider() {
  Log::Info("{} Fresh Air Collider{}", object().name(), Time::time());
  // Looks only at who drives, not at the bed; OnFrame checks both and settles the matter in the
  // next frame.
  if (driven()) {
    HideAirCollider();
  } else {
    ShowAirCollider();
  }
}

void VehicleAirCollider::OnFrame() {
  // Detached at start, the stand-ins outlive their vehicle unless they go with it.
  if (!carTarget) {
    Destroy(object());
    return;
  }
  // Without a TruckAni the bed counts as closed.
  bool open = truckAni && truckAni->isOpen;
  if (driven() || open) {
    HideAirCollider();
  } else {
    ShowAirCollider();
  }
}

void VehicleAirCollider::HideAirCollider() {
  Follow();
  ShowColliders(false);
}

void VehicleAirCollider::ShowAirCollider() {
  // Moving comes first; enabled before the move, the colliders would appear for a moment at the
  // old pose.
  Follow();
  ShowColliders(true);
}

void VehicleAirCollider::FreshPosition() {
  if (DrivableCar* car = carTarget.get()) {
    transform().SetPositionAndRotation(car->transform().position(), car->transform().rotation());
  }
}

void VehicleAirCollider::Follow() {
  DrivableCar* car = carTarget.get();
  if (!car) return;
  const Transform& t = car->transform();
  bool moved = Maths::Distance(transform().position(), t.position()) > kFollowSlack ||
               Maths::Angle(transform().rotation(), t.rotation()) > kFollowSlackDegrees;
  if (moved) FreshPosition();
}

void VehicleAirCollider::ShowColliders(bool show) {
  preShowState = show;
  for (Collider* collider : Colliders()) {
    // This runs each frame, so colliders already in the wanted state are left alone.
    if (collider->enabled() != show) collider->SetEnabled(show);
  }
}

}  // namespace tipper
