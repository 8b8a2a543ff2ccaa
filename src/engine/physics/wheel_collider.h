#pragma once

#include "engine/core/component.h"
#include "engine/core/maths.h"

namespace tipper {

class Collider;
class Rigidbody;

/// Where a wheel touches the ground, after the last step.
struct WheelHit {
  Vec3 point{0};
  Vec3 normal{0};
  Vec3 forwardDir{0};
  Vec3 sidewaysDir{0};
  float force = 0;         ///< newtons the suspension pushes with
  float forwardSlip = 0;   ///< metres a second the tyre slides along its rolling direction
  float sidewaysSlip = 0;  ///< metres a second it slides sideways
  Collider* collider = nullptr;
};

/// What the world works out for a wheel each step.
struct WheelState {
  float rpm = 0;
  float spin = 0;         ///< degrees turned, for drawing
  float length = 0;       ///< metres from the mount to the wheel's centre
  float compression = 0;  ///< metres
  bool grounded = false;
  WheelHit hit;
};

/// A wheel of the nearest body above it: a ray down the body's up axis from its
/// object's position (plus the centre), a spring and damper, tyre grip, motor and
/// brake. The ray skips the vehicle itself, triggers and loose bodies.
///
/// Under the brake below 0.3 m/s each wheel holds the point of ground it
/// stands on, so a parked vehicle does not creep on a slope.
class WheelCollider : public Component {
 public:
  static void Describe(Type<WheelCollider>& type);
  ~WheelCollider() override;

  float radius = 0.5f;              ///< metres
  Vec3 center{0};                   ///< of the mount, local to the wheel's object
  float suspensionDistance = 0.4f;  ///< metres of the unloaded spring below the mount
  float suspensionTravel = 0.3f;    ///< metres it may compress beyond
  float spring = 40000;             ///< newtons a metre of compression
  float damperCompression = 3800;   ///< newton seconds a metre, compressing
  float damperRelaxation = 5000;    ///< newton seconds a metre, extending
  float maxSuspensionForce = 0;     ///< newtons; 0 is the body's weight
  float frictionSlip = 1.2f;        ///< tyre grip: the most friction per newton of load
  /// Share of that grip along the rolling direction: below 1 a braked wheel slides sooner.
  float forwardStiffness = 1;
  float rollInfluence = 0.3f;  ///< 0 to 1: how far side forces roll the body
  float motorTorque = 0;       ///< newton metres; positive drives forward
  float brakeTorque = 0;       ///< newton metres; wins over the motor when as large
  float steerAngle = 0;        ///< degrees; positive turns towards +x

  /// Signed: positive rolling forward.
  float rpm() const { return state_.rpm; }
  bool isGrounded() const { return state_.grounded; }
  bool GetGroundHit(WheelHit& hit) const;
  /// The wheel's centre and turn for drawing its model (from the transform's pose).
  void GetWorldPose(Vec3& position, Quat& rotation) const;
  /// Metres the spring is compressed below its unloaded length.
  float compression() const { return state_.compression; }
  Rigidbody* attachedRigidbody() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics;
  friend struct PhysicsAccess;
  WheelState state_;
  void* record_ = nullptr;
};

}  // namespace tipper
