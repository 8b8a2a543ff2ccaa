/*
 * Advances the rigid-body world by one step and tells components what touched. Step syncs the
 * scene into Bullet, applies forces, drag and wheels, runs Bullet, writes poses back, then gathers
 * trigger and contact pairs as sorted id lists. Comparing those with the lists kept from the step
 * before yields enter, stay and exit events, which are delivered last of all. Between steps,
 * RestorePoses and WriteDrawnPoses switch the transforms between the last simulated pose and a
 * blended one, using the `previous` and `pose` that Step maintains.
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

// ---- the step ----

namespace {

// One event for one side of a pair. The colliders are held by Ref because hooks run while the
// queue is being worked through, and an earlier hook may destroy a collider that a later event
// names.
struct Pending {
  enum class Kind { kTriggerEnter, kTriggerStay, kTriggerExit, kEnter, kStay, kExit } kind;
  Ref<Collider> self, other;
  Collision collision;
};

// Calls the hooks in queue order: first on the collider's own object, then on its body's object if
// that is a different one.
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
      // A copy of the list, since a hook may add or remove components while it is being walked.
      std::vector<Ref<Component>> components(target->components().begin(),
                                             target->components().end());
      for (Ref<Component>& ref : components) {
        Component* c = ref.get();
        // Checked again for each component, because the hook called just before may have disabled
        // this one or destroyed the other collider.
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

/// Whether anything but transforms and the physics' own components sits on
/// the collider's object or its body's: resting loose pieces and ground tell
/// nobody, and building their events each step would cost more than the rest
/// of the step. What each component type is, is learned once.
class Listeners {
 public:
  explicit Listeners(std::vector<std::pair<const TypeInfo*, bool>>& types) : types_(types) {}
  bool Heard(const ColliderRecord& c) {
    if (Listens(c.collider->object())) return true;
    return c.body && &c.body->body->object() != &c.collider->object() &&
           Listens(c.body->body->object());
  }

 private:
  bool Listens(const SceneObject& o) {
    for (const Component* component : o.components()) {
      if (component && Hears(*component)) return true;
    }
    return false;
  }
  // The answer is stored per type in the world's list, so the casts run only the first time a type
  // is met, not on every step.
  bool Hears(const Component& c) {
    const TypeInfo* type = &c.type();
    for (const auto& [known, hears] : types_) {
      if (known == type) return hears;
    }
    bool hears = !dynamic_cast<const Transform*>(&c) && !dynamic_cast<const Collider*>(&c) &&
                 !dynamic_cast<const Rigidbody*>(&c) && !dynamic_cast<const WheelCollider*>(&c);
    types_.emplace_back(type, hears);
    return hears;
  }
  std::vector<std::pair<const TypeInfo*, bool>>& types_;
};

/// Enter, stay and exit from the last step's sorted pairs and this one's.
template <class Emit>
void Compare(const Pairs& before, const Pairs& now, Emit&& emit) {
  // A merge of two lists that must be sorted and free of duplicates. The codes are 0 for enter, 1
  // for stay and 2 for exit. From (1,2) (3,4) to (1,2) (5,6), it emits stay for (1,2), exit for
  // (3,4) and enter for (5,6).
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
  Listeners listeners(w.hearingTypes);
  // Must come first: Sync may replace a body's btRigidBody, so references to one are taken only
  // afterwards.
  Sync(w);
  // Forces, drag and kinematic moves.
  for (auto& b : w.bodies) {
    if (!b->inWorld) continue;
    btRigidBody& rb = *b->rb;
    Rigidbody& body = *b->body;
    // Last step's result becomes the start of the drawn blend. A body that sleeps through this
    // step keeps `pose` as it is, so both ends match and it is drawn still.
    b->previous = b->pose;
    if (body.isKinematic()) {
      if (b->moving) {
        // Bullet's transform sits at the centre of mass. Removing `com` gives the object's own
        // frame; its origin is replaced, its rotation kept, and `com` is put back.
        btTransform target = rb.getWorldTransform() * b->com.inverse();
        target.setOrigin(b->movePosition);
        rb.setWorldTransform(target * b->com);
        b->moving = false;
      }
      continue;
    }
    // Force times the step is an impulse: 100 N over 0.02 s is 2 N s, which changes a 50 kg body's
    // speed by 0.04 m/s. The body is woken first, since Bullet does not move a sleeping one.
    // Clearing the sums makes a force count for one step only.
    if (!b->force.isZero() || !b->torque.isZero()) {
      rb.activate(true);
      rb.applyCentralImpulse(b->force * kStep);
      rb.applyTorqueImpulse(b->torque * kStep);
      b->force = b->torque = btVector3(0, 0, 0);
    }
    if (rb.isActive()) {
      // Dividing rather than subtracting means even a huge drag slows the body towards zero and
      // cannot reverse it. A drag of 1 with a step of 0.02 s leaves 1/1.02, about 98%, of the
      // speed.
      rb.setLinearVelocity(rb.getLinearVelocity() / (1 + body.drag * kStep));
      rb.setAngularVelocity(rb.getAngularVelocity() / (1 + body.angularDrag * kStep));
    }
    if (!b->wheels.empty()) DriveVehicle(w, *b);
  }
  // A separate pass, so the speeds are taken after the forces and wheels of all bodies and before
  // the solver changes them. The contact reports below need them for relative velocity.
  for (auto& b : w.bodies) {
    if (!b->inWorld) continue;
    b->linearBefore = b->rb->getLinearVelocity();
    b->angularBefore = b->rb->getAngularVelocity();
  }
  // Zero substeps makes Bullet advance by exactly the time given, with no accumulator or
  // interpolation of its own.
  w.world.stepSimulation(kStep, 0, kStep);
  for (auto& b : w.bodies) {
    if (!b->inWorld) continue;
    btRigidBody& rb = *b->rb;
    float cap = b->body->maxAngularVelocity;
    btVector3 av = rb.getAngularVelocity();
    // Scales the vector so the axis of spin is kept: a spin of 14 under a cap of 7 is halved. It
    // acts after the step, so it limits the turning of the next one. A negative cap means no
    // limit.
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
    if (Bypasses(*a, b->body) || Bypasses(*b, a->body)) return;
    if (w.Ignores(a->collider->object().layer(), b->collider->object().layer())) return;
    // The lower id goes first, so ids 9 and 4 give (4, 9) from whichever side the pair was found,
    // and duplicates can be removed after sorting.
    triggers.emplace_back(std::min(a->id, b->id), std::max(a->id, b->id));
  };
  // All parts are moved to the new poses before any is tested; otherwise a body would be compared
  // with triggers still at their old place. Solid parts' own objects serve only as probes, so just
  // the triggers need their broadphase boxes refreshed.
  for (auto& b : w.bodies) {
    if (!b->inWorld) continue;
    btTransform com = b->rb->getWorldTransform();
    for (ColliderRecord* c : b->children) {
      if (!c->object) continue;
      c->object->setWorldTransform(com * c->local);
      if (c->child < 0) w.triggers.updateSingleAabb(c->object.get());
    }
  }
  std::vector<ColliderRecord*> found;
  for (auto& b : w.bodies) {
    if (!b->inWorld) continue;
    for (ColliderRecord* c : b->children) {
      if (!c->object) continue;
      found.clear();
      FindOverlaps(w.triggers, *c->object, false, found);
      // Only static solids are asked for here. A solid part of another body finds this trigger
      // itself, through the call above.
      if (c->child < 0) FindOverlaps(w.world, *c->object, true, found);
      for (ColliderRecord* other : found) addPair(c, other);
    }
  }
  std::sort(triggers.begin(), triggers.end());
  triggers.erase(std::unique(triggers.begin(), triggers.end()), triggers.end());

  // Collisions, per pair of touching colliders.
  struct Touch {
    // The lower id first; `a` and `b` follow the same order, which need not be Bullet's order of
    // the two objects.
    std::pair<uint64_t, uint64_t> key;
    ColliderRecord *a, *b;
    std::vector<ContactPoint> points;
    btVector3 impulse{0, 0, 0};
    // Taken at the first touching point found for the pair, while `impulse` sums over all its
    // points.
    btVector3 relative{0, 0, 0};
    bool heardA = false, heardB = false;
  };
  std::vector<Touch> touches;
  int manifolds = w.dispatcher.getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    btPersistentManifold* manifold = w.dispatcher.getManifoldByIndexInternal(m);
    const btCollisionObject* oa = manifold->getBody0();
    const btCollisionObject* ob = manifold->getBody1();
    for (int p = 0; p < manifold->getNumContacts(); ++p) {
      const btManifoldPoint& point = manifold->getContactPoint(p);
      // Bullet also keeps points between shapes that are merely close, so those with too wide a
      // gap are passed over.
      if (point.getDistance() > kTouching) continue;
      ColliderRecord* ca = PartOf(oa, point.m_index0);
      ColliderRecord* cb = PartOf(ob, point.m_index1);
      if (!ca || !cb) continue;
      bool swap = ca->id > cb->id;
      std::pair<uint64_t, uint64_t> key =
          swap ? std::pair{cb->id, ca->id} : std::pair{ca->id, cb->id};
      // A manifold's points mostly share one pair: try the last one first.
      auto it = !touches.empty() && touches.back().key == key
                    ? touches.end() - 1
                    : std::find_if(touches.begin(), touches.end(),
                                   [&](const Touch& t) { return t.key == key; });
      if (it == touches.end()) {
        Touch t{key, swap ? cb : ca, swap ? ca : cb};
        // Asked once per pair and kept, so further points and the event pass need not search the
        // components again.
        t.heardA = listeners.Heard(*t.a);
        t.heardB = listeners.Heard(*t.b);
        // Speeds from before the step: after it the contact has stopped them.
        auto before = [](const btCollisionObject* o, const btVector3& at) {
          BodyRecord* body = OwnerOf(o).body;
          if (!body) return btVector3(0, 0, 0);
          // The speed at a point is the body's own plus spin cross arm: a spin of 2 rad/s at right
          // angles to a 0.5 m arm adds 1 m/s.
          btVector3 arm = at - body->rb->getCenterOfMassPosition();
          return body->linearBefore + body->angularBefore.cross(arm);
        };
        btVector3 va = before(oa, point.getPositionWorldOnA());
        btVector3 vb = before(ob, point.getPositionWorldOnB());
        t.relative = swap ? va - vb : vb - va;  // the second's minus the first's
        touches.push_back(std::move(t));
        it = touches.end() - 1;
      }
      // The pair itself stays in `touches` even when nobody listens, so that a listener added
      // later sees a stay and not a false enter.
      if (!it->heardA && !it->heardB) continue;
      // Normal on B points from B to A.
      btVector3 normalOnFirst = swap ? -point.m_normalWorldOnB : point.m_normalWorldOnB;
      ContactPoint contact;
      contact.point = Gl(swap ? point.getPositionWorldOnB() : point.getPositionWorldOnA());
      contact.normal = Gl(normalOnFirst);
      contact.separation = point.getDistance();
      contact.thisCollider = it->a->collider;
      contact.otherCollider = it->b->collider;
      it->points.push_back(contact);
      // Bullet's applied impulse is the part along the normal; friction is not in this sum.
      it->impulse += normalOnFirst * point.getAppliedImpulse();
    }
  }
  // Key order is what Compare requires, and it lets the event pass find each pair's Touch with one
  // forward cursor.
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
    if (listeners.Heard(*a)) events.push_back({kind, a->collider, b->collider, {}});
    if (listeners.Heard(*b)) events.push_back({kind, b->collider, a->collider, {}});
  });
  // Moves forward only, as Compare emits keys in rising order. An exiting pair has no Touch, so
  // its collision carries no points or speeds.
  size_t next = 0;
  Compare(w.contactPairs, contacts, [&](const std::pair<uint64_t, uint64_t>& key, int change) {
    ColliderRecord* a = recordOf(key.first);
    ColliderRecord* b = recordOf(key.second);
    if (!a || !b) return;
    auto kind = change == 0   ? Pending::Kind::kEnter
                : change == 1 ? Pending::Kind::kStay
                              : Pending::Kind::kExit;
    while (next < touches.size() && touches[next].key < key) ++next;
    const Touch* t = next < touches.size() && touches[next].key == key ? &touches[next] : nullptr;
    bool heardA = t ? t->heardA : listeners.Heard(*a);
    bool heardB = t ? t->heardB : listeners.Heard(*b);
    if (!heardA && !heardB) return;
    Collision forA, forB;
    forA.collider = b->collider;
    // The homes Sync found this step: no walk up the tree per pair.
    forA.rigidbody = b->body ? b->body->body : nullptr;
    forB.collider = a->collider;
    forB.rigidbody = a->body ? a->body->body : nullptr;
    if (change != 2 && t) {
      // Seen from each side, this is the other's velocity minus one's own. If A moves at +5 into a
      // resting B, A is told -5 and B +5.
      forA.relativeVelocity = Gl(t->relative);
      forB.relativeVelocity = -forA.relativeVelocity;
      forA.impulse = Gl(t->impulse);
      forB.impulse = -forA.impulse;
      if (heardA) forA.contacts = t->points;
      if (heardB) {
        for (ContactPoint p : t->points) {
          std::swap(p.thisCollider, p.otherCollider);
          p.normal = -p.normal;
          forB.contacts.push_back(p);
        }
      }
    }
    if (heardA) events.push_back({kind, a->collider, b->collider, std::move(forA)});
    if (heardB) events.push_back({kind, b->collider, a->collider, std::move(forB)});
  });
  // Stored before any hook runs, so code called from a hook finds the pairs of this step already
  // in place.
  w.triggerPairs = std::move(triggers);
  w.contactPairs = std::move(contacts);
  Deliver(engine_.runtime(), events);
}

void Physics::RestorePoses() {
  for (auto& b : world_->bodies) {
    // A version that differs from the recorded one means code has moved the body. Its transform is
    // left alone here, so the next Sync can take it as a teleport.
    if (!b->inWorld || b->body->transform().version() != b->version) continue;
    WritePose(*b, b->pose);
  }
}

void Physics::WriteDrawnPoses(float blend) {
  for (auto& b : world_->bodies) {
    if (!b->inWorld || b->body->transform().version() != b->version) continue;
    btTransform drawn;
    // A blend of 0 gives the older pose and 1 the newer: between x = 1.0 and 1.2, a blend of 0.25
    // draws 1.05. `pose` itself is not changed, so RestorePoses can bring it back.
    drawn.setOrigin(b->previous.getOrigin().lerp(b->pose.getOrigin(), blend));
    drawn.setRotation(b->previous.getRotation().slerp(b->pose.getRotation(), blend));
    WritePose(*b, drawn);
  }
}

}  // namespace tipper
