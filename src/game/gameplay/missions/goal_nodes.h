#pragma once

#include "game/gameplay/missions/mission_node.h"

namespace tipper {

class Collider;

/// Drive through a point: shown and made a navigation target when it starts,
/// met when a vehicle's parking sensor enters its trigger.
class GuidePointNode : public MissionNode {
 public:
  static void Describe(Type<GuidePointNode>& type);
  static constexpr const char* kSensorName = "ParkCube";

  void GetExData() override;
  void MissionInit() override;
  void MissionStart() override;
  void MissionComplete() override;

  Ref<SceneObject> view;  ///< the marker, with a mini-map point and a renderer
  bool isOther = false;   ///< a secondary goal, drawn red
  int num = 0;            ///< starts so far; only the first counts

 private:
  void OnCreate() override;
  void OnTriggerEnter(Collider& other) override;
};

/// Deliver a stone: the stone trigger shows when the node starts, and the node
/// completes when the stone leaves it.
class GetStoneArea : public MissionNode {
 public:
  static void Describe(Type<GetStoneArea>& type);

  void MissionInit() override;
  void MissionStart() override;
  void MissionComplete() override;
  /// One stone delivered.
  void Next();

  Ref<SceneObject> stoneTrigger;
};

}  // namespace tipper
