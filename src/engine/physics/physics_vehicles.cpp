/*
 * Carries a wheeled body through one physics step by casting a ray down from each wheel and
 * turning the hit into impulses on the body. The first loop over the wheels applies suspension at
 * once and notes each tyre's load, directions and limits. The second needs those loads, since they
 * cap the grip the tyres share over repeated passes. The last reads the settled velocity to report
 * spin, slip and contact. The tyre list lasts for one call, while parking anchors and wheel state
 * carry over between steps.
 */
#include "engine/physics/physics_world.h"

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

// ---- vehicles ----

namespace {

/// A wheel's ray: the ground only, never the vehicle itself or loose bodies.
struct GroundRay : btCollisionWorld::ClosestRayResultCallback {
  GroundRay(const btVector3& from, const btVector3& to, const btCollisionObject* vehicle)
      : ClosestRayResultCallback(from, to), vehicle(vehicle) {}
  const btCollisionObject* vehicle;
  int part = -1;
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (object == vehicle) return false;
    if (!object->isStaticOrKinematicObject()) return false;
    if (Bypasses(object, vehicle)) return false;
    if (Physics::Exists() && Physics::Get().world().Ignores(LayerOf(object), LayerOf(vehicle))) {
      return false;
    }
    return true;
  }
  // Bullet offers only hits nearer than the closest so far, so the part left here belongs to the
  // final hit. PartOf later needs it to tell which collider of a shared body was struck.
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorld) override {
    part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorld);
  }
};

struct TyreState {
  WheelRecord* record;
  bool grounded = false;
  btVector3 point, normal, forward, side, r, rSide;
  float load = 0;   ///< newton seconds of suspension impulse this step
  float drive = 0;  ///< newton seconds of motor impulse
  float brakeLimit = 0;
  float massForward = 0, massSide = 0;
  float biasForward = 0, biasSide = 0;
  float brakeImpulse = 0, sideImpulse = 0;
  float appliedForward = 0, appliedSide = 0;
  float scale = 1;
  const btCollisionObject* ground = nullptr;
  int part = -1;
};

// Tyre and damper speeds are taken relative to this, so a wheel on a moving kinematic body is
// carried along with it. Objects that aren't rigid bodies count as still.
btVector3 GroundVelocity(const btCollisionObject* ground, const btVector3& point) {
  if (const btRigidBody* rb = btRigidBody::upcast(ground)) {
    return rb->getVelocityInLocalPoint(point - rb->getCenterOfMassPosition());
  }
  return {0, 0, 0};
}

}  // namespace

void DriveVehicle(Physics::World& w, BodyRecord& b) {
  btRigidBody& rb = *b.rb;
  Rigidbody& body = *b.body;
  if (body.isKinematic()) return;
  if (body.useGravity()) rb.applyCentralImpulse(w.gravity * body.mass() * kStep);
  // Bullet's transform sits at the centre of mass. Undoing that offset gives the frame in which
  // wheel mounts are stored.
  btTransform framePose = rb.getWorldTransform() * b.com.inverse();
  btVector3 up = framePose.getBasis().getColumn(1);
  btVector3 bodyForward = framePose.getBasis().getColumn(2);
  btVector3 bodyRight = framePose.getBasis().getColumn(0);
  btVector3 com = rb.getCenterOfMassPosition();
  bool slow = rb.getLinearVelocity().length() < Physics::kParkingSpeed;
  std::vector<TyreState> tyres;
  tyres.reserve(b.wheels.size());
  float weight = body.mass() * w.gravity.length();
  for (WheelRecord* record : b.wheels) {
    WheelCollider& wheel = *record->wheel;
    WheelState& state = PhysicsAccess::State(wheel);
    TyreState tyre{record};
    // Only the last loop sets this true again, so disabled and airborne wheels stay ungrounded.
    state.grounded = false;
    if (!wheel.isActiveAndEnabled()) {
      tyres.push_back(tyre);
      continue;
    }
    btVector3 mount = framePose * Bt(record->mount);
    float reach = wheel.suspensionDistance + wheel.radius;
    btVector3 to = mount - up * reach;
    GroundRay ray(mount, to, &rb);
    w.world.rayTest(mount, to, ray);
    if (!ray.hasHit()) {
      state.length = wheel.suspensionDistance;
      state.compression = 0;
      record->anchored = false;
      if (wheel.brakeTorque > 0) state.rpm = 0;
      // One rpm is 6 degrees per second. In the air the wheel keeps its last rpm, unless a brake
      // has just zeroed it.
      state.spin = Maths::WrapDegrees(state.spin + state.rpm * 6 * kStep);
      tyres.push_back(tyre);
      continue;
    }
    tyre.grounded = true;
    tyre.ground = ray.m_collisionObject;
    tyre.part = ray.part;
    tyre.point = ray.m_hitPointWorld;
    tyre.normal = ray.m_hitNormalWorld.normalized();
    // With suspensionDistance 0.3 and radius 0.4 the reach is 0.7. A hit at fraction 0.8 gives
    // 0.56 - 0.4 = 0.16, so compression is 0.14.
    float length = ray.m_closestHitFraction * reach - wheel.radius;
    length = std::clamp(length, wheel.suspensionDistance - wheel.suspensionTravel,
                        wheel.suspensionDistance);
    state.length = length;
    state.compression = wheel.suspensionDistance - length;
    tyre.r = tyre.point - com;
    // Suspension: spring and damper along the ground's normal.
    float denominator = tyre.normal.dot(up);
    btVector3 pointVelocity =
        rb.getVelocityInLocalPoint(tyre.r) - GroundVelocity(tyre.ground, tyre.point);
    // The denominator is the cosine between ground normal and body up. Below 0.1, about 84
    // degrees, the factor is held at 10 and damping drops out, so the force can't blow up on
    // near-vertical ground.
    float inverse = denominator >= 0.1f ? 1.0f / denominator : 10.0f;
    float relative = 0;
    if (denominator >= 0.1f) relative = tyre.normal.dot(pointVelocity) * inverse;
    float force = wheel.spring * state.compression * inverse;
    // A negative speed means the body is closing on the ground, so subtracting the product adds
    // force: -0.5 m/s with a damper of 2000 adds 1000 N.
    force -= (relative < 0 ? wheel.damperCompression : wheel.damperRelaxation) * relative;
    float cap = wheel.maxSuspensionForce > 0 ? wheel.maxSuspensionForce : weight;
    // The floor of zero keeps the suspension from pulling the body down. Without a set maximum,
    // one wheel may push with at most the whole body's weight.
    force = std::clamp(force, 0.0f, cap);
    tyre.load = force * kStep;
    rb.applyImpulse(tyre.normal * tyre.load, tyre.r);
    // Tyre directions on the ground's plane.
    btQuaternion steer(up, wheel.steerAngle * Maths::kDegToRad);
    btVector3 axle = quatRotate(steer, bodyRight);
    btVector3 forward = quatRotate(steer, bodyForward);
    tyre.side = (axle - tyre.normal * tyre.normal.dot(axle)).normalized();
    tyre.forward = (forward - tyre.normal * tyre.normal.dot(forward)).normalized();
    // Shortens the side force's lever along up to limit roll. A contact 0.5 below the centre of
    // mass with rollInfluence 0.1 acts as if 0.05 below.
    tyre.rSide = tyre.r - up * (up.dot(tyre.r) * (1 - wheel.rollInfluence));
    tyre.massForward = 1.0f / rb.computeImpulseDenominator(tyre.point, tyre.forward);
    tyre.massSide = 1.0f / rb.computeImpulseDenominator(tyre.point, tyre.side);
    float brake = Maths::SafeDivide(std::max(0.0f, wheel.brakeTorque), wheel.radius) * kStep;
    // The brake wins over the motor when it is as strong.
    if (wheel.brakeTorque < std::abs(wheel.motorTorque)) {
      tyre.drive = Maths::SafeDivide(wheel.motorTorque, wheel.radius) * kStep;
    }
    tyre.brakeLimit = brake;
    // The anchor is a fixed world point, so only static ground qualifies.
    bool parked = brake > 0 && slow && tyre.ground->isStaticObject();
    if (parked) {
      if (!record->anchored || (tyre.point - record->anchor).length() > kParkingSlack) {
        record->anchor = tyre.point;
        record->anchored = true;
      }
      btVector3 error = tyre.point - record->anchor;
      // A drift of 0.02 m asks for 0.1 m/s back towards the anchor.
      tyre.biasForward = -error.dot(tyre.forward) * kParkingPull;
      tyre.biasSide = -error.dot(tyre.side) * kParkingPull;
    } else {
      record->anchored = false;
    }
    tyres.push_back(tyre);
  }
  // Accumulated, clamped impulses: side grip and brake share each tyre's load.
  for (int pass = 0; pass < kTyrePasses; ++pass) {
    for (TyreState& t : tyres) {
      if (!t.grounded) continue;
      WheelCollider& wheel = *t.record->wheel;
      btVector3 v = rb.getVelocityInLocalPoint(t.r) - GroundVelocity(t.ground, t.point);
      float vf = v.dot(t.forward) - t.biasForward;
      float vs = v.dot(t.side) - t.biasSide;
      // The running total is clamped, not the increment, so a later pass can take back what an
      // earlier one overdid.
      t.brakeImpulse = std::clamp(t.brakeImpulse - vf * t.massForward, -t.brakeLimit, t.brakeLimit);
      t.sideImpulse -= vs * t.massSide;
      float longitudinal = t.drive + t.brakeImpulse;
      float lateral = t.sideImpulse;
      float limit = wheel.frictionSlip * t.load;
      // An ellipse of grip: the rolling direction holds forwardStiffness of it.
      float stretch = 1 / std::max(wheel.forwardStiffness, kLeastStiffness);
      // With forwardStiffness 0.5 the stretch is 2: against a limit of 100, a purely forward
      // impulse of 60 counts as 120 and is scaled down to 50.
      float total = std::sqrt(longitudinal * longitudinal * stretch * stretch + lateral * lateral);
      t.scale = 1;
      if (total > limit && total > 0) {
        t.scale = limit / total;
        longitudinal *= t.scale;
        lateral *= t.scale;
        t.sideImpulse = lateral;
        t.brakeImpulse = longitudinal - t.drive;
      }
      // Only the change since the last pass is applied, and the next tyre sees it in the body's
      // velocity.
      float dForward = longitudinal - t.appliedForward;
      float dSide = lateral - t.appliedSide;
      rb.applyImpulse(t.forward * dForward, t.r);
      rb.applyImpulse(t.side * dSide, t.rSide);
      t.appliedForward = longitudinal;
      t.appliedSide = lateral;
    }
  }
  for (TyreState& t : tyres) {
    if (!t.grounded) continue;
    WheelCollider& wheel = *t.record->wheel;
    WheelState& state = PhysicsAccess::State(wheel);
    btVector3 v = rb.getVelocityInLocalPoint(t.r) - GroundVelocity(t.ground, t.point);
    float vf = v.dot(t.forward);
    // A braked, undriven tyre beyond its grip is shown as stopped while it slides.
    bool locked = t.brakeLimit > 0 && t.drive == 0 && t.scale < 1;
    float surface = locked ? 0.0f : vf;
    if (!locked && t.scale < 1 && t.drive != 0) {
      // Drive the ground couldn't take shows as wheelspin: scale 0.75, drive 100 and massForward
      // 50 add 0.5 m/s.
      surface += (1 - t.scale) * t.drive / t.massForward;
    }
    state.rpm = Maths::SafeDivide(surface, 2 * Maths::kPi * wheel.radius) * 60;
    state.spin = Maths::WrapDegrees(state.spin + state.rpm * 6 * kStep);
    state.grounded = true;
    WheelHit& hit = state.hit;
    hit.point = Gl(t.point);
    hit.normal = Gl(t.normal);
    hit.forwardDir = Gl(t.forward);
    hit.sidewaysDir = Gl(t.side);
    hit.force = t.load / kStep;
    hit.forwardSlip = surface - vf;
    hit.sidewaysSlip = v.dot(t.side);
    ColliderRecord* ground = PartOf(t.ground, t.part);
    hit.collider = ground ? ground->collider : nullptr;
  }
}

}  // namespace tipper
