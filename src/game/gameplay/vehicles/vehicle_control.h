#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/maths.h"

namespace tipper {

class WheelCollider;

/// A wheel collider's last torques and turn, copied for looking at in the workbench.
class WheelColliderInfo : public Component {
 public:
  static void Describe(Type<WheelColliderInfo>& type);

  Ref<WheelCollider> wheel;
  float steerAngle = 0, motorTorque = 0, brakeTorque = 0;

 private:
  void OnFrame() override;
};

/// A wheeled vehicle driven by on-screen buttons and a steering slider.
class VehicleControl : public Component {
 public:
  static void Describe(Type<VehicleControl>& type);

  std::vector<Ref<WheelCollider>> steeringWheels, capstanWheels, allWheels;
  std::vector<Ref<Transform>> wheelObjects;                       ///< matched to allWheels by index
  float brakeTorque = 0, normalBrakeTorque = 0, motorTorque = 0;  ///< newton metres
  float maxSteeringAngle = 0;                                     ///< degrees
  float currentAngle = 0, targetAngle = 0;                        ///< degrees
  float steeringAngleSpeed = 30;                                  ///< degrees a second
  int acceleratorDir = 0;
  bool isAcceleratorDown = false, isBrakeDown = false;
  float maxSpeed = 60;  ///< m/s
  Vec3 initPosition{0}, initRotation{0}, initScale{1};

  void OnAcceleratorDown(int dir);
  void OnAcceleratorUp();
  void OnBrakeDown();
  void OnBrakeUp();
  void SteeringAngle(float value);
  /// Reloads the current scene.
  void ResetVehicle();

 private:
  void OnStart() override;
  void OnFrame() override;
};

}  // namespace tipper
