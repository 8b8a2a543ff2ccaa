#pragma once

#include <vector>

#include "engine/core/component.h"
#include "game/gameplay/vehicles/car_drivetrain.h"
#include "game/gameplay/vehicles/car_effects.h"

namespace tipper {

class Rigidbody;

/// A player vehicle's driving: wheels, engine, gears, brakes, reversing,
/// self-righting, lights, exhaust and sounds. The game drives it only through
/// the flags and inputs below.
///
/// Modes: the player drives (`canControl`), another component drives through
/// `motorInput` and `steerInput` (`controlByOther`), or it stands parked and
/// lightly braked (neither). The hand brake ("Jump" or `mobileHandbrake`)
/// brakes all wheels in every mode and wins over the engine.
class DrivableCar : public Component {
 public:
  static void Describe(Type<DrivableCar>& type);

  /// `speed` is the body's speed in metres a second times this.
  static constexpr float kSpeedScale = 3;
  /// Idle, every wheel holds with this share of `brake`; parked, with kParkedBrake.
  static constexpr float kIdleBrake = 1.0f / 25;
  static constexpr float kParkedBrake = 1.0f / 12;
  static constexpr float kMaxAngularVelocity = 5;  ///< rad/s

  // ---- the contract ----
  bool canControl = false;
  bool controlByOther = false;
  float motorInput = 0;  ///< -1 to 1: throttle, or brake and reverse
  float steerInput = 0;  ///< -1 to 1, negative to the left
  bool mobileHandbrake = false;
  float maxspeed = 40;    ///< on the `speed` scale: no drive above it
  float steerAngle = 30;  ///< degrees; the low-speed lock when the car starts
  bool keepEmitNormalExhaust = false;
  float speed = 0;              ///< metres a second times kSpeedScale
  float brake = 14000;          ///< newton metres a wheel at full braking
  int collisionForceLimit = 6;  ///< metres a second of impact that count as a crash

  // ---- tuning ----
  std::vector<CarWheel> wheels;
  CarEngine engine;
  CarGearbox gearbox;
  CarSteering steering;
  SelfRighting righting;
  CarLights lights;
  CarExhaust exhaust;
  CarLean lean;
  CarSounds sounds;

  // ---- queries ----
  Rigidbody* GetRigidbody();
  float forwardSpeed();
  float wheelbase() const;
  float minTurnRadiu() const;
  bool reversing() const { return reversing_; }
  float lowSpeedLock() const { return lowSpeedLock_; }

 private:
  void OnStart() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnCollisionEnter(const Collision& collision) override;

  bool driven() const { return canControl || controlByOther; }
  void ReadPlayerInput();
  void SteerWheels(bool clamp);
  void Brakes(bool handBrake);
  void RunEngine();
  void FollowWheels();
  void RunSelfRighting();
  void RunSounds(float dt);
  void RunExhaust();
  void Crash();
  const CarWheel* LeftWheel(bool front) const;

  Ref<Rigidbody> body_;
  float lowSpeedLock_ = 30;
  bool started_ = false;
  bool reversing_ = false;
  bool reverseAllowed_ = false;
  float lastForwardSpeed_ = 0;
};

}  // namespace tipper
