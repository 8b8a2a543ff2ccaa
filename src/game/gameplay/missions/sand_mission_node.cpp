/*
 * Runs the loader's task from clearing a patch to emptying the shovel into the truck's bed. Pieces
 * report to ClearMission::SubOne, which raises clearOver; OnFrame sees that and calls
 * FinishClearing to move the target from the patch to the bed. WatchPour follows the shovel over
 * the bed, switches the HUD controls and completes the node once the shovel is empty. The gauges
 * of both vehicles are found in MissionStart, so nothing can pour before it.
 */
#include "game/gameplay/missions/sand_mission_node.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "game/foundation/messaging/notification_center.h"
#include "game/gameplay/level/car_park_game_rule.h"
#include "game/gameplay/level/car_park_ui_ctrl.h"
#include "game/gameplay/level/fill_gauges.h"
#include "game/gameplay/machines/snow_clearer.h"
#include "game/gameplay/missions/in_game_mission.h"
#include "game/gameplay/vehicles/drivable_car.h"

namespace tipper {

void ClearMission::Describe(Type<ClearMission>& type) {
  type.Field("triggerNumber", &ClearMission::triggerNumber)
      .Field("clearOver", &ClearMission::clearOver)
      .Operation("SubOne", &ClearMission::SubOne);
}

// With triggerNumber 30, the thirtieth call sets clearOver; further calls go below zero and leave
// it set.
void ClearMission::SubOne() {
  triggerNumber -= 1;
  if (triggerNumber <= 0) clearOver = true;
}

void SandMissionNode::Describe(Type<SandMissionNode>& type) {
  type.Base<MissionNode>()
      .Field("clearMission", &SandMissionNode::clearMission)
      .Field("loaderShovelArea", &SandMissionNode::loaderShovelArea)
      .Field("userDumpArea", &SandMissionNode::userDumpArea)
      .Field("doStartOnce", &SandMissionNode::doStartOnce)
      .Field("doOnce", &SandMissionNode::doOnce);
}

void SandMissionNode::MissionInit() {
  if (clearMission) {
    clearMission->object().SetActive(false);
  } else {
    Log::Error("{}: no patch to clear", Path());
  }
  // Counted here as one of the level's clearing missions; FinishClearing adds the matching one to
  // nowmMissionNumber.
  if (InGameMission* missions = Missions("count a clearing mission"))
    missions->allMissionNumber += 1;
  MissionNode::MissionInit();
}

void SandMissionNode::MissionStart() {
  if (!doStartOnce) return;
  if (clearMission) clearMission->object().SetActive(true);
  CarParkGameRule* rule = Rule("start clearing");
  if (rule && rule->userLoader) {
    loaderShovelArea =
        Ref<LoaderArea>(rule->userLoader->object().GetComponentInChildren<LoaderArea>(true));
  }
  if (rule && rule->userCar) {
    userDumpArea =
        Ref<DumpTruckArea>(rule->userCar->object().GetComponentInChildren<DumpTruckArea>(true));
  }
  // A missing gauge does not stop the start, but WatchPour returns early without it, so the pour
  // cannot complete the node.
  if (!loaderShovelArea) Log::Error("{}: the loader has no shovel gauge", Path());
  if (!userDumpArea) Log::Error("{}: the truck has no bed gauge", Path());
  InGameMission* missions = Missions("target the patch");
  if (missions && clearMission) missions->AddMainTarget(clearMission->transform());
  MissionNode::MissionStart();
  doStartOnce = false;
  if (rule && rule->uiCtrl) rule->uiCtrl->ChangeToCrank();
}

void SandMissionNode::OnFrame() {
  if (!isActive) return;
  // doOnce is needed because clearOver stays true while the node is still active for the pour.
  if (clearMission && clearMission->clearOver && doOnce) FinishClearing();
  WatchPour();
}

// The caller must have checked clearMission, which is used here without a test.
void SandMissionNode::FinishClearing() {
  doOnce = false;
  NotificationCenter::DefaultCenter().PostNotification(this, "LoaderClearMissionOver");
  clearMission->object().SetActive(false);
  if (InGameMission* missions = Missions("count the cleared patch")) {
    missions->nowmMissionNumber += 1;
    missions->RemoveMainTarget(clearMission->transform());
    if (userDumpArea && userDumpArea->transfer) missions->AddMainTarget(*userDumpArea->transfer);
  }
}

void SandMissionNode::WatchPour() {
  CarParkGameRule* rule = CarParkGameRule::single();
  if (!rule || !loaderShovelArea || !userDumpArea || !rule->loaderSnowClearer) return;
  LoaderArea& shovel = *loaderShovelArea;
  // A shovel that is not full is marked as outside, so it must come wholly inside the bed again
  // before it counts.
  if (!rule->loaderSnowClearer->shovelFull) {
    shovel.inDumpArea = false;
    return;
  }
  // The test depends on the last state, so a shovel resting across the edge does not switch the
  // controls back and forth. Half over the bed on the way in it is still outside; half over on the
  // way out it is still inside.
  bool inside = shovel.inDumpArea ? !userDumpArea->isLoaderShovelAllNoInRange(shovel)
                                  : userDumpArea->isLoaderShovelInRange(shovel);
  shovel.inDumpArea = inside;
  CarParkUICtrl* hud = rule->uiCtrl.get();
  // Runs only when the state differs from the one the HUD holds, so the unload call and the tip
  // come once per entry and not every frame.
  if (hud && inside != hud->currentSliderControlState) {
    hud->ToggleLoaderSliderControl(inside);
    if (inside) {
      rule->LoaderBeginUnloadMission();
      rule->ShowLevelTip(kPourTipLevel, kPourTipIndex, kPourTipDelay);
    } else if (shovel.pitArea && shovel.pitArea->value > 0) {
      // Taken out with load left: the loader drives again, with its controls.
      hud->ToggleControlRoot(true);
      hud->ChangeToCrank();
      if (rule->userLoader && !rule->userLoader->canControl) rule->userLoader->canControl = true;
    }
  }
  if (!inside || !userDumpArea->pitArea || !shovel.pitArea) return;
  userDumpArea->pitArea->MoveStep(shovel.currentDownSpeed);
  // Only the shovel's own gauge ends the pour; how full the bed is plays no part.
  if (shovel.pitArea->value == 0) MissionComplete();
}

void SandMissionNode::MissionComplete() {
  CarParkGameRule* rule = Rule("finish the pour");
  if (rule && rule->uiCtrl) rule->uiCtrl->ChangeToHide();
  InGameMission* missions = Missions("drop the bed target");
  // Takes away the bed target that FinishClearing added.
  if (missions && userDumpArea && userDumpArea->transfer) {
    missions->RemoveMainTarget(*userDumpArea->transfer);
  }
  if (rule) rule->LoaderUnloadMissionOver();
  if (clearMission) clearMission->object().SetActive(false);
  // The base goes last, since it may start the next sibling, which then finds the pour closed and
  // the HUD change made.
  MissionNode::MissionComplete();
}

}  // namespace tipper
