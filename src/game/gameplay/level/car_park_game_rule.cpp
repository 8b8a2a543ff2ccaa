#include "game/gameplay/level/car_park_game_rule.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/audio/audio.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/selectable.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/templates.h"
#include "engine/tween/tweens.h"
#include "game/foundation/data/main.h"
#include "game/foundation/data/records.h"
#include "game/foundation/flow/fade_effect.h"
#include "game/foundation/flow/loading.h"
#include "game/foundation/time/time_manager.h"
#include "game/gameplay/camera/smooth_follow.h"
#include "game/gameplay/level/car_park_ui_ctrl.h"
#include "game/gameplay/level/fill_gauges.h"
#include "game/gameplay/level/level_result.h"
#include "game/gameplay/machines/snow_clearer.h"
#include "game/gameplay/map/guide_arrows.h"
#include "game/gameplay/map/mini_map.h"
#include "game/gameplay/missions/car_nodes.h"
#include "game/gameplay/missions/in_game_mission.h"
#include "game/gameplay/missions/level_triggers.h"
#include "game/gameplay/vehicles/drivable_car.h"
#include "game/promotion/protocol/promot_messages.h"
#include "game/services/rateme.h"
#include "game/services/sdk_manager.h"
#include "game/ui/tweens/ui_tween.h"
#include "game/ui/widgets/image_number_font.h"

namespace tipper {

namespace {
constexpr float kCurtainSeconds = 3;        ///< game time of the start fade
constexpr float kFirstCalls = 0.1f;         ///< game time before music and the first arrow
constexpr float kArrowPeriod = 1;           ///< game seconds between arrow refreshes
constexpr float kStartTipDelay = 3;         ///< game time before the second level's tip 9
constexpr float kTipDelay = 1;              ///< game time of most tips
constexpr float kNearTruckTipDelay = 0.1f;  ///< game time of the first level's tip 5
constexpr float kCrashDelay = 0.1f;         ///< game time after a dead zone
constexpr float kCrashMessageDelay = 1.5f;  ///< game time before "Your vehicle crashed!"
constexpr float kTimeOutPanelDelay = 1;     ///< real time
constexpr float kCrashPanelDelay = 2;       ///< real time
constexpr float kWinPanelDelay = 2;         ///< real time
constexpr float kRateMeDelay = 0.5f;        ///< real time after "winOver"
constexpr float kOreFade = 0.5f;            ///< seconds each way and held
constexpr float kOreDestroyDelay = 0.4f;    ///< real time
constexpr float kOreShowDelay = 0.5f;       ///< real time
constexpr float kGoodMassStep = 0.1f;
constexpr float kShovelEmptyGauge = 0.1f;  ///< below it the arm controls hide over the bed
constexpr int kTweenCapacity = 1000;
constexpr Vec3 kCrashCentreOfMass{0, 5, 0};  ///< tips the wreck over
constexpr Vec3 kGuidePointPosition{-14.05f, 8.45f, -60.5f};
constexpr int kGuidePointLevel = 2;
constexpr int kFirstTipLevel = 1, kSecondTipLevel = 2;
constexpr Color kArrowMain{0.2f, 0.85f, 0.3f, 1};
constexpr Color kArrowOther{0.95f, 0.2f, 0.15f, 1};
constexpr const char* kLoadingScene = "Loading";
constexpr const char* kGarage = "Garage";

constexpr const char* kObserved[] = {"ParkComplete",
                                     "BusPeopleGoInOver",
                                     "MissionComplete",
                                     "OutSide",
                                     "GoodChange",
                                     "TransmissionMove",
                                     "UnloadThings",
                                     "UnloadOres",
                                     "EndLoaderUnload",
                                     "EndLoaderLoad",
                                     "HideArrow",
                                     "AddGoodMass",
                                     "ChangeVehicle",
                                     "LoaderBeginClearMission",
                                     "LoaderClearMissionOver",
                                     "LoaderUnloadMissionOver",
                                     "DumpTruckBeginUnloadMission",
                                     "DumpTruckUnloadMissionOver",
                                     "LoaderBeginStone"};

void SetTimeScale(float scale) { TimeManager::SetScale(scale); }

void Post(Component* sender, std::string_view name) {
  NotificationCenter::DefaultCenter().PostNotification(sender, name);
}
}  // namespace

AppStatic<Ref<CarParkGameRule>> CarParkGameRule::instance;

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

// ---------------------------------------------------------------- start

void CarParkGameRule::OnCreate() {
  instance = Ref<CarParkGameRule>(this);
  if (unloadBtn) unloadBtn->object().SetActive(false);
  if (startBlack) {
    startBlack->object().SetActive(true);
    Tweens::To<Color>(
        *this,
        [this] {
          return startBlack ? startBlack->color() : Color{0, 0, 0, 0};
        },
        [this](Color c) {
          if (startBlack) startBlack->SetColor(c);
        },
        Color{0, 0, 0, 0}, kCurtainSeconds)
        .OnComplete([this] { BlackPanelChangeOver(); });
  }
  ShowADs(static_cast<int>(InterstitialAdPosition::GamePlay));
}

void CarParkGameRule::BlackPanelChangeOver() {
  if (startBlack) startBlack->object().SetActive(false);
  SetTimeScale(1);
}

void CarParkGameRule::OnEnable() {
  if (initialised_) return;
  initialised_ = true;
  Tweens::SetCapacity(kTweenCapacity, kTweenCapacity);
  NotificationCenter& bus = NotificationCenter::DefaultCenter();
  for (const char* name : kObserved) bus.AddObserver(*this, name);
  InvokeRepeating("FreashLookTarget", kFirstCalls, kArrowPeriod);
  Invoke("PlayMusic", kFirstCalls);
  Initialize_Start();
  if (abandoned_) return;
  if (uiCtrl) uiCtrl->ToggleControlRoot(true);
  if (level() == kGuidePointLevel) {
    if (SceneObject* guide = Engine::Get().templates().Instantiate("GuidePoint1")) {
      guide->transform().SetPosition(kGuidePointPosition);
    } else {
      Log::Error("{}: no template \"GuidePoint1\"; the level goes without it", Path());
    }
  }
}

void CarParkGameRule::PlayMusic() {
  if (Audio::Exists()) Audio::Get().StartPlaylist("InGame");
}

void CarParkGameRule::Abandon(const std::string& why) {
  Log::Error("{}: {}; back to the garage", Path(), why);
  abandoned_ = true;
  Leave(kGarage);
}

void CarParkGameRule::KeepSiteMapBlock() {
  SceneObject* blocks = FindObject(kMapBlocks);
  if (!blocks || siteMap.empty()) return;
  std::string_view name = std::string_view(siteMap).substr(siteMap.rfind('/') + 1);
  std::vector<Ref<SceneObject>> others;
  for (SceneObject* block : blocks->children()) {
    if (block->name() != name) others.push_back(Ref<SceneObject>(block));
  }
  for (Ref<SceneObject>& block : others) {
    if (block) DestroyImmediate(*block);
  }
}

void CarParkGameRule::Initialize_Start() {
  // A test site stands its own vehicles and missions in the scene and keeps its time.
  if (userCar && userLoader) return;
  if (EditorLevel) {
    // The road-map creator of the scene rebuilds its layout in its own start.
    time = 1;
  } else {
    std::string path = "Level/Level" + std::to_string(level());
    levelObjectParent = Ref<SceneObject>(Engine::Get().templates().Instantiate(path));
    if (!levelObjectParent) return Abandon("no level template \"" + path + "\"");
    LevelDataRecord* data = nowLevelData();
    if (!data) return Abandon("no record of level " + std::to_string(level()));
    time = data->Time.get();
    if (SceneObject* standing = site.get()) {
      std::string map = SiteMapOf(sites, data->belongscene.get());
      if (SceneObject* placed = ReplaceSite(*standing, siteMap, map); placed != standing) {
        site = Ref<SceneObject>(placed);
        siteMap = map;
      }
    }
    KeepSiteMapBlock();
  }
  if (!InstantiateTruck() || !InstantiateLoader()) return;
  StandAtPlaces();
  if (Controllable(userLoader)) Post(this, "hideTips");
  if (followCamera && nowCameraIndex < static_cast<int>(cameraList.size())) {
    followCamera->ChangeCameraByName(cameraList[static_cast<size_t>(nowCameraIndex)]);
  }
  Invoke("DelayShowTip", kStartTipDelay);
}

bool CarParkGameRule::InstantiateTruck() {
  truckNum = 3;
  std::shared_ptr<UserDataRecord> user = Main::Sington().GetUserData();
  std::string path = "Bus/" + (user ? user->nowTruck.get() : std::string());
  SceneObject* truck = Engine::Get().templates().Instantiate(path);
  DrivableCar* car = truck ? truck->GetComponent<DrivableCar>() : nullptr;
  if (!car) {
    Abandon("no truck template \"" + path + "\"");
    return false;
  }
  userCar = Ref<DrivableCar>(car);
  userCarMapPoint = Ref<MiniMapPoint>(truck->GetComponentInChildren<MiniMapPoint>(true));
  userDumpArea = Ref<DumpTruckArea>(truck->GetComponentInChildren<DumpTruckArea>(true));
  if (userDumpArea) {
    if (userDumpArea->pitArea) userDumpArea->pitArea->FreshValue(truckIsFull ? 1.0f : 0.0f);
    userDumpArea->ToggleTransfer(false);
  }
  return true;
}

bool CarParkGameRule::InstantiateLoader() {
  std::shared_ptr<UserDataRecord> user = Main::Sington().GetUserData();
  std::string path = "Bus/" + (user ? user->nowLoader.get() : std::string());
  SceneObject* loader = Engine::Get().templates().Instantiate(path);
  DrivableCar* car = loader ? loader->GetComponent<DrivableCar>() : nullptr;
  if (!car) {
    Abandon("no loader template \"" + path + "\"");
    return false;
  }
  userLoader = Ref<DrivableCar>(car);
  loaderSnowClearer = Ref<SnowClearer>(loader->GetComponentInChildren<SnowClearer>(true));
  if (loaderSnowClearer) loaderSnowClearer->gameRule = Ref<CarParkGameRule>(this);
  loaderShovelArea = Ref<LoaderArea>(loader->GetComponentInChildren<LoaderArea>(true));
  userLoaderMapPoint = Ref<MiniMapPoint>(loader->GetComponentInChildren<MiniMapPoint>(true));
  if (Rigidbody* body = car->GetRigidbody()) body->SetVelocity(Vec3(0));
  SetControl(userLoader, true);
  SetControl(userCar, false);
  if (uiCtrl) uiCtrl->InitLoaderSlider();
  LoaderBeginClearMission();
  return true;
}

void CarParkGameRule::StandAtPlaces() {
  // Both templates stand at the origin; overlapping bodies would throw each other
  // about before the level's place nodes move them.
  if (!levelObjectParent) return;
  for (SetCarPositionNode* place :
       levelObjectParent->GetComponentsInChildren<SetCarPositionNode>(true)) {
    DrivableCar* car = place->isLoader ? userLoader.get() : userCar.get();
    if (car) {
      car->transform().SetPositionAndRotation(place->transform().position(),
                                              place->transform().rotation());
    }
  }
}

void CarParkGameRule::DelayShowTip() { ShowLevelTip(kSecondTipLevel, 9, kTipDelay); }

int CarParkGameRule::level() const {
  std::shared_ptr<UserDataRecord> user = Main::Sington().GetUserData();
  return user ? user->nowlevel.get() : 0;
}

LevelDataRecord* CarParkGameRule::nowLevelData() {
  if (!nowLevelData_) {
    nowLevelData_ = Main::Sington().GetNowLevelData(level());
    if (!nowLevelData_) Log::Error("{}: no record for level {}", Path(), level());
  }
  return nowLevelData_.get();
}

// ---------------------------------------------------------------- each frame

void CarParkGameRule::OnFrame() {
  if (abandoned_) return;
  float dt = Time::deltaTime();
  // A vehicle an autopilot took over after a freeze moves again.
  for (Frozen& f : frozen_) {
    if (f.car && f.car->controlByOther) Thaw(*f.car);
  }
  if (EditorLevel) {
    time += dt;
  } else if (time > 0 && AnyControllable()) {
    time -= dt;
  }
  if (!EditorLevel && time <= 0 && !isFail && !hasWin) {
    time = 0;
    isFail = true;
    if (uiCtrl) uiCtrl->ShowInfo("Time Out!");
    Tweens::DelayedCall(*this, kTimeOutPanelDelay, [this] { ShowFail(); }).SetUnscaled();
    if (Audio::Exists()) Audio::Get().PlaySound("TimeOut");
  }
  if (level() == kFirstTipLevel && userCar && userLoader) {
    currentTruckDistance = userLoader->transform().position() - userCar->transform().position();
    if (glm::length(currentTruckDistance) <= truckCloseDistance && loaderSnowClearer &&
        loaderSnowClearer->shovelFull) {
      ShowLevelTip(kFirstTipLevel, 5, kNearTruckTipDelay);
    }
  }
  // A pour stopped short over the bed keeps its controls.
  if (loaderShovelArea && loaderShovelArea->pitArea &&
      loaderShovelArea->pitArea->value < kShovelEmptyGauge && loaderIsTriggerTruck && uiCtrl &&
      !(loaderSnowClearer && loaderSnowClearer->shovelFull)) {
    uiCtrl->Hide();
  }
}

// ---------------------------------------------------------------- control

bool CarParkGameRule::Controllable(const Ref<DrivableCar>& car) { return car && car->canControl; }

bool CarParkGameRule::AnyControllable() const {
  return Controllable(userCar) || Controllable(userLoader);
}

void CarParkGameRule::SetControl(const Ref<DrivableCar>& car, bool control) {
  if (!car) return;
  car->canControl = control;
  if (control) Thaw(*car);
}

void CarParkGameRule::Thaw(DrivableCar& car) {
  for (size_t i = 0; i < frozen_.size(); ++i) {
    if (frozen_[i].car.get() != &car) continue;
    if (Rigidbody* body = car.GetRigidbody()) body->SetConstraints(frozen_[i].constraints);
    frozen_.erase(frozen_.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

void CarParkGameRule::ChangeToLoader() { Post(this, "ChangeVehicle"); }

void CarParkGameRule::ChangeToTruck() { ChangeVehicle(nullptr); }

void CarParkGameRule::OnChangeVehicleNotification(NotificationCenter::Notification& note) {
  ChangeVehicle(&note);
}

void CarParkGameRule::ChangeVehicle(const NotificationCenter::Notification* note) {
  bool truck = note == nullptr;
  if (!userCar || !userLoader) {
    Log::Error("{}: no {} to hand control to; skipped", Path(), userCar ? "loader" : "truck");
    return;
  }
  if (uiCtrl) uiCtrl->ChangeVehicle(truck);
  SetControl(userCar, truck);
  SetControl(userLoader, !truck);
  SetCameraTarget(truck ? *userCar : *userLoader);
  if (uiCtrl) uiCtrl->ToggleLoaderSliderControl(!truck, true);
  Post(this, "FreshAirCollider");
}

void CarParkGameRule::SetCameraTarget(DrivableCar& vehicle) {
  // A test site may watch from a fixed camera instead of the rig.
  if (!followCamera) return;
  SceneObject* target = vehicle.object().FindChild("CameraTarget");
  if (!target) {
    Log::Error("{}: {} has no \"CameraTarget\"; skipped", Path(), vehicle.Path());
    return;
  }
  followCamera->target = Ref<Transform>(&target->transform());
  if (userCarMapPoint) userCarMapPoint->SetEnabled(&vehicle == userCar.get());
  if (userLoaderMapPoint) userLoaderMapPoint->SetEnabled(&vehicle == userLoader.get());
  SetCameraView();
}

void CarParkGameRule::SetCameraView() {
  if (!followCamera || cameraList.empty()) return;
  // Each preset is tried at most once, so a list with none usable still ends.
  for (size_t tries = 0; tries < cameraList.size(); ++tries) {
    if (nowCameraIndex < 0 || nowCameraIndex >= static_cast<int>(cameraList.size())) {
      nowCameraIndex = 0;
    }
    const std::string& name = cameraList[static_cast<size_t>(nowCameraIndex)];
    const SmoothFollowData* preset = followCamera->ReturnCamera(name);
    bool usable = preset != nullptr;
    if (usable && preset->isFirstPerson) {
      bool idleTruckCab = !Controllable(userCar) && name.find("Truck") != std::string::npos;
      bool idleLoaderCab = !Controllable(userLoader) && name.find("Loader") != std::string::npos;
      usable = !idleTruckCab && !idleLoaderCab;
    }
    if (usable) {
      followCamera->ChangeCameraByName(name);
      return;
    }
    ++nowCameraIndex;
  }
  Log::Error("{}: no usable camera preset in the list", Path());
}

void CarParkGameRule::CameraNextChange() {
  if (!AnyControllable()) return;
  ++nowCameraIndex;
  SetCameraView();
}

void CarParkGameRule::ToggleActionCameraView(bool) {}

void CarParkGameRule::FreashLookTarget() {
  if (!arrow || !ingameMission || !userCar) return;
  Transform* target = ingameMission->GetNearestTarget(&userCar->transform(), arrowLookOther);
  arrow->lookTarget = Ref<Transform>(target);
  if (arrowLookOther && !target) ChangeToLookMain();
}

void CarParkGameRule::ChangeToLookMain() {
  if (arrow) arrow->ChangeColor(kArrowMain);
  arrowLookOther = false;
}

void CarParkGameRule::ChangeToLookOther() {
  if (arrow) arrow->ChangeColor(kArrowOther);
  arrowLookOther = true;
}

void CarParkGameRule::SetVehicleFreeze() {
  Log::Info("SetVehicleFreeze {}", Time::time());
  for (Ref<DrivableCar>* car : {&userCar, &userLoader}) {
    if (!*car) continue;
    (*car)->canControl = false;
    (*car)->speed = 0;
    Rigidbody* body = (*car)->GetRigidbody();
    if (!body) continue;
    bool known = false;
    for (const Frozen& f : frozen_) known = known || f.car == *car;
    if (!known) frozen_.push_back({*car, body->constraints()});
    body->SetVelocity(Vec3(0));
    body->SetAngularVelocity(Vec3(0));
    body->SetConstraints(kFreezeAll);
  }
}

// ---------------------------------------------------------------- tips

void CarParkGameRule::ShowLevelTip(int targetLevel, int index, float delay) {
  Tweens::DelayedCall(*this, delay,
                      [this, targetLevel, index] { DoShowLevelTip(targetLevel, index); });
}

void CarParkGameRule::DoShowLevelTip(int targetLevel, int index) {
  if (hasWin || isFail || TimeManager::scale() == 0 || targetLevel != level()) return;
  std::vector<bool>* flags = targetLevel == kFirstTipLevel    ? &hasShowLevelOneTipList
                             : targetLevel == kSecondTipLevel ? &hasShowLevelTwoTipList
                                                              : nullptr;
  if (!flags || index < 1 || index > static_cast<int>(flags->size())) return;
  std::vector<bool>::reference shown = (*flags)[static_cast<size_t>(index - 1)];
  if (shown) return;
  shown = true;
  std::string name = "LevelTip" + std::to_string(targetLevel) + "_" + std::to_string(index);
  Log::Info("Show {}", name);
  if (SceneObject* tip = Engine::Get().templates().Instantiate(name)) {
    tip->SetName(name);
  } else {
    Log::Error("{}: no tip template \"{}\"; skipped", Path(), name);
  }
}

void CarParkGameRule::OnTipButtonClick(NotificationCenter::Notification& note) {
  if (uiCtrl) uiCtrl->OnTriggerTipEvent(note.name);
}

// ---------------------------------------------------------------- missions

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
  ShowLevelTip(kSecondTipLevel, 4, kTipDelay);
  if (!uiCtrl) return;
  if (uiCtrl->CrankDown) uiCtrl->CrankDown->SetActive(false);
  if (uiCtrl->crankSlider) uiCtrl->crankSlider->SetValue(1);
  uiCtrl->freshCrankAndShovelDirection();
}

void CarParkGameRule::CheckGoodsCount() { SetControl(userCar, false); }

// ---------------------------------------------------------------- the end

void CarParkGameRule::ShowADs(int position) {
  SDKManager::ShowInterstitialAdByCheckAllAdTypes(static_cast<InterstitialAdPosition>(position),
                                                  false);
}

void CarParkGameRule::MissionComplete() {
  // One win a level, and none once the fail panel is up.
  if (hasWin || failShown_ || abandoned_) return;
  ShowADs(static_cast<int>(InterstitialAdPosition::GameComplete));
  hasWin = true;
  SetTimeScale(kSlowMotion);
  if (Audio::Exists()) {
    Audio::Get().StopPlaylist();
    Audio::Get().PlaySound("LevelComplete");
  }
  Tweens::DelayedCall(*this, kWinPanelDelay, [this] { ShowWinUI(); }).SetUnscaled();
}

void CarParkGameRule::ShowWinUI() {
  SetTimeScale(0);
  SetVehicleFreeze();
  if (uiCtrl) uiCtrl->OpenWin();
  for (const char* tween : {"winOver", "Star1", "Star2", "Star3"}) UITween::SetTweenHide(tween);
  LevelDataRecord* data = nowLevelData();
  if (!data) return;
  float thresholds[LevelResult::kStarCount] = {data->g1st.get(), data->g2st.get(),
                                               data->g3st.get()};
  LevelResult result =
      LevelResult::Score(time, thresholds, data->nowStars.get(), data->money.get());
  constexpr float kStarSoundDelay[LevelResult::kStarCount] = {1, 1.5f, 2};  // real seconds
  for (int i = 0; i < LevelResult::kStarCount; ++i) {
    if (!result.star[i]) continue;
    std::string n = std::to_string(i + 1);
    UITween::ShowTween("Star" + n);
    if (Audio::Exists()) Audio::Get().PlaySound("level_star" + n, 1, 1, kStarSoundDelay[i]);
  }
  if (result.newStars > 0) data->nowStars.set(result.stars);
  currentLevelGoodsRation = data->itemBounsRatio.get();
  Main::Sington().SetNextLevelUnlock();
  if (uiCtrl) {
    uiCtrl->SetWinInfo(result.starBonus, result.timeBonus, "x" + std::to_string(result.newStars),
                       "x" + std::to_string(static_cast<int>(time)),
                       "x" + std::to_string(data->money.get()),
                       "x" + fmt::format("{}", LevelResult::kTimeBonusRate));
  }
  if (std::shared_ptr<UserDataRecord> user = Main::Sington().GetUserData()) {
    user->money.set(user->money.get() + result.starBonus + result.timeBonus);
  }
  ShowWinOver(result);
  SetTimeScale(0);
}

void CarParkGameRule::ShowWinOver(const LevelResult& result) {
  Tweens::DelayedCall(*this, result.overDelay, [] { UITween::ShowTween("winOver"); }).SetUnscaled();
  UITween::HideTween("winOver1");
  std::string levelId = std::to_string(level());
  Tweens::DelayedCall(*this, result.overDelay + kRateMeDelay, [levelId] {
    if (RatemeLevelHandler* rateMe = RatemeLevelHandler::GetInstance()) {
      rateMe->CompleteLevel(levelId, [] { UITween::ShowTween("winOver1"); });
    } else {
      UITween::ShowTween("winOver1");
    }
  }).SetUnscaled();
}

void CarParkGameRule::OutSide() {
  if (hasWin) return;
  if (loaderShovelArea) loaderShovelArea->isShowPartices();
  if (followCamera) followCamera->ChangeCameraByName("Dead");
  SetControl(userCar, false);
  if (!isFail) Invoke("ShowOutSideOver", kCrashMessageDelay);
  SetTimeScale(kSlowMotion);
  if (userCar) {
    if (Rigidbody* body = userCar->GetRigidbody()) body->SetCenterOfMass(kCrashCentreOfMass);
  }
  isFail = true;
}

void CarParkGameRule::CarDead() {
  if (hasWin) return;
  Invoke("DeadAndSetCameraFix", kCrashDelay);
}

void CarParkGameRule::DeadAndSetCameraFix() {
  if (hasWin) return;
  if (followCamera) followCamera->ChangeCameraByName("Dead");
  SetControl(userCar, false);
  SetControl(userLoader, false);
  if (!isFail) Invoke("ShowOutSideOver", kCrashMessageDelay);
  SetTimeScale(kSlowMotion);
  for (Ref<DrivableCar>* car : {&userCar, &userLoader}) {
    if (!*car) continue;
    if (Rigidbody* body = (*car)->GetRigidbody()) body->SetCenterOfMass(kCrashCentreOfMass);
  }
  isFail = true;
}

void CarParkGameRule::ShowOutSideOver() {
  if (hasWin) return;
  SetTimeScale(kSlowMotion);
  if (uiCtrl) uiCtrl->ShowInfo("Your vehicle crashed!");
  Tweens::DelayedCall(*this, kCrashPanelDelay, [this] { ShowFail(); }).SetUnscaled();
  if (Audio::Exists()) Audio::Get().PlaySound("TimeOut");
}

void CarParkGameRule::ShowFail() {
  if (hasWin || failShown_) return;
  failShown_ = true;
  ShowADs(static_cast<int>(InterstitialAdPosition::GameFail));
  SetTimeScale(0);
  if (uiCtrl) uiCtrl->OpenFail();
}

void CarParkGameRule::ShowPause() {
  if (!AnyControllable() || hasWin || isFail || leaving_) return;
  ShowADs(static_cast<int>(InterstitialAdPosition::GamePause));
  SetTimeScale(0);
  if (uiCtrl) uiCtrl->OpenPause();
}

void CarParkGameRule::HidePause() {
  if (hasWin || failShown_ || leaving_) return;
  SetTimeScale(1);
  if (uiCtrl) uiCtrl->ClosePause();
}

void CarParkGameRule::FixTimeScaleofStart() {
  if (!fixTimeScaleofStartFlag || TimeManager::scale() != 0) return;
  SetTimeScale(1);
  fixTimeScaleofStartFlag = false;
}

void CarParkGameRule::Leave(const std::string& scene) {
  if (leaving_) return;
  leaving_ = true;
  SetTimeScale(1);
  Loading::LoadScene(scene, kLoadingScene);
}

void CarParkGameRule::OnMenu() { Leave("Cover"); }

void CarParkGameRule::OnLevelSelect() { Leave(kGarage); }

void CarParkGameRule::OnReset() { Leave(Engine::Get().scenes().activeSceneName()); }

void CarParkGameRule::OnNextLevel() {
  if (leaving_) return;
  Main& main = Main::Sington();
  if (main.IsLastLevel()) return Leave("Cover");
  std::shared_ptr<UserDataRecord> user = main.GetUserData();
  std::shared_ptr<LevelDataRecord> next = main.GetNextLevelData();
  if (!user || !next) return Leave("Cover");
  if (next->belongscene.get() != user->nowScene.get()) return Leave("SceneSelect");
  user->nowlevel.set(user->nowlevel.get() + 1);
  Leave(kGarage);
}

}  // namespace tipper
