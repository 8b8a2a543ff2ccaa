#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/maths.h"

namespace tipper {

class Collider;
class Engine;
class Rigidbody;
class TypeRegistry;
class WheelCollider;

/// Registers Rigidbody, the colliders and WheelCollider.
void RegisterPhysicsTypes(TypeRegistry& types);

/// Whether a query sees triggers.
enum class QueryTriggers { kCollide, kIgnore };

struct RaycastHit {
  Vec3 point{0};
  Vec3 normal{0};
  float distance = 0;  ///< metres from the ray's origin
  Collider* collider = nullptr;
  Rigidbody* rigidbody() const;
};

/// The game's rigid-body world. One exists while the app runs, made after the
/// Engine and gone before it; it installs itself into the engine's physics
/// phase and steps once per physics step of 0.02 s of game time.
///
/// Step order: teleports and shape changes from code; forces; each vehicle's
/// gravity, suspension and tyres; the world's step; the angular velocity cap;
/// the bodies' poses written back; triggers, then collisions, reported.
///
/// Frame: at the frame's input phase the transforms of bodies get back the pose
/// of the last step; after the frame hooks (the animate phase) they get the pose
/// drawn, blended between the last two steps. Neither write counts as a teleport.
///
/// Triggers are kept out of the rigid-body world and tested exactly after each
/// step. A pair of colliders overlaps while one is a trigger and either has a
/// body; enter, stay and exit go to the hooks of both colliders' objects and
/// their bodies' objects. Disabling or destroying a collider ends its pairs
/// silently; enabling or teleporting into an overlap enters on the next step.
class Physics {
 public:
  static constexpr int kLayers = 32;
  static constexpr uint32_t kAllLayers = 0xffffffffu;
  /// Below this speed, metres a second, a braked wheel holds its ground.
  static constexpr float kParkingSpeed = 0.3f;

  explicit Physics(Engine& engine);
  ~Physics();
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  static Physics& Get();
  static bool Exists();

  Vec3 gravity() const;
  void SetGravity(Vec3 metresPerSecondSquared);

  /// The collision matrix: layers that ignore each other never touch or
  /// trigger; rays still see them through their layer masks.
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const;

  /// The nearest hit along the ray, triggers included unless told otherwise,
  /// skipping colliders the origin lies inside.
  bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = INFINITY,
               uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::kCollide);
  /// Every hit, nearest first.
  std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance = INFINITY,
                                     uint32_t layerMask = kAllLayers,
                                     QueryTriggers triggers = QueryTriggers::kCollide);
  bool Linecast(Vec3 start, Vec3 end, RaycastHit& hit, uint32_t layerMask = kAllLayers,
                QueryTriggers triggers = QueryTriggers::kCollide);
  std::vector<Collider*> OverlapSphere(Vec3 centre, float radius, uint32_t layerMask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::kCollide);
  std::vector<Collider*> OverlapBox(Vec3 centre, Vec3 halfExtents, Quat rotation = Quat(1, 0, 0, 0),
                                    uint32_t layerMask = kAllLayers,
                                    QueryTriggers triggers = QueryTriggers::kCollide);

  /// Starts Bullet's world afresh with what is in it now, in the order it came.
  /// The broadphase and the solver keep traces of what they held before, which
  /// change the order contacts are solved in; a scene that replaces the others
  /// calls this, so a level plays the same however it was reached. Pairs of
  /// touching and overlapping colliders begin again.
  void Restart();

  /// One step of Clock::kPhysicsStep. The engine's physics phase calls it.
  void Step();
  /// Puts the pose of the last step back on the transforms (the frame's start).
  void RestorePoses();
  /// Writes the poses drawn, `blend` of the way from the step before the last.
  void WriteDrawnPoses(float blend);

  // ---- for the components ----
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  void Add(WheelCollider& wheel);
  void Remove(WheelCollider& wheel);
  /// A collider's shape, trigger flag or material changed.
  void Reshape(Collider& collider);
  /// A body's mass, kinematic flag, gravity, constraints or centre changed.
  void Reconfigure(Rigidbody& body);
  struct World;
  World& world() { return *world_; }

 private:
  Engine& engine_;
  std::unique_ptr<World> world_;
  int systems_[3] = {0, 0, 0};
  int sceneListener_ = 0;
};

}  // namespace tipper
