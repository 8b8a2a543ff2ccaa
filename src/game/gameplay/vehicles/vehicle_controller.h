#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/maths.h"

namespace tipper {

class Rigidbody;
class WheelCollider;

/// One wheel of a VehicleController.
struct WheelControl {
  static void Describe(Struct<WheelControl>& s);
  bool operator==(const WheelControl&) const = default;

  Ref<WheelCollider> Collider;
  Ref<tipper::Transform> Transform;  ///< the wheel's model
  float Torque = 0;                  ///< newton metres at full throttle
  float SteerAngle = 0;              ///< degrees at full steering
  bool HasTorque = false, HasSteering = false, HasEBrake = false;
  float nomralStiffness = 1;      ///< the collider's forward stiffness at start
  float fwheelFrinctionCure = 1;  ///< a copy of it
  float Rotation = 0;             ///< degrees of spin shown on the model
};

/// A small wheeled vehicle driven by named virtual axes: the ride-on vehicles.
/// Validated once when created; with a bad set-up it logs and does nothing.
class VehicleController : public Component {
 public:
  static void Describe(Type<VehicleController>& type);

  /// Wheels roll the model this many degrees per metre travelled, as drawn.
  static constexpr float kSpinPerMetre = 100;
  /// Degrees between heading and velocity beyond which the wheels turn backwards.
  static constexpr float kForwardCone = 50;

  std::string ThrottleAxisName = "Vertical";
  std::string SteeringAxisName = "Horizontal";
  std::string EBrakeButtonName = "Jump";
  bool isCanUse = false;
  int NumWheels = 0;
  std::vector<WheelControl> Wheels;
  float EBrakePower = 0;      ///< newton metres at full e-brake
  float EBrakeStiffness = 2;  ///< forward stiffness while the e-brake is on
  float NotCtrlGrag = 2;      ///< body drag with no pedal
  Vec3 CenterOfMass{0};
  bool HasInAirControl = false;
  float InAirYawSpeed = 0, InAirPitchSpeed = 0, InAirRollSpeed = 0;  ///< degrees a second
  bool LimitHorizontalVelocity = false;
  float MaxHorizontalVelocity = 0;  ///< m/s
  float normalDrag = 0;
  Vec3 currentVelocity{0};

  bool IsInitialized() const { return initialized_; }
  bool Initialize();
  void WheelUpdate(WheelControl& wheel);
  void AlignWheel(WheelControl& wheel);
  bool OnGround() const;

 private:
  void OnCreate() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void InAirControl();

  Ref<Rigidbody> rigibody_;
  bool initialized_ = false;
};

/// The engine sound of a VehicleController: an idle hum that gives way to a
/// running note as it speeds up.
class AudioCtrl : public Component {
 public:
  static void Describe(Type<AudioCtrl>& type);

  static constexpr float kPitchPerSpeed = 0.1f;  ///< pitch per m/s

  std::string lowClip, hightClip;  ///< asset paths
  float motoPitch = 0.6f;
  float maxPitch = 0.6f;
  Ref<VehicleController> car;
  float pitch = 0;

 private:
  void OnStart() override;
  void OnFrame() override;

  Ref<class AudioSource> motoSound_, runSound_;
};

}  // namespace tipper
