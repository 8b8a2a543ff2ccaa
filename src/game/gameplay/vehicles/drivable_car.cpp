/*
 * Turns pedal and steering input into wheel torques, and shows the result through wheel models,
 * lamps, lean, sound and exhaust. Each frame takes the input, steers and updates the gear; each
 * physics step sets the brakes first and then the engine, which refreshes `speed` and
 * `reversing_`. The lamps, gears and sounds of a frame therefore work from the latest physics
 * step, while the brakes use the reversing state of the step before.
 */
#include "game/gameplay/vehicles/drivable_car.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/particle_system.h"
#include "game/foundation/messaging/notification_center.h"
#include "game/foundation/time/time_manager.h"
#include "game/gameplay/input/cross_platform_input_manager.h"

namespace tipper {

namespace {
/// |motorInput| at or below this counts as no pedal.
constexpr float kPedalDeadZone = 0.05f;
/// Share of the brake the rear wheels take when the pedal brakes.
constexpr float kRearBrakeShare = 0.5f;
/// The rear-left wheel below this rpm lets the car reverse.
constexpr float kReverseRpm = 20;
/// Without automatic reverse: the pedal let up to this at a standstill arms reversing...
constexpr float kReverseArmInput = -0.1f;
constexpr float kReverseArmSpeed = 5;  ///< on the speed scale
/// ...and braking while rolling forward faster than this (m/s) disarms it.
constexpr float kReverseDisarmSpeed = 1;
/// Forward acceleration (m/s²) that gives a drag of 1.
constexpr float kDragAcceleration = 50;
/// Seconds for the engine sound to settle to the pedal.
constexpr float kSoundResponse = 1;
constexpr float kCrashMinDistance = 13;  ///< metres

using Axes = CrossPlatformInputManager;
}  // namespace

void DrivableCar::Describe(Type<DrivableCar>& type) {
  type.Field("canControl", &DrivableCar::canControl)
      .Field("controlByOther", &DrivableCar::controlByOther)
      .Field("motorInput", &DrivableCar::motorInput)
      .Field("steerInput", &DrivableCar::steerInput)
      .Field("mobileHandbrake", &DrivableCar::mobileHandbrake)
      .Field("maxspeed", &DrivableCar::maxspeed)
      .Field("steerAngle", &DrivableCar::steerAngle)
      .Field("keepEmitNormalExhaust", &DrivableCar::keepEmitNormalExhaust)
      .Field("speed", &DrivableCar::speed)
      .Field("brake", &DrivableCar::brake)
      .Field("collisionForceLimit", &DrivableCar::collisionForceLimit)
      .Field("wheels", &DrivableCar::wheels)
      .Field("engine", &DrivableCar::engine)
      .Field("gearbox", &DrivableCar::gearbox)
      .Field("steering", &DrivableCar::steering)
      .Field("righting", &DrivableCar::righting)
      .Field("lights", &DrivableCar::lights)
      .Field("exhaust", &DrivableCar::exhaust)
      .Field("lean", &DrivableCar::lean)
      .Field("sounds", &DrivableCar::sounds)
      .Operation("forwardSpeed", &DrivableCar::forwardSpeed)
      .Operation("wheelbase", &DrivableCar::wheelbase)
      .Operation("minTurnRadiu", &DrivableCar::minTurnRadiu);
}

Rigidbody* DrivableCar::GetRigidbody() {
  if (!body_) body_ = Ref<Rigidbody>(GetComponent<Rigidbody>());
  return body_.get();
}

// Signed and in metres a second, unlike `speed`, which is an unsigned length on its own scale;
// rolling backwards gives a negative value.
float DrivableCar::forwardSpeed() {
  Rigidbody* body = GetRigidbody();
  if (!body) return 0;
  return glm::dot(body->velocity(), body->rotation() * Maths::kForward);
}

// A wheel is on the left when its collider's local x is negative. The front search takes the first
// steering wheel and the rear search the last one that does not steer, so the order of `wheels`
// matters; null when none fits.
const CarWheel* DrivableCar::LeftWheel(bool front) const {
  const CarWheel* found = nullptr;
  for (const CarWheel& wheel : wheels) {
    if (!wheel.collider || wheel.collider->transform().localPosition().x >= 0) continue;
    if (front && wheel.steering) return &wheel;
    if (!front && !wheel.steering) found = &wheel;  // the last one listed is the rearmost
  }
  return found;
}

float DrivableCar::wheelbase() const {
  const CarWheel* front = LeftWheel(true);
  const CarWheel* rear = LeftWheel(false);
  if (!front || !rear) return 0;
  return Maths::Distance(front->collider->transform().position(),
                         rear->collider->transform().position());
}

// Uses the lock saved at the start, because steerAngle itself changes with speed: a 3 m wheelbase
// at 30 degrees gives 3 / 0.5 = 6 m.
float DrivableCar::minTurnRadiu() const {
  return Maths::SafeDivide(wheelbase(), std::abs(std::sin(lowSpeedLock_ * Maths::kDegToRad)));
}

void DrivableCar::OnStart() {
  // Has to be saved before the first driven physics step, which overwrites steerAngle with a blend
  // that starts from this value; `started_` holds the physics step back until then.
  lowSpeedLock_ = steerAngle;
  if (Rigidbody* body = GetRigidbody()) {
    body->maxAngularVelocity = kMaxAngularVelocity;
  } else {
    Log::Error("{}: no Rigidbody on the vehicle; it will not drive", Path());
  }
  for (size_t i = 0; i < wheels.size(); ++i) {
    if (!wheels[i].collider) Log::Error("{}: wheel {} has no collider", Path(), i);
  }
  started_ = true;
}

void DrivableCar::OnFrame() {
  float dt = Time::deltaTime();
  if (canControl) {
    ReadPlayerInput();
    SteerWheels(false);
  } else if (controlByOther) {
    SteerWheels(true);
  }
  if (driven()) {
    bool braking =
        (motorInput < -kPedalDeadZone && !reversing_) || mobileHandbrake || Axes::GetButton("Jump");
    lights.Show(braking, reversing_ && motorInput < -kPedalDeadZone);
    RunSelfRighting();
    gearbox.Update(speed, dt);
  }
  FollowWheels();
  if (Rigidbody* body = GetRigidbody()) lean.Update(body->velocity(), transform(), dt);
  RunSounds(dt);
}

void DrivableCar::ReadPlayerInput() {
  motorInput = Axes::GetAxis("Vertical");
  if (gearbox.shifting()) motorInput = std::clamp(motorInput, -1.0f, 0.0f);
  steerInput =
      Maths::Lerp(steerInput, Axes::GetAxis("Horizontal"), steering.inputSpeed * Time::deltaTime());
}

void DrivableCar::SteerWheels(bool clamp) {
  float angle = steerInput * steerAngle;
  // Input set from outside may exceed 1: 1.5 at a 30 degree lock asks for 45 and gets 30. The
  // absolute values keep the bounds in order should the lock be negative.
  if (clamp) angle = std::clamp(angle, -std::abs(steerAngle), std::abs(steerAngle));
  for (CarWheel& wheel : wheels) {
    if (wheel.steering && wheel.collider) wheel.collider->steerAngle = angle;
  }
}

void DrivableCar::OnPhysicsStep() {
  if (!started_) return;
  bool handBrake = Axes::GetButton("Jump") || mobileHandbrake;
  Brakes(handBrake);
  if (driven()) {
    RunEngine();
    // The lock moves from the saved one toward the high-speed one: with 30 degrees saved and 12 at
    // speed 36, a speed of 18 gives 21.
    steerAngle = Maths::Lerp(lowSpeedLock_, steering.highSpeedLock,
                             Maths::SafeDivide(speed, steering.highSpeedLockSpeed));
  } else {
    for (CarWheel& wheel : wheels) {
      if (!wheel.collider) continue;
      wheel.collider->motorTorque = 0;
      // Runs after Brakes and replaces its torque, so an undriven car is held by the parked share
      // whatever motorInput says; a hand brake keeps its full torque.
      if (!handBrake) wheel.collider->brakeTorque = brake * kParkedBrake;
    }
    reversing_ = false;
  }
  RunExhaust();
}

// The first match wins: hand brake, idle drag, then pedal. Zero is written when none applies,
// which releases the brake of the previous step.
void DrivableCar::Brakes(bool handBrake) {
  for (CarWheel& wheel : wheels) {
    if (!wheel.collider) continue;
    float torque = 0;
    if (handBrake) {
      torque = brake;
    } else if (std::abs(motorInput) <= kPedalDeadZone && !gearbox.shifting()) {
      // A shift zeroes the player's throttle, which looks just like a released pedal; without the
      // shifting test, a shift under throttle would brake the car.
      torque = brake * kIdleBrake;
    } else if (motorInput < 0 && !reversing_) {
      // With the pedal at -0.6 a steering wheel takes 0.6 of `brake` and the others 0.3.
      torque = brake * std::abs(wheel.steering ? motorInput : kRearBrakeShare * motorInput);
    }
    wheel.collider->brakeTorque = torque;
  }
}

void DrivableCar::RunEngine() {
  Rigidbody* body = GetRigidbody();
  if (!body) return;
  speed = glm::length(body->velocity()) * kSpeedScale;
  float forward = forwardSpeed();
  float acceleration = (forward - lastForwardSpeed_) / Clock::kPhysicsStep;
  lastForwardSpeed_ = forward;
  // Only gaining forward speed adds drag: 25 m/s² gives 0.5, while slowing down gives 0.
  body->drag = std::clamp(acceleration / kDragAcceleration, 0.0f, 1.0f);

  float fastestRpm = 0;
  for (const CarWheel& wheel : wheels) {
    if (wheel.driven && wheel.collider) {
      fastestRpm = std::max(fastestRpm, std::abs(wheel.collider->rpm()));
    }
  }
  bool spinning = fastestRpm > engine.maxWheelRpm;

  // Without automatic reverse this is a latch. Braking from speed clears it, and holding the pedal
  // back down to a standstill leaves it cleared, so the car does not reverse until the pedal is
  // eased to -0.1 or above.
  if (engine.automaticReverse) {
    reverseAllowed_ = true;
  } else if (motorInput < 0 && forward > kReverseDisarmSpeed) {
    reverseAllowed_ = false;
  } else if (motorInput >= kReverseArmInput && speed < kReverseArmSpeed) {
    reverseAllowed_ = true;
  }
  const CarWheel* rear = LeftWheel(false);
  float rearRpm = rear ? rear->collider->rpm() : 0;
  // With no left rear wheel the rpm counts as 0 and does not block reversing. A resting pedal can
  // set this flag too, with zero torque, so the lamps and the beep need their own pedal test.
  reversing_ = motorInput <= 0 && rearRpm < kReverseRpm && reverseAllowed_;

  // The boost is the engine's own button, a key held on the desktop.
  bool boosted = Input::Get().GetButton("Fire2");
  float torque = 0;
  if (reversing_) {
    if (speed < engine.maxReverseSpeed && !spinning) torque = motorInput * engine.reverseTorque;
  } else if (speed <= maxspeed && !spinning) {
    // Full throttle in the middle default gear with boost gives 7000 * 0.78 * 1.25 = 6825 for each
    // driven wheel. The clamp keeps a pedal held back for braking from producing reverse torque.
    torque = std::clamp(motorInput, 0.0f, 1.0f) * engine.torque * gearbox.ratio() *
             (boosted ? engine.boost : 1.0f);
  }
  for (CarWheel& wheel : wheels) {
    if (wheel.collider) wheel.collider->motorTorque = wheel.driven ? torque : 0;
  }
}

void DrivableCar::FollowWheels() {
  for (CarWheel& wheel : wheels) {
    if (!wheel.collider || !wheel.mesh) continue;
    Vec3 position;
    Quat rotation;
    wheel.collider->GetWorldPose(position, rotation);
    wheel.mesh->SetPositionAndRotation(position, rotation);
  }
}

void DrivableCar::RunSelfRighting() {
  Rigidbody* body = GetRigidbody();
  if (!body || body->isKinematic() || speed >= righting.maxSpeed) return;
  Vec3 angles = transform().eulerAngles();
  for (float angle : {angles.z, angles.x}) {
    if (SelfRighting::Overturned(angle)) righting.timer += Time::deltaTime();
  }
  if (righting.timer <= righting.delay) return;
  righting.timer = 0;
  // The identity rotation clears the heading along with pitch and roll, so the vehicle comes up
  // facing world forward. Its velocities are zeroed next, or leftover spin could tip it over
  // again.
  transform().SetPositionAndRotation(transform().position() + Maths::kUp * righting.lift,
                                     Quat(1, 0, 0, 0));
  body->SetVelocity(Vec3(0));
  body->SetAngularVelocity(Vec3(0));
}

void DrivableCar::RunSounds(float dt) {
  float wantedPitch = 0, wantedVolume = 0;
  if (driven()) {
    float throttle = std::abs(motorInput);
    // Within a gear the pitch climbs with speed, and falls back at each shift up.
    float low = gearbox.gear > 0 && gearbox.gear <= static_cast<int>(gearbox.shiftUpSpeeds.size())
                    ? gearbox.shiftUpSpeeds[static_cast<size_t>(gearbox.gear - 1)]
                    : 0.0f;
    float high = gearbox.gear < static_cast<int>(gearbox.shiftUpSpeeds.size())
                     ? gearbox.shiftUpSpeeds[static_cast<size_t>(gearbox.gear)]
                     : maxspeed;
    // In gear 1 with shift points 12 and 24, speed 18 gives 0.5. The throttle term sets a floor of
    // 0.3 at full pedal, so the pitch still rises when the car is held at rest.
    float revs =
        std::max(Maths::Clamp01(Maths::SafeDivide(speed - low, high - low)), throttle * 0.3f);
    wantedPitch = Maths::Lerp(sounds.idlePitch, sounds.maxPitch, revs);
    wantedVolume = Maths::Lerp(sounds.idleVolume, sounds.fullVolume, throttle);
    float step = dt * (sounds.maxPitch - sounds.idlePitch) / kSoundResponse;
    sounds.pitch = Maths::MoveTowards(sounds.pitch, wantedPitch, std::max(step, dt));
    sounds.volume = Maths::MoveTowards(sounds.volume, wantedVolume, dt / kSoundResponse);
  } else {
    sounds.pitch = Maths::Lerp(sounds.pitch, 0, dt);
    sounds.volume = Maths::Lerp(sounds.volume, 0, dt);
  }
  // While time is frozen only the sources are muted; the stored pitch and volume are kept, so the
  // hum has its level to return to.
  bool frozen = TimeManager::scale() == 0;
  if (AudioSource* hum = sounds.engine.get()) {
    hum->pitch = std::max(sounds.pitch, 0.01f);
    hum->volume = frozen ? 0 : sounds.volume;
    if (!hum->isPlaying() && sounds.volume > 0) hum->Play();
  }
  if (AudioSource* skid = sounds.skid.get()) {
    // The grounded wheel that slips most sets the volume: 2 m/s against a skidSlip of 4 gives
    // half. Wheels in the air are left out.
    float slip = 0;
    for (const CarWheel& wheel : wheels) {
      WheelHit hit;
      if (wheel.collider && wheel.collider->GetGroundHit(hit)) {
        slip = std::max(slip, std::abs(hit.sidewaysSlip));
      }
    }
    skid->volume = frozen ? 0 : Maths::Clamp01(Maths::SafeDivide(slip, sounds.skidSlip));
    if (!skid->isPlaying() && skid->volume > 0) skid->Play();
  }
  if (AudioSource* beep = sounds.reverse.get()) {
    bool on = driven() && reversing_ && motorInput < -kPedalDeadZone && !frozen;
    if (on && !beep->isPlaying()) beep->Play();
    if (!on && beep->isPlaying()) beep->Stop();
  }
}

void DrivableCar::RunExhaust() {
  if (!exhaust.normal && !exhaust.heavy) return;
  bool normal = driven() && (speed < exhaust.normalMaxSpeed || keepEmitNormalExhaust);
  // Tied to canControl, so a car steered through controlByOther never shows the heavy plume.
  bool heavy = canControl && speed < exhaust.heavyMaxSpeed && motorInput > 0.1f;
  CarExhaust::Emit(exhaust.normal.get(), normal);
  CarExhaust::Emit(exhaust.heavy.get(), heavy);
}

void DrivableCar::OnCollisionEnter(const Collision& collision) {
  if (!collision.collider || collision.object().name() == "good") return;
  if (collision.contacts.empty()) return;
  if (glm::length(collision.relativeVelocity) <= static_cast<float>(collisionForceLimit)) return;
  // Without clips the notification is not sent either, since Crash does both and needs at least
  // one entry to pick from.
  if (sounds.crashClips.empty()) return;
  const Collider* own = collision.contacts.front().thisCollider;
  if (own && object().parent() && &own->object() == object().parent()) return;
  Crash();
}

void DrivableCar::Crash() {
  // A separate object keeps the sound where the crash happened while the car moves on;
  // destroyWhenDone has it cleaned up after playing.
  SceneObject& sound = SceneObject::Create("crashSound");
  sound.transform().SetPosition(transform().position());
  AudioSource& source = sound.AddComponent<AudioSource>();
  // The clamp below keeps the index valid whether or not Range can return its upper bound.
  int pick = Runtime::Get().random().Range(0, static_cast<int>(sounds.crashClips.size()));
  source.clip = sounds.crashClips[static_cast<size_t>(
      std::clamp(pick, 0, static_cast<int>(sounds.crashClips.size()) - 1))];
  source.minDistance = kCrashMinDistance;
  source.volume = 1;
  source.spatialBlend = 1;
  source.destroyWhenDone = true;
  source.Play();
  NotificationCenter::DefaultCenter().PostNotification(this, "HitSomeThing");
}

}  // namespace tipper
