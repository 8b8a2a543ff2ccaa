#include <btBulletCollisionCommon.h>

#include <cmath>

#include "engine/physics/physics_world.h"

namespace tipper {

// ---- exact overlaps for the trigger pass ----

namespace {

/// Below this, an edge pair's cross product is taken as parallel (its axis
/// is covered by the faces' axes).
constexpr btScalar kParallel = 1e-6f;

const btBoxShape* BoxOf(const btCollisionObject& object) {
  const btCollisionShape* shape = object.getCollisionShape();
  return shape->getShapeType() == BOX_SHAPE_PROXYTYPE ? static_cast<const btBoxShape*>(shape)
                                                      : nullptr;
}

/// Separating axes of two boxes: their 3 + 3 face normals and 9 edge pairs.
/// Touching counts as overlapping, as in the contact test it stands for.
bool BoxesOverlap(const btTransform& ta, const btVector3& ha, const btTransform& tb,
                  const btVector3& hb) {
  const btMatrix3x3& ra = ta.getBasis();
  const btMatrix3x3& rb = tb.getBasis();
  btVector3 a[3] = {ra.getColumn(0), ra.getColumn(1), ra.getColumn(2)};
  btVector3 b[3] = {rb.getColumn(0), rb.getColumn(1), rb.getColumn(2)};
  btVector3 d = tb.getOrigin() - ta.getOrigin();
  auto separates = [&](const btVector3& axis) {
    btScalar reachA = 0, reachB = 0;
    for (int i = 0; i < 3; ++i) {
      reachA += ha[i] * btFabs(a[i].dot(axis));
      reachB += hb[i] * btFabs(b[i].dot(axis));
    }
    return btFabs(d.dot(axis)) > reachA + reachB;
  };
  for (int i = 0; i < 3; ++i) {
    if (separates(a[i]) || separates(b[i])) return false;
  }
  for (const btVector3& ea : a) {
    for (const btVector3& eb : b) {
      btVector3 axis = ea.cross(eb);
      if (axis.length2() > kParallel && separates(axis)) return false;
    }
  }
  return true;
}

struct Candidates : btBroadphaseAabbCallback {
  std::vector<btCollisionObject*> found;
  bool process(const btBroadphaseProxy* proxy) override {
    found.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
};

}  // namespace

void FindOverlaps(btCollisionWorld& world, btCollisionObject& probe, bool staticOnly,
                  std::vector<ColliderRecord*>& found) {
  btVector3 lo, hi;
  probe.getCollisionShape()->getAabb(probe.getWorldTransform(), lo, hi);
  thread_local Candidates candidates;
  candidates.found.clear();
  world.getBroadphase()->aabbTest(lo, hi, candidates);
  const btBoxShape* probeBox = BoxOf(probe);
  for (btCollisionObject* other : candidates.found) {
    if (other == &probe || (staticOnly && !other->isStaticObject())) continue;
    const btBoxShape* otherBox = BoxOf(*other);
    if (probeBox && otherBox) {
      if (BoxesOverlap(probe.getWorldTransform(), probeBox->getHalfExtentsWithMargin(),
                       other->getWorldTransform(), otherBox->getHalfExtentsWithMargin())) {
        if (ColliderRecord* c = PartOf(other, -1)) found.push_back(c);
      }
      continue;
    }
    // Meshes, spheres and capsules: Bullet's own test, for this one pair.
    OverlapCollector pair;
    pair.self = &probe;
    world.contactPairTest(&probe, other, pair);
    found.insert(found.end(), pair.found.begin(), pair.found.end());
  }
}

}  // namespace tipper
