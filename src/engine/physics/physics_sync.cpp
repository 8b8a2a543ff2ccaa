/*
 * Carries changes in the scene over into Bullet's two worlds, one for solid objects and one for
 * triggers. Sync compares transform versions and dirty flags with those recorded, first giving
 * colliders and wheels to their bodies, then rebuilding or teleporting the bodies; a collider
 * without a body becomes a static object. Bodies come last so that several changed parts cost one
 * rebuild. WritePose goes the other way, putting a simulated pose on the transforms and recording
 * the new versions so that Sync does not take it for a move by code.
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

// ---- keeping the world in step with the scene ----

namespace {

// Null when the collider has no body, which makes it static.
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
  // `convex` is set for parts of bodies and clear for static colliders; it matters only to meshes.
  // Sizes are given to Bullet unscaled, and the world scale is applied to the finished shape at
  // the end.
  const Collider& c = *record.collider;
  PhysicsShape s = c.shape();
  // A mirrored, negative scale is made positive, so mirroring changes a shape's size by its
  // magnitude only.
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
      // Bullet's capsule height leaves out the caps: height 2 with radius 0.5 makes a cylinder of
      // 1. A height below twice the radius gives 0, which is a sphere.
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
      // Copied into the record because Bullet's vertex array keeps only pointers. These vectors
      // must stay unchanged for as long as the mesh shape is in use.
      record.meshVertices.clear();
      for (Vec3 v : vertices) record.meshVertices.push_back(Bt(v));
      record.meshIndices.clear();
      // Leftover indices that do not fill a triangle are ignored: seven indices make two
      // triangles.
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
      // Bullet's triangle mesh shape is meant for static objects, so parts of bodies get the
      // convex hull of the vertices. A mesh with no usable triangles takes this path too.
      if (convex || record.meshIndices.empty()) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (const btVector3& v : record.meshVertices) hull->addPoint(v, false);
        // A hull needs at least one point, so an empty mesh becomes a single point at its origin.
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
        // Holds only while btScalar is a float; the stride above skips the fourth component of
        // btVector3.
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

namespace {

// Takes the object out if it is in, then builds it anew. Removal must come first, since Bullet's
// worlds hold plain pointers to the object that is replaced below.
void PlaceStatic(Physics::World& w, ColliderRecord& c) {
  if (c.inWorld) {
    if (c.collider->isTrigger()) {
      w.triggers.removeCollisionObject(c.object.get());
    } else {
      // Bodies asleep on this collider would otherwise stay asleep with nothing beneath them.
      WakeAround(w, *c.object);
      w.world.removeCollisionObject(c.object.get());
    }
    c.inWorld = false;
  }
  // A disabled or collapsed collider stays out of both worlds, with inWorld false.
  if (!c.collider->isActiveAndEnabled() || c.collider->transform().collapsed()) return;
  BuildShape(c, false);
  c.object = std::make_unique<btCollisionObject>();
  c.object->setCollisionShape(c.shape.get());
  c.object->setWorldTransform(ColliderPose(*c.collider));
  // The way back from a Bullet object to its record. Since this is an address inside the record,
  // the record must not move while the object exists.
  c.object->setUserPointer(&c.owner);
  c.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                              btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
  c.object->setFriction(c.collider->material().friction);
  c.object->setRestitution(c.collider->material().bounciness);
  // Static objects count as asleep, so pairs of them with sleeping bodies are skipped.
  c.object->setActivationState(ISLAND_SLEEPING);
  if (c.collider->isTrigger()) {
    w.triggers.addCollisionObject(c.object.get());
  } else {
    w.world.addCollisionObject(c.object.get());
  }
  c.inWorld = true;
}

/// Rebuilds a body's compound, mass and flags, keeping its motion.
void Rebuild(Physics::World& w, BodyRecord& b) {
  // Runs whenever the body is dirty. The old Bullet body leaves the world before it is replaced;
  // its velocities are carried over, and a body built for the first time starts from those kept on
  // the component.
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
    // Among a body's parts, only triggers are in a world by themselves; solid ones are there
    // through the compound.
    if (c->inWorld) w.triggers.removeCollisionObject(c->object.get());
    c->inWorld = false;
    c->object.reset();
  }
  // Bullet puts a body's origin at its centre of mass. Throughout, the Bullet transform is the
  // object's frame times `com`, and the frame is recovered with com's inverse.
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
    // The part's place relative to the centre of mass. Without rotation, a part 1.0 above the
    // object's origin and a centre of mass 0.4 above it give a local height of 0.6.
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
      // Counts only solid parts, so it equals the child's index in the compound, which contacts
      // and rays report. Triggers and inactive parts have -1.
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
  // Bullet takes zero mass to mean that forces and contacts do not move the body, as a kinematic
  // one requires.
  float mass = body.isKinematic() ? 0.0f : body.mass();
  btVector3 inertia(0, 0, 0);
  if (mass > 0) {
    if (b.compound->getNumChildShapes() > 0) {
      b.compound->calculateLocalInertia(mass, inertia);
    } else {
      // Without solid parts there is no shape to work from, and Bullet treats zero inertia as
      // unable to turn. A tenth of the mass on each axis lets it spin: 50 kg gives 5.
      inertia = btVector3(1, 1, 1) * mass * 0.1f;
    }
  }
  // No motion state is passed: the step reads poses straight from the body's world transform.
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b.compound.get(), inertia);
  info.m_startWorldTransform = framePose * b.com;
  info.m_linearSleepingThreshold = kSleepLinear;
  info.m_angularSleepingThreshold = kSleepAngular;
  b.rb = std::make_unique<btRigidBody>(info);
  b.rb->setUserPointer(&b.owner);
  int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (body.isKinematic()) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  b.rb->setCollisionFlags(flags);
  // Kinematic bodies must follow moves at any time, and a vehicle's wheels need work on each step,
  // so neither may fall asleep.
  if (body.isKinematic() || !b.wheels.empty()) b.rb->setActivationState(DISABLE_DEACTIVATION);
  int constraints = body.constraints();
  // Bullet multiplies changes of velocity by these factors, so a 0 freezes the axis.
  b.rb->setLinearFactor(btVector3((constraints & kFreezePositionX) ? 0 : 1,
                                  (constraints & kFreezePositionY) ? 0 : 1,
                                  (constraints & kFreezePositionZ) ? 0 : 1));
  b.rb->setAngularFactor(btVector3((constraints & kFreezeRotationX) ? 0 : 1,
                                   (constraints & kFreezeRotationY) ? 0 : 1,
                                   (constraints & kFreezeRotationZ) ? 0 : 1));
  if (!body.isKinematic()) {
    // Carried-over speed along a frozen axis is dropped here; the factors alone would not remove
    // speed the body already has.
    b.rb->setLinearVelocity(v * b.rb->getLinearFactor());
    b.rb->setAngularVelocity(av * b.rb->getAngularFactor());
  }
  // Swept spheres keep small or fast bodies out of walls.
  btVector3 lo, hi;
  b.compound->getAabb(btTransform::getIdentity(), lo, hi);
  btVector3 size = hi - lo;
  // The thinnest side decides when sweeping starts. At 0.2 m, a move of more than 0.1 m in one
  // step is swept with a sphere of radius 0.08 m; with a step of 0.02 s that means above 5 m/s.
  float smallest = b.compound->getNumChildShapes() > 0 ? size[size.minAxis()] : 0.1f;
  b.rb->setCcdMotionThreshold(smallest * 0.5f);
  b.rb->setCcdSweptSphereRadius(smallest * 0.4f);
  // The same filter is given to every body. Left to choose, Bullet would put kinematic bodies in
  // its static group, which does not meet static objects.
  int group = btBroadphaseProxy::DefaultFilter;
  int mask = btBroadphaseProxy::AllFilter;
  b.dirty = false;
  // An inactive body is fully built but stays out of the world.
  if (!body.isActiveAndEnabled()) return;
  w.world.addRigidBody(b.rb.get(), group, mask);
  b.inWorld = true;
  // Must follow addRigidBody, which sets the world's gravity on the body and would overwrite these
  // values. A body with wheels gets none from Bullet, as its gravity is applied with its
  // suspension and tyres.
  if (!b.wheels.empty() || !body.useGravity()) {
    b.rb->setFlags(b.rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.rb->setGravity(btVector3(0, 0, 0));
  } else {
    b.rb->setGravity(w.gravity);
  }
  // Both ends of the drawn blend start here, so nothing is blended in from an older place.
  b.pose = b.previous = framePose;
  b.dirty = false;
}

// Marks the body, its parts and its wheels as seen: Sync takes them as unmoved until a version
// changes again.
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

}  // namespace

// Moving the body's transform also changes the versions of the parts and wheels below it. Those
// that matched their record beforehand get the new version; one that code had moved keeps its old
// record, so the next Sync still finds it.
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
  // Runs on through both loops, which must go over parts and wheels in the order `seen` was
  // filled.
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

void Sync(Physics::World& w) {
  // Homes: which body each collider and wheel belongs to.
  for (auto& c : w.colliders) {
    Transform& t = c->collider->transform();
    bool moved = t.version() != c->version;
    // An untouched collider costs one version check. `rehome` forces a look at all of them, since
    // a collider's body can change without the collider moving.
    if (!w.rehome && !moved && !c->dirty) continue;
    BodyRecord* home = HomeOf(*c->collider);
    if (home != c->body) {
      if (c->body) {
        // Both the body left and the body joined are marked dirty, as the compound and inertia of
        // both change.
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
      // The collider's place has changed kind, so below it either has its new body rebuilt or is
      // placed as a static object.
      c->dirty = true;
    }
    if (c->body) {
      // Only marks the body; the rebuild waits for the last loop.
      if (c->dirty || t.collapsed()) {
        c->body->dirty = true;
      } else if (moved && c->child >= 0 && c->body->compound) {
        // A moved child follows at once, and pushes what it meets.
        BodyRecord& b = *c->body;
        btTransform framePose = PoseOf(b.body->transform());
        // Both poses are read from the transforms, so when code moves the whole body its parts
        // move along and this comes out as before. Only a part moved relative to its body gets a
        // new value.
        c->local = (framePose * b.com).inverse() * ColliderPose(*c->collider);
        b.compound->updateChildTransform(c->child, c->local, true);
      } else if (moved && c->child < 0 && !c->body->dirty) {
        BodyRecord& b = *c->body;
        btTransform framePose = PoseOf(b.body->transform());
        // A trigger needs only its local pose here; Step derives the world pose from it before
        // testing overlaps.
        c->local = (framePose * b.com).inverse() * ColliderPose(*c->collider);
      }
    } else if (c->dirty || (moved && !c->inWorld)) {
      PlaceStatic(w, *c);
    } else if (moved && c->inWorld) {
      if (t.collapsed()) {
        PlaceStatic(w, *c);
      } else {
        // Sleeping bodies skip static neighbours: wake those by the old place and the new.
        if (!c->collider->isTrigger()) WakeAround(w, *c->object);
        c->object->setWorldTransform(ColliderPose(*c->collider));
        if (c->collider->isTrigger()) {
          w.triggers.updateSingleAabb(c->object.get());
        } else {
          WakeAround(w, *c->object);
          // The broadphase would otherwise keep the box at the old place and miss contacts at the
          // new one.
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
    // Wheels have no dirty flag: a new version or a rehome is what brings them up to date.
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
      // Kept in the body's local space, so the mount stays right while the body moves and changes
      // only when the wheel moves relative to it.
      wheel->mount = wheel->body->body->transform().InverseTransformPoint(
          t.TransformPoint(wheel->wheel->center));
    }
    t.localToWorld();
    wheel->version = t.version();
  }
  // Cleared only after both loops, as colliders and wheels both depend on it.
  w.rehome = false;
  for (auto& b : w.bodies) {
    // Rebuild reads the body's pose from its transform, so a move made by code in the same
    // interval is covered and needs no teleport as well.
    if (b->dirty) {
      Rebuild(w, *b);
      RecordVersions(*b);
      continue;
    }
    if (b->body->transform().version() != b->version && b->rb) {
      // Code moved it: a teleport.
      btTransform pose = PoseOf(b->body->transform());
      b->rb->setWorldTransform(pose * b->com);
      // Moved along with the body, so that Bullet does not read the jump as motion. The velocities
      // are not touched, so a moving body keeps its speed through a teleport.
      b->rb->setInterpolationWorldTransform(pose * b->com);
      b->rb->activate(true);
      if (b->inWorld) w.world.updateSingleAabb(b->rb.get());
      // Setting both keeps the drawn pose from sliding across the gap between the old place and
      // the new.
      b->pose = b->previous = pose;
      // An anchor taken at the old place no longer fits the ground under the wheel.
      for (WheelRecord* wheel : b->wheels) wheel->anchored = false;
      RecordVersions(*b);
    }
  }
}

}  // namespace tipper
