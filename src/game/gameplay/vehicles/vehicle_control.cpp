/*
 * Drives a wheeled vehicle from stored wishes: the button and slider operations only set flags, a
 * direction and a target angle, and OnFrame turns these into motor, brake and steering values on
 * the wheel colliders. The same frame then caps the body's speed and poses the wheel models. At
 * start each wheel collider also gets a WheelColliderInfo, which copies its values every frame.
 */
#include "game/gameplay/vehicles/vehicle_control.h"

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"

namespace tipper {

void WheelColliderInfo::Describe(Type<WheelColliderInfo>& type) {
  type.Field("wheel", &WheelColliderInfo::wheel)
      .Field("steerAngle", &WheelColliderInfo::steerAngle)
      .Field("motorTorque", &WheelColliderInfo::motorTorque)
      .Field("brakeTorque", &WheelColliderInfo::brakeTorque);
}

void WheelColliderInfo::OnFrame() {
  // VehicleControl fills this in right after adding the component; one added in another way takes
  // the collider on its own object, trying each frame until there is one.
  if (!wheel) wheel = Ref<WheelCollider>(GetComponent<WheelCollider>());
  if (WheelCollider* w = wheel.get()) {
    steerAngle = w->steerAngle;
    motorTorque = w->motorTorque;
    brakeTorque = w->brakeTorque;
  }
}

void VehicleControl::Describe(Type<VehicleControl>& type) {
  type.Field("steeringWheels", &VehicleControl::steeringWheels)
      .Field("capstanWheels", &VehicleControl::capstanWheels)
      .Field("allWheels", &VehicleControl::allWheels)
      .Field("wheelObjects", &VehicleControl::wheelObjects)
      .Field("brakeTorque", &VehicleControl::brakeTorque)
      .Field("normalBrakeTorque", &VehicleControl::normalBrakeTorque)
      .Field("motorTorque", &VehicleControl::motorTorque)
      .Field("maxSteeringAngle", &VehicleControl::maxSteeringAngle)
      .Field("steeringAngleSpeed", &VehicleControl::steeringAngleSpeed)
      .Field("maxSpeed", &VehicleControl::maxSpeed)
      .Operation("OnAcceleratorDown", &VehicleControl::OnAcceleratorDown)
      .Operation("OnAcceleratorUp", &VehicleControl::OnAcceleratorUp)
      .Operation("OnBrakeDown", &VehicleControl::OnBrakeDown)
      .Operation("OnBrakeUp", &VehicleControl::OnBrakeUp)
      .Operation("SteeringAngle", &VehicleControl::SteeringAngle)
      .Operation("ResetVehicle", &VehicleControl::ResetVehicle);
}

// `dir` multiplies the motor torque, so -1 drives backwards and 0 gives no drive even with the
// button down.
void VehicleControl::OnAcceleratorDown(int dir) {
  isAcceleratorDown = true;
  acceleratorDir = dir;
}

void VehicleControl::OnAcceleratorUp() {
  isAcceleratorDown = false;
  acceleratorDir = 0;
}

void VehicleControl::OnBrakeDown() { isBrakeDown = true; }

void VehicleControl::OnBrakeUp() { isBrakeDown = false; }

// `value` is a share of the full lock and should stay within -1 to 1: 0.5 of 30 degrees asks for
// 15. OnFrame turns the wheels there gradually.
void VehicleControl::SteeringAngle(float value) { targetAngle = maxSteeringAngle * value; }

void VehicleControl::ResetVehicle() {
  Engine& engine = Engine::Get();
  engine.scenes().LoadScene(engine.scenes().activeSceneName());
}

void VehicleControl::OnStart() {
  initPosition = transform().position();
  initRotation = transform().eulerAngles();
  initScale = transform().localScale();
  for (const Ref<WheelCollider>& wheel : allWheels) {
    if (!wheel) continue;
    WheelColliderInfo& info = wheel->object().AddComponent<WheelColliderInfo>();
    info.wheel = wheel;
  }
}

void VehicleControl::OnFrame() {
  Rigidbody* body = GetComponent<Rigidbody>();
  if (body) body->SetCenterOfMass(Vec3(0));
  for (const Ref<WheelCollider>& wheel : capstanWheels) {
    // A wheel collider keeps the last torque it was given, so 0 has to be written when the button
    // is up.
    if (wheel) wheel->motorTorque = isAcceleratorDown ? motorTorque * acceleratorDir : 0;
  }
  for (const Ref<WheelCollider>& wheel : allWheels) {
    // The normal brake also works under throttle, as a steady drag that the motor torque must
    // overcome.
    if (wheel) wheel->brakeTorque = isBrakeDown ? brakeTorque : normalBrakeTorque;
  }
  // At 30 degrees a second, going from straight to 15 degrees takes half a second, whatever the
  // frame rate.
  currentAngle =
      Maths::MoveTowards(currentAngle, targetAngle, steeringAngleSpeed * Time::deltaTime());
  for (const Ref<WheelCollider>& wheel : steeringWheels) {
    if (wheel) wheel->steerAngle = currentAngle;
  }
  if (body) {
    Vec3 v = body->velocity();
    // The whole velocity counts, so the cap also limits how fast the vehicle falls.
    if (glm::length(v) > maxSpeed) body->SetVelocity(Maths::Normalize(v) * maxSpeed);
  }
  // The shorter list ends the loop, and empty entries are skipped rather than removed, so the
  // indexes of colliders and models stay matched.
  for (size_t i = 0; i < allWheels.size() && i < wheelObjects.size(); ++i) {
    WheelCollider* wheel = allWheels[i].get();
    Transform* model = wheelObjects[i].get();
    if (!wheel || !model) continue;
    // The angles are read back so that setting the steering leaves x and z as they were.
    Vec3 angles = model->localEulerAngles();
    model->SetLocalEulerAngles(Vec3(angles.x, wheel->steerAngle, angles.z));
    model->Rotate(Vec3(wheel->rpm(), 0, 0));
  }
}

}  // namespace tipper
