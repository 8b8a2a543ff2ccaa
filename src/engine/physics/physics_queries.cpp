/*
 * Answers rays, segments, spheres and boxes against the scene's colliders. Sync runs before Bullet
 * is asked, so what code has changed since the last step is already in the worlds. Solid shapes
 * and triggers live in two Bullet worlds, and the second is searched only when the caller wants
 * triggers. Raw hits are mapped back to collider records, put in an order that does not depend on
 * Bullet's, and only then filtered by layer. Linecast goes through Raycast, and Raycast through
 * RaycastAll.
 */
#include "engine/physics/physics.h"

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

// ---- queries ----

namespace {

struct RayHitRecord {
  ColliderRecord* collider;
  float fraction;
  btVector3 normal;
};

/// Every hit along a ray, with the part of a body each struck.
struct RayCollector : btCollisionWorld::RayResultCallback {
  // addSingleResult returns m_closestHitFraction untouched, still 1, so Bullet never shortens the
  // ray and reports the farther hits too.
  std::vector<RayHitRecord> hits;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorld) override {
    // For a compound body, Bullet passes the index of the child struck in m_triangleIndex; -1
    // means the hit came without shape details.
    int part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    ColliderRecord* c = PartOf(result.m_collisionObject, part);
    btVector3 normal = normalInWorld ? result.m_hitNormalLocal
                                     : result.m_collisionObject->getWorldTransform().getBasis() *
                                           result.m_hitNormalLocal;
    if (c) hits.push_back({c, static_cast<float>(result.m_hitFraction), normal});
    return m_closestHitFraction;
  }
};

/// Whether a world point lies inside a collider's own convex volume.
bool Contains(const ColliderRecord& record, Vec3 point) {
  // The point is taken into the collider's local space, which undoes its scale, so the unscaled
  // sizes can be compared directly. A mesh has no inside here, so a ray that starts within one can
  // still hit it.
  const Collider& c = *record.collider;
  PhysicsShape s = c.shape();
  if (s.kind == PhysicsShape::Kind::kMesh) return false;
  Vec3 local = c.transform().InverseTransformPoint(point) - c.center();
  switch (s.kind) {
    case PhysicsShape::Kind::kBox:
      return glm::all(glm::lessThanEqual(glm::abs(local), s.halfExtents));
    case PhysicsShape::Kind::kSphere:
      return glm::length(local) <= s.radius;
    case PhysicsShape::Kind::kCapsule: {
      // Half the straight part between the caps. With height 2 and radius 0.5 it is 0.5: a point
      // 0.8 along the axis is 0.3 past it and inside, one at 1.2 is 0.7 past it and outside.
      float half = std::max(0.0f, s.height * 0.5f - s.radius);
      Vec3 q = local;
      q[s.axis] = std::max(0.0f, std::abs(q[s.axis]) - half);
      return glm::length(q) <= s.radius;
    }
    case PhysicsShape::Kind::kMesh:
      break;
  }
  return false;
}

bool Accepts(const ColliderRecord& c, uint32_t mask, QueryTriggers triggers) {
  if (!((mask >> c.collider->object().layer()) & 1u)) return false;
  return triggers == QueryTriggers::kCollide || !c.collider->isTrigger();
}

}  // namespace

std::vector<RaycastHit> Physics::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                            uint32_t layerMask, QueryTriggers triggers) {
  std::vector<RaycastHit> out;
  Vec3 dir = Maths::Normalize(direction);
  // Written as a negation so that a NaN distance is refused as well as zero and negative ones.
  if (dir == Vec3(0) || !(maxDistance > 0)) return out;
  World& w = *world_;
  Sync(w);
  // A ray of infinite reach still ends: ten kilometres is past any level.
  constexpr float kFarthest = 10000;
  // Bullet gives hits as fractions of this length: with a reach of 50, a fraction of 0.5 is 25
  // metres.
  float reach = std::min(maxDistance, kFarthest);
  btVector3 from = Bt(origin), to = Bt(origin + dir * reach);
  RayCollector collector;
  w.world.rayTest(from, to, collector);
  if (triggers == QueryTriggers::kCollide) w.triggers.rayTest(from, to, collector);
  std::vector<RayHitRecord>& hits = collector.hits;
  std::stable_sort(hits.begin(), hits.end(), [](const RayHitRecord& a, const RayHitRecord& b) {
    return a.fraction != b.fraction ? a.fraction < b.fraction : a.collider->id < b.collider->id;
  });
  // A mesh can be struck on several triangles. The hits are sorted by now, so the first one met
  // for an id is the nearest and the later ones are dropped.
  std::vector<uint64_t> seen;
  for (const RayHitRecord& h : hits) {
    if (!Accepts(*h.collider, layerMask, triggers)) continue;
    if (std::find(seen.begin(), seen.end(), h.collider->id) != seen.end()) continue;
    seen.push_back(h.collider->id);
    if (Contains(*h.collider, origin)) continue;
    RaycastHit hit;
    hit.distance = h.fraction * reach;
    hit.point = origin + dir * hit.distance;
    hit.normal = Maths::Normalize(Gl(h.normal));
    hit.collider = h.collider->collider;
    out.push_back(hit);
  }
  return out;
}

// Takes the front of the full sorted list, because the nearest raw hit may be one the filters
// refuse. On a miss `hit` keeps what it held.
bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggers triggers) {
  std::vector<RaycastHit> all = RaycastAll(origin, direction, maxDistance, layerMask, triggers);
  if (all.empty()) return false;
  hit = all.front();
  return true;
}

bool Physics::Linecast(Vec3 start, Vec3 end, RaycastHit& hit, uint32_t layerMask,
                       QueryTriggers triggers) {
  return Raycast(start, end - start, hit, Maths::Distance(start, end), layerMask, triggers);
}

namespace {

// The probe is never added to a world. A collider can be reported once per contact, so the records
// are sorted and made unique; sorting by id also gives callers a repeatable order.
std::vector<Collider*> Overlap(Physics::World& w, btCollisionShape& shape, const btTransform& pose,
                               uint32_t mask, QueryTriggers triggers) {
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(pose);
  OverlapCollector found;
  found.self = &probe;
  w.world.contactTest(&probe, found);
  if (triggers == QueryTriggers::kCollide) w.triggers.contactTest(&probe, found);
  std::sort(found.found.begin(), found.found.end(),
            [](const ColliderRecord* a, const ColliderRecord* b) { return a->id < b->id; });
  found.found.erase(std::unique(found.found.begin(), found.found.end()), found.found.end());
  std::vector<Collider*> out;
  for (ColliderRecord* c : found.found) {
    if (Accepts(*c, mask, triggers)) out.push_back(c->collider);
  }
  return out;
}

}  // namespace

std::vector<Collider*> Physics::OverlapSphere(Vec3 centre, float radius, uint32_t layerMask,
                                              QueryTriggers triggers) {
  Sync(*world_);
  btSphereShape shape(std::max(radius, 0.0f));
  return Overlap(*world_, shape, Bt(centre, Quat(1, 0, 0, 0)), layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapBox(Vec3 centre, Vec3 halfExtents, Quat rotation,
                                           uint32_t layerMask, QueryTriggers triggers) {
  Sync(*world_);
  btBoxShape shape(Bt(glm::abs(halfExtents)));
  return Overlap(*world_, shape, Bt(centre, rotation), layerMask, triggers);
}

// Looked up at the time of the call, so the collider must still exist then.
Rigidbody* RaycastHit::rigidbody() const {
  return collider ? collider->attachedRigidbody() : nullptr;
}

}  // namespace tipper
