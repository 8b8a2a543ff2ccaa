/*
 * Builds a level when it is enabled and lifts the curtain from it. OnCreate publishes the instance
 * and starts the fade, while OnEnable registers for messages, starts the timed calls and runs
 * Initialize_Start. That method loads the level template and its record, settles the site, creates
 * the truck and then the loader, and moves both to their places; the later steps rely on the
 * earlier ones. A missing template or record for these ends in Abandon, whose abandoned_ flag
 * stops the rest of OnEnable.
 */
#include "game/gameplay/level/car_park_game_rule.h"

#include "engine/audio/audio.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/selectable.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "engine/scene/templates.h"
#include "engine/tween/tweens.h"
#include "game/foundation/data/main.h"
#include "game/foundation/data/records.h"
#include "game/gameplay/camera/smooth_follow.h"
#include "game/gameplay/level/car_park_game_rule_common.h"
#include "game/gameplay/level/car_park_ui_ctrl.h"
#include "game/gameplay/level/fill_gauges.h"
#include "game/gameplay/machines/snow_clearer.h"
#include "game/gameplay/map/mini_map.h"
#include "game/gameplay/missions/car_nodes.h"
#include "game/gameplay/missions/level_triggers.h"
#include "game/gameplay/vehicles/drivable_car.h"
#include "game/services/sdk_manager.h"

namespace tipper {

namespace {
using namespace car_park;

constexpr float kCurtainSeconds = 3;  ///< game time of the start fade
constexpr float kFirstCalls = 0.1f;   ///< game time before music and the first arrow
constexpr float kArrowPeriod = 1;     ///< game seconds between arrow refreshes
constexpr float kStartTipDelay = 3;   ///< game time before the second level's tip 9
constexpr int kTweenCapacity = 1000;
constexpr Vec3 kGuidePointPosition{-14.05f, 8.45f, -60.5f};
constexpr int kGuidePointLevel = 2;

// OnEnable registers the level for each of these names. Messages are matched by plain text, so a
// name changed here must change at its senders too.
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
}  // namespace

// How a level starts: the curtain, the bus, the level and its site, and the two
// vehicles in their places.

void CarParkGameRule::OnCreate() {
  instance = Ref<CarParkGameRule>(this);
  // Stays hidden until UnloadThings shows it for a dump.
  if (unloadBtn) unloadBtn->object().SetActive(false);
  if (startBlack) {
    startBlack->object().SetActive(true);
    // The fade runs in game time, so a scale of 0 holds the curtain up; FixTimeScaleofStart can
    // lift such a scale.
    Tweens::To<Color>(
        *this,
        [this] {
          // The panel may be gone before the fade ends, so the reference is tested at each step.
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
  // Enabling the object again must not register the observers twice or build a second level.
  if (initialised_) return;
  initialised_ = true;
  Tweens::SetCapacity(kTweenCapacity, kTweenCapacity);
  NotificationCenter& bus = NotificationCenter::DefaultCenter();
  for (const char* name : kObserved) bus.AddObserver(*this, name);
  InvokeRepeating("FreashLookTarget", kFirstCalls, kArrowPeriod);
  Invoke("PlayMusic", kFirstCalls);
  Initialize_Start();
  // The scene is already being left, so the remaining setup is skipped.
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

// Gives up on the level but returns normally, so callers must stop by themselves. abandoned_ also
// keeps MissionComplete from counting a win while the garage loads.
void CarParkGameRule::Abandon(const std::string& why) {
  Log::Error("{}: {}; back to the garage", Path(), why);
  abandoned_ = true;
  Leave(kGarage);
}

// Leaves standing only the map block named like the current site map. It must run after siteMap
// has its final value; with an empty siteMap or no block parent nothing is removed.
void CarParkGameRule::KeepSiteMapBlock() {
  SceneObject* blocks = FindObject(kMapBlocks);
  if (!blocks || siteMap.empty()) return;
  // Takes the part after the last slash: "Maps/Snow" gives "Snow". Without a slash, rfind returns
  // npos, and adding 1 wraps to 0, so the whole name is kept.
  std::string_view name = std::string_view(siteMap).substr(siteMap.rfind('/') + 1);
  // Collected first, because destroying blocks while walking children() could change the list
  // under the loop.
  std::vector<Ref<SceneObject>> others;
  for (SceneObject* block : blocks->children()) {
    if (block->name() != name) others.push_back(Ref<SceneObject>(block));
  }
  for (Ref<SceneObject>& block : others) {
    if (block) DestroyImmediate(*block);
  }
}

// Skips the build only when both vehicles are already set; with just one of them, both are created
// from templates.
void CarParkGameRule::Initialize_Start() {
  // A test site stands its own vehicles and missions in the scene and keeps its time.
  if (userCar && userLoader) return;
  if (EditorLevel) {
    // The road-map creator of the scene rebuilds its layout in its own start.
    time = 1;
  } else {
    // Level 7 loads "Level/Level7".
    std::string path = "Level/Level" + std::to_string(level());
    levelObjectParent = Ref<SceneObject>(Engine::Get().templates().Instantiate(path));
    if (!levelObjectParent) return Abandon("no level template \"" + path + "\"");
    LevelDataRecord* data = nowLevelData();
    if (!data) return Abandon("no record of level " + std::to_string(level()));
    time = data->Time.get();
    if (SceneObject* standing = site.get()) {
      std::string map = SiteMapOf(sites, data->belongscene.get());
      // site and siteMap change together, and only when ReplaceSite hands back a different object,
      // so KeepSiteMapBlock compares names with the map that is in place.
      if (SceneObject* placed = ReplaceSite(*standing, siteMap, map); placed != standing) {
        site = Ref<SceneObject>(placed);
        siteMap = map;
      }
    }
    KeepSiteMapBlock();
  }
  // The truck comes first because InstantiateLoader also takes control away from it. Whichever
  // fails has already called Abandon, so returning is enough.
  if (!InstantiateTruck() || !InstantiateLoader()) return;
  StandAtPlaces();
  if (Controllable(userLoader)) Post(this, "hideTips");
  if (followCamera && nowCameraIndex < static_cast<int>(cameraList.size())) {
    followCamera->ChangeCameraByName(cameraList[static_cast<size_t>(nowCameraIndex)]);
  }
  Invoke("DelayShowTip", kStartTipDelay);
}

// Returns false after calling Abandon. A template that lacks a DrivableCar on its top object
// counts as missing. The path joins "Bus/" and the stored truck name, so "T1" would give "Bus/T1".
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
    // Off until LoaderClearMissionOver turns it on; LoaderUnloadMissionOver turns it off again.
    userDumpArea->ToggleTransfer(false);
  }
  return true;
}

// Needs userCar to be set already, and returns false after Abandon just as InstantiateTruck does.
// On success the level begins with the loader in control and its first clearing mission started.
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
  // Called directly rather than through the bus. It must follow the lookup of loaderSnowClearer,
  // whose shovelFull it resets.
  LoaderBeginClearMission();
  return true;
}

void CarParkGameRule::StandAtPlaces() {
  // Both templates stand at the origin; overlapping bodies would throw each other
  // about before the level's place nodes move them.
  if (!levelObjectParent) return;
  // If several nodes name the same vehicle, the last one visited decides where it stands; a
  // vehicle with no node stays where its template put it.
  for (SetCarPositionNode* place :
       levelObjectParent->GetComponentsInChildren<SetCarPositionNode>(true)) {
    DrivableCar* car = place->isLoader ? userLoader.get() : userCar.get();
    if (car) {
      car->transform().SetPositionAndRotation(place->transform().position(),
                                              place->transform().rotation());
    }
  }
}

// Takes no arguments so that Initialize_Start can schedule it by name with Invoke.
void CarParkGameRule::DelayShowTip() { ShowLevelTip(kSecondTipLevel, 9, kTipDelay); }

}  // namespace tipper
