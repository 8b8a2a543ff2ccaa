/*
 * Ties the engine's physics components to Bullet, with one world for solid contact and another for
 * triggers. Adding a component makes a record, points the component's record_ at it and sets a
 * flag; Reshape() and Reconfigure() also just set flags. Removal acts at once, since Bullet and
 * other records may still point at what is about to be freed. The constructor hooks restoring,
 * stepping and drawing of poses into the engine's phases, and Restart() moves the members into a
 * new world when a loaded scene has replaced the others. Bullet's callbacks find their way back to
 * the records through each object's user pointer.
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

namespace {

// The one live Physics. NearCallback is a plain function without an object of its own, so it finds
// the layer rules through this.
Physics* current = nullptr;

// The enum's order is the rank, average 0 up to maximum 3, so reordering it changes which mode
// wins.
int Rank(PhysicsCombine combine) { return static_cast<int>(combine); }

// Frictions 0.6 and 0.2 give 0.4 as average, 0.2 as minimum, 0.12 multiplied and 0.6 as maximum.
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

// Bullet calls this as it adds a contact point, if either object carries its custom material flag.
// The indices say which child of a compound was hit, so parts of one body can differ in material.
bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                      const btCollisionObjectWrapper* b, int, int indexB) {
  ColliderRecord* ca = PartOf(a->getCollisionObject(), indexA);
  ColliderRecord* cb = PartOf(b->getCollisionObject(), indexB);
  if (!ca || !cb) return false;
  PhysicsMaterial ma = ca->collider->material(), mb = cb->collider->material();
  // Friction and bounce pick their modes separately. Average against maximum is rank 0 against 3,
  // so maximum is used.
  PhysicsCombine friction = Rank(ma.frictionCombine) >= Rank(mb.frictionCombine)
                                ? ma.frictionCombine
                                : mb.frictionCombine;
  PhysicsCombine bounce =
      Rank(ma.bounceCombine) >= Rank(mb.bounceCombine) ? ma.bounceCombine : mb.bounceCombine;
  point.m_combinedFriction = Combine(ma.friction, mb.friction, friction);
  point.m_combinedRestitution = Combine(ma.bounciness, mb.bounciness, bounce);
  return true;
}

// Bullet calls this for pairs whose bounding boxes overlap. Returning before the default callback
// means the pair gets no narrow test and so no new contacts.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                  const btDispatcherInfo& info) {
  auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (current && current->world().Ignores(LayerOf(a), LayerOf(b))) return;
  if (Bypasses(a, b)) return;
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace

// The user pointer must hold an Owner before the object can meet others; it is followed here
// without a check.
Owner& OwnerOf(const btCollisionObject* object) {
  return *static_cast<Owner*>(object->getUserPointer());
}

/// The collider a world object's part stands for.
ColliderRecord* PartOf(const btCollisionObject* object, int index) {
  Owner& owner = OwnerOf(object);
  // The object stands for a single collider, so the index, perhaps a triangle's, does not matter.
  if (owner.collider) return owner.collider;
  BodyRecord* body = owner.body;
  // An index outside the list, such as the -1 Bullet passes for a shape that is not in a compound,
  // falls back to the first child. A body without children has no part to give.
  if (index < 0 || index >= static_cast<int>(body->children.size())) {
    return body->children.empty() ? nullptr : body->children.front();
  }
  return body->children[index];
}

int LayerOf(const btCollisionObject* object) {
  // A body answers with its own object's layer, whatever layers the objects of its child colliders
  // have.
  Owner& owner = OwnerOf(object);
  return owner.collider ? owner.collider->collider->object().layer()
                        : owner.body->body->object().layer();
}

bool Bypasses(const ColliderRecord& collider, const BodyRecord* body) {
  if (!body) return false;
  Rigidbody* ignored = collider.collider->ignoredBody();
  // Compares records, so an ignored body that is not registered matches nothing.
  return ignored && PhysicsAccess::Record(*ignored) == body;
}

bool Bypasses(const btCollisionObject* a, const btCollisionObject* b) {
  const Owner& oa = OwnerOf(a);
  const Owner& ob = OwnerOf(b);
  // Asked from both sides because Bullet may hand over the pair in either order.
  return (oa.collider && Bypasses(*oa.collider, ob.body)) ||
         (ob.collider && Bypasses(*ob.collider, oa.body));
}

// ---- Physics ----

namespace {
/// Bullet's settings for a new world.
void Configure(Physics::World& w) {
  // Runs for each new World, in the constructor and in Restart(), as the settings live in the
  // Bullet objects. The gravity field must already be filled in by then.
  w.world.setGravity(w.gravity);
  // Static colliders' bounds change only when code moves them, and then we update them.
  w.world.setForceUpdateAllAabbs(false);
  w.triggers.setForceUpdateAllAabbs(false);
  // The share of a contact's overlap that the solver tries to correct in one step.
  w.world.getSolverInfo().m_erp2 = kContactErp;
  // One friction direction a contact, along its sliding: four contacts of a
  // resting box hold it as well as two directions would, at two thirds the rows.
  w.dispatcher.setNearCallback(NearCallback);
}
}  // namespace

Physics::Physics(Engine& engine) : engine_(engine), world_(std::make_unique<World>()) {
  // Thrown before `current` is touched, so the Physics already there goes on working.
  if (current) throw std::logic_error("a Physics exists already");
  current = this;
  Configure(*world_);
  gContactAddedCallback = CombineMaterials;
  // Components enabled before this point found no Physics to join, so they are collected here.
  for (Collider* c : FindObjectsOfType<Collider>()) {
    if (c->enabled()) Add(*c);
  }
  for (Rigidbody* b : FindObjectsOfType<Rigidbody>()) {
    if (b->enabled()) Add(*b);
  }
  for (WheelCollider* wheel : FindObjectsOfType<WheelCollider>()) {
    if (wheel->enabled()) Add(*wheel);
  }
  // Poses written for drawing are blended by the clock's physicsBlend; the input phase calls
  // RestorePoses() to undo that. The callbacks capture `this`, so their ids are kept for the
  // destructor.
  systems_[0] = engine.AddSystem(Phase::kInput, [this] { RestorePoses(); });
  systems_[1] = engine.AddSystem(Phase::kPhysics, [this] { Step(); });
  systems_[2] = engine.AddSystem(
      Phase::kAnimate, [this] { WriteDrawnPoses(engine_.runtime().clock().physicsBlend()); });
  sceneListener_ = engine.scenes().sceneLoaded.AddListener([this](const std::string&) {
    // A scene loaded beside others leaves the running world alone.
    if (engine_.scenes().replacedOthers()) Restart();
  });
}

Physics::~Physics() {
  // The systems and the listener go first, as they would otherwise call into a destroyed object.
  for (int id : systems_) engine_.RemoveSystem(id);
  engine_.scenes().sceneLoaded.RemoveListener(sceneListener_);
  World& w = *world_;
  for (auto& c : w.colliders) {
    if (c->inWorld) {
      if (c->collider->isTrigger()) {
        w.triggers.removeCollisionObject(c->object.get());
      } else {
        w.world.removeCollisionObject(c->object.get());
      }
    }
    // Components may outlive the world. A null record_ tells them they are no longer in one, and
    // lets a later Physics add them.
    c->collider->record_ = nullptr;
  }
  for (auto& b : w.bodies) {
    if (b->inWorld) w.world.removeRigidBody(b->rb.get());
    b->body->record_ = nullptr;
  }
  // Record() gives a reference to the wheel's own field, so this clears it.
  for (auto& wheel : w.wheels) PhysicsAccess::Record(*wheel->wheel) = nullptr;
  current = nullptr;
}

// Takes the members out and adds them to a new World, so contacts and solver state from before do
// not carry over. Bodies keep their velocities because Remove() copies them back to the component.
void Physics::Restart() {
  // Every member, by the order it joined.
  struct Member {
    // All three kinds draw ids from one counter, so sorting by id restores the order across kinds.
    // One of the three pointers is set in each entry.
    uint64_t id;
    Collider* collider;
    Rigidbody* body;
    WheelCollider* wheel;
  };
  std::vector<Member> members;
  World& old = *world_;
  for (auto& c : old.colliders) members.push_back({c->id, c->collider, nullptr, nullptr});
  for (auto& b : old.bodies) members.push_back({b->id, nullptr, b->body, nullptr});
  for (auto& w : old.wheels) members.push_back({w->id, nullptr, nullptr, w->wheel});
  std::ranges::sort(members, {}, &Member::id);
  // Wheels and colliders leave before bodies, so a body's lists of children and wheels are already
  // empty when its turn comes.
  for (auto it = members.rbegin(); it != members.rend(); ++it) {
    if (it->wheel) Remove(*it->wheel);
  }
  for (auto it = members.rbegin(); it != members.rend(); ++it) {
    if (it->collider) Remove(*it->collider);
  }
  for (auto it = members.rbegin(); it != members.rend(); ++it) {
    if (it->body) Remove(*it->body);
  }
  // `old` refers to the World that the assignment to world_ destroys, so whatever must survive is
  // moved or copied before that line.
  auto fresh = std::make_unique<World>(std::move(old.configurationStore));
  fresh->gravity = old.gravity;
  std::copy(std::begin(old.ignore), std::end(old.ignore), std::begin(fresh->ignore));
  fresh->hearingTypes = std::move(old.hearingTypes);
  world_ = std::move(fresh);
  Configure(*world_);
  // Joining in the old order keeps the relative order of the ids, though the ids themselves are
  // new.
  for (const Member& m : members) {
    if (m.collider) Add(*m.collider);
    if (m.body) Add(*m.body);
    if (m.wheel) Add(*m.wheel);
  }
}

// Throws instead of returning null; code that may run without physics asks Exists() first.
Physics& Physics::Get() {
  if (!current) throw std::logic_error("no Physics exists");
  return *current;
}

bool Physics::Exists() { return current != nullptr; }

Vec3 Physics::gravity() const { return Gl(world_->gravity); }

void Physics::SetGravity(Vec3 g) {
  // Kept in the World as well as in Bullet, so that Restart() can hand it on.
  world_->gravity = Bt(g);
  world_->world.setGravity(Bt(g));
  for (auto& b : world_->bodies) {
    // Bullet's world call above passes over sleeping bodies, so the value is set on bodies
    // directly too. Bodies with wheels are left out of this loop, and one whose Bullet body is not
    // built yet has nothing to set.
    if (b->rb && b->wheels.empty() && b->body->useGravity()) b->rb->setGravity(Bt(g));
  }
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  // Checked before the shifts, since shifting a 32-bit value by 32 or more is undefined.
  if (a < 0 || a >= kLayers || b < 0 || b >= kLayers) {
    Log::Error("IgnoreLayerCollision: layers {} and {} are not both 0 to 31", a, b);
    return;
  }
  // Each layer has a mask of the layers it ignores, and both are changed so the rule reads the
  // same either way. For layers 3 and 8, ignore[3] gets bit 8 and ignore[8] gets bit 3.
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
  // Adding twice is harmless: the first record stays.
  if (collider.record_) return;
  auto record = std::make_unique<ColliderRecord>();
  record->id = ++world_->nextId;
  record->collider = &collider;
  // The record sits on the heap, so this pointer stays good when the vector grows.
  collider.record_ = record.get();
  world_->colliders.push_back(std::move(record));
  // No Bullet object is made here; the flag leaves that for later.
  world_->rehome = true;
}

namespace {
// Pairs hold ids, and the one leaving may be on either side.
void DropPairs(std::vector<std::pair<uint64_t, uint64_t>>& pairs, uint64_t id) {
  std::erase_if(pairs, [id](const auto& p) { return p.first == id || p.second == id; });
}
}  // namespace

/// Wakes the bodies resting on a static object about to go, so they fall.
void WakeAround(Physics::World& w, const btCollisionObject& object) {
  // Bullet does not simulate a sleeping body until something activates it, so without this it
  // would hang in the air.
  btVector3 lo, hi;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
  for (auto& b : w.bodies) {
    if (!b->inWorld) continue;
    btVector3 blo, bhi;
    b->rb->getAabb(blo, bhi);
    // Compares bounding boxes only, so a body that is near but not touching may be woken too.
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
      // Must come before the removal and the freeing below, as it reads the object's shape and
      // transform.
      WakeAround(w, *record->object);
      w.world.removeCollisionObject(record->object.get());
    }
  }
  if (record->body) {
    // The compound must not keep the shape about to go.
    BodyRecord& body = *record->body;
    if (record->child >= 0 && body.compound) body.compound->removeChildShape(record->shape.get());
    std::erase(body.children, record);
    // Bullet fills the gap with the last child, while the list above closes up: taking 0 from 0,
    // 1, 2 leaves 2, 1 there and 1, 2 here. PartOf() relies on matching order, so the body is
    // marked for rebuilding.
    body.dirty = true;
  }
  DropPairs(w.triggerPairs, record->id);
  DropPairs(w.contactPairs, record->id);
  collider.record_ = nullptr;
  // Frees the record, so it comes last, once nothing else points at it.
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
  // Saves the motion in the component, so a body added again can carry on with it. Without a
  // Bullet body the stored values stand.
  if (record->rb) {
    body.velocity_ = Gl(record->rb->getLinearVelocity());
    body.angularVelocity_ = Gl(record->rb->getAngularVelocity());
  }
  if (record->inWorld) w.world.removeRigidBody(record->rb.get());
  // The colliders stay registered without their body. Each leaves the trigger world if it was
  // there, forgets the body and is marked dirty.
  for (ColliderRecord* c : record->children) {
    if (c->inWorld) w.triggers.removeCollisionObject(c->object.get());
    c->inWorld = false;
    c->body = nullptr;
    c->dirty = true;
  }
  // Catches colliders that name this body without being among its children. Those handled above
  // have a null body by now and are skipped.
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
  // The colliders left behind need a new place, under a body higher up or as static ones.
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
    // The body was set up with this wheel, so it is marked as changed.
    record->body->dirty = true;
  }
  wheel.record_ = nullptr;
  // Otherwise the wheel would go on reporting the ground from its last step.
  PhysicsAccess::State(wheel).grounded = false;
  std::erase_if(world_->wheels, [record](const auto& r) { return r.get() == record; });
}

// Marks the body as well, because its compound may contain this shape. Several changes in a row
// just set the same flags again.
void Physics::Reshape(Collider& collider) {
  if (auto* record = static_cast<ColliderRecord*>(collider.record_)) {
    record->dirty = true;
    if (record->body) record->body->dirty = true;
  }
}

// A body that is not registered has nothing to mark.
void Physics::Reconfigure(Rigidbody& body) {
  if (auto* record = static_cast<BodyRecord*>(body.record_)) record->dirty = true;
}

}  // namespace tipper
