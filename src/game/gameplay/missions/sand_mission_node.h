#pragma once

#include "engine/core/component.h"
#include "game/gameplay/missions/mission_node.h"

namespace tipper {

class DumpTruckArea;
class LoaderArea;

/// A patch of snow or sand; its descendants tagged "Garbage" are the pieces to clear.
class ClearMission : public Component {
 public:
  static void Describe(Type<ClearMission>& type);

  /// One piece removed; called by name up the hierarchy from the piece.
  void SubOne();

  int triggerNumber = 30;  ///< pieces still to clear
  bool clearOver = false;
};

/// The loader's main task: clear the patch, then pour the full shovel into the
/// truck's bed. The shovel counts as over the bed once wholly inside it and
/// until wholly outside.
class SandMissionNode : public MissionNode {
 public:
  static void Describe(Type<SandMissionNode>& type);
  static constexpr int kPourTipLevel = 1, kPourTipIndex = 6;
  static constexpr float kPourTipDelay = 1;  ///< seconds

  void MissionInit() override;
  void MissionStart() override;
  void MissionComplete() override;

  Ref<ClearMission> clearMission;
  Ref<LoaderArea> loaderShovelArea;
  Ref<DumpTruckArea> userDumpArea;
  bool doStartOnce = true;
  bool doOnce = true;

 private:
  void OnFrame() override;
  void FinishClearing();
  void WatchPour();
};

}  // namespace tipper
