#pragma once

#include <span>
#include <string>

#include "engine/core/component.h"
#include "engine/core/maths.h"

namespace tipper {

class AudioSource;
class Rigidbody;

enum class HelicoperState { Land = 0, Fly = 1 };
std::span<const EnumName<HelicoperState>> EnumNames(HelicoperState);

/// A helicopter flown from four virtual axes: "LeftVertical" lifts (negative
/// climbs), "LeftHorizontal" turns, "Horizontal" and "Vertical" fly sideways
/// and forward. It spools up on the ground, hovers with a gentle bob, rights
/// itself, and lands when pushed down near the ground.
class Helicopter : public Component {
 public:
  static void Describe(Type<Helicopter>& type);

  static constexpr float kBobHeight = 0.5f;  ///< metres
  static constexpr float kBobSeconds = 1;
  static constexpr float kRollTilt = -30;  ///< degrees of body roll at full sideways input
  static constexpr float kPitchTilt = 30;  ///< degrees of body pitch at full forward input

  bool isCanUse = false;
  HelicoperState state = HelicoperState::Land;
  float powerSpeed = 0.1f;  ///< power a second, up or down
  float powerValue = 0;     ///< 0 to 1
  float upAcceleration = 200, sideAcceleration = 200, forwardAcceleration = 200;  ///< m/s²
  float maxSpeed = 10;                                                            ///< m/s
  float stableValue = 0.0001f;   ///< rad/s of righting per degree of tilt
  float landDetectDistance = 1;  ///< metres
  Vec3 bodyAngle{0};             ///< degrees
  float changeToFlyStateTime = 1, force = 1000;
  Ref<Transform> body;

 private:
  void OnStart() override;
  void OnPhysicsStep() override;
  void Land(float dt);
  void Fly(float dt);
  void LandingTest();

  Ref<Rigidbody> rigibody_;
};

/// A rotor, spun by its helicopter's power.
class Airscrew : public Component {
 public:
  static void Describe(Type<Airscrew>& type);
  static constexpr float kPowerGain = 1.1f;

  float maxSpeed = 2000;  ///< degrees a second
  float nowSpeed = 0;
  Ref<Helicopter> helicopter;

 private:
  void OnStart() override;
  void OnFrame() override;
};

/// The rotor's sound, rising with the helicopter's power.
class HelicopterAudioCtrl : public Component {
 public:
  static void Describe(Type<HelicopterAudioCtrl>& type);
  static constexpr float kPowerGain = 1.2f;

  std::string audioClip;
  float effect3D = 0.1f;
  Ref<Helicopter> helicopter;

 private:
  void OnStart() override;
  void OnFrame() override;

  Ref<AudioSource> audioSound_;
};

}  // namespace tipper
