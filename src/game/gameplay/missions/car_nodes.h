#pragma once

#include "game/gameplay/missions/mission_node.h"

namespace tipper {

/// Puts the truck or the loader on the node's pose 0.05 s after it starts. It
/// starts itself before its first frame, so it can head a tree.
class SetCarPositionNode : public MissionNode {
 public:
  static void Describe(Type<SetCarPositionNode>& type);
  static constexpr float kPlaceDelay = 0.05f;  ///< seconds of game time

  void GetExData() override;
  void MissionInit() override;
  void MissionStart() override;
  void SetCarPosition();

  Ref<SceneObject> view;  ///< a marker seen only while authoring
  bool isLoader = false;

 protected:
  void OnFirstEnable() override;
};

/// Hands control to the truck (under a short black fade) or the loader 0.1 s after it starts.
class ChangeVehicle : public MissionNode {
 public:
  static void Describe(Type<ChangeVehicle>& type);
  static constexpr float kChangeDelay = 0.1f;  ///< seconds of game time
  /// Seconds of real time of each half of the fade to the truck, and held black.
  static constexpr float kFadeSeconds = 0.3f;

  void GetExData() override;
  void MissionStart() override;
  void DoChange();

  bool changeToTruck = true;
};

}  // namespace tipper
