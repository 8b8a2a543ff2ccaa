#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/runtime.h"
#include "game/gameplay/level/transform_records.h"

namespace tipper {

class ParkArea;

/// Candidate spots of a map and the templates of a level's key points.
class LevelMap : public Component {
 public:
  static void Describe(Type<LevelMap>& type);

  static LevelMap* GetInstance() { return instance.get().get(); }
  /// Creates the template on the point's world pose under the parent.
  static SceneObject* CreateMissionPoint(const Transform& targetPoint,
                                         const std::string& targetPrefab,
                                         SceneObject* targetParent);
  static SceneObject* CreateMissionPoint(const TransformInfo& targetPointInfo,
                                         const std::string& targetPrefab,
                                         SceneObject* targetParent);

  std::vector<Ref<SceneObject>> finallist;
  std::vector<Ref<SceneObject>> missionlist;
  std::vector<Ref<SceneObject>> missionPointOffList;  ///< paired by index with missionlist
  std::string carStartPointPrefab, finalPointPrefab, getOnAreaPrefab, getOffAreaPrefab;
  float carHeight = 3;

 private:
  void OnCreate() override;
  static AppStatic<Ref<LevelMap>> instance;
};

/// Builds a level's key points from the map's candidates at random, stores
/// their poses and rebuilds them.
class LevelCreater_H : public Component {
 public:
  static void Describe(Type<LevelCreater_H>& type);

  void CreartLevel();
  void ClearAll();
  void RenameLevelChildren();
  void SavePointPosition();
  void InstantiateLevel();
  bool ToggleClearMissionPoint(int index, bool flag);
  bool ToggleTruckPoint(int index, bool flag);
  void HideAll();
  void ToggleFinalPoint(bool flag);
  SceneObject* carStartPoint() const;

  Ref<LevelMap> levelMap;
  int missionPointNumber = 2;
  std::vector<Ref<SceneObject>> missionPointList, truckPointList;
  std::vector<TransformInfo> missionPointInfo, truckPointInfoList;
  Ref<SceneObject> finalPoint, loaderStartPoint;
  Ref<ParkArea> finalPointParkArea;
  TransformInfo finalPointInfo, loaderStartPointInfo;

 private:
  LevelMap* Map();
  static bool Toggle(std::vector<Ref<SceneObject>>& list, int index, bool flag);
};

class StartPointStockHeap;
class TransmissionControl;

/// Stores and restores the poses of a level's loading, unloading and start
/// objects (found by name), its conveyor and its ore heap (found by type).
class ManyPos : public Component {
 public:
  static void Describe(Type<ManyPos>& type);

  void Save();
  void Load();
  /// `source` set `minHeight` to `maxHeight` above the ground found below it.
  static Vec3 GetTargetPosition(Vec3 source, float minHeight, float maxHeight, float detection);

  Vec3 startParkPos{0, 0, 0}, startParkRotation{0, 0, 0};
  Vec3 endParkPos{0, 0, 0}, endParkRotation{0, 0, 0};
  Vec3 transmissionPos{0, 0, 0}, transmissionRotation{0, 0, 0};  ///< local
  Vec3 carPos{0, 0, 0}, carRotation{0, 0, 0};
  float carHeight = 4;                                                         ///< metres
  Vec3 startPointStockHeapPos{0, 0, 0}, startPointStockHeapRotation{0, 0, 0};  ///< world
  Vec3 loaderPos{0, 0, 0}, loaderRotation{0, 0, 0};  ///< kept for the designer
  bool testCarStartPositon = false;                  ///< kept for the designer
  Ref<SceneObject> carstarPositionObject, StartFinalPointLoad, EndFinalPointLoad;
  Ref<TransmissionControl> transmission;
  Ref<StartPointStockHeap> startPointStockHeap;

 private:
  void FindByType();
};

}  // namespace tipper
