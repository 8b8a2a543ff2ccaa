/*
 * Registers a wheel's settings, adds it to and removes it from the physics world, and reads back
 * what the world left in state_. The ground hit and the drawn pose are as old as that state,
 * though the pose starts from the current transform.
 */
#include "engine/physics/wheel_collider.h"

#include "engine/core/object.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace tipper {

void WheelCollider::Describe(Type<WheelCollider>& type) {
  type.Field("radius", &WheelCollider::radius)
      .Field("center", &WheelCollider::center)
      .Field("suspensionDistance", &WheelCollider::suspensionDistance)
      .Field("suspensionTravel", &WheelCollider::suspensionTravel)
      .Field("spring", &WheelCollider::spring)
      .Field("damperCompression", &WheelCollider::damperCompression)
      .Field("damperRelaxation", &WheelCollider::damperRelaxation)
      .Field("maxSuspensionForce", &WheelCollider::maxSuspensionForce)
      .Field("frictionSlip", &WheelCollider::frictionSlip)
      .Field("forwardStiffness", &WheelCollider::forwardStiffness)
      .Field("rollInfluence", &WheelCollider::rollInfluence)
      .Field("motorTorque", &WheelCollider::motorTorque)
      .Field("brakeTorque", &WheelCollider::brakeTorque)
      .Field("steerAngle", &WheelCollider::steerAngle);
}

WheelCollider::~WheelCollider() {
  if (record_ && Physics::Exists()) Physics::Get().Remove(*this);
}

void WheelCollider::OnEnable() {
  if (Physics::Exists()) Physics::Get().Add(*this);
}

void WheelCollider::OnDisable() {
  if (Physics::Exists()) Physics::Get().Remove(*this);
}

Rigidbody* WheelCollider::attachedRigidbody() const {
  // The walk starts at the wheel's own object, and a disabled body is passed over for the next one
  // up.
  for (SceneObject* o = &object(); o; o = o->parent()) {
    if (Rigidbody* body = o->GetComponent<Rigidbody>(); body && body->enabled()) return body;
  }
  return nullptr;
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  // The caller's hit stays untouched when the wheel is off the ground.
  if (!state_.grounded) return false;
  hit = state_.hit;
  return true;
}

void WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const {
  Rigidbody* body = attachedRigidbody();
  // The suspension runs along the body's up axis; without a body the wheel's own transform stands
  // in.
  const Transform& frame = body ? body->transform() : transform();
  Vec3 mount = transform().TransformPoint(center);
  Vec3 down = -frame.up();
  // In the air the wheel hangs at the unloaded length, by default 0.4 m below the mount.
  position = mount + down * (state_.grounded ? state_.length : suspensionDistance);
  // Applied right to left: spin about the axle, then steering, then the frame. With spin and
  // steering swapped, the steering axis would turn with the rolling wheel.
  rotation = frame.rotation() * Maths::AngleAxis(steerAngle, Maths::kUp) *
             Maths::AngleAxis(state_.spin, Maths::kRight);
}

}  // namespace tipper
