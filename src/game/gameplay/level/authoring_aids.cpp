/*
 * Builds, stores and replays the key points of a level. LevelMap holds the candidate spots and
 * template names, and its static CreateMissionPoint turns a pose and a template into a child
 * object. LevelCreater_H draws random spots through CreartLevel, SavePointPosition copies the
 * poses of the made objects into records, and InstantiateLevel rebuilds the same level from those
 * records. Both builders clear the old children first and rename the new ones last, because saving
 * finds two of them by name. ManyPos does a similar save and load for objects that already stand
 * in the scene.
 */
#include "game/gameplay/level/authoring_aids.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/scene/engine.h"
#include "engine/scene/templates.h"
#include "game/foundation/util/extensity_method.h"
#include "game/gameplay/machines/stock_heap.h"
#include "game/gameplay/machines/transmission_control.h"
#include "game/gameplay/missions/park_area.h"
#include "game/gameplay/missions/park_triger.h"

namespace tipper {

namespace {
// ManyPos finds its scene objects by these three names in both Save and Load, so a renamed object
// is neither saved nor placed.
constexpr const char* kStartPark = "StartFinalPointLoad";
constexpr const char* kEndPark = "EndFinalPointLoad";
constexpr const char* kCarStart = "CarPositionCube";
// RenameLevelChildren gives these names and SavePointPosition searches for them when its
// references are empty, so both must keep using the same constants.
constexpr const char* kFinalName = "finalPoint";
constexpr const char* kLoaderStartName = "loaderStartPoint";

// Load compares stored positions with this value to tell a level that has no such object.
Vec3 Zero() { return Vec3(0); }

/// The ground height below `source` along a vertical line of ±`reach`, if any.
bool GroundBelow(Vec3 source, float reach, float& height) {
  // Without a physics world there is no ground to report, and callers then keep the height they
  // had.
  if (!Physics::Exists()) return false;
  RaycastHit hit;
  // The line starts above the source, so ground that lies a little higher than the point is found
  // too. With source.y 10 and reach 4 it runs from 14 down to 6.
  if (!Physics::Get().Linecast(source + Vec3(0, reach, 0), source - Vec3(0, reach, 0), hit)) {
    return false;
  }
  // Written on a hit only; on false the caller's variable keeps its earlier value.
  height = hit.point.y;
  return true;
}
}  // namespace

AppStatic<Ref<LevelMap>> LevelMap::instance;

void LevelMap::Describe(Type<LevelMap>& type) {
  type.Field("finallist", &LevelMap::finallist)
      .Field("missionlist", &LevelMap::missionlist)
      .Field("missionPointOffList", &LevelMap::missionPointOffList)
      .Field("carStartPointPrefab", &LevelMap::carStartPointPrefab)
      .Field("finalPointPrefab", &LevelMap::finalPointPrefab)
      .Field("getOnAreaPrefab", &LevelMap::getOnAreaPrefab)
      .Field("getOffAreaPrefab", &LevelMap::getOffAreaPrefab)
      .Field("carHeight", &LevelMap::carHeight);
}

// The newest map to be created becomes the one GetInstance returns, replacing an earlier one.
// LevelCreater_H::Map falls back on it when its own field is unset.
void LevelMap::OnCreate() { instance = Ref<LevelMap>(this); }

SceneObject* LevelMap::CreateMissionPoint(const Transform& targetPoint,
                                          const std::string& targetPrefab,
                                          SceneObject* targetParent) {
  TransformInfo info;
  // The scale is left out of the record, so a scaled marker in the scene does not resize what is
  // made from the template.
  info.SaveInfo(targetPoint, false, true);
  return CreateMissionPoint(info, targetPrefab, targetParent);
}

// Both builders and the overload above end here. An unknown template is logged and gives null, so
// a caller must be ready to hold an empty reference.
SceneObject* LevelMap::CreateMissionPoint(const TransformInfo& targetPointInfo,
                                          const std::string& targetPrefab,
                                          SceneObject* targetParent) {
  SceneObject* made = Engine::Get().templates().Instantiate(targetPrefab, targetParent);
  if (!made) {
    Log::Error("no template \"{}\" for a level point; skipped", targetPrefab);
    return nullptr;
  }
  targetPointInfo.LoadInfo(made->transform());
  made->SetParent(targetParent);
  return made;
}

void LevelCreater_H::Describe(Type<LevelCreater_H>& type) {
  type.Field("levelMap", &LevelCreater_H::levelMap)
      .Field("missionPointNumber", &LevelCreater_H::missionPointNumber)
      .Field("missionPointList", &LevelCreater_H::missionPointList)
      .Field("truckPointList", &LevelCreater_H::truckPointList)
      .Field("missionPointInfo", &LevelCreater_H::missionPointInfo)
      .Field("truckPointInfoList", &LevelCreater_H::truckPointInfoList)
      .Field("finalPoint", &LevelCreater_H::finalPoint)
      .Field("loaderStartPoint", &LevelCreater_H::loaderStartPoint)
      .Field("finalPointParkArea", &LevelCreater_H::finalPointParkArea)
      .Field("finalPointInfo", &LevelCreater_H::finalPointInfo)
      .Field("loaderStartPointInfo", &LevelCreater_H::loaderStartPointInfo)
      .Operation("CreartLevel", &LevelCreater_H::CreartLevel)
      .Operation("ClearAll", &LevelCreater_H::ClearAll)
      .Operation("RenameLevelChildren", &LevelCreater_H::RenameLevelChildren)
      .Operation("SavePointPosition", &LevelCreater_H::SavePointPosition)
      .Operation("InstantiateLevel", &LevelCreater_H::InstantiateLevel)
      .Operation("ToggleClearMissionPoint", &LevelCreater_H::ToggleClearMissionPoint)
      .Operation("ToggleTruckPoint", &LevelCreater_H::ToggleTruckPoint)
      .Operation("HideAll", &LevelCreater_H::HideAll)
      .Operation("ToggleFinalPoint", &LevelCreater_H::ToggleFinalPoint);
}

// Resolves the map on first use and keeps it in the field. The result can be null, which is logged
// here, so callers only need to return.
LevelMap* LevelCreater_H::Map() {
  if (!levelMap) levelMap = Ref<LevelMap>(LevelMap::GetInstance());
  if (!levelMap) Log::Error("{}: no level map to take the spots from", Path());
  return levelMap.get();
}

// The truck starts at the first truck point. The result is null before a level is built, and also
// when the first entry is empty.
SceneObject* LevelCreater_H::carStartPoint() const {
  return truckPointList.empty() ? nullptr : truckPointList.front().get();
}

// Draws one final spot, one loader start and missionPointNumber pairs of get-on and get-off spots.
// The old level is cleared before the checks, so a build that stops early leaves no children
// behind.
void LevelCreater_H::CreartLevel() {
  ClearAll();
  LevelMap* map = Map();
  if (!map) return;
  // Only the final list may be compacted. Removing empty entries from missionlist or
  // missionPointOffList would shift one against the other and break the pairing by index, so those
  // are tested when drawn.
  ExtensityMethod::ClearNullItem(map->finallist);
  // Entries beyond the shorter list have no partner and are not used.
  size_t pairs = std::min(map->missionlist.size(), map->missionPointOffList.size());
  // One pair more than the number of missions is needed, because the loader start uses up the
  // first draw. With missionPointNumber 2 at least 3 pairs must exist.
  if (map->finallist.empty() || pairs < static_cast<size_t>(missionPointNumber) + 1) {
    Log::Error("{}: the map has {} final spots and {} spot pairs; {} pairs are needed", Path(),
               map->finallist.size(), pairs, missionPointNumber + 1);
    return;
  }
  Random& random = Runtime::Get().random();
  // The list is known to be non-empty here, and the upper bound of the range is exclusive, so the
  // index stays valid.
  const Ref<SceneObject>& final =
      map->finallist[static_cast<size_t>(random.Range(0, static_cast<int>(map->finallist.size())))];
  finalPoint = Ref<SceneObject>(
      LevelMap::CreateMissionPoint(final->transform(), map->finalPointPrefab, &object()));
  if (finalPoint)
    finalPointParkArea = Ref<ParkArea>(finalPoint->GetComponentInChildren<ParkArea>(true));
  // The draws below erase from these copies; the map's own lists must stay whole for the next
  // build.
  std::vector<Ref<SceneObject>> on(map->missionlist.begin(), map->missionlist.begin() + pairs);
  std::vector<Ref<SceneObject>> off(map->missionPointOffList.begin(),
                                    map->missionPointOffList.begin() + pairs);
  auto draw = [&random](size_t count) {
    return static_cast<size_t>(random.Range(0, static_cast<int>(count)));  // [0, count)
  };
  // The first draw places the loader. Its get-off partner is not used, and the pair leaves the
  // pool at the start of the loop.
  size_t b = draw(on.size());
  if (on[b]) {
    loaderStartPoint = Ref<SceneObject>(
        LevelMap::CreateMissionPoint(on[b]->transform(), map->carStartPointPrefab, &object()));
  }
  for (int i = 0; i < missionPointNumber; ++i) {
    // Erases the pair drawn last, at the same index in both lists, so that no spot is used twice
    // and the pairs stay aligned. With 5 pairs and 2 missions the draws come from 5, then 4, then
    // 3 entries.
    on.erase(on.begin() + static_cast<std::ptrdiff_t>(b));
    off.erase(off.begin() + static_cast<std::ptrdiff_t>(b));
    b = draw(on.size());
    if (!on[b] || !off[b]) {
      Log::Error("{}: spot pair {} is missing; skipped", Path(), b);
      // The skipped pair is not replaced, so the level gets one mission fewer. Its index stays in
      // b and is erased at the next pass.
      continue;
    }
    // Both lists grow together even if a template fails and yields null, which keeps mission i and
    // truck point i belonging to each other.
    missionPointList.emplace_back(
        LevelMap::CreateMissionPoint(on[b]->transform(), map->getOnAreaPrefab, &object()));
    truckPointList.emplace_back(
        LevelMap::CreateMissionPoint(off[b]->transform(), map->getOffAreaPrefab, &object()));
  }
  RenameLevelChildren();
}

// Gives the children fixed names and a fixed order: final point, loader start, then mission and
// truck points in turn. Empty references are passed over, but the numbers of the others do not
// change.
void LevelCreater_H::RenameLevelChildren() {
  if (finalPoint) {
    finalPoint->SetName(kFinalName);
    finalPoint->SetSiblingIndex(0);
  }
  if (loaderStartPoint) {
    loaderStartPoint->SetName(kLoaderStartName);
    loaderStartPoint->SetSiblingIndex(1);
  }
  for (size_t i = 0; i < missionPointList.size(); ++i) {
    int index = static_cast<int>(i);
    if (missionPointList[i]) {
      missionPointList[i]->SetName("MissionPoint" + std::to_string(i));
      // Indices 0 and 1 belong to the final point and the loader start. Mission 0 goes to 2 with
      // its truck point at 3, mission 1 to 4 with its truck point at 5.
      missionPointList[i]->SetSiblingIndex(2 * index + 2);
    }
    if (i < truckPointList.size() && truckPointList[i]) {
      truckPointList[i]->SetName("TruckPoint" + std::to_string(i));
      truckPointList[i]->SetSiblingIndex(2 * index + 3);
    }
  }
}

// Destroys every child of this object, including any placed by hand. The saved pose records are
// not touched, which is what lets InstantiateLevel call this first and then rebuild from them.
void LevelCreater_H::ClearAll() {
  // A copy, because destroying a child may change the parent's list during the loop.
  std::vector<SceneObject*> children = object().children();
  for (SceneObject* child : children) ExtensityMethod::DestroyObject(child);
  missionPointList.clear();
  truckPointList.clear();
}

// Copies the current poses into the records that InstantiateLevel reads. Mission and truck points
// come from the lists, while the final point and loader start can also be found again by name.
void LevelCreater_H::SavePointPosition() {
  if (!loaderStartPoint) loaderStartPoint = Ref<SceneObject>(object().FindChild(kLoaderStartName));
  if (loaderStartPoint) {
    // The record's own ignoreScale is passed back in, so saving again does not change that choice.
    loaderStartPointInfo.SaveInfo(loaderStartPoint->transform(), false,
                                  loaderStartPointInfo.ignoreScale);
  } else {
    // An absent object resets its record, so that a pose from an earlier save does not live on.
    loaderStartPointInfo.Reset();
  }
  if (!finalPoint) finalPoint = Ref<SceneObject>(object().FindChild(kFinalName));
  if (finalPoint) {
    finalPointInfo.SaveInfo(finalPoint->transform(), false, finalPointInfo.ignoreScale);
  } else {
    finalPointInfo.Reset();
  }
  missionPointInfo.clear();
  truckPointInfoList.clear();
  for (size_t i = 0; i < missionPointList.size() && i < truckPointList.size(); ++i) {
    // A pair with one side missing is dropped whole. Saving only the other side would shift all
    // later records out of step.
    if (!missionPointList[i] || !truckPointList[i]) continue;
    TransformInfo on, off;
    on.SaveInfo(missionPointList[i]->transform(), false, true);
    off.SaveInfo(truckPointList[i]->transform(), false, true);
    missionPointInfo.push_back(on);
    truckPointInfoList.push_back(off);
  }
}

// Rebuilds the saved level without any random choice. It still needs the map, which supplies the
// template names.
void LevelCreater_H::InstantiateLevel() {
  ClearAll();
  LevelMap* map = Map();
  if (!map) return;
  finalPoint = Ref<SceneObject>(
      LevelMap::CreateMissionPoint(finalPointInfo, map->finalPointPrefab, &object()));
  if (finalPoint)
    finalPointParkArea = Ref<ParkArea>(finalPoint->GetComponentInChildren<ParkArea>(true));
  loaderStartPoint = Ref<SceneObject>(
      LevelMap::CreateMissionPoint(loaderStartPointInfo, map->carStartPointPrefab, &object()));
  // Records at the same index form one mission, so the loop stops at the shorter list.
  for (size_t i = 0; i < missionPointInfo.size() && i < truckPointInfoList.size(); ++i) {
    missionPointList.emplace_back(
        LevelMap::CreateMissionPoint(missionPointInfo[i], map->getOnAreaPrefab, &object()));
    truckPointList.emplace_back(
        LevelMap::CreateMissionPoint(truckPointInfoList[i], map->getOffAreaPrefab, &object()));
  }
  RenameLevelChildren();
}

// False means the index is out of range. An empty entry within range still returns true, though
// nothing is switched.
bool LevelCreater_H::Toggle(std::vector<Ref<SceneObject>>& list, int index, bool flag) {
  if (index < 0 || index >= static_cast<int>(list.size())) return false;
  if (const Ref<SceneObject>& point = list[static_cast<size_t>(index)]) point->SetActive(flag);
  return true;
}

bool LevelCreater_H::ToggleClearMissionPoint(int index, bool flag) {
  return Toggle(missionPointList, index, flag);
}

bool LevelCreater_H::ToggleTruckPoint(int index, bool flag) {
  return Toggle(truckPointList, index, flag);
}

void LevelCreater_H::HideAll() {
  for (auto& point : missionPointList) {
    if (point) point->SetActive(false);
  }
  for (auto& point : truckPointList) {
    if (point) point->SetActive(false);
  }
}

void LevelCreater_H::ToggleFinalPoint(bool flag) {
  Log::Info("ToggleFinalPoint {}", flag ? "True" : "False");
  if (!finalPoint) {
    Log::Error("{}: no final point to toggle", Path());
    return;
  }
  if (!finalPointParkArea) {
    finalPointParkArea = Ref<ParkArea>(finalPoint->GetComponentInChildren<ParkArea>(true));
  }
  // The point itself is switched before the park area is checked, so it follows the flag even when
  // the area is missing.
  finalPoint->SetActive(flag);
  if (!finalPointParkArea) {
    Log::Error("{}: the final point has no park area", Path());
    return;
  }
  ParkArea& area = *finalPointParkArea;
  // Progress from an earlier parking attempt is cleared, so the area starts counting from nothing.
  area.time = 0;
  if (area.center) area.center->hitCount = 0;
  // Switching on marks the area as not yet done, and switching off marks it as done.
  area.succeed = !flag;
  area.object().SetActive(flag);
  area.TogleEffect(flag);
}

void ManyPos::Describe(Type<ManyPos>& type) {
  type.Field("startParkPos", &ManyPos::startParkPos)
      .Field("startParkRotation", &ManyPos::startParkRotation)
      .Field("endParkPos", &ManyPos::endParkPos)
      .Field("endParkRotation", &ManyPos::endParkRotation)
      .Field("transmissionPos", &ManyPos::transmissionPos)
      .Field("transmissionRotation", &ManyPos::transmissionRotation)
      .Field("carPos", &ManyPos::carPos)
      .Field("carRotation", &ManyPos::carRotation)
      .Field("carHeight", &ManyPos::carHeight)
      .Field("startPointStockHeapPos", &ManyPos::startPointStockHeapPos)
      .Field("startPointStockHeapRotation", &ManyPos::startPointStockHeapRotation)
      .Field("loaderPos", &ManyPos::loaderPos)
      .Field("loaderRotation", &ManyPos::loaderRotation)
      .Field("testCarStartPositon", &ManyPos::testCarStartPositon)
      .Field("carstarPositionObject", &ManyPos::carstarPositionObject)
      .Field("StartFinalPointLoad", &ManyPos::StartFinalPointLoad)
      .Field("EndFinalPointLoad", &ManyPos::EndFinalPointLoad)
      .Field("transmission", &ManyPos::transmission)
      .Field("startPointStockHeap", &ManyPos::startPointStockHeap)
      .Operation("Save", &ManyPos::Save)
      .Operation("Load", &ManyPos::Load);
}

void ManyPos::FindByType() {
  // A heap hidden by an earlier load is still the level's heap.
  transmission = Ref<TransmissionControl>(FindObjectOfType<TransmissionControl>(true));
  startPointStockHeap = Ref<StartPointStockHeap>(FindObjectOfType<StartPointStockHeap>(true));
}

// Records the poses of the named and typed objects. A missing object leaves its stored values as
// they were. Park points and the transmission are kept in local space, the car and the heap in
// world space, and Load must use the same spaces.
void ManyPos::Save() {
  FindByType();
  StartFinalPointLoad = Ref<SceneObject>(FindObject(kStartPark));
  if (StartFinalPointLoad) {
    startParkPos = StartFinalPointLoad->transform().localPosition();
    startParkRotation = StartFinalPointLoad->transform().localEulerAngles();
  }
  EndFinalPointLoad = Ref<SceneObject>(FindObject(kEndPark));
  if (EndFinalPointLoad) {
    endParkPos = EndFinalPointLoad->transform().localPosition();
    endParkRotation = EndFinalPointLoad->transform().localEulerAngles();
  } else {
    Log::Error("{}: no object {} to save", Path(), kEndPark);
  }
  if (transmission) {
    transmissionPos = transmission->transform().localPosition();
    transmissionRotation = transmission->transform().localEulerAngles();
  }
  carstarPositionObject = Ref<SceneObject>(FindObject(kCarStart));
  if (carstarPositionObject) {
    carPos = carstarPositionObject->transform().position();
    float ground = 0;
    // Lifts the car position when its lower half would reach into the ground. With carHeight 4 and
    // y 10, ground at 9 is above 8, so y becomes 11; ground at 7 changes nothing.
    if (GroundBelow(carPos, carHeight, ground) && ground > carPos.y - carHeight * 0.5f) {
      carPos.y = ground + carHeight * 0.5f;
    }
    carRotation = carstarPositionObject->transform().eulerAngles();
  } else {
    Log::Error("{}: no object {} to save", Path(), kCarStart);
  }
  if (startPointStockHeap) {
    startPointStockHeapPos = startPointStockHeap->transform().position();
    startPointStockHeapRotation = startPointStockHeap->transform().eulerAngles();
  } else {
    Log::Error("{}: no ore heap to save", Path());
  }
}

// Puts the stored poses back on the objects found in the scene. Missing ones are passed over, and
// only the car start logs it.
void ManyPos::Load() {
  FindByType();
  carstarPositionObject = Ref<SceneObject>(FindObject(kCarStart));
  if (carstarPositionObject) {
    // The start object only marks a place, so it is hidden while its transform still carries the
    // pose.
    carstarPositionObject->SetActive(false);
    carstarPositionObject->transform().SetPosition(carPos);
    carstarPositionObject->transform().SetEulerAngles(carRotation);
  } else {
    Log::Error("{}: no object {} to place", Path(), kCarStart);
  }
  StartFinalPointLoad = Ref<SceneObject>(FindObject(kStartPark));
  if (StartFinalPointLoad) {
    StartFinalPointLoad->transform().SetLocalPosition(startParkPos);
    StartFinalPointLoad->transform().SetLocalEulerAngles(startParkRotation);
  }
  EndFinalPointLoad = Ref<SceneObject>(FindObject(kEndPark));
  if (EndFinalPointLoad) {
    // A position of exactly zero means the level has no unloading point, so the object is hidden,
    // not moved. A real point must therefore not be saved at its parent's origin.
    if (endParkPos == Zero()) {
      EndFinalPointLoad->SetActive(false);
    } else {
      EndFinalPointLoad->transform().SetLocalPosition(endParkPos);
      EndFinalPointLoad->transform().SetLocalEulerAngles(endParkRotation);
    }
  }
  if (transmission) {
    transmission->transform().SetLocalPosition(transmissionPos);
    transmission->transform().SetLocalEulerAngles(transmissionRotation);
  }
  if (startPointStockHeap) {
    // The same rule as for the unloading point, but with a world position.
    if (startPointStockHeapPos == Zero()) {
      startPointStockHeap->object().SetActive(false);
    } else {
      startPointStockHeap->transform().SetPosition(startPointStockHeapPos);
      startPointStockHeap->transform().SetEulerAngles(startPointStockHeapRotation);
    }
  }
}

// Changes the height only, and returns the source as it is when no ground lies within detection
// above or below it. With ground at 4 and limits 1 and 3, a height of 10 becomes 7 and a height of
// 4.5 becomes 5.
Vec3 ManyPos::GetTargetPosition(Vec3 source, float minHeight, float maxHeight, float detection) {
  float y = source.y;
  float ground = 0;
  if (GroundBelow(source, detection, ground)) {
    if (y < ground + minHeight) y = ground + minHeight;
    // The upper limit is applied last, so it wins if minHeight is greater than maxHeight.
    if (y > ground + maxHeight) y = ground + maxHeight;
  }
  return {source.x, y, source.z};
}

}  // namespace tipper
