#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/maths.h"
#include "game/gameplay/vehicles/ai_point_condition.h"

namespace tipper {

class DrivableCar;
class LoaderJointAnimator;
class Rigidbody;
class WheelRotationAdjust;

/// The loader's vehicle side: the short scripted moves of a work cycle, a pose
/// lock, and the wheel models' spin while a script moves the loader.
class LoaderAnimator : public Component {
 public:
  static void Describe(Type<LoaderAnimator>& type);
  /// Metres, horizontally, beyond which the backward move measures from the loader itself.
  static constexpr float kStopStageReach = 5;

  Ref<DrivableCar> targetCar;
  Ref<Rigidbody> carRigidbody;
  Ref<Transform> trashMasterRoot;  ///< the vehicle's own transform
  std::vector<Ref<WheelRotationAdjust>> wheelRotationAdjustList;
  Ref<LoaderJointAnimator> loaderJointAnimator;
  bool carForwardOrBackward = false;  ///< a forward or backward move is running
  bool lockIsKinematicFlag = false;
  Vec3 oldPosition{0};
  Quat oldRotation{1, 0, 0, 0};
  Ref<Transform> currentStopStageTransform;  ///< what the backward move measures from
  Vec3 targetOpenContainerPosition{0};       ///< the last backward target
  AiPointCondition forwardAndBackwardPointCondition;
  Ref<Transform> targetAiPosition;  ///< the marker the autopilot drives to

  /// Finds the car, its body, its transform and its wheel adjusters from the root.
  void Init();
  /// Drives `carMoveOffset` (plus the load cycle's extra) forward, then goes on
  /// with the arm side's queue.
  void CarForward(std::function<void()> next);
  /// Drives back from the stop stage, then goes on with the arm side's queue.
  void CarBackward(std::function<void()> next);

  /// Keeps the exhaust going, takes the car from the player, and spins every
  /// wheel to roll `distance` metres in `time` seconds.
  void RotationWheel(float distance, float time);
  void EndRotationWheel();
  const std::vector<Ref<WheelRotationAdjust>>& GetWheelRotationAdjustList();

  /// Where the forward and backward moves measure from: the vehicle.
  Transform* MovePoint();

 private:
  void OnFrame() override;
  void FindParts();
  bool DriveTo(Vec3 target);
  void EndMove();

  Ref<Transform> pilotAnchor_;  ///< the autopilot's own anchor, while a move borrows it
};

}  // namespace tipper
