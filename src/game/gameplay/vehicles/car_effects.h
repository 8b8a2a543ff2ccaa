#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/maths.h"
#include "engine/core/ref.h"

namespace tipper {

class AudioSource;
class ParticleSystem;
class SceneObject;
class Transform;

/// Lamps shown while the car brakes or reverses.
struct CarLights {
  static void Describe(Struct<CarLights>& s);
  bool operator==(const CarLights&) const = default;

  std::vector<Ref<SceneObject>> brakeLights;
  std::vector<Ref<SceneObject>> reverseLights;

  void Show(bool braking, bool reversing) const;
};

/// Smoke from the exhaust: a light puff at low speed and a heavy plume under throttle.
struct CarExhaust {
  static void Describe(Struct<CarExhaust>& s);
  bool operator==(const CarExhaust&) const = default;

  Ref<ParticleSystem> normal;
  Ref<ParticleSystem> heavy;
  float normalMaxSpeed = 45;  ///< on the `speed` scale; faster, the light puff stops
  float heavyMaxSpeed = 20;   ///< on the `speed` scale; faster, the plume stops

  static void Emit(ParticleSystem* system, bool on);
};

/// The body leaning on its springs: rolling out of a turn, dipping its nose
/// under the brake and squatting under the throttle.
struct CarLean {
  static void Describe(Struct<CarLean>& s);
  bool operator==(const CarLean&) const = default;

  Ref<Transform> body;  ///< the model's body, turned about the vehicle's origin
  float rollPerG = 5;   ///< degrees of roll per g of sideways acceleration
  float pitchPerG = 4;  ///< degrees of pitch per g of forward acceleration
  float maxAngle = 6;   ///< degrees either way
  float response = 4;   ///< how fast it follows, per second

  // Live.
  Vec3 lastVelocity{0};
  Vec2 angles{0};  ///< pitch, roll

  /// Leans toward the acceleration of `velocity` (world, m/s) over `seconds`.
  void Update(Vec3 velocity, const Transform& frame, float seconds);
};

/// The engine's hum, the tyres' squeal, the reversing beep and crashes.
struct CarSounds {
  static void Describe(Struct<CarSounds>& s);
  bool operator==(const CarSounds&) const = default;

  Ref<AudioSource> engine;   ///< looped; pitch and volume follow the throttle and the gear
  Ref<AudioSource> skid;     ///< looped; volume follows the tyres' sideways slip
  Ref<AudioSource> reverse;  ///< looped beep while reversing
  std::vector<std::string> crashClips;  ///< asset paths; one is picked at random per crash

  float idlePitch = 0.7f;
  float maxPitch = 1.5f;
  float idleVolume = 0.35f;
  float fullVolume = 0.8f;
  float skidSlip = 4;  ///< metres a second of sideways slip at full squeal

  // Live: where the engine sound is moving.
  float pitch = 0;
  float volume = 0;
};

}  // namespace tipper
