#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/runtime.h"
#include "game/foundation/messaging/notification_center.h"
#include "game/gameplay/level/level_site.h"

namespace tipper {

class ArrowTriger;
class Button;
class CarParkUICtrl;
class DrivableCar;
class DumpTruckArea;
class InGameMission;
class LevelDataRecord;
class LoaderArea;
class MiniMapPoint;
class MissionArrow;
class SmoothFollow;
class SnowClearer;
class UiImage;
struct LevelResult;

/// Runs one level of the gameplay scene: it makes the level and the two
/// vehicles, decides which one the player drives and where the camera looks,
/// counts down, reacts to the progress the level posts on the bus, and ends in
/// the win or the fail panel. Level objects reach it through `single`, the
/// notification bus and the operations below.
class CarParkGameRule : public Component {
 public:
  static void Describe(Type<CarParkGameRule>& type);
  static constexpr float kSlowMotion = 0.5f;
  /// The HUD mini-map's blocks, laid out for the village the scene stands on.
  /// The mini-map's pictures, one block a site named after its map template.
  static constexpr const char* kMapBlocks = "MapBlocks";

  /// The controller of the loaded level, or null.
  static CarParkGameRule* single() { return instance.get().get(); }
  static CarParkGameRule* instanse() { return single(); }

  /// The player's current level (1 is the first), read at each use.
  int level() const;
  /// The record of the current level, fetched on first use and kept; null
  /// (logged) when the table has no such row.
  LevelDataRecord* nowLevelData();

  // ---- control and camera ----
  /// Control to the loader, through the "ChangeVehicle" notification.
  void ChangeToLoader();
  /// Control to the truck.
  void ChangeToTruck();
  /// With no notification control goes to the truck, with one to the loader.
  void ChangeVehicle(const NotificationCenter::Notification* note);
  void SetCameraTarget(DrivableCar& vehicle);
  /// The camera button: the next preset, skipping the cab of the idle vehicle.
  void CameraNextChange();
  void ToggleActionCameraView(bool flag);

  // ---- missions ----
  void DumpTruckBeginUnloadMission();
  void UnloadThings();
  void PressUnloadBtn();
  void LoaderBeginUnloadMission();
  void LoaderUnloadMissionOver();
  /// Creates the tip template "LevelTip<level>_<index>" after `delay` seconds of
  /// game time, once per level, when `targetLevel` is the level being played.
  void ShowLevelTip(int targetLevel, int index, float delay);
  void CheckGoodsCount();
  void ChangeToLookOther();

  // ---- the end ----
  void CarDead();
  void DeadAndSetCameraFix();
  void ShowPause();
  void HidePause();
  void OnMenu();
  void OnLevelSelect();
  /// Plays the level again. It is also the component's reset hook, so adding
  /// the rule by hand restarts the scene.
  void OnReset() override;
  /// Once per scene; on the last level it goes to the cover.
  void OnNextLevel();
  void FixTimeScaleofStart();

  Ref<SmoothFollow> followCamera;
  std::vector<std::string> cameraList;
  Ref<CarParkUICtrl> uiCtrl;
  Ref<InGameMission> ingameMission;
  Ref<MissionArrow> arrow;
  Ref<ArrowTriger> arrowTrigger;
  Ref<UiImage> startBlack;
  Ref<Button> unloadBtn;  ///< optional: without it a dump starts at once
  Ref<SceneObject> finalPoint;
  bool EditorLevel = false;
  int missionCount = 0;
  std::vector<bool> hasShowLevelOneTipList, hasShowLevelTwoTipList;  ///< one flag a tip

  float time = 100;  ///< seconds left in the level
  int nowCameraIndex = 0;
  Ref<DrivableCar> userCar;  ///< the truck
  Ref<MiniMapPoint> userCarMapPoint;
  Ref<DumpTruckArea> userDumpArea;
  Ref<DrivableCar> userLoader;  ///< the wheel loader
  Ref<MiniMapPoint> userLoaderMapPoint;
  Ref<SnowClearer> loaderSnowClearer;
  Ref<LoaderArea> loaderShovelArea;
  Ref<SceneObject> levelObjectParent;
  /// The map standing in the scene, the template `siteMap`; a level of a map
  /// that `sites` gives another template stands on that one instead.
  Ref<SceneObject> site;
  std::string siteMap;
  std::vector<LevelSite> sites;
  /// 3 once the truck is made; the party bus picks its paints by it.
  int truckNum = 0;
  /// Set by the road-map creator before the level starts: the truck's bed starts full.
  bool truckIsFull = false;
  float truckCloseDistance = 10;            ///< metres, for the first level's tip 5
  float dumpTruckPitAreaClearDuration = 2;  ///< seconds the truck takes to empty its bed
  Vec3 currentTruckDistance{0};
  int nowGoods = 0;
  float nowGoodsMass = 0;
  int currentLevelGoodsRation = 0;
  bool loaderIsTriggerTruck = false;  ///< the loader is inside the truck's loader trigger
  bool unLoadOver = false;            ///< the truck has finished its dump
  bool arrowLookOther = false;
  bool hasWin = false;
  bool isFail = false;
  bool fixTimeScaleofStartFlag = true;
  /// The pose a reset puts the truck back to; a zero position allows none.
  Vec3 resetPosition{0, 0, 0};
  Vec3 resetAngle{0, 0, 0};

  /// Gives the car's constraints back after a freeze (also when an autopilot
  /// takes it).
  void Thaw(DrivableCar& car);

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;

  // Start.
  void BlackPanelChangeOver();
  void PlayMusic();
  void Initialize_Start();
  /// Leaves only the mini-map block of the map the level stands on.
  void KeepSiteMapBlock();
  bool InstantiateTruck();
  bool InstantiateLoader();
  /// Puts each vehicle on its place in the level at once.
  void StandAtPlaces();
  void DelayShowTip();
  /// A level that cannot be built goes back to the garage.
  void Abandon(const std::string& why);

  // Control.
  void SetCameraView();
  void FreashLookTarget();
  void ChangeToLookMain();
  void SetVehicleFreeze();
  void SetControl(const Ref<DrivableCar>& car, bool control);
  static bool Controllable(const Ref<DrivableCar>& car);
  bool AnyControllable() const;
  void DoShowLevelTip(int targetLevel, int index);

  // End.
  void ShowWinUI();
  void ShowWinOver(const LevelResult& result);
  void ShowOutSideOver();
  void ShowFail();
  void ShowADs(int position);
  void Leave(const std::string& scene);

  // Notifications; the bus calls the operation of the same name.
  void ParkComplete();
  void BusPeopleGoInOver();
  void MissionComplete();
  void OutSide();
  void GoodChange(NotificationCenter::Notification& note);
  void TransmissionMove();
  void UnloadOres();
  void EndLoaderUnload() {}
  void EndLoaderLoad();
  void HideArrow();
  void AddGoodMass();
  void OnChangeVehicleNotification(NotificationCenter::Notification& note);
  void LoaderBeginClearMission();
  void LoaderClearMissionOver();
  void DumpTruckUnloadMissionOver();
  void LoaderBeginStone();
  void OnTipButtonClick(NotificationCenter::Notification& note);

  struct Frozen {
    Ref<DrivableCar> car;
    int constraints = 0;
  };
  std::vector<Frozen> frozen_;
  std::shared_ptr<LevelDataRecord> nowLevelData_;
  bool initialised_ = false;
  bool abandoned_ = false;
  bool leaving_ = false;    ///< a scene change is under way: buttons act once
  bool failShown_ = false;  ///< the fail panel is up: no win any more
  static AppStatic<Ref<CarParkGameRule>> instance;
};

}  // namespace tipper
