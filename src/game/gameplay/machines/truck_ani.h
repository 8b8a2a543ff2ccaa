#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/maths.h"
#include "engine/physics/collider.h"

namespace tipper {

class CarParkGameRule;
class DumpTruckArea;
class VehiclePositionAiControl;

/// The dump truck empties its bed by itself: backs up a little, tips the bed
/// and opens (or hides) the tailgate while the load streams out, pulls forward,
/// closes, and reports "DumpTruckUnloadMissionOver".
class TruckAni : public Component {
 public:
  static void Describe(Type<TruckAni>& type);
  static constexpr const char* kPusherName = "TuiBan";

  /// Starts the dump.
  void Open();
  void GetContainerColliderList();
  void SetIceCollider();
  void OpenContainer();
  void CarMoveForward();
  void CarMoveBackward();
  void Close();
  void CloseComplete();

  float animationTime = 1.5f;  ///< seconds of every tip, close and tailgate tween
  Ref<Transform> container;
  bool hideBackCover = true;
  Ref<Transform> backCover;
  bool isOpen = false;                                                     ///< the bed is open
  float keepContainerOpenDuration = 2;                                     ///< seconds
  Vec3 containerTargetRotation{0, 0, 0}, containerCloseRotation{0, 0, 0};  ///< Euler degrees
  Vec3 backCoverTargetRotation{0, 0, 0}, backCoverCloseRotation{0, 0, 0};
  float aiActionDelay = 1;                              ///< seconds
  float moveForwardOffset = 0, moveBackwardOffset = 2;  ///< metres
  Ref<Transform> targetPosition;
  Ref<VehiclePositionAiControl> aiControl;
  std::vector<Ref<Collider>> containerCollider;
  PhysicsMaterial icePhysicMaterial{.friction = 0.02f};
  Ref<DumpTruckArea> dumpTruckArea;
  Ref<CarParkGameRule> gameRule;

 private:
  void OnFrame() override;
  /// The controller and the bed, taken on first need when not set.
  void FindParts();
  /// Detaches the marker and puts it `offset` metres along the truck's heading.
  Transform* PlaceTarget(float offset);
  void DriveTo(float offset, void (TruckAni::*arrive)());
  void StopDriving();
};

}  // namespace tipper
