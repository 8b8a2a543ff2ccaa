#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/maths.h"
#include "game/gameplay/vehicles/ai_point_condition.h"

namespace tipper {

class DrivableCar;
class WheelCollider;

/// Drives a car to one target point through `controlByOther`: steering,
/// throttle and hand brake under an AiPointCondition, then hands the car back
/// to the player and calls back. Enabled only while a move is under way.
///
/// A move also ends, as if arrived, when the anchor has come no nearer for
/// `giveUpTime` seconds, so a blocked vehicle never leaves the player without
/// control.
class VehiclePositionAiControl : public Component {
 public:
  static void Describe(Type<VehiclePositionAiControl>& type);

  Ref<DrivableCar> carTarget;
  Ref<Transform> anchorPosition;
  bool ignoreHeighDistance = true;
  float steerInputMoveSpeed = 0.5f;  ///< steering input change a second
  std::vector<Ref<WheelCollider>> steeringAngleWheels;
  AiPointCondition pointCondition;
  Ref<Transform> targetPosition;
  std::function<void()> moveActionFinishCallBack;
  bool inActionState = false;
  bool inTestMode = false;
  Ref<Transform> testPosition;
  float giveUpTime = 5;            ///< seconds without progress before a move ends
  float progressDistance = 0.25f;  ///< metres nearer that count as progress

  float currentDistance = 0;
  Vec3 currentDistanceVector{0};
  Vec3 currentDistanceInverseVector{0};
  float currentInitCaculateSteerAngle = 0, currentCaculateSteerAngle = 0,
        currentWantedSteerAngle = 0;  ///< degrees
  float currentSteerInput = 0;
  // Copies of the car's state, for looking at in the workbench.
  float carSteerInput = 0, carMotoInput = 0, carCurrentSpeed = 0, carMinTurnDiameter = 0,
        carWheelbase = 0, radiuSteerAngle = 0, radiuSteerAngleSin = 0, preDistance = 0;
  bool brakeState = false;

  void BeginMoveTargetPosition(Transform& target, const AiPointCondition& condition,
                               std::function<void()> callBack);
  void EndMoveAction();
  /// Moves the car's steering input toward the value by at most `maxDelta`.
  void SetCarTargetSteering(float targetSteeringInput, float maxDelta);
  void Init();

 private:
  void OnFrame() override;
  void Inspect(DrivableCar& car);
  bool GivenUp(float dt);

  float bestDistance_ = 0;
  float sinceProgress_ = 0;
};

}  // namespace tipper
