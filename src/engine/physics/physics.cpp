#include "engine/physics/physics.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/engine.h"

namespace tipper {

namespace {

Physics* current = nullptr;
constexpr float kStep = Clock::kPhysicsStep;
/// Passes over a vehicle's tyres each step; they share the grip of the ground.
constexpr int kTyrePasses = 10;
/// 1/s: how fast a parked wheel is pulled back to the ground it holds.
constexpr float kParkingPull = 5;
/// Metres a parked wheel may stray before it takes hold afresh.
constexpr float kParkingSlack = 0.2f;
/// Solver error correction for contacts pushing loose pieces; lifted pieces fall through below it.
constexpr float kContactErp = 0.8f;
/// Metres apart at which resting colliders still count as touching, so a
/// resting contact does not flicker.
constexpr float kTouching = 0.01f;
/// Bodies slower than these, m/s and rad/s, for two seconds fall asleep.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;

btVector3 Bt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 Gl(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion Bt(Quat q) { return {q.x, q.y, q.z, q.w}; }
Quat Gl(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
btTransform Bt(Vec3 p, Quat q) { return btTransform(Bt(q), Bt(p)); }

}  // namespace

/// The components' private state the world keeps.
struct PhysicsAccess {
  static void*& Record(Rigidbody& body) { return body.record_; }
  static void*& Record(WheelCollider& wheel) { return wheel.record_; }
  static WheelState& State(WheelCollider& wheel) { return wheel.state_; }
  static Vec3& KeptVelocity(Rigidbody& body) { return body.velocity_; }
  static Vec3& KeptSpin(Rigidbody& body) { return body.angularVelocity_; }
};

// ---- the world's records ----

struct BodyRecord;
struct ColliderRecord;

/// What userPointer of a world object leads to.
struct Owner {
  BodyRecord* body = nullptr;
  ColliderRecord* collider = nullptr;
};

struct ColliderRecord {
  uint64_t id = 0;
  Collider* collider = nullptr;
  BodyRecord* body = nullptr;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleIndexVertexArray> mesh;
  std::vector<btVector3> meshVertices;
  std::vector<int> meshIndices;
  /// A static collider's object in the world, a trigger's in the trigger world,
  /// or the probe a body's collider is tested against triggers with.
  std::unique_ptr<btCollisionObject> object;
  btTransform local = btTransform::getIdentity();  ///< in the body's centre-of-mass frame
  uint32_t version = 0;
  bool placed = false;   ///< in a world (or its body's shape)
  bool inWorld = false;  ///< object added to the world or the trigger world
  bool dirty = true;     ///< shape or home to be rebuilt
  int child = -1;        ///< index in its body's compound
  Owner owner{nullptr, this};
};

struct WheelRecord {
  uint64_t id = 0;
  WheelCollider* wheel = nullptr;
  BodyRecord* body = nullptr;
  Vec3 mount{0};  ///< local to the body's transform
  uint32_t version = 0;
  bool anchored = false;
  btVector3 anchor;
};

struct BodyRecord {
  uint64_t id = 0;
  Rigidbody* body = nullptr;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> rb;
  std::vector<ColliderRecord*> children;  ///< in the compound's order
  std::vector<WheelRecord*> wheels;
  uint32_t version = 0;
  bool dirty = true;
  bool inWorld = false;
  btTransform pose = btTransform::getIdentity();  ///< the transform's frame, last step
  btTransform previous = btTransform::getIdentity();
  btTransform com = btTransform::getIdentity();  ///< centre of mass in the transform's frame
  btVector3 force{0, 0, 0}, torque{0, 0, 0};
  bool moving = false, turning = false;
  btVector3 movePosition{0, 0, 0};
  btQuaternion moveRotation = btQuaternion::getIdentity();
  btVector3 linearBefore{0, 0, 0}, angularBefore{0, 0, 0};  ///< at the step's start
  Owner owner{this, nullptr};
  std::vector<char> scratch;
};

struct Physics::World {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  btCollisionDispatcher triggerDispatcher{&configuration};
  btDbvtBroadphase triggerBroadphase;
  btCollisionWorld triggers{&triggerDispatcher, &triggerBroadphase, &configuration};

  std::vector<std::unique_ptr<ColliderRecord>> colliders;
  std::vector<std::unique_ptr<BodyRecord>> bodies;
  std::vector<std::unique_ptr<WheelRecord>> wheels;
  uint64_t nextId = 0;
  bool rehome = true;
  uint32_t ignore[kLayers] = {};
  btVector3 gravity{0, -9.81f, 0};

  /// Overlapping pairs of collider ids, lower first, sorted.
  std::vector<std::pair<uint64_t, uint64_t>> triggerPairs, contactPairs;

  bool Ignores(int a, int b) const { return (ignore[a] >> b) & 1u; }
};

namespace {

Owner& OwnerOf(const btCollisionObject* object) {
  return *static_cast<Owner*>(object->getUserPointer());
}

/// The collider a world object's part stands for.
ColliderRecord* PartOf(const btCollisionObject* object, int index) {
  Owner& owner = OwnerOf(object);
  if (owner.collider) return owner.collider;
  BodyRecord* body = owner.body;
  if (index < 0 || index >= static_cast<int>(body->children.size())) {
    return body->children.empty() ? nullptr : body->children.front();
  }
  return body->children[index];
}

int Rank(PhysicsCombine combine) { return static_cast<int>(combine); }

float Combine(float a, float b, PhysicsCombine mode) {
  switch (mode) {
    case PhysicsCombine::kAverage:
      return (a + b) * 0.5f;
    case PhysicsCombine::kMinimum:
      return std::min(a, b);
    case PhysicsCombine::kMultiply:
      return a * b;
    case PhysicsCombine::kMaximum:
      return std::max(a, b);
  }
  return a;
}

bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                      const btCollisionObjectWrapper* b, int, int indexB) {
  ColliderRecord* ca = PartOf(a->getCollisionObject(), indexA);
  ColliderRecord* cb = PartOf(b->getCollisionObject(), indexB);
  if (!ca || !cb) return false;
  PhysicsMaterial ma = ca->collider->material(), mb = cb->collider->material();
  PhysicsCombine friction = Rank(ma.frictionCombine) >= Rank(mb.frictionCombine)
                                ? ma.frictionCombine
                                : mb.frictionCombine;
  PhysicsCombine bounce =
      Rank(ma.bounceCombine) >= Rank(mb.bounceCombine) ? ma.bounceCombine : mb.bounceCombine;
  point.m_combinedFriction = Combine(ma.friction, mb.friction, friction);
  point.m_combinedRestitution = Combine(ma.bounciness, mb.bounciness, bounce);
  return true;
}

int LayerOf(const btCollisionObject* object) {
  Owner& owner = OwnerOf(object);
  return owner.collider ? owner.collider->collider->object().layer()
                        : owner.body->body->object().layer();
}

void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                  const btDispatcherInfo& info) {
  auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (current && current->world().Ignores(LayerOf(a), LayerOf(b))) return;
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

/// Collects every collider a probe overlaps (distance at most 0).
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* self = nullptr;
  bool staticOnly = false;
  std::vector<ColliderRecord*> found;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (object == self) return false;
    return !staticOnly || object->isStaticObject();
  }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int ia,
                           const btCollisionObjectWrapper* b, int, int ib) override {
    if (point.getDistance() > 0) return 0;
    bool aIsSelf = a->getCollisionObject() == self;
    const btCollisionObject* other = aIsSelf ? b->getCollisionObject() : a->getCollisionObject();
    if (ColliderRecord* c = PartOf(other, aIsSelf ? ib : ia)) found.push_back(c);
    return 0;
  }
};

struct RayHitRecord {
  ColliderRecord* collider;
  float fraction;
  btVector3 normal;
};

/// Every hit along a ray, with the part of a body each struck.
struct RayCollector : btCollisionWorld::RayResultCallback {
  std::vector<RayHitRecord> hits;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorld) override {
    int part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    ColliderRecord* c = PartOf(result.m_collisionObject, part);
    btVector3 normal = normalInWorld ? result.m_hitNormalLocal
                                     : result.m_collisionObject->getWorldTransform().getBasis() *
                                           result.m_hitNormalLocal;
    if (c) hits.push_back({c, static_cast<float>(result.m_hitFraction), normal});
    return m_closestHitFraction;
  }
};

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
    if (current && current->world().Ignores(LayerOf(object), LayerOf(vehicle))) return false;
    return true;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorld) override {
    part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorld);
  }
};

/// Whether a world point lies inside a collider's own convex volume.
bool Contains(const ColliderRecord& record, Vec3 point) {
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

}  // namespace

// ---- Physics ----

Physics::Physics(Engine& engine) : engine_(engine), world_(std::make_unique<World>()) {
  if (current) throw std::logic_error("a Physics exists already");
  current = this;
  World& w = *world_;
  w.world.setGravity(w.gravity);
  // Static colliders' bounds change only when code moves them, and then we update them.
  w.world.setForceUpdateAllAabbs(false);
  w.triggers.setForceUpdateAllAabbs(false);
  w.world.getSolverInfo().m_erp2 = kContactErp;
  w.world.getSolverInfo().m_solverMode |= SOLVER_USE_2_FRICTION_DIRECTIONS;
  w.dispatcher.setNearCallback(NearCallback);
  gContactAddedCallback = CombineMaterials;
  for (Collider* c : FindObjectsOfType<Collider>()) {
    if (c->enabled()) Add(*c);
  }
  for (Rigidbody* b : FindObjectsOfType<Rigidbody>()) {
    if (b->enabled()) Add(*b);
  }
  for (WheelCollider* wheel : FindObjectsOfType<WheelCollider>()) {
    if (wheel->enabled()) Add(*wheel);
  }
  systems_[0] = engine.AddSystem(Phase::kInput, [this] { RestorePoses(); });
  systems_[1] = engine.AddSystem(Phase::kPhysics, [this] { Step(); });
  systems_[2] = engine.AddSystem(
      Phase::kAnimate, [this] { WriteDrawnPoses(engine_.runtime().clock().physicsBlend()); });
}

Physics::~Physics() {
  for (int id : systems_) engine_.RemoveSystem(id);
  World& w = *world_;
  for (auto& c : w.colliders) {
    if (c->inWorld) {
      if (c->collider->isTrigger()) {
        w.triggers.removeCollisionObject(c->object.get());
      } else {
        w.world.removeCollisionObject(c->object.get());
      }
    }
    c->collider->record_ = nullptr;
  }
  for (auto& b : w.bodies) {
    if (b->inWorld) w.world.removeRigidBody(b->rb.get());
    b->body->record_ = nullptr;
  }
  for (auto& wheel : w.wheels) PhysicsAccess::Record(*wheel->wheel) = nullptr;
  current = nullptr;
}

Physics& Physics::Get() {
  if (!current) throw std::logic_error("no Physics exists");
  return *current;
}

bool Physics::Exists() { return current != nullptr; }

Vec3 Physics::gravity() const { return Gl(world_->gravity); }

void Physics::SetGravity(Vec3 g) {
  world_->gravity = Bt(g);
  world_->world.setGravity(Bt(g));
  for (auto& b : world_->bodies) {
    if (b->rb && b->wheels.empty() && b->body->useGravity()) b->rb->setGravity(Bt(g));
  }
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a >= kLayers || b < 0 || b >= kLayers) {
    Log::Error("IgnoreLayerCollision: layers {} and {} are not both 0 to 31", a, b);
    return;
  }
  uint32_t bitA = 1u << a, bitB = 1u << b;
  if (ignore) {
    world_->ignore[a] |= bitB;
    world_->ignore[b] |= bitA;
  } else {
    world_->ignore[a] &= ~bitB;
    world_->ignore[b] &= ~bitA;
  }
}

bool Physics::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a >= kLayers || b < 0 || b >= kLayers) return false;
  return world_->Ignores(a, b);
}

// ---- records ----

void Physics::Add(Collider& collider) {
  if (collider.record_) return;
  auto record = std::make_unique<ColliderRecord>();
  record->id = ++world_->nextId;
  record->collider = &collider;
  collider.record_ = record.get();
  world_->colliders.push_back(std::move(record));
  world_->rehome = true;
}

namespace {
void DropPairs(std::vector<std::pair<uint64_t, uint64_t>>& pairs, uint64_t id) {
  std::erase_if(pairs, [id](const auto& p) { return p.first == id || p.second == id; });
}
}  // namespace

/// Wakes the bodies resting on a static object about to go, so they fall.
static void WakeAround(Physics::World& w, const btCollisionObject& object) {
  btVector3 lo, hi;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
  for (auto& b : w.bodies) {
    if (!b->inWorld) continue;
    btVector3 blo, bhi;
    b->rb->getAabb(blo, bhi);
    if (TestAabbAgainstAabb2(lo, hi, blo, bhi)) b->rb->activate(true);
  }
}

void Physics::Remove(Collider& collider) {
  auto* record = static_cast<ColliderRecord*>(collider.record_);
  if (!record) return;
  World& w = *world_;
  if (record->inWorld) {
    if (record->body) {
      // A body's trigger lives in the trigger world.
      w.triggers.removeCollisionObject(record->object.get());
    } else if (collider.isTrigger()) {
      w.triggers.removeCollisionObject(record->object.get());
    } else {
      WakeAround(w, *record->object);
      w.world.removeCollisionObject(record->object.get());
    }
  }
  if (record->body) {
    // The compound must not keep the shape about to go.
    BodyRecord& body = *record->body;
    if (record->child >= 0 && body.compound) body.compound->removeChildShape(record->shape.get());
    std::erase(body.children, record);
    body.dirty = true;
  }
  DropPairs(w.triggerPairs, record->id);
  DropPairs(w.contactPairs, record->id);
  collider.record_ = nullptr;
  std::erase_if(w.colliders, [record](const auto& r) { return r.get() == record; });
}

void Physics::Add(Rigidbody& body) {
  if (body.record_) return;
  auto record = std::make_unique<BodyRecord>();
  record->id = ++world_->nextId;
  record->body = &body;
  body.record_ = record.get();
  world_->bodies.push_back(std::move(record));
  world_->rehome = true;
}

void Physics::Remove(Rigidbody& body) {
  auto* record = static_cast<BodyRecord*>(body.record_);
  if (!record) return;
  World& w = *world_;
  if (record->rb) {
    body.velocity_ = Gl(record->rb->getLinearVelocity());
    body.angularVelocity_ = Gl(record->rb->getAngularVelocity());
  }
  if (record->inWorld) w.world.removeRigidBody(record->rb.get());
  for (ColliderRecord* c : record->children) {
    if (c->inWorld) w.triggers.removeCollisionObject(c->object.get());
    c->inWorld = false;
    c->body = nullptr;
    c->dirty = true;
  }
  for (auto& c : w.colliders) {
    if (c->body == record) {
      if (c->inWorld) w.triggers.removeCollisionObject(c->object.get());
      c->inWorld = false;
      c->body = nullptr;
      c->dirty = true;
    }
  }
  for (WheelRecord* wheel : record->wheels) wheel->body = nullptr;
  body.record_ = nullptr;
  std::erase_if(w.bodies, [record](const auto& r) { return r.get() == record; });
  w.rehome = true;
}

void Physics::Add(WheelCollider& wheel) {
  if (wheel.record_) return;
  auto record = std::make_unique<WheelRecord>();
  record->id = ++world_->nextId;
  record->wheel = &wheel;
  wheel.record_ = record.get();
  world_->wheels.push_back(std::move(record));
  world_->rehome = true;
}

void Physics::Remove(WheelCollider& wheel) {
  auto* record = static_cast<WheelRecord*>(wheel.record_);
  if (!record) return;
  if (record->body) {
    std::erase(record->body->wheels, record);
    record->body->dirty = true;
  }
  wheel.record_ = nullptr;
  PhysicsAccess::State(wheel).grounded = false;
  std::erase_if(world_->wheels, [record](const auto& r) { return r.get() == record; });
}

void Physics::Reshape(Collider& collider) {
  if (auto* record = static_cast<ColliderRecord*>(collider.record_)) {
    record->dirty = true;
    if (record->body) record->body->dirty = true;
  }
}

void Physics::Reconfigure(Rigidbody& body) {
  if (auto* record = static_cast<BodyRecord*>(body.record_)) record->dirty = true;
}

// ---- keeping the world in step with the scene ----

namespace {

BodyRecord* HomeOf(const Collider& c) {
  Rigidbody* body = c.attachedRigidbody();
  return body ? static_cast<BodyRecord*>(PhysicsAccess::Record(*body)) : nullptr;
}

BodyRecord* HomeOf(const WheelCollider& wheel) {
  Rigidbody* body = wheel.attachedRigidbody();
  return body ? static_cast<BodyRecord*>(PhysicsAccess::Record(*body)) : nullptr;
}

/// The transform's world pose without its scale.
btTransform PoseOf(const Transform& t) { return Bt(t.position(), t.rotation()); }

/// Builds a collider's shape at its world scale.
void BuildShape(ColliderRecord& record, bool convex) {
  const Collider& c = *record.collider;
  PhysicsShape s = c.shape();
  Vec3 scale = glm::abs(c.transform().lossyScale());
  record.mesh.reset();
  switch (s.kind) {
    case PhysicsShape::Kind::kBox:
      record.shape = std::make_unique<btBoxShape>(Bt(s.halfExtents));
      break;
    case PhysicsShape::Kind::kSphere:
      record.shape = std::make_unique<btSphereShape>(s.radius);
      break;
    case PhysicsShape::Kind::kCapsule: {
      float cylinder = std::max(0.0f, s.height - 2 * s.radius);
      if (s.axis == 0) {
        record.shape = std::make_unique<btCapsuleShapeX>(s.radius, cylinder);
      } else if (s.axis == 2) {
        record.shape = std::make_unique<btCapsuleShapeZ>(s.radius, cylinder);
      } else {
        record.shape = std::make_unique<btCapsuleShape>(s.radius, cylinder);
      }
      break;
    }
    case PhysicsShape::Kind::kMesh: {
      const std::vector<Vec3>& vertices = *s.vertices;
      const std::vector<int>& indices = *s.indices;
      record.meshVertices.clear();
      for (Vec3 v : vertices) record.meshVertices.push_back(Bt(v));
      record.meshIndices.clear();
      for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        int a = indices[i], b = indices[i + 1], d = indices[i + 2];
        int n = static_cast<int>(vertices.size());
        if (a < 0 || b < 0 || d < 0 || a >= n || b >= n || d >= n) {
          Log::Error("{}: triangle {} points past the {} vertices; it is left out", c.Path(), i / 3,
                     n);
          continue;
        }
        record.meshIndices.insert(record.meshIndices.end(), {a, b, d});
      }
      if (convex || record.meshIndices.empty()) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (const btVector3& v : record.meshVertices) hull->addPoint(v, false);
        if (record.meshVertices.empty()) hull->addPoint(btVector3(0, 0, 0), false);
        hull->recalcLocalAabb();
        record.shape = std::move(hull);
      } else {
        btIndexedMesh part;
        part.m_numTriangles = static_cast<int>(record.meshIndices.size() / 3);
        part.m_triangleIndexBase =
            reinterpret_cast<const unsigned char*>(record.meshIndices.data());
        part.m_triangleIndexStride = 3 * sizeof(int);
        part.m_numVertices = static_cast<int>(record.meshVertices.size());
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(record.meshVertices.data());
        part.m_vertexStride = sizeof(btVector3);
        part.m_indexType = PHY_INTEGER;
        part.m_vertexType = PHY_FLOAT;
        record.mesh = std::make_unique<btTriangleIndexVertexArray>();
        record.mesh->addIndexedMesh(part, PHY_INTEGER);
        record.shape = std::make_unique<btBvhTriangleMeshShape>(record.mesh.get(), true);
      }
      break;
    }
  }
  record.shape->setLocalScaling(Bt(scale));
}

/// The collider's pose: its transform, moved by its centre (scaled).
btTransform ColliderPose(const Collider& c) {
  const Transform& t = c.transform();
  return Bt(t.TransformPoint(c.center()), t.rotation());
}

}  // namespace

/// Brings records in line with the scene: homes, shapes, teleports.
static void Sync(Physics::World& w);

namespace {

void PlaceStatic(Physics::World& w, ColliderRecord& c) {
  if (c.inWorld) {
    if (c.collider->isTrigger()) {
      w.triggers.removeCollisionObject(c.object.get());
    } else {
      WakeAround(w, *c.object);
      w.world.removeCollisionObject(c.object.get());
    }
    c.inWorld = false;
  }
  if (!c.collider->isActiveAndEnabled() || c.collider->transform().collapsed()) return;
  BuildShape(c, false);
  c.object = std::make_unique<btCollisionObject>();
  c.object->setCollisionShape(c.shape.get());
  c.object->setWorldTransform(ColliderPose(*c.collider));
  c.object->setUserPointer(&c.owner);
  c.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                              btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
  c.object->setFriction(c.collider->material().friction);
  c.object->setRestitution(c.collider->material().bounciness);
  if (c.collider->isTrigger()) {
    w.triggers.addCollisionObject(c.object.get());
  } else {
    w.world.addCollisionObject(c.object.get());
  }
  c.inWorld = true;
}

/// Rebuilds a body's compound, mass and flags, keeping its motion.
void Rebuild(Physics::World& w, BodyRecord& b) {
  Rigidbody& body = *b.body;
  btVector3 v(0, 0, 0), av(0, 0, 0);
  bool had = b.rb != nullptr;
  if (had) {
    v = b.rb->getLinearVelocity();
    av = b.rb->getAngularVelocity();
    if (b.inWorld) w.world.removeRigidBody(b.rb.get());
    b.inWorld = false;
  } else {
    v = Bt(PhysicsAccess::KeptVelocity(body));
    av = Bt(PhysicsAccess::KeptSpin(body));
  }
  for (ColliderRecord* c : b.children) {
    if (c->inWorld) w.triggers.removeCollisionObject(c->object.get());
    c->inWorld = false;
    c->object.reset();
  }
  b.com = btTransform(btQuaternion::getIdentity(), Bt(body.centerOfMass()));
  const Transform& frame = body.transform();
  btTransform framePose = PoseOf(frame);
  btTransform inverseCom = framePose * b.com;
  inverseCom = inverseCom.inverse();
  b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children.size()));
  int index = 0;
  std::vector<ColliderRecord*> solid;
  for (ColliderRecord* c : b.children) {
    if (!c->collider->isActiveAndEnabled() || c->collider->transform().collapsed()) {
      c->child = -1;
      continue;
    }
    BuildShape(*c, true);
    c->local = inverseCom * ColliderPose(*c->collider);
    c->object = std::make_unique<btCollisionObject>();
    c->object->setCollisionShape(c->shape.get());
    c->object->setUserPointer(&c->owner);
    if (c->collider->isTrigger()) {
      c->child = -1;
      c->object->setWorldTransform(framePose * b.com * c->local);
      w.triggers.addCollisionObject(c->object.get());
      c->inWorld = true;
    } else {
      c->child = index++;
      b.compound->addChildShape(c->local, c->shape.get());
      solid.push_back(c);
    }
  }
  // Triggers sit after the solid parts so compound indices match.
  std::vector<ColliderRecord*> ordered = solid;
  for (ColliderRecord* c : b.children) {
    if (c->child < 0) ordered.push_back(c);
  }
  b.children = ordered;
  float mass = body.isKinematic() ? 0.0f : body.mass();
  btVector3 inertia(0, 0, 0);
  if (mass > 0) {
    if (b.compound->getNumChildShapes() > 0) {
      b.compound->calculateLocalInertia(mass, inertia);
    } else {
      inertia = btVector3(1, 1, 1) * mass * 0.1f;
    }
  }
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b.compound.get(), inertia);
  info.m_startWorldTransform = framePose * b.com;
  info.m_linearSleepingThreshold = kSleepLinear;
  info.m_angularSleepingThreshold = kSleepAngular;
  b.rb = std::make_unique<btRigidBody>(info);
  b.rb->setUserPointer(&b.owner);
  int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (body.isKinematic()) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  b.rb->setCollisionFlags(flags);
  if (body.isKinematic() || !b.wheels.empty()) b.rb->setActivationState(DISABLE_DEACTIVATION);
  int constraints = body.constraints();
  b.rb->setLinearFactor(btVector3((constraints & kFreezePositionX) ? 0 : 1,
                                  (constraints & kFreezePositionY) ? 0 : 1,
                                  (constraints & kFreezePositionZ) ? 0 : 1));
  b.rb->setAngularFactor(btVector3((constraints & kFreezeRotationX) ? 0 : 1,
                                   (constraints & kFreezeRotationY) ? 0 : 1,
                                   (constraints & kFreezeRotationZ) ? 0 : 1));
  if (!body.isKinematic()) {
    b.rb->setLinearVelocity(v * b.rb->getLinearFactor());
    b.rb->setAngularVelocity(av * b.rb->getAngularFactor());
  }
  // Swept spheres keep small or fast bodies out of walls.
  btVector3 lo, hi;
  b.compound->getAabb(btTransform::getIdentity(), lo, hi);
  btVector3 size = hi - lo;
  float smallest = b.compound->getNumChildShapes() > 0 ? size[size.minAxis()] : 0.1f;
  b.rb->setCcdMotionThreshold(smallest * 0.5f);
  b.rb->setCcdSweptSphereRadius(smallest * 0.4f);
  int group = btBroadphaseProxy::DefaultFilter;
  int mask = btBroadphaseProxy::AllFilter;
  b.dirty = false;
  if (!body.isActiveAndEnabled()) return;
  w.world.addRigidBody(b.rb.get(), group, mask);
  b.inWorld = true;
  if (!b.wheels.empty() || !body.useGravity()) {
    b.rb->setFlags(b.rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.rb->setGravity(btVector3(0, 0, 0));
  } else {
    b.rb->setGravity(w.gravity);
  }
  b.pose = b.previous = framePose;
  b.dirty = false;
}

void RecordVersions(BodyRecord& b) {
  const Transform& t = b.body->transform();
  t.localToWorld();
  b.version = t.version();
  for (ColliderRecord* c : b.children) {
    c->collider->transform().localToWorld();
    c->version = c->collider->transform().version();
  }
  for (WheelRecord* wheel : b.wheels) {
    wheel->wheel->transform().localToWorld();
    wheel->version = wheel->wheel->transform().version();
  }
}

void WritePose(BodyRecord& b, const btTransform& pose) {
  // Parts that code moved since they were last seen stay marked as moved.
  std::vector<char>& seen = b.scratch;
  seen.clear();
  for (ColliderRecord* c : b.children)
    seen.push_back(c->collider->transform().version() == c->version);
  for (WheelRecord* w : b.wheels) seen.push_back(w->wheel->transform().version() == w->version);
  b.body->transform().SetPositionAndRotation(Gl(pose.getOrigin()), Gl(pose.getRotation()));
  const Transform& t = b.body->transform();
  t.localToWorld();
  b.version = t.version();
  size_t i = 0;
  for (ColliderRecord* c : b.children) {
    const Transform& ct = c->collider->transform();
    ct.localToWorld();
    if (seen[i++]) c->version = ct.version();
  }
  for (WheelRecord* w : b.wheels) {
    const Transform& wt = w->wheel->transform();
    wt.localToWorld();
    if (seen[i++]) w->version = wt.version();
  }
}

}  // namespace

static void Sync(Physics::World& w) {
  // Homes: which body each collider and wheel belongs to.
  for (auto& c : w.colliders) {
    Transform& t = c->collider->transform();
    bool moved = t.version() != c->version;
    if (!w.rehome && !moved && !c->dirty) continue;
    BodyRecord* home = HomeOf(*c->collider);
    if (home != c->body) {
      if (c->body) {
        std::erase(c->body->children, c.get());
        c->body->dirty = true;
      } else if (c->inWorld) {
        if (c->collider->isTrigger()) {
          w.triggers.removeCollisionObject(c->object.get());
        } else {
          w.world.removeCollisionObject(c->object.get());
        }
        c->inWorld = false;
      }
      c->body = home;
      if (home) {
        home->children.push_back(c.get());
        // Keep creation order inside a body, so rebuilding repeats.
        std::sort(home->children.begin(), home->children.end(),
                  [](const ColliderRecord* a, const ColliderRecord* b) { return a->id < b->id; });
        home->dirty = true;
      }
      c->dirty = true;
    }
    if (c->body) {
      if (c->dirty || t.collapsed()) {
        c->body->dirty = true;
      } else if (moved && c->child >= 0 && c->body->compound) {
        // A moved child follows at once, and pushes what it meets.
        BodyRecord& b = *c->body;
        btTransform framePose = PoseOf(b.body->transform());
        c->local = (framePose * b.com).inverse() * ColliderPose(*c->collider);
        b.compound->updateChildTransform(c->child, c->local, true);
      } else if (moved && c->child < 0 && !c->body->dirty) {
        BodyRecord& b = *c->body;
        btTransform framePose = PoseOf(b.body->transform());
        c->local = (framePose * b.com).inverse() * ColliderPose(*c->collider);
      }
    } else if (c->dirty || (moved && !c->inWorld)) {
      PlaceStatic(w, *c);
    } else if (moved && c->inWorld) {
      if (t.collapsed()) {
        PlaceStatic(w, *c);
      } else {
        c->object->setWorldTransform(ColliderPose(*c->collider));
        if (c->collider->isTrigger()) {
          w.triggers.updateSingleAabb(c->object.get());
        } else {
          w.world.updateSingleAabb(c->object.get());
        }
      }
    }
    c->dirty = false;
    t.localToWorld();
    c->version = t.version();
  }
  for (auto& wheel : w.wheels) {
    Transform& t = wheel->wheel->transform();
    if (!w.rehome && t.version() == wheel->version) continue;
    BodyRecord* home = HomeOf(*wheel->wheel);
    if (home != wheel->body) {
      if (wheel->body) {
        std::erase(wheel->body->wheels, wheel.get());
        wheel->body->dirty = true;
      }
      wheel->body = home;
      if (home) {
        home->wheels.push_back(wheel.get());
        std::sort(home->wheels.begin(), home->wheels.end(),
                  [](const WheelRecord* a, const WheelRecord* b) { return a->id < b->id; });
        home->dirty = true;
      }
    }
    if (wheel->body) {
      wheel->mount = wheel->body->body->transform().InverseTransformPoint(
          t.TransformPoint(wheel->wheel->center));
    }
    t.localToWorld();
    wheel->version = t.version();
  }
  w.rehome = false;
  for (auto& b : w.bodies) {
    if (b->dirty) {
      Rebuild(w, *b);
      RecordVersions(*b);
      continue;
    }
    if (b->body->transform().version() != b->version && b->rb) {
      // Code moved it: a teleport.
      btTransform pose = PoseOf(b->body->transform());
      b->rb->setWorldTransform(pose * b->com);
      b->rb->setInterpolationWorldTransform(pose * b->com);
      b->rb->activate(true);
      if (b->inWorld) w.world.updateSingleAabb(b->rb.get());
      b->pose = b->previous = pose;
      for (WheelRecord* wheel : b->wheels) wheel->anchored = false;
      RecordVersions(*b);
    }
  }
}

// ---- vehicles ----

namespace {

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

btVector3 GroundVelocity(const btCollisionObject* ground, const btVector3& point) {
  if (const btRigidBody* rb = btRigidBody::upcast(ground)) {
    return rb->getVelocityInLocalPoint(point - rb->getCenterOfMassPosition());
  }
  return {0, 0, 0};
}

void DriveVehicle(Physics::World& w, BodyRecord& b) {
  btRigidBody& rb = *b.rb;
  Rigidbody& body = *b.body;
  if (body.isKinematic()) return;
  if (body.useGravity()) rb.applyCentralImpulse(w.gravity * body.mass() * kStep);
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
      state.spin = Maths::WrapDegrees(state.spin + state.rpm * 6 * kStep);
      tyres.push_back(tyre);
      continue;
    }
    tyre.grounded = true;
    tyre.ground = ray.m_collisionObject;
    tyre.part = ray.part;
    tyre.point = ray.m_hitPointWorld;
    tyre.normal = ray.m_hitNormalWorld.normalized();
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
    float inverse = denominator >= 0.1f ? 1.0f / denominator : 10.0f;
    float relative = 0;
    if (denominator >= 0.1f) relative = tyre.normal.dot(pointVelocity) * inverse;
    float force = wheel.spring * state.compression * inverse;
    force -= (relative < 0 ? wheel.damperCompression : wheel.damperRelaxation) * relative;
    float cap = wheel.maxSuspensionForce > 0 ? wheel.maxSuspensionForce : weight;
    force = std::clamp(force, 0.0f, cap);
    tyre.load = force * kStep;
    rb.applyImpulse(tyre.normal * tyre.load, tyre.r);
    // Tyre directions on the ground's plane.
    btQuaternion steer(up, wheel.steerAngle * Maths::kDegToRad);
    btVector3 axle = quatRotate(steer, bodyRight);
    btVector3 forward = quatRotate(steer, bodyForward);
    tyre.side = (axle - tyre.normal * tyre.normal.dot(axle)).normalized();
    tyre.forward = (forward - tyre.normal * tyre.normal.dot(forward)).normalized();
    tyre.rSide = tyre.r - up * (up.dot(tyre.r) * (1 - wheel.rollInfluence));
    tyre.massForward = 1.0f / rb.computeImpulseDenominator(tyre.point, tyre.forward);
    tyre.massSide = 1.0f / rb.computeImpulseDenominator(tyre.point, tyre.side);
    float brake = Maths::SafeDivide(std::max(0.0f, wheel.brakeTorque), wheel.radius) * kStep;
    // The brake wins over the motor when it is as strong.
    if (wheel.brakeTorque < std::abs(wheel.motorTorque)) {
      tyre.drive = Maths::SafeDivide(wheel.motorTorque, wheel.radius) * kStep;
    }
    tyre.brakeLimit = brake;
    bool parked = brake > 0 && slow && tyre.ground->isStaticObject();
    if (parked) {
      if (!record->anchored || (tyre.point - record->anchor).length() > kParkingSlack) {
        record->anchor = tyre.point;
        record->anchored = true;
      }
      btVector3 error = tyre.point - record->anchor;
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
      t.brakeImpulse = std::clamp(t.brakeImpulse - vf * t.massForward, -t.brakeLimit, t.brakeLimit);
      t.sideImpulse -= vs * t.massSide;
      float longitudinal = t.drive + t.brakeImpulse;
      float lateral = t.sideImpulse;
      float limit = wheel.frictionSlip * t.load;
      float total = std::sqrt(longitudinal * longitudinal + lateral * lateral);
      t.scale = 1;
      if (total > limit && total > 0) {
        t.scale = limit / total;
        longitudinal *= t.scale;
        lateral *= t.scale;
        t.sideImpulse = lateral;
        t.brakeImpulse = longitudinal - t.drive;
      }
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
    bool locked = t.brakeLimit > 0 && t.drive == 0 && t.scale < 1;
    float surface = locked ? 0.0f : vf;
    if (!locked && t.scale < 1 && t.drive != 0) {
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

}  // namespace

// ---- the step ----

namespace {

struct Pending {
  enum class Kind { kTriggerEnter, kTriggerStay, kTriggerExit, kEnter, kStay, kExit } kind;
  Ref<Collider> self, other;
  Collision collision;
};

void Deliver(Runtime& runtime, std::vector<Pending>& events) {
  for (Pending& e : events) {
    Collider* self = e.self.get();
    Collider* other = e.other.get();
    if (!self || !other) continue;
    std::vector<SceneObject*> targets{&self->object()};
    if (Rigidbody* body = self->attachedRigidbody(); body && &body->object() != &self->object()) {
      targets.push_back(&body->object());
    }
    for (SceneObject* target : targets) {
      std::vector<Ref<Component>> components(target->components().begin(),
                                             target->components().end());
      for (Ref<Component>& ref : components) {
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled() || !e.other) continue;
        Collider& o = *e.other;
        switch (e.kind) {
          case Pending::Kind::kTriggerEnter:
            runtime.Guard(c, "OnTriggerEnter", [&] { c->OnTriggerEnter(o); });
            break;
          case Pending::Kind::kTriggerStay:
            runtime.Guard(c, "OnTriggerStay", [&] { c->OnTriggerStay(o); });
            break;
          case Pending::Kind::kTriggerExit:
            runtime.Guard(c, "OnTriggerExit", [&] { c->OnTriggerExit(o); });
            break;
          case Pending::Kind::kEnter:
            runtime.Guard(c, "OnCollisionEnter", [&] { c->OnCollisionEnter(e.collision); });
            break;
          case Pending::Kind::kStay:
            runtime.Guard(c, "OnCollisionStay", [&] { c->OnCollisionStay(e.collision); });
            break;
          case Pending::Kind::kExit:
            runtime.Guard(c, "OnCollisionExit", [&] { c->OnCollisionExit(e.collision); });
            break;
        }
      }
    }
  }
}

using Pairs = std::vector<std::pair<uint64_t, uint64_t>>;

/// Enter, stay and exit from the last step's sorted pairs and this one's.
template <class Emit>
void Compare(const Pairs& before, const Pairs& now, Emit&& emit) {
  size_t i = 0, j = 0;
  while (i < before.size() || j < now.size()) {
    if (j == now.size() || (i < before.size() && before[i] < now[j])) {
      emit(before[i++], 2);
    } else if (i == before.size() || now[j] < before[i]) {
      emit(now[j++], 0);
    } else {
      emit(now[j++], 1);
      ++i;
    }
  }
}

}  // namespace

void Physics::Step() {
  World& w = *world_;
  Sync(w);
  // Forces, drag and kinematic moves.
  for (auto& b : w.bodies) {
    if (!b->inWorld) continue;
    btRigidBody& rb = *b->rb;
    Rigidbody& body = *b->body;
    b->previous = b->pose;
    if (body.isKinematic()) {
      if (b->moving || b->turning) {
        btTransform target = rb.getWorldTransform() * b->com.inverse();
        if (b->moving) target.setOrigin(b->movePosition);
        if (b->turning) target.setRotation(b->moveRotation);
        rb.setWorldTransform(target * b->com);
        b->moving = b->turning = false;
      }
      continue;
    }
    if (!b->force.isZero() || !b->torque.isZero()) {
      rb.activate(true);
      rb.applyCentralImpulse(b->force * kStep);
      rb.applyTorqueImpulse(b->torque * kStep);
      b->force = b->torque = btVector3(0, 0, 0);
    }
    if (rb.isActive()) {
      rb.setLinearVelocity(rb.getLinearVelocity() / (1 + body.drag * kStep));
      rb.setAngularVelocity(rb.getAngularVelocity() / (1 + body.angularDrag * kStep));
    }
    if (!b->wheels.empty()) DriveVehicle(w, *b);
  }
  for (auto& b : w.bodies) {
    if (!b->inWorld) continue;
    b->linearBefore = b->rb->getLinearVelocity();
    b->angularBefore = b->rb->getAngularVelocity();
  }
  w.world.stepSimulation(kStep, 0, kStep);
  for (auto& b : w.bodies) {
    if (!b->inWorld) continue;
    btRigidBody& rb = *b->rb;
    float cap = b->body->maxAngularVelocity;
    btVector3 av = rb.getAngularVelocity();
    if (cap >= 0 && av.length() > cap) rb.setAngularVelocity(av * (cap / av.length()));
    if (!rb.isActive() && !b->body->isKinematic()) continue;  // asleep: where it was
    b->pose = rb.getWorldTransform() * b->com.inverse();
    WritePose(*b, b->pose);
  }

  // Triggers: each body's parts against the triggers, each body's trigger
  // against the static world and the other triggers.
  Pairs triggers;
  auto addPair = [&](ColliderRecord* a, ColliderRecord* b) {
    if (a == b || (a->body && a->body == b->body)) return;
    if (w.Ignores(a->collider->object().layer(), b->collider->object().layer())) return;
    triggers.emplace_back(std::min(a->id, b->id), std::max(a->id, b->id));
  };
  for (auto& b : w.bodies) {
    if (!b->inWorld) continue;
    btTransform com = b->rb->getWorldTransform();
    for (ColliderRecord* c : b->children) {
      if (!c->object) continue;
      c->object->setWorldTransform(com * c->local);
      if (c->child < 0) w.triggers.updateSingleAabb(c->object.get());
    }
  }
  for (auto& b : w.bodies) {
    if (!b->inWorld) continue;
    for (ColliderRecord* c : b->children) {
      if (!c->object) continue;
      OverlapCollector found;
      found.self = c->object.get();
      w.triggers.contactTest(c->object.get(), found);
      if (c->child < 0) {
        OverlapCollector statics;
        statics.self = c->object.get();
        statics.staticOnly = true;
        w.world.contactTest(c->object.get(), statics);
        found.found.insert(found.found.end(), statics.found.begin(), statics.found.end());
      }
      for (ColliderRecord* other : found.found) addPair(c, other);
    }
  }
  std::sort(triggers.begin(), triggers.end());
  triggers.erase(std::unique(triggers.begin(), triggers.end()), triggers.end());

  // Collisions, per pair of touching colliders.
  struct Touch {
    std::pair<uint64_t, uint64_t> key;
    ColliderRecord *a, *b;
    std::vector<ContactPoint> points;
    btVector3 impulse{0, 0, 0};
    btVector3 relative{0, 0, 0};
  };
  std::vector<Touch> touches;
  int manifolds = w.dispatcher.getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    btPersistentManifold* manifold = w.dispatcher.getManifoldByIndexInternal(m);
    const btCollisionObject* oa = manifold->getBody0();
    const btCollisionObject* ob = manifold->getBody1();
    for (int p = 0; p < manifold->getNumContacts(); ++p) {
      const btManifoldPoint& point = manifold->getContactPoint(p);
      if (point.getDistance() > kTouching) continue;
      ColliderRecord* ca = PartOf(oa, point.m_index0);
      ColliderRecord* cb = PartOf(ob, point.m_index1);
      if (!ca || !cb) continue;
      bool swap = ca->id > cb->id;
      std::pair<uint64_t, uint64_t> key =
          swap ? std::pair{cb->id, ca->id} : std::pair{ca->id, cb->id};
      auto it = std::find_if(touches.begin(), touches.end(),
                             [&](const Touch& t) { return t.key == key; });
      if (it == touches.end()) {
        Touch t{key, swap ? cb : ca, swap ? ca : cb};
        // Speeds from before the step: after it the contact has stopped them.
        auto before = [](const btCollisionObject* o, const btVector3& at) {
          BodyRecord* body = OwnerOf(o).body;
          if (!body) return btVector3(0, 0, 0);
          btVector3 arm = at - body->rb->getCenterOfMassPosition();
          return body->linearBefore + body->angularBefore.cross(arm);
        };
        btVector3 va = before(oa, point.getPositionWorldOnA());
        btVector3 vb = before(ob, point.getPositionWorldOnB());
        t.relative = swap ? va - vb : vb - va;  // the second's minus the first's
        touches.push_back(std::move(t));
        it = touches.end() - 1;
      }
      // Normal on B points from B to A.
      btVector3 normalOnFirst = swap ? -point.m_normalWorldOnB : point.m_normalWorldOnB;
      ContactPoint contact;
      contact.point = Gl(swap ? point.getPositionWorldOnB() : point.getPositionWorldOnA());
      contact.normal = Gl(normalOnFirst);
      contact.separation = point.getDistance();
      contact.thisCollider = it->a->collider;
      contact.otherCollider = it->b->collider;
      it->points.push_back(contact);
      it->impulse += normalOnFirst * point.getAppliedImpulse();
    }
  }
  std::sort(touches.begin(), touches.end(),
            [](const Touch& a, const Touch& b) { return a.key < b.key; });
  Pairs contacts;
  for (const Touch& t : touches) contacts.push_back(t.key);

  // Records stay in id order: they are only appended and erased.
  auto recordOf = [&](uint64_t id) -> ColliderRecord* {
    auto it = std::lower_bound(w.colliders.begin(), w.colliders.end(), id,
                               [](const auto& c, uint64_t v) { return c->id < v; });
    return it != w.colliders.end() && (*it)->id == id ? it->get() : nullptr;
  };
  std::vector<Pending> events;
  Compare(w.triggerPairs, triggers, [&](const std::pair<uint64_t, uint64_t>& key, int change) {
    ColliderRecord* a = recordOf(key.first);
    ColliderRecord* b = recordOf(key.second);
    if (!a || !b) return;
    auto kind = change == 0   ? Pending::Kind::kTriggerEnter
                : change == 1 ? Pending::Kind::kTriggerStay
                              : Pending::Kind::kTriggerExit;
    events.push_back({kind, a->collider, b->collider, {}});
    events.push_back({kind, b->collider, a->collider, {}});
  });
  size_t next = 0;
  Compare(w.contactPairs, contacts, [&](const std::pair<uint64_t, uint64_t>& key, int change) {
    ColliderRecord* a = recordOf(key.first);
    ColliderRecord* b = recordOf(key.second);
    if (!a || !b) return;
    auto kind = change == 0   ? Pending::Kind::kEnter
                : change == 1 ? Pending::Kind::kStay
                              : Pending::Kind::kExit;
    Collision forA, forB;
    forA.collider = b->collider;
    forA.rigidbody = b->collider->attachedRigidbody();
    forB.collider = a->collider;
    forB.rigidbody = a->collider->attachedRigidbody();
    while (next < touches.size() && touches[next].key < key) ++next;
    if (change != 2 && next < touches.size() && touches[next].key == key) {
      const Touch& t = touches[next];
      forA.relativeVelocity = Gl(t.relative);
      forB.relativeVelocity = -forA.relativeVelocity;
      forA.impulse = Gl(t.impulse);
      forB.impulse = -forA.impulse;
      forA.contacts = t.points;
      for (ContactPoint p : t.points) {
        std::swap(p.thisCollider, p.otherCollider);
        p.normal = -p.normal;
        forB.contacts.push_back(p);
      }
    }
    events.push_back({kind, a->collider, b->collider, std::move(forA)});
    events.push_back({kind, b->collider, a->collider, std::move(forB)});
  });
  w.triggerPairs = std::move(triggers);
  w.contactPairs = std::move(contacts);
  Deliver(engine_.runtime(), events);
}

void Physics::RestorePoses() {
  for (auto& b : world_->bodies) {
    if (!b->inWorld || b->body->transform().version() != b->version) continue;
    WritePose(*b, b->pose);
  }
}

void Physics::WriteDrawnPoses(float blend) {
  for (auto& b : world_->bodies) {
    if (!b->inWorld || b->body->transform().version() != b->version) continue;
    btTransform drawn;
    drawn.setOrigin(b->previous.getOrigin().lerp(b->pose.getOrigin(), blend));
    drawn.setRotation(b->previous.getRotation().slerp(b->pose.getRotation(), blend));
    WritePose(*b, drawn);
  }
}

// ---- queries ----

namespace {

bool Accepts(const ColliderRecord& c, uint32_t mask, QueryTriggers triggers) {
  if (!((mask >> c.collider->object().layer()) & 1u)) return false;
  return triggers == QueryTriggers::kCollide || !c.collider->isTrigger();
}

}  // namespace

std::vector<RaycastHit> Physics::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                            uint32_t layerMask, QueryTriggers triggers) {
  std::vector<RaycastHit> out;
  Vec3 dir = Maths::Normalize(direction);
  if (dir == Vec3(0) || !(maxDistance > 0)) return out;
  World& w = *world_;
  Sync(w);
  // A ray of infinite reach still ends: ten kilometres is past any level.
  constexpr float kFarthest = 10000;
  float reach = std::min(maxDistance, kFarthest);
  btVector3 from = Bt(origin), to = Bt(origin + dir * reach);
  RayCollector collector;
  w.world.rayTest(from, to, collector);
  if (triggers == QueryTriggers::kCollide) w.triggers.rayTest(from, to, collector);
  std::vector<RayHitRecord>& hits = collector.hits;
  std::stable_sort(hits.begin(), hits.end(), [](const RayHitRecord& a, const RayHitRecord& b) {
    return a.fraction != b.fraction ? a.fraction < b.fraction : a.collider->id < b.collider->id;
  });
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

Rigidbody* RaycastHit::rigidbody() const {
  return collider ? collider->attachedRigidbody() : nullptr;
}

// ---- Rigidbody's live state ----

namespace {
/// The body's record with its Bullet body built, or null outside a world.
BodyRecord* Live(const Rigidbody& body, const void* record) {
  auto* b = static_cast<BodyRecord*>(const_cast<void*>(record));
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
    b->rb->setLinearVelocity(Bt(v) * b->rb->getLinearFactor());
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

Vec3 Rigidbody::GetPointVelocity(Vec3 worldPoint) const {
  if (BodyRecord* b = Live(*this, record_)) {
    return Gl(b->rb->getVelocityInLocalPoint(Bt(worldPoint) - b->rb->getCenterOfMassPosition()));
  }
  return velocity_;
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
    if (mode == ForceMode::kImpulse) velocity_ += force / mass_;
    if (mode == ForceMode::kVelocityChange) velocity_ += force;
    return;
  }
  if (kinematic_) return;
  btVector3 f = Bt(force);
  switch (mode) {
    case ForceMode::kForce:
      b->force += f;
      return;
    case ForceMode::kAcceleration:
      b->force += f * mass_;
      return;
    case ForceMode::kImpulse:
      b->rb->applyCentralImpulse(f);
      break;
    case ForceMode::kVelocityChange:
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
  b->moving = true;
  b->movePosition = Bt(position);
}

void Rigidbody::MoveRotation(Quat rotation) {
  BodyRecord* b = Live(*this, record_);
  if (!b || !kinematic_) {
    transform().SetRotation(rotation);
    return;
  }
  b->turning = true;
  b->moveRotation = Bt(glm::normalize(rotation));
}

bool Rigidbody::IsSleeping() const {
  BodyRecord* b = Live(*this, record_);
  return b && b->inWorld && !b->rb->isActive();
}

void Rigidbody::Sleep() {
  BodyRecord* b = Live(*this, record_);
  if (!b || kinematic_ || !b->wheels.empty()) return;
  b->rb->setLinearVelocity(btVector3(0, 0, 0));
  b->rb->setAngularVelocity(btVector3(0, 0, 0));
  b->rb->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (BodyRecord* b = Live(*this, record_)) b->rb->activate(true);
}

}  // namespace tipper
