#pragma once

// The physics world's own records, shared by the physics module's .cpp files
// only: it includes Bullet, so no other module and no public header may include it.

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/core/clock.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

namespace tipper {

inline constexpr float kStep = Clock::kPhysicsStep;
/// Passes over a vehicle's tyres each step; they share the grip of the ground.
inline constexpr int kTyrePasses = 10;
/// A wheel's forward stiffness is at least this, so its grip never divides by zero.
inline constexpr float kLeastStiffness = 0.01f;
/// 1/s: how fast a parked wheel is pulled back to the ground it holds.
inline constexpr float kParkingPull = 5;
/// Metres a parked wheel may stray before it takes hold afresh.
inline constexpr float kParkingSlack = 0.2f;
/// Solver error correction for contacts pushing loose pieces; lifted pieces fall through below it.
inline constexpr float kContactErp = 0.8f;
/// Metres apart at which resting colliders still count as touching, so a
/// resting contact does not flicker.
inline constexpr float kTouching = 0.01f;
/// Bodies slower than these, m/s and rad/s, for two seconds fall asleep.
inline constexpr float kSleepLinear = 0.1f;
inline constexpr float kSleepAngular = 0.1f;

inline btVector3 Bt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 Gl(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion Bt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat Gl(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform Bt(Vec3 p, Quat q) { return btTransform(Bt(q), Bt(p)); }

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
  bool moving = false;
  btVector3 movePosition{0, 0, 0};
  btVector3 linearBefore{0, 0, 0}, angularBefore{0, 0, 0};  ///< at the step's start
  Owner owner{this, nullptr};
  std::vector<char> scratch;
};

struct Physics::World {
  /// A world started afresh takes over its forerunner's configuration, whose
  /// pools would otherwise be let go and made again with every level.
  explicit World(std::unique_ptr<btDefaultCollisionConfiguration> pools =
                     std::make_unique<btDefaultCollisionConfiguration>())
      : configurationStore(std::move(pools)) {}

  std::unique_ptr<btDefaultCollisionConfiguration> configurationStore;
  btDefaultCollisionConfiguration& configuration = *configurationStore;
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

  /// Component types learned to hear collisions and triggers, or not.
  std::vector<std::pair<const TypeInfo*, bool>> hearingTypes;
  /// Overlapping pairs of collider ids, lower first, sorted.
  std::vector<std::pair<uint64_t, uint64_t>> triggerPairs, contactPairs;

  bool Ignores(int a, int b) const { return (ignore[a] >> b) & 1u; }
};

/// What a world object's user pointer leads to.
Owner& OwnerOf(const btCollisionObject* object);
/// The collider a world object's part stands for.
ColliderRecord* PartOf(const btCollisionObject* object, int index);
int LayerOf(const btCollisionObject* object);
/// Whether the collider is told to ignore the body (see Collider::ignoredBody).
bool Bypasses(const ColliderRecord& collider, const BodyRecord* body);
/// Whether either world object is a collider told to ignore the other's body.
bool Bypasses(const btCollisionObject* a, const btCollisionObject* b);
/// Wakes the bodies resting on a static object about to go, so they fall.
void WakeAround(Physics::World& w, const btCollisionObject& object);
/// Brings the world in line with the scene: homes, shapes, teleports.
void Sync(Physics::World& w);
/// The body's pose written to its transform, remembering the version.
void WritePose(BodyRecord& b, const btTransform& pose);
/// A vehicle's gravity, suspension and tyres for one step.
void DriveVehicle(Physics::World& w, BodyRecord& b);

/// Adds the colliders of `world` that `probe` overlaps (touching counts), only
/// static ones when told: boxes against boxes by separating axes, other shapes
/// by Bullet's contact test.
void FindOverlaps(btCollisionWorld& world, btCollisionObject& probe, bool staticOnly,
                  std::vector<ColliderRecord*>& found);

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

}  // namespace tipper
