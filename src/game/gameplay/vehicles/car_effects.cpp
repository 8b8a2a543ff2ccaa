/*
 * Drives a car's lamps, exhaust particles and body lean from values passed in by the caller. Lamps
 * and particles are touched only when their state differs from the wanted one, whereas the lean
 * carries its velocity and angles from one call to the next. The sound settings are only
 * registered here.
 */
#include "game/gameplay/vehicles/car_effects.h"

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"

namespace tipper {

void CarLights::Describe(Struct<CarLights>& s) {
  s.Field("brakeLights", &CarLights::brakeLights).Field("reverseLights", &CarLights::reverseLights);
}

void CarLights::Show(bool braking, bool reversing) const {
  for (const Ref<SceneObject>& lamp : brakeLights) {
    if (lamp && lamp->activeSelf() != braking) lamp->SetActive(braking);
  }
  for (const Ref<SceneObject>& lamp : reverseLights) {
    if (lamp && lamp->activeSelf() != reversing) lamp->SetActive(reversing);
  }
}

void CarExhaust::Describe(Struct<CarExhaust>& s) {
  s.Field("normal", &CarExhaust::normal)
      .Field("heavy", &CarExhaust::heavy)
      .Field("normalMaxSpeed", &CarExhaust::normalMaxSpeed)
      .Field("heavyMaxSpeed", &CarExhaust::heavyMaxSpeed);
}

void CarExhaust::Emit(ParticleSystem* system, bool on) {
  if (!system || system->isPlaying() == on) return;
  if (on) {
    system->Play();
  } else {
    system->Stop();
  }
}

void CarLean::Describe(Struct<CarLean>& s) {
  s.Field("body", &CarLean::body)
      .Field("rollPerG", &CarLean::rollPerG)
      .Field("pitchPerG", &CarLean::pitchPerG)
      .Field("maxAngle", &CarLean::maxAngle)
      .Field("response", &CarLean::response);
}

void CarLean::Update(Vec3 velocity, const Transform& frame, float seconds) {
  constexpr float kGravity = 9.81f;  ///< m/s² in a g
  // With no time elapsed the division below would be by zero. Returning before lastVelocity is
  // stored leaves the whole change to the next call that has time in it.
  if (!body || seconds <= 0) return;
  // Measured in the vehicle's own axes, x sideways and z forward. Gaining 0.2 m/s forward in 0.02
  // s is 10 m/s², about 1 g, and asks for roughly -4 degrees of pitch at the default setting.
  Vec3 acceleration = frame.InverseTransformDirection(velocity - lastVelocity) / seconds;
  lastVelocity = velocity;
  // A turn to the right throws the body outwards: its left side sinks, its right rises.
  Vec2 wanted(Maths::Clamp(-acceleration.z / kGravity * pitchPerG, -maxAngle, maxAngle),
              Maths::Clamp(acceleration.x / kGravity * rollPerG, -maxAngle, maxAngle));
  // At a response of 4 and a 0.02 s frame, 8% of the gap is closed, so a single jolt barely moves
  // the body.
  angles = Maths::Lerp(angles, wanted, response * seconds);
  body->SetLocalRotation(Maths::Euler(angles.x, 0, angles.y));
}

void CarSounds::Describe(Struct<CarSounds>& s) {
  s.Field("engine", &CarSounds::engine)
      .Field("skid", &CarSounds::skid)
      .Field("reverse", &CarSounds::reverse)
      .Field("crashClips", &CarSounds::crashClips)
      .Field("idlePitch", &CarSounds::idlePitch)
      .Field("maxPitch", &CarSounds::maxPitch)
      .Field("idleVolume", &CarSounds::idleVolume)
      .Field("fullVolume", &CarSounds::fullVolume)
      .Field("skidSlip", &CarSounds::skidSlip);
}

}  // namespace tipper
