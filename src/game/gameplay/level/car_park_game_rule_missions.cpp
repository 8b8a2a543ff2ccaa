#include "game/gameplay/level/car_park_game_rule.h"

#include <algorithm>
#include <vector>

#include "engine/canvas/selectable.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/scene/engine.h"
#include "engine/scene/templates.h"
#include "engine/tween/tweens.h"
#include "game/foundation/flow/fade_effect.h"
#include "game/gameplay/camera/smooth_follow.h"
#include "game/gameplay/level/car_park_game_rule_common.h"
#include "game/gameplay/level/car_park_ui_ctrl.h"
#include "game/gameplay/level/fill_gauges.h"
#include "game/gameplay/machines/snow_clearer.h"
#include "game/gameplay/map/guide_arrows.h"
#include "game/gameplay/missions/level_triggers.h"
#include "game/gameplay/missions/park_area.h"
#include "game/gameplay/missions/park_node.h"
#include "game/gameplay/vehicles/drivable_car.h"
#include "game/ui/tweens/ui_tween.h"
#include "game/ui/widgets/image_number_font.h"

namespace tipper {

namespace {
using namespace car_park;

constexpr float kOreFade = 0.5f;          ///< seconds each way and held
constexpr float kOreDestroyDelay = 0.4f;  ///< real time
constexpr float kOreShowDelay = 0.5f;     ///< real time
constexpr float kGoodMassStep = 0.1f;
constexpr const char* kBeltBayMessage = "TransmissionMove";  ///< what the bay under the belt posts
}  // namespace

// The progress the level posts on the bus; the bus calls the handler of the same name.

void CarParkGameRule::ParkComplete() {
  if (followCamera) followCamera->ChangeCameraByName("Camera2");
  SetVehicleFreeze();
}

void CarParkGameRule::BusPeopleGoInOver() {
  SetControl(userCar, true);
  SetCameraView();
  if (missionCount == 1 && finalPoint) finalPoint->SetActive(true);
  --missionCount;
}

void CarParkGameRule::GoodChange(NotificationCenter::Notification& note) {
  GoodTriger* goods = note.sender ? note.sender->GetComponent<GoodTriger>() : nullptr;
  if (!goods) {
    Log::Error("{}: \"GoodChange\" came from no goods trigger; skipped", Path());
    return;
  }
  nowGoods = goods->totleGoods;
  if (uiCtrl) uiCtrl->FreashGoodData(" " + std::to_string(nowGoods) + " t");
}

void CarParkGameRule::TransmissionMove() {
  // The bay is wider than the belt's line: a truck stopped in it off that line
  // would be held with the belt never starting. It keeps the wheel, and the bay
  // waits for it to stand again.
  std::vector<TrueParkingPoint*> stops = FindObjectsOfType<TrueParkingPoint>();
  bool underTheBelt = stops.empty() || std::any_of(stops.begin(), stops.end(),
                                                   [](auto* stop) { return stop->IsParked(); });
  if (!underTheBelt) {
    for (ParkArea* bay : FindObjectsOfType<ParkArea>()) {
      if (bay->ParkCompleteSendMessge != kBeltBayMessage || !bay->succeed) continue;
      bay->succeed = false;
      bay->time = 0;
      bay->progress = 0;
      bay->TogleEffect(true);
    }
    return;
  }
  SetControl(userCar, false);
  if (SceneObject* cube = FindObject("ArrowCube")) {
    if (ArrowTriger* trigger = cube->GetComponent<ArrowTriger>()) trigger->ChangeTargetToExit();
  }
  if (SceneObject* goods = FindObject(GoodTriger::kObjectName)) {
    if (GoodTriger* trigger = goods->GetComponent<GoodTriger>()) trigger->FenLi();
  }
}

void CarParkGameRule::UnloadOres() {
  FadeEffect::DoFade(kOreFade, nullptr, "", kOreFade);
  Tweens::DelayedCall(*this, kOreDestroyDelay, [this] {
    Post(this, "DestroyOreInstances");
  }).SetUnscaled();
  Tweens::DelayedCall(*this, kOreShowDelay, [this] { Post(this, "Show"); }).SetUnscaled();
}

void CarParkGameRule::EndLoaderLoad() {
  SetControl(userLoader, true);
  SetControl(userCar, false);
  if (userLoader) SetCameraTarget(*userLoader);
  if (Arrow* guide = arrowTrigger ? arrowTrigger->GetArrowComponent() : nullptr) {
    guide->followtarget = userLoader ? Ref<Transform>(&userLoader->transform()) : Ref<Transform>();
    guide->target = userCar ? Ref<Transform>(&userCar->transform()) : Ref<Transform>();
    guide->isloaderTarget = true;
    guide->Fresh();
  }
  Post(this, "FreshAirCollider");
}

void CarParkGameRule::HideArrow() {
  if (Arrow* guide = arrowTrigger ? arrowTrigger->GetArrowComponent() : nullptr) {
    guide->followtarget = Ref<Transform>();
    guide->target = Ref<Transform>();
    guide->isloaderTarget = false;
  }
}

void CarParkGameRule::AddGoodMass() { nowGoodsMass += kGoodMassStep; }

void CarParkGameRule::LoaderBeginClearMission() {
  if (missionCount != 0) ShowLevelTip(kSecondTipLevel, 3, kTipDelay);
  if (loaderSnowClearer) loaderSnowClearer->shovelFull = false;
}

void CarParkGameRule::LoaderClearMissionOver() {
  UITween::ShowTween("ShovelSliderMask");
  if (loaderShovelArea && loaderShovelArea->pitArea) loaderShovelArea->pitArea->FreshValue(1);
  if (loaderSnowClearer) loaderSnowClearer->shovelFull = true;
  if (uiCtrl) uiCtrl->ToggleLoaderSliderControl(false, true);
  if (userDumpArea) userDumpArea->ToggleTransfer(true);
  if (uiCtrl) uiCtrl->ChangeToHide();
}

void CarParkGameRule::LoaderBeginUnloadMission() {
  SetControl(userLoader, false);
  if (uiCtrl) {
    uiCtrl->ToggleControlRoot(false);
    uiCtrl->ChangeToShovel();
  }
  if (level() == kSecondTipLevel) {
    Tweens::DelayedCall(*this, kTipDelay, [this] {
      if (hasWin || isFail) return;
      if (!Engine::Get().templates().Instantiate("LevelTip1_6")) {
        Log::Error("{}: no tip template \"LevelTip1_6\"; skipped", Path());
      }
    });
  }
}

void CarParkGameRule::LoaderUnloadMissionOver() {
  if (uiCtrl) uiCtrl->ToggleControlRoot(true);
  if (loaderSnowClearer) loaderSnowClearer->shovelFull = false;
  SetControl(userLoader, true);
  if (userDumpArea) userDumpArea->ToggleTransfer(false);
  if (uiCtrl) uiCtrl->ChangeToCrank();
}

void CarParkGameRule::DumpTruckBeginUnloadMission() { UnloadThings(); }

void CarParkGameRule::UnloadThings() {
  SetControl(userCar, false);
  unLoadOver = false;
  if (unloadBtn) {
    // Shown again for each dump, and usable again.
    unloadBtn->object().SetActive(true);
    unloadBtn->SetInteractable(true);
  } else {
    PressUnloadBtn();
  }
}

void CarParkGameRule::PressUnloadBtn() {
  UITween::SetTweenHide("UnLoadff");
  // The truck's bed runs its own dump sequence.
  if (userCar) userCar->object().SendMessage("Open");
  if (unloadBtn) {
    // Pressed once a dump: it goes until the next dump shows it again.
    unloadBtn->SetInteractable(false);
    unloadBtn->object().SetActive(false);
  }
  if (followCamera) followCamera->ChangeCameraByName("Camera5");
}

void CarParkGameRule::DumpTruckUnloadMissionOver() {
  unLoadOver = true;
  ++missionCount;
  if (uiCtrl && uiCtrl->missionInfo) {
    uiCtrl->missionInfo->FreshInfo(static_cast<float>(missionCount));
  }
}

void CarParkGameRule::LoaderBeginStone() {
  Log::Info(">>>>>>>>>LoaderBeginStone");
  // The arm comes down to push a stone, but not onto a stone met on the way
  // to the truck with the cleared load: its controls are hidden until the
  // pour, so nothing could raise it over the bed again.
  if (loaderSnowClearer && loaderSnowClearer->shovelFull) return;
  ShowLevelTip(kSecondTipLevel, 4, kTipDelay);
  if (!uiCtrl) return;
  if (uiCtrl->CrankDown) uiCtrl->CrankDown->SetActive(false);
  if (uiCtrl->crankSlider) uiCtrl->crankSlider->SetValue(1);
  uiCtrl->freshCrankAndShovelDirection();
}

void CarParkGameRule::CheckGoodsCount() { SetControl(userCar, false); }

}  // namespace tipper
