/*
 * Reads and changes a body's motion, through its Bullet body while a world holds it and otherwise
 * through the component's own fields or transform, where the call has a meaning without a world.
 * Each method starts with Live, which syncs the world first if the record is dirty or has no
 * Bullet body yet. Forces over a step gather in the record, while impulses and velocities go
 * straight to Bullet.
 */
#include "engine/physics/rigidbody.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/engine.h"

namespace tipper {

// ---- Rigidbody's live state ----

namespace {
/// The body's record with its Bullet body built, or null outside a world.
BodyRecord* Live(const Rigidbody& body, const void* record) {
  auto* b = static_cast<BodyRecord*>(const_cast<void*>(record));
  // Settings changed just before a call are thus in force when it reads or writes the Bullet body,
  // even from a const getter.
  if (b && (b->dirty || !b->rb) && Physics::Exists()) Sync(Physics::Get().world());
  return b && b->rb ? b : nullptr;
}
}  // namespace

Vec3 Rigidbody::velocity() const {
  if (BodyRecord* b = Live(*this, record_)) return Gl(b->rb->getLinearVelocity());
  return velocity_;
}

void Rigidbody::SetVelocity(Vec3 v) {
  velocity_ = v;
  if (BodyRecord* b = Live(*this, record_)) {
    // The factor works per axis: with (1, 0, 1), a velocity of (2, 3, 4) becomes (2, 0, 4).
    b->rb->setLinearVelocity(Bt(v) * b->rb->getLinearFactor());
    // A zero velocity does not wake the body, so stopping a sleeping one leaves it asleep.
    if (!v.x && !v.y && !v.z) return;
    b->rb->activate(true);
  }
}

Vec3 Rigidbody::angularVelocity() const {
  if (BodyRecord* b = Live(*this, record_)) return Gl(b->rb->getAngularVelocity());
  return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vec3 v) {
  angularVelocity_ = v;
  if (BodyRecord* b = Live(*this, record_)) {
    b->rb->setAngularVelocity(Bt(v) * b->rb->getAngularFactor());
    if (!v.x && !v.y && !v.z) return;
    b->rb->activate(true);
  }
}

Vec3 Rigidbody::position() const {
  if (BodyRecord* b = Live(*this, record_)) return Gl(b->pose.getOrigin());
  return transform().position();
}

Quat Rigidbody::rotation() const {
  if (BodyRecord* b = Live(*this, record_)) return Gl(b->pose.getRotation());
  return transform().rotation();
}

Vec3 Rigidbody::worldCenterOfMass() const {
  if (BodyRecord* b = Live(*this, record_)) return Gl(b->rb->getCenterOfMassPosition());
  return transform().TransformPoint(centerOfMass_);
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  BodyRecord* b = Live(*this, record_);
  if (!b) {
    // Without a world only the immediate modes count: an impulse of 10 on 2 kg adds 5 m/s. The
    // other two need a step to act over and are dropped.
    if (mode == ForceMode::kImpulse) velocity_ += force / mass_;
    if (mode == ForceMode::kVelocityChange) velocity_ += force;
    return;
  }
  if (kinematic_) return;
  btVector3 f = Bt(force);
  switch (mode) {
    case ForceMode::kForce:
      // Added up on the record, so several calls before a step combine.
      b->force += f;
      return;
    case ForceMode::kAcceleration:
      b->force += f * mass_;
      return;
    case ForceMode::kImpulse:
      b->rb->applyCentralImpulse(f);
      break;
    case ForceMode::kVelocityChange:
      // Bullet divides an impulse by the mass, so multiplying first leaves the change asked for: 3
      // m/s on 2 kg is an impulse of 6.
      b->rb->applyCentralImpulse(f * mass_);
      break;
  }
  b->rb->activate(true);
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
  BodyRecord* b = Live(*this, record_);
  if (!b || kinematic_) return;
  btVector3 t = Bt(torque);
  if (mode == ForceMode::kAcceleration || mode == ForceMode::kVelocityChange) {
    // Whatever the inertia: scale by it.
    btVector3 inertia = b->rb->getLocalInertia();
    btMatrix3x3 basis = b->rb->getWorldTransform().getBasis();
    // The inertia is given per body axis, so the torque is turned into those axes, scaled and
    // turned back. Unrotated, with inertia (1, 2, 3), an acceleration of (0, 4, 0) needs a torque
    // of (0, 8, 0).
    btVector3 local = basis.transpose() * t;
    t = basis *
        btVector3(local.x() * inertia.x(), local.y() * inertia.y(), local.z() * inertia.z());
  }
  if (mode == ForceMode::kForce || mode == ForceMode::kAcceleration) {
    b->torque += t;
    return;
  }
  b->rb->applyTorqueImpulse(t);
  b->rb->activate(true);
}

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
  BodyRecord* b = Live(*this, record_);
  if (!b || kinematic_) return;
  Vec3 arm = worldPoint - Gl(b->rb->getCenterOfMassPosition());
  AddForce(force, mode);
  AddTorque(glm::cross(arm, force), mode == ForceMode::kAcceleration     ? ForceMode::kForce
                                    : mode == ForceMode::kVelocityChange ? ForceMode::kImpulse
                                                                         : mode);
}

void Rigidbody::MovePosition(Vec3 position) {
  BodyRecord* b = Live(*this, record_);
  if (!b) {
    transform().SetPosition(position);
    return;
  }
  if (!kinematic_) {
    transform().SetPosition(position);
    return;
  }
  // Only the target is noted here, and a second call before it is used replaces the first.
  b->moving = true;
  b->movePosition = Bt(position);
}

bool Rigidbody::IsSleeping() const {
  BodyRecord* b = Live(*this, record_);
  return b && b->inWorld && !b->rb->isActive();
}

void Rigidbody::Sleep() {
  BodyRecord* b = Live(*this, record_);
  // Kinematic bodies and bodies with wheels ignore the call.
  if (!b || kinematic_ || !b->wheels.empty()) return;
  // Zeroed first, so that the body does not resume its old motion when it wakes.
  b->rb->setLinearVelocity(btVector3(0, 0, 0));
  b->rb->setAngularVelocity(btVector3(0, 0, 0));
  b->rb->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (BodyRecord* b = Live(*this, record_)) b->rb->activate(true);
}

}  // namespace tipper
