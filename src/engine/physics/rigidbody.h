#pragma once

#include <cmath>

#include "engine/core/component.h"
#include "engine/core/maths.h"

namespace tipper {

/// How AddForce's vector is read.
enum class ForceMode {
  kForce,           ///< newtons, over the step
  kAcceleration,    ///< metres a second squared, over the step, whatever the mass
  kImpulse,         ///< newton seconds, at once
  kVelocityChange,  ///< metres a second, at once, whatever the mass
};

/// Axes a body may not move along or turn about, world axes; or them together.
enum RigidbodyConstraints : int {
  kFreezeNone = 0,
  kFreezePositionX = 1 << 1,
  kFreezePositionY = 1 << 2,
  kFreezePositionZ = 1 << 3,
  kFreezeRotationX = 1 << 4,
  kFreezeRotationY = 1 << 5,
  kFreezeRotationZ = 1 << 6,
  kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
  kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
  kFreezeAll = kFreezePosition | kFreezeRotation,
};

/// Makes its object move under forces, gravity and contacts. The colliders on
/// its object and below (down to the next body) are its shape.
///
/// The transform holds the pose of the last physics step from the start of a
/// frame through its frame hooks; after them it holds the pose drawn, between
/// the last two steps. Writing the transform teleports the body.
class Rigidbody : public Component {
 public:
  static void Describe(Type<Rigidbody>& type);
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float kilograms);
  float drag = 0;             ///< 1/s: speed lost as v /= 1 + drag * dt
  float angularDrag = 0.05f;  ///< 1/s, the same for turning
  bool isKinematic() const { return kinematic_; }
  void SetKinematic(bool kinematic);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  int constraints() const { return constraints_; }
  void SetConstraints(int constraints);
  /// Local to the transform, metres. Moving it leaves the body where it is.
  Vec3 centerOfMass() const { return centerOfMass_; }
  void SetCenterOfMass(Vec3 local);
  Vec3 worldCenterOfMass() const;
  float maxAngularVelocity = 7;  ///< rad/s; turning faster is cut to this after each step

  Vec3 velocity() const;
  void SetVelocity(Vec3 metresPerSecond);
  Vec3 angularVelocity() const;
  void SetAngularVelocity(Vec3 radiansPerSecond);

  /// The pose of the last physics step (the transform may hold the drawn one).
  Vec3 position() const;
  Quat rotation() const;

  void AddForce(Vec3 force, ForceMode mode = ForceMode::kForce);
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::kForce);
  void AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::kForce);
  /// Moves there during the next step, pushing what is in the way: for
  /// kinematic bodies. A dynamic body is placed there.
  void MovePosition(Vec3 position);

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics;
  friend struct PhysicsAccess;
  float mass_ = 1;  ///< kilograms
  bool kinematic_ = false;
  bool useGravity_ = true;
  int constraints_ = kFreezeNone;
  Vec3 centerOfMass_{0};
  // Kept while no world holds the body.
  Vec3 velocity_{0}, angularVelocity_{0};
  void* record_ = nullptr;  ///< the world's own data while it is in a world
};

}  // namespace tipper
