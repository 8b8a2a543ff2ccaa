/*
 * Registers the level controller's fields and operations, gives access to the current level and
 * its record, and runs the checks of each frame. A frame first thaws vehicles that an autopilot
 * has taken, then moves the clock and fails the level when time is up. After that it looks at the
 * loader's place and shovel to show a tip or hide the arm controls. The isFail and hasWin flags
 * keep the time-out from firing twice or after a win.
 */
#include "game/gameplay/level/car_park_game_rule.h"

#include <glm/geometric.hpp>

#include "engine/audio/audio.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/selectable.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/tween/tweens.h"
#include "game/foundation/data/main.h"
#include "game/foundation/data/records.h"
#include "game/gameplay/camera/smooth_follow.h"
#include "game/gameplay/level/car_park_game_rule_common.h"
#include "game/gameplay/level/car_park_ui_ctrl.h"
#include "game/gameplay/level/fill_gauges.h"
#include "game/gameplay/machines/snow_clearer.h"
#include "game/gameplay/map/guide_arrows.h"
#include "game/gameplay/map/mini_map.h"
#include "game/gameplay/missions/in_game_mission.h"
#include "game/gameplay/missions/level_triggers.h"
#include "game/gameplay/vehicles/drivable_car.h"

namespace tipper {

namespace {
using namespace car_park;

constexpr float kNearTruckTipDelay = 0.1f;  ///< game time of the first level's tip 5
constexpr float kTimeOutPanelDelay = 1;     ///< real time
constexpr float kShovelEmptyGauge = 0.1f;   ///< below it the arm controls hide over the bed
}  // namespace

AppStatic<Ref<CarParkGameRule>> CarParkGameRule::instance;

// Operations are bound by string, and the notification bus calls the one named like the message,
// so a renamed method must keep its string. "ChangeVehicle" leads to OnChangeVehicleNotification,
// not to the public method called ChangeVehicle.
void CarParkGameRule::Describe(Type<CarParkGameRule>& type) {
  // Before the HUD and the star bar, which read the level it makes.
  type.Order(-10)
      .Field("followCamera", &CarParkGameRule::followCamera)
      .Field("cameraList", &CarParkGameRule::cameraList)
      .Field("uiCtrl", &CarParkGameRule::uiCtrl)
      .Field("ingameMission", &CarParkGameRule::ingameMission)
      .Field("arrow", &CarParkGameRule::arrow)
      .Field("arrowTrigger", &CarParkGameRule::arrowTrigger)
      .Field("startBlack", &CarParkGameRule::startBlack)
      .Field("unloadBtn", &CarParkGameRule::unloadBtn)
      .Field("finalPoint", &CarParkGameRule::finalPoint)
      .Field("EditorLevel", &CarParkGameRule::EditorLevel)
      .Field("missionCount", &CarParkGameRule::missionCount)
      .Field("hasShowLevelOneTipList", &CarParkGameRule::hasShowLevelOneTipList)
      .Field("hasShowLevelTwoTipList", &CarParkGameRule::hasShowLevelTwoTipList)
      .Field("time", &CarParkGameRule::time)
      .Field("nowCameraIndex", &CarParkGameRule::nowCameraIndex)
      .Field("userCar", &CarParkGameRule::userCar)
      .Field("userCarMapPoint", &CarParkGameRule::userCarMapPoint)
      .Field("userDumpArea", &CarParkGameRule::userDumpArea)
      .Field("userLoader", &CarParkGameRule::userLoader)
      .Field("userLoaderMapPoint", &CarParkGameRule::userLoaderMapPoint)
      .Field("loaderSnowClearer", &CarParkGameRule::loaderSnowClearer)
      .Field("loaderShovelArea", &CarParkGameRule::loaderShovelArea)
      .Field("levelObjectParent", &CarParkGameRule::levelObjectParent)
      .Field("site", &CarParkGameRule::site)
      .Field("siteMap", &CarParkGameRule::siteMap)
      .Field("sites", &CarParkGameRule::sites)
      .Field("truckNum", &CarParkGameRule::truckNum)
      .Field("truckIsFull", &CarParkGameRule::truckIsFull)
      .Field("truckCloseDistance", &CarParkGameRule::truckCloseDistance)
      .Field("dumpTruckPitAreaClearDuration", &CarParkGameRule::dumpTruckPitAreaClearDuration)
      .Field("nowGoods", &CarParkGameRule::nowGoods)
      .Field("nowGoodsMass", &CarParkGameRule::nowGoodsMass)
      .Field("currentLevelGoodsRation", &CarParkGameRule::currentLevelGoodsRation)
      .Field("loaderIsTriggerTruck", &CarParkGameRule::loaderIsTriggerTruck)
      .Field("unLoadOver", &CarParkGameRule::unLoadOver)
      .Field("arrowLookOther", &CarParkGameRule::arrowLookOther)
      .Field("hasWin", &CarParkGameRule::hasWin)
      .Field("isFail", &CarParkGameRule::isFail)
      .Field("fixTimeScaleofStartFlag", &CarParkGameRule::fixTimeScaleofStartFlag)
      .Field("resetPosition", &CarParkGameRule::resetPosition)
      .Field("resetAngle", &CarParkGameRule::resetAngle)
      .Operation("ChangeToLoader", &CarParkGameRule::ChangeToLoader)
      .Operation("ChangeToTruck", &CarParkGameRule::ChangeToTruck)
      .Operation("ChangeVehicle", &CarParkGameRule::OnChangeVehicleNotification)
      .Operation("CameraNextChange", &CarParkGameRule::CameraNextChange)
      .Operation("ToggleActionCameraView", &CarParkGameRule::ToggleActionCameraView)
      .Operation("DumpTruckBeginUnloadMission", &CarParkGameRule::DumpTruckBeginUnloadMission)
      .Operation("UnloadThings", &CarParkGameRule::UnloadThings)
      .Operation("PressUnloadBtn", &CarParkGameRule::PressUnloadBtn)
      .Operation("LoaderBeginUnloadMission", &CarParkGameRule::LoaderBeginUnloadMission)
      .Operation("LoaderUnloadMissionOver", &CarParkGameRule::LoaderUnloadMissionOver)
      .Operation("ShowLevelTip", &CarParkGameRule::ShowLevelTip)
      .Operation("CheckGoodsCount", &CarParkGameRule::CheckGoodsCount)
      .Operation("ChangeToLookOther", &CarParkGameRule::ChangeToLookOther)
      .Operation("CarDead", &CarParkGameRule::CarDead)
      .Operation("DeadAndSetCameraFix", &CarParkGameRule::DeadAndSetCameraFix)
      .Operation("ShowPause", &CarParkGameRule::ShowPause)
      .Operation("HidePause", &CarParkGameRule::HidePause)
      .Operation("OnMenu", &CarParkGameRule::OnMenu)
      .Operation("OnLevelSelect", &CarParkGameRule::OnLevelSelect)
      .Operation("OnReset", &CarParkGameRule::OnReset)
      .Operation("OnNextLevel", &CarParkGameRule::OnNextLevel)
      .Operation("FixTimeScaleofStart", &CarParkGameRule::FixTimeScaleofStart)
      .Operation("OnTipButtonClick", &CarParkGameRule::OnTipButtonClick)
      .Operation("BlackPanelChangeOver", &CarParkGameRule::BlackPanelChangeOver)
      .Operation("PlayMusic", &CarParkGameRule::PlayMusic)
      .Operation("FreashLookTarget", &CarParkGameRule::FreashLookTarget)
      .Operation("DelayShowTip", &CarParkGameRule::DelayShowTip)
      .Operation("ShowOutSideOver", &CarParkGameRule::ShowOutSideOver)
      .Operation("ParkComplete", &CarParkGameRule::ParkComplete)
      .Operation("BusPeopleGoInOver", &CarParkGameRule::BusPeopleGoInOver)
      .Operation("MissionComplete", &CarParkGameRule::MissionComplete)
      .Operation("OutSide", &CarParkGameRule::OutSide)
      .Operation("GoodChange", &CarParkGameRule::GoodChange)
      .Operation("TransmissionMove", &CarParkGameRule::TransmissionMove)
      .Operation("UnloadOres", &CarParkGameRule::UnloadOres)
      .Operation("EndLoaderUnload", &CarParkGameRule::EndLoaderUnload)
      .Operation("EndLoaderLoad", &CarParkGameRule::EndLoaderLoad)
      .Operation("HideArrow", &CarParkGameRule::HideArrow)
      .Operation("AddGoodMass", &CarParkGameRule::AddGoodMass)
      .Operation("LoaderBeginClearMission", &CarParkGameRule::LoaderBeginClearMission)
      .Operation("LoaderClearMissionOver", &CarParkGameRule::LoaderClearMissionOver)
      .Operation("DumpTruckUnloadMissionOver", &CarParkGameRule::DumpTruckUnloadMissionOver)
      .Operation("LoaderBeginStone", &CarParkGameRule::LoaderBeginStone);
}

// Returns 0 when there is no user record. Levels count from 1, so 0 does not name a playable one.
int CarParkGameRule::level() const {
  std::shared_ptr<UserDataRecord> user = Main::Sington().GetUserData();
  return user ? user->nowlevel.get() : 0;
}

LevelDataRecord* CarParkGameRule::nowLevelData() {
  // Only a found record is kept. After a failed lookup each later call searches and logs again,
  // and after a successful one a change of the user's level no longer affects the result.
  if (!nowLevelData_) {
    nowLevelData_ = Main::Sington().GetNowLevelData(level());
    if (!nowLevelData_) Log::Error("{}: no record for level {}", Path(), level());
  }
  // The shared pointer in the member keeps the record alive, so callers may use the raw pointer
  // while this component exists but should not store it for longer.
  return nowLevelData_.get();
}

// ---------------------------------------------------------------- each frame

void CarParkGameRule::OnFrame() {
  // A level that was given up does nothing more here, so its clock cannot run out and bring up the
  // fail panel.
  if (abandoned_) return;
  float dt = Time::deltaTime();
  // A vehicle an autopilot took over after a freeze moves again.
  for (Frozen& f : frozen_) {
    // The loop walks frozen_ itself, so nothing called from here may add or remove entries, or the
    // iteration would become invalid.
    if (f.car && f.car->controlByOther) Thaw(*f.car);
  }
  if (EditorLevel) {
    // In an editor level the clock counts up as a stopwatch, and the time-out below is skipped.
    time += dt;
  } else if (time > 0 && AnyControllable()) {
    // Time runs only while the player can control a vehicle, so phases without control cost
    // nothing. The last step may go below zero: 0.01 left and a frame of 0.02 give -0.01.
    time -= dt;
  }
  // The test does not ask whether a vehicle is controllable, so a level that begins with a time of
  // 0 fails on its first frame.
  if (!EditorLevel && time <= 0 && !isFail && !hasWin) {
    // Removes the small negative rest of the last step, so readers of the field see exactly 0.
    time = 0;
    // Set at once and not with the panel. Otherwise the frames during the delay would enter this
    // block again, each adding another panel call and another sound.
    isFail = true;
    if (uiCtrl) uiCtrl->ShowInfo("Time Out!");
    // Runs on unscaled time, so slow motion or a stopped game clock cannot hold the panel back.
    // The message and the sound come at once, the panel one second later.
    Tweens::DelayedCall(*this, kTimeOutPanelDelay, [this] { ShowFail(); }).SetUnscaled();
    if (Audio::Exists()) Audio::Get().PlaySound("TimeOut");
  }
  if (level() == kFirstTipLevel && userCar && userLoader) {
    // The vector from the truck to the loader, height included. An offset of (6, 0, 8) has length
    // 10 and still counts as close with the default truckCloseDistance of 10.
    currentTruckDistance = userLoader->transform().position() - userCar->transform().position();
    if (glm::length(currentTruckDistance) <= truckCloseDistance && loaderSnowClearer &&
        loaderSnowClearer->shovelFull) {
      // Reached on every frame while the full loader stays near the truck. ShowLevelTip shows a
      // tip once per level, so no extra flag is needed here.
      ShowLevelTip(kFirstTipLevel, 5, kNearTruckTipDelay);
    }
  }
  // A pour stopped short over the bed keeps its controls.
  if (loaderShovelArea && loaderShovelArea->pitArea &&
      loaderShovelArea->pitArea->value < kShovelEmptyGauge && loaderIsTriggerTruck && uiCtrl &&
      !(loaderSnowClearer && loaderSnowClearer->shovelFull)) {
    // Hides the controls once the loader is at the truck and its shovel is as good as empty: a
    // gauge of 0.05 hides them, 0.1 does not. A shovel still marked full keeps them whatever the
    // gauge says, and a missing loaderSnowClearer counts as not full.
    uiCtrl->Hide();
  }
}

}  // namespace tipper
