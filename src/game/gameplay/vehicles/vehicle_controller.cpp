/*
 * Drives a vehicle from named input axes. Creation checks the settings through Initialize, and an
 * error there leaves `initialized_` false, which turns off both the frame and the physics work.
 * While `isCanUse` is set, each frame passes the input to the wheel colliders and lets the player
 * tumble the vehicle when no wheel touches the ground; the wheel models are placed either way. The
 * physics step limits the horizontal speed and picks the drag. AudioCtrl reads the vehicle's
 * throttle axis and body speed to fade between two engine loops.
 */
#include "game/gameplay/vehicles/vehicle_controller.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "game/foundation/time/time_manager.h"
#include "game/gameplay/input/cross_platform_input_manager.h"

namespace tipper {

namespace {
using Axes = CrossPlatformInputManager;
constexpr float kSpatialBlend = 0.5f;
}  // namespace

void WheelControl::Describe(Struct<WheelControl>& s) {
  s.Field("Collider", &WheelControl::Collider)
      .Field("Transform", &WheelControl::Transform)
      .Field("Torque", &WheelControl::Torque)
      .Field("SteerAngle", &WheelControl::SteerAngle)
      .Field("HasTorque", &WheelControl::HasTorque)
      .Field("HasSteering", &WheelControl::HasSteering)
      .Field("HasEBrake", &WheelControl::HasEBrake);
}

void VehicleController::Describe(Type<VehicleController>& type) {
  type.Field("ThrottleAxisName", &VehicleController::ThrottleAxisName)
      .Field("SteeringAxisName", &VehicleController::SteeringAxisName)
      .Field("EBrakeButtonName", &VehicleController::EBrakeButtonName)
      .Field("isCanUse", &VehicleController::isCanUse)
      .Field("NumWheels", &VehicleController::NumWheels)
      .Field("Wheels", &VehicleController::Wheels)
      .Field("EBrakePower", &VehicleController::EBrakePower)
      .Field("EBrakeStiffness", &VehicleController::EBrakeStiffness)
      .Field("NotCtrlGrag", &VehicleController::NotCtrlGrag)
      .Field("CenterOfMass", &VehicleController::CenterOfMass)
      .Field("HasInAirControl", &VehicleController::HasInAirControl)
      .Field("InAirYawSpeed", &VehicleController::InAirYawSpeed)
      .Field("InAirPitchSpeed", &VehicleController::InAirPitchSpeed)
      .Field("InAirRollSpeed", &VehicleController::InAirRollSpeed)
      .Field("LimitHorizontalVelocity", &VehicleController::LimitHorizontalVelocity)
      .Field("MaxHorizontalVelocity", &VehicleController::MaxHorizontalVelocity)
      .Operation("Initialize", &VehicleController::Initialize)
      .Operation("OnGround", &VehicleController::OnGround);
}

void VehicleController::OnCreate() {
  rigibody_ = Ref<Rigidbody>(GetComponent<Rigidbody>());
  // Must be saved before the first physics step, which overwrites the body's drag with NotCtrlGrag
  // when no control is held.
  if (rigibody_) normalDrag = rigibody_->drag;
  if (!Initialize()) {
    Log::Error("VehicleController: There were problems initializing {}. This class will not run.",
               object().name());
  }
  if (rigibody_) rigibody_->SetCenterOfMass(CenterOfMass);
}

bool VehicleController::Initialize() {
  const std::string& name = object().name();
  // Starts from success and lets each check clear the flag, so one run logs all the problems
  // instead of stopping at the first. Errors clear it; warnings do not.
  initialized_ = true;
  if (!rigibody_) {
    Log::Error("VehicleController: {} has no Rigidbody.", name);
    initialized_ = false;
  }
  // NumWheels beyond the list is bounded by the list.
  if (NumWheels < 0) NumWheels = 0;
  // A count of 4 with six wheels listed keeps the first four. Negative counts are raised to 0
  // before this, because a negative int cast to size_t would become a huge number.
  if (static_cast<size_t>(NumWheels) < Wheels.size()) Wheels.resize(static_cast<size_t>(NumWheels));
  if (static_cast<size_t>(NumWheels) > Wheels.size()) {
    Log::Warning("VehicleController: {} counts {} wheels but lists {}.", name, NumWheels,
                 Wheels.size());
  }
  // An empty name means the vehicle does without that control, so only a name that is filled in
  // can be invalid. The same holds for steering and the e-brake.
  if (!ThrottleAxisName.empty() && !Input::HasAxis(ThrottleAxisName)) {
    Log::Error("VehicleController: {}'s throttle axis ({}) is not a valid axis name.", name,
               ThrottleAxisName);
    initialized_ = false;
  }
  if (!SteeringAxisName.empty() && !Input::HasAxis(SteeringAxisName)) {
    Log::Error("VehicleController: {}'s steering axis ({}) is not a valid axis name.", name,
               SteeringAxisName);
    initialized_ = false;
  }
  if (!EBrakeButtonName.empty() && !Input::HasButton(EBrakeButtonName)) {
    Log::Error("VehicleController: {}'s e-brake button ({}) is not a valid button name.", name,
               EBrakeButtonName);
    initialized_ = false;
  }
  bool anyTorque = false, anySteering = false;
  for (size_t i = 0; i < Wheels.size(); ++i) {
    WheelControl& wheel = Wheels[i];
    size_t number = i + 1;
    if (wheel.Collider) {
      // The stiffness found now becomes the normal grip that WheelUpdate restores after braking,
      // so Initialize must run while the e-brake is off.
      wheel.nomralStiffness = wheel.Collider->forwardStiffness;
      wheel.fwheelFrinctionCure = wheel.Collider->forwardStiffness;
    }
    if (wheel.HasTorque && wheel.Torque == 0) {
      Log::Warning("VehicleController: {}'s wheel #{} is set to have torque but no torque value.",
                   name, number);
    }
    if (wheel.HasSteering && wheel.SteerAngle == 0) {
      Log::Warning("VehicleController: {}'s wheel #{} is set to have steering but no steer angle.",
                   name, number);
    }
    // A missing model is only a warning, since the wheel still drives and AlignWheel passes over
    // it. A missing collider is an error, as nothing would carry the torque, brake or steering.
    if (!wheel.Transform) {
      Log::Warning("VehicleController: {}'s wheel #{} does not have an object.", name, number);
    }
    if (!wheel.Collider) {
      Log::Error("VehicleController: {}'s wheel #{} does not have a wheel collider.", name, number);
      initialized_ = false;
    }
    anyTorque = anyTorque || wheel.HasTorque;
    anySteering = anySteering || wheel.HasSteering;
  }
  // From here on, settings that only make sense together are compared. A mismatch has no effect
  // worth stopping for, so these checks just warn.
  if (!ThrottleAxisName.empty() && !anyTorque) {
    Log::Warning("VehicleController: {} has a throttle axis but no wheels with torque.", name);
  }
  if (ThrottleAxisName.empty() && anyTorque) {
    Log::Warning("VehicleController: {} has wheels with torque but no throttle axis.", name);
  }
  if (!SteeringAxisName.empty() && !anySteering) {
    Log::Warning("VehicleController: {} has a steering axis but no wheels with steering angles.",
                 name);
  }
  if (SteeringAxisName.empty() && anySteering) {
    Log::Warning("VehicleController: {} has wheels with steering angles but no steering axis.",
                 name);
  }
  if (EBrakePower != 0 && EBrakeButtonName.empty()) {
    Log::Warning("VehicleController: {} has e-brake power but no e-brake button.", name);
  }
  if (EBrakePower == 0 && !EBrakeButtonName.empty()) {
    Log::Warning("VehicleController: {} has an e-brake button but no e-brake power.", name);
  }
  bool airSpeeds = InAirYawSpeed != 0 || InAirPitchSpeed != 0 || InAirRollSpeed != 0;
  if (HasInAirControl && !airSpeeds) {
    Log::Warning("VehicleController: {} has in-air control but has no in-air speeds.", name);
  }
  if (!HasInAirControl && airSpeeds) {
    Log::Warning("VehicleController: {} has in-air speeds but does not have in-air control.", name);
  }
  // With a limit of 0 the physics step scales the horizontal velocity to nothing, so the vehicle
  // can only move up and down.
  if (LimitHorizontalVelocity && MaxHorizontalVelocity == 0) {
    Log::Warning("VehicleController: {} has a maximum horizontal velocity of 0.", name);
  }
  return initialized_;
}

void VehicleController::OnFrame() {
  if (!initialized_) return;
  if (isCanUse) {
    for (WheelControl& wheel : Wheels) WheelUpdate(wheel);
    // One wheel on the ground is enough to end the control in the air.
    if (HasInAirControl && !OnGround()) InAirControl();
  }
  // Outside the `isCanUse` check, so the wheels of a vehicle nobody rides still turn and follow
  // their suspension when it rolls or is pushed.
  for (WheelControl& wheel : Wheels) AlignWheel(wheel);
}

void VehicleController::WheelUpdate(WheelControl& wheel) {
  WheelCollider* collider = wheel.Collider.get();
  if (!collider) return;
  float throttle = Axes::GetAxis(ThrottleAxisName);
  float steering = Axes::GetAxis(SteeringAxisName);
  float eBrake = Axes::GetButton(EBrakeButtonName) ? 1.0f : 0.0f;
  // The amount comes from Torque alone: 300 at a throttle of -0.5 gives -150, and a wheel with
  // Torque 0 rolls free.
  collider->motorTorque = wheel.Torque * throttle;
  if (wheel.HasEBrake) {
    collider->brakeTorque = EBrakePower * eBrake;
    // The e-brake also changes the forward grip. Each frame without it writes the stored value
    // back; otherwise the wheel would keep its braking grip after the release.
    collider->forwardStiffness = eBrake != 0 ? EBrakeStiffness : wheel.nomralStiffness;
  }
  if (wheel.HasSteering) collider->steerAngle = wheel.SteerAngle * steering;
}

void VehicleController::InAirControl() {
  // The engine's own keyboard axes, as a tumbling vehicle is steered in the air.
  const Input& input = Input::Get();
  float throttle = input.GetAxis("Vertical");
  float steering = input.GetAxis("Horizontal");
  float dt = Time::deltaTime();
  Transform& t = transform();
  // Yaw, pitch and roll are three separate turns, and turns do not commute, so another order would
  // give another attitude. Steering feeds both the yaw and, with its sign reversed, the roll.
  t.Rotate(Vec3(0, steering * InAirYawSpeed * dt, 0));
  t.Rotate(Vec3(-throttle * InAirPitchSpeed * dt, 0, 0));
  t.Rotate(Vec3(0, 0, -steering * InAirRollSpeed * dt));
}

void VehicleController::AlignWheel(WheelControl& wheel) {
  if (!wheel.Transform || !wheel.Collider || !rigibody_) return;
  Vec3 velocity = rigibody_->velocity();
  // The spin comes from the body's speed, not from the collider's rpm, so all the models turn at
  // one rate and show neither wheelspin nor locking. At 10 m/s, a frame of 0.02 s covers 0.2 m,
  // which kSpinPerMetre turns into an angle.
  float turn = glm::length(velocity) * Time::deltaTime() * kSpinPerMetre;
  // A velocity of zero has no direction to compare, so it is caught before the angle is taken.
  // Otherwise a velocity outside the cone around forward counts as reversing and spins the wheel
  // the other way.
  bool ahead =
      glm::length(velocity) == 0 || Maths::Angle(transform().forward(), velocity) < kForwardCone;
  // Wrapping keeps the angle small; left to grow over a long drive, it would lose float precision.
  wheel.Rotation = Maths::WrapDegrees(wheel.Rotation + (ahead ? turn : -turn));
  Transform& mesh = *wheel.Transform;
  Vec3 position;
  Quat rotation;
  // Only the position is used, which carries the suspension travel. The rotation is dropped in
  // favour of the spin kept here and the collider's steering angle.
  wheel.Collider->GetWorldPose(position, rotation);
  mesh.SetPosition(position);
  mesh.SetLocalEulerAngles(Vec3(wheel.Rotation, wheel.Collider->steerAngle, 0));
}

// The first wheel in contact settles it. With no wheels the answer is false, which counts as being
// in the air.
bool VehicleController::OnGround() const {
  for (const WheelControl& wheel : Wheels) {
    if (wheel.Collider && wheel.Collider->isGrounded()) return true;
  }
  return false;
}

void VehicleController::OnPhysicsStep() {
  if (!initialized_ || !rigibody_) return;
  Rigidbody& body = *rigibody_;
  if (LimitHorizontalVelocity) {
    currentVelocity = body.velocity();
    // `flat.y` holds the world z. Only the horizontal part is scaled, so jumps and falls keep
    // their pace: (30, -5, 40) has a horizontal speed of 50, and a limit of 25 halves it to (15,
    // -5, 20).
    Vec2 flat(currentVelocity.x, currentVelocity.z);
    float speed = glm::length(flat);
    // The second test keeps a speed of 0 out of the division even if the limit is negative.
    if (speed > MaxHorizontalVelocity && speed > 0) {
      flat *= MaxHorizontalVelocity / speed;
      body.SetVelocity(Vec3(flat.x, currentVelocity.y, flat.y));
    }
  }
  bool pedal = Axes::GetAxis(ThrottleAxisName) != 0 || Axes::GetButton(EBrakeButtonName);
  // With neither throttle nor e-brake, NotCtrlGrag decides how quickly the vehicle coasts to a
  // stop; touching either brings back the drag saved at creation.
  body.drag = pedal ? normalDrag : NotCtrlGrag;
}

void AudioCtrl::Describe(Type<AudioCtrl>& type) {
  type.Field("lowClip", &AudioCtrl::lowClip)
      .Field("hightClip", &AudioCtrl::hightClip)
      .Field("motoPitch", &AudioCtrl::motoPitch)
      .Field("maxPitch", &AudioCtrl::maxPitch)
      .Field("car", &AudioCtrl::car, Required);
}

void AudioCtrl::OnStart() {
  // Both loops start here and keep playing, so OnFrame can fade from one to the other by volume
  // alone, without starting or stopping a source.
  auto add = [this](const std::string& clip, float sourcePitch) {
    AudioSource& source = object().AddComponent<AudioSource>();
    source.clip = clip;
    source.loop = true;
    source.spatialBlend = kSpatialBlend;
    source.pitch = sourcePitch;
    source.Play();
    return Ref<AudioSource>(&source);
  };
  motoSound_ = add(lowClip, motoPitch);
  runSound_ = add(hightClip, 1);
  // The vehicle begins at rest, so only the low loop is heard at first.
  runSound_->volume = 0;
}

void AudioCtrl::OnFrame() {
  VehicleController* vehicle = car.get();
  if (!vehicle || !motoSound_ || !runSound_) return;
  float dt = Time::deltaTime();
  Rigidbody* body = vehicle->GetComponent<Rigidbody>();
  bool throttle = CrossPlatformInputManager::GetAxis(vehicle->ThrottleAxisName) != 0;
  if (throttle && body) {
    pitch = Maths::Clamp(glm::length(body->velocity()) * kPitchPerSpeed, 0.0f, maxPitch);
    // The share splits the volume between the loops: a pitch of 1.5 with a maximum of 2 gives
    // 0.75, so the running loop heads for 0.75 and the low one for 0.25. Each volume moves by at
    // most 1 a second, which smooths sudden changes of speed.
    float share = Maths::SafeDivide(pitch, maxPitch);
    runSound_->volume = Maths::MoveTowards(runSound_->volume, share, dt);
    motoSound_->volume = Maths::MoveTowards(motoSound_->volume, 1 - share, dt);
  } else {
    // Off the throttle the mix returns to the low loop within a second, however fast the vehicle
    // still rolls, and the pitch sinks by 1 a second instead of dropping at once.
    motoSound_->volume = Maths::MoveTowards(motoSound_->volume, 1, dt);
    runSound_->volume = Maths::MoveTowards(runSound_->volume, 0, dt);
    pitch = Maths::MoveTowards(pitch, 0, dt);
  }
  // The floor applies to the source only; `pitch` itself may reach 0.
  runSound_->pitch = std::max(pitch, 0.01f);
  // Muting leaves the volumes alone, so the mix carries on from the same levels when time runs
  // again.
  bool frozen = TimeManager::scale() == 0;
  runSound_->mute = frozen;
  motoSound_->mute = frozen;
}

}  // namespace tipper
