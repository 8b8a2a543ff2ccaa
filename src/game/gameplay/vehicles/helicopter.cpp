/*
 * Flies a helicopter as a two-state machine run in the physics step. On the ground, holding climb
 * winds `powerValue` up to 1, which switches gravity off, starts a bob and enters flight; in
 * flight the axes become accelerations, a lean and a righting torque. A landing test follows
 * either state and can lead back to the ground. `powerValue` is also what the rotor and its sound
 * read each frame for their spin, pitch and volume.
 */
#include "game/gameplay/vehicles/helicopter.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tweens.h"
#include "game/foundation/time/time_manager.h"
#include "game/gameplay/input/cross_platform_input_manager.h"

namespace tipper {

namespace {
constexpr EnumName<HelicoperState> kStateNames[] = {
    {"Land", HelicoperState::Land},
    {"Fly", HelicoperState::Fly},
};
using Axes = CrossPlatformInputManager;
constexpr float kRollRate = 2;  ///< body roll follows the input this fast, per second
}  // namespace

std::span<const EnumName<HelicoperState>> EnumNames(HelicoperState) { return kStateNames; }

void Helicopter::Describe(Type<Helicopter>& type) {
  type.Field("isCanUse", &Helicopter::isCanUse)
      .Field("state", &Helicopter::state)
      .Field("powerSpeed", &Helicopter::powerSpeed)
      .Field("powerValue", &Helicopter::powerValue)
      .Field("upAcceleration", &Helicopter::upAcceleration)
      .Field("sideAcceleration", &Helicopter::sideAcceleration)
      .Field("forwardAcceleration", &Helicopter::forwardAcceleration)
      .Field("maxSpeed", &Helicopter::maxSpeed)
      .Field("stableValue", &Helicopter::stableValue)
      .Field("landDetectDistance", &Helicopter::landDetectDistance)
      .Field("body", &Helicopter::body, Required);
}

void Helicopter::OnStart() {
  rigibody_ = Ref<Rigidbody>(GetComponent<Rigidbody>());
  if (!rigibody_) Log::Error("{}: no Rigidbody to fly", Path());
}

void Helicopter::OnPhysicsStep() {
  if (!isCanUse || !rigibody_) return;
  float dt = Clock::kPhysicsStep;
  if (state == HelicoperState::Land) {
    Land(dt);
  } else {
    Fly(dt);
  }
  // Runs after either state, so one step can both apply flight forces and end the flight.
  LandingTest();
}

void Helicopter::Land(float dt) {
  if (Axes::GetAxis("LeftVertical") < 0) {
    // At 0.1 a second, winding up from 0 takes ten seconds of held climb. The equality below
    // relies on MoveTowards giving back the target itself once it is within a step of it.
    powerValue = Maths::MoveTowards(powerValue, 1, powerSpeed * dt);
    if (powerValue == 1) {
      state = HelicoperState::Fly;
      // Without gravity the craft hovers when no lift is given; LandingTest must turn it back on.
      rigibody_->SetUseGravity(false);
      if (Transform* shown = body.get()) {
        float rest = shown->localPosition().y;
        Ref<Transform> target = body;
        // The closures hold a Ref, not the raw pointer, so they can tell when the body has gone.
        // The tween loops without end and is tagged with the body, which is how LandingTest finds
        // and stops it.
        Tweens::To<float>(
            *this, [target, rest] { return target ? target->localPosition().y : rest; },
            [target](float y) {
              if (!target) return;
              Vec3 p = target->localPosition();
              target->SetLocalPosition(Vec3(p.x, y, p.z));
            },
            kBobHeight, kBobSeconds)
            .SetEase(Ease::kInOutSine)
            .SetLoops(-1, LoopKind::kYoyo)
            .SetTarget(*shown);
      }
    }
  } else {
    // Flight leaves power at 1, so after a landing it drops from there: two seconds without climb
    // cost 0.2, and two seconds of climb win that back and take off again.
    powerValue = Maths::MoveTowards(powerValue, 0, powerSpeed * dt);
  }
}

void Helicopter::Fly(float dt) {
  Rigidbody& rb = *rigibody_;
  Transform& t = transform();
  float lift = Axes::GetAxis("LeftVertical");
  float turn = Axes::GetAxis("LeftHorizontal");
  float side = Axes::GetAxis("Horizontal");
  float ahead = Axes::GetAxis("Vertical");
  // The minus is there because a negative axis climbs: lift -0.5 at 200 pushes with 100 m/s² along
  // the craft's own up.
  rb.AddForce(-t.up() * upAcceleration * lift, ForceMode::kAcceleration);
  // The lean goes to the `body` transform, while the righting below works on the helicopter's own.
  // Full sideways input aims at -30 degrees; with a step of 0.02 s the roll closes 4% of the gap
  // and the pitch 2%.
  bodyAngle.z = Maths::Lerp(bodyAngle.z, side * kRollTilt, kRollRate * dt);
  bodyAngle.x = Maths::Lerp(bodyAngle.x, ahead * kPitchTilt, dt);
  if (body) body->SetLocalEulerAngles(bodyAngle);
  rb.AddForce(t.right() * side * sideAcceleration, ForceMode::kAcceleration);
  rb.AddForce(t.forward() * ahead * forwardAcceleration, ForceMode::kAcceleration);
  rb.AddTorque(Vec3(0, turn, 0), ForceMode::kAcceleration);
  // Righting grows with the tilt either side of level, so a level body is left alone.
  Vec3 angles = t.eulerAngles();
  // DeltaAngle makes the tilt signed: a z of 350 is -10, so `roll` is 10 and the torque turns back
  // towards level instead of the long way round.
  float roll = -Maths::DeltaAngle(0, angles.z);
  if (roll != 0) rb.AddTorque(t.forward() * roll * stableValue, ForceMode::kVelocityChange);
  float pitch = -Maths::DeltaAngle(0, angles.x);
  if (pitch != 0) rb.AddTorque(t.right() * pitch * stableValue, ForceMode::kVelocityChange);
  Vec3 v = rb.velocity();
  // Keeps the direction and shortens the length: (12, 0, 16) is 20 m/s and becomes (6, 0, 8) at a
  // limit of 10.
  if (glm::length(v) > maxSpeed) rb.SetVelocity(Maths::Normalize(v) * maxSpeed);
}

void Helicopter::LandingTest() {
  RaycastHit hit;
  bool near = Physics::Exists() &&
              Physics::Get().Raycast(transform().position(), -Maths::kUp, hit, landDetectDistance,
                                     Physics::kAllLayers, QueryTriggers::kIgnore);
  // Being near the ground is not enough to land; the axis must also push down, so a low hover
  // stays in flight.
  if (!near || Axes::GetAxis("LeftVertical") <= 0) return;
  // Left running, the bob would go on while standing, and the next takeoff would add another on
  // top.
  if (body) Tweens::KillTarget(body.get());
  if (state == HelicoperState::Fly) {
    state = HelicoperState::Land;
    rigibody_->SetUseGravity(true);
  }
}

void Airscrew::Describe(Type<Airscrew>& type) {
  type.Field("maxSpeed", &Airscrew::maxSpeed).Field("helicopter", &Airscrew::helicopter);
}

void Airscrew::OnStart() {
  if (helicopter) return;
  // The rotor may sit at any depth, so the search goes up to the topmost parent and looks for the
  // Helicopter there.
  SceneObject* root = &object();
  while (root->parent()) root = root->parent();
  helicopter = Ref<Helicopter>(root->GetComponent<Helicopter>());
  if (!helicopter) Log::Error("{}: no Helicopter on its root", Path());
}

void Airscrew::OnFrame() {
  if (!helicopter) return;
  // The gain brings full speed a little early, at a power of about 0.91; a power of 0.5 gives 0.55
  // of `maxSpeed`.
  nowSpeed = Maths::Clamp01(helicopter->powerValue * kPowerGain) * maxSpeed;
  transform().Rotate(Vec3(0, 0, nowSpeed * Time::deltaTime()));
}

void HelicopterAudioCtrl::Describe(Type<HelicopterAudioCtrl>& type) {
  type.Field("audioClip", &HelicopterAudioCtrl::audioClip)
      .Field("effect3D", &HelicopterAudioCtrl::effect3D)
      .Field("helicopter", &HelicopterAudioCtrl::helicopter, Required);
}

void HelicopterAudioCtrl::OnStart() {
  AudioSource& source = object().AddComponent<AudioSource>();
  source.clip = audioClip;
  source.loop = true;
  source.volume = 0;
  source.pitch = 0.01f;
  source.spatialBlend = effect3D;
  // The loop plays from the start at volume 0, so OnFrame only has to set its pitch and volume.
  source.Play();
  audioSound_ = Ref<AudioSource>(&source);
}

void HelicopterAudioCtrl::OnFrame() {
  if (!helicopter || !audioSound_) return;
  float level = Maths::Clamp01(helicopter->powerValue * kPowerGain);
  audioSound_->pitch = std::max(level, 0.01f);
  // Silent while the time scale is 0. Power is not touched, so the sound comes back at the same
  // level.
  audioSound_->volume = TimeManager::scale() == 0 ? 0 : level;
}

}  // namespace tipper
