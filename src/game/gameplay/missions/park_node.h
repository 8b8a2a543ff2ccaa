#pragma once

#include "engine/core/component.h"
#include "game/gameplay/missions/mission_node.h"

namespace tipper {

class ParkArea;
class Collider;

/// The mission node that owns one parking goal: shows it, points the arrow at
/// it, and when it is met hands the loader over, or at the final point has the
/// truck dump its load and waits for the dump to end.
class ParkNode : public MissionNode {
 public:
  static void Describe(Type<ParkNode>& type);

  void GetExData() override;
  void MissionInit() override;
  void MissionStart() override;
  void MissionComplete() override;
  void UnLoadOver() { MissionComplete(); }

  bool isFinalPoint = false;
  Ref<ParkArea> parkArea;
  int num = 0;  ///< starts so far; a park node starts once
  bool doOnce = true;

 private:
  void OnFrame() override;
};

/// A sensor cube of a stop point: how long a "TriggerPatking" collider has stayed in it.
class StopCube : public Component {
 public:
  static void Describe(Type<StopCube>& type);
  static constexpr const char* kSensorTag = "TriggerPatking";

  float time = 0;  ///< seconds, summed per physics step
  Ref<SceneObject> hitObject;

 private:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

/// A stop point judged by two sensor cubes, a sideways offset and a heading.
class ParkingPointBase : public Component {
 public:
  static void Describe(Type<ParkingPointBase>& type);
  static constexpr float kMaxYawDifference = 20;  ///< degrees either way

  /// Both cubes touched long enough, the truck centred on the point and aligned with it.
  bool IsParked() const;

  bool isActive = false;
  bool isShowCube = false;
  Ref<StopCube> cube01, cube02;
  float stopTime = 0.3f;  ///< seconds
  float offset_x = 0.4f;  ///< metres
  Ref<Transform> mTransform;

 protected:
  void OnCreate() override;
  void OnStart() override;
};

/// A stop point with no check of its own.
class ParkingPoint : public ParkingPointBase {
 public:
  static void Describe(Type<ParkingPoint>& type);
};

/// The stop under the conveyor: parking there starts it.
class TrueParkingPoint : public ParkingPointBase {
 public:
  static void Describe(Type<TrueParkingPoint>& type);

 private:
  void OnFrame() override;
};

/// A stop point that only notes the truck has parked.
class FinalParkingPoint : public ParkingPointBase {
 public:
  static void Describe(Type<FinalParkingPoint>& type);

 private:
  void OnFrame() override;
};

}  // namespace tipper
