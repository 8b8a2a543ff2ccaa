#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/maths.h"
#include "engine/core/ref.h"

namespace tipper {

class Renderable;

/// One row of a tile's connection table: entering in `inMap`, the tile may take
/// any yaw of `outRotate` (degrees) and then leaves toward `outMap` at the same
/// index. Directions are grid steps: x is world x, y is world z.
struct MapData {
  static void Describe(Struct<MapData>& s);
  bool operator==(const MapData&) const = default;

  Vec2 inMap{0, 0};
  std::vector<float> outRotate;
  std::vector<Vec2> outMap;
};

/// A square road tile of the road map.
class Map : public Component {
 public:
  static void Describe(Type<Map>& type);

  /// Templates holding the two connection tables.
  static constexpr std::string_view kStraightTable = "RoadMapData/0Road";
  static constexpr std::string_view kBendTable = "RoadMapData/90Road";
  /// Game seconds after creation before the tile's meshes are merged.
  static constexpr float kBatchDelay = 0.1f;

  /// Turns the tile for a road arriving in direction `mapVec` and sets where
  /// the road leaves it; keeps the template's pose when the table has no row.
  void ChooseRotateRandom(Vec2 mapVec);
  /// Merges the tile's static meshes with their neighbours.
  void BatchObj();
  void SetVisibal();
  void SetDisVisibal();

  bool easy = false;
  bool medium = false;
  bool hard = false;
  std::vector<Ref<Renderable>> list;
  std::vector<MapData> mapDatas;
  bool is90 = false;
  Vec2 outMapVec{0, 1};

 private:
  void OnCreate() override;
  void OnStart() override;
  void ShowRenderers(bool visible);
};

/// Lays a road of tiles on a grid of kCell metres and rebuilds the stored
/// layout in play. Tile and end templates are given by path; a tile's name is
/// its template root's name, and that is what the layout stores.
class RoadMapCreator : public Component {
 public:
  static void Describe(Type<RoadMapCreator>& type);

  static constexpr float kCell = 130;           ///< metres a side of a grid cell
  static constexpr int kTries = 1000;           ///< tiles tried by one generation
  static constexpr float kSecondsPerTile = 13;  ///< the designer's best time

  /// Rebuilds the stored layout (the editor level).
  void LoadLevel();
  void CreatLevel();
  /// Generates a random road and stores it (authoring).
  void CrearWorld();
  void Clear();
  void CreatOne();
  /// Destroys everything below the creator at once.
  void ClearAllChild();

  bool autoCreat = true;
  std::vector<std::string> maps;
  int easyCount = 0;
  int mediumCount = 0;
  int hardCount = 0;
  int easyCountSave = 0;
  int mediumCountSave = 0;
  int hardCountSave = 0;
  std::string startMap;
  std::string endMap;
  std::vector<Vec2> mapIndex;
  std::vector<Ref<Map>> loadmap;
  int nowIndex = 0;
  Vec2 nowVec{0, 0};
  std::vector<std::string> mapsName;
  std::vector<Vec3> mapsPosition;
  std::vector<Vec3> mapsAnlge;
  Vec3 startMapPosition{0, 0, 0};
  Vec3 startMapAngle{0, 0, 0};
  Vec3 endMapPosition{0, 0, 0};
  Vec3 endMapAngle{0, 0, 0};
  float BestTime = 0;
  bool truckIsFullValue = false;

 private:
  void OnCreate() override;
  void OnStart() override;
  /// A copy of the template at a pose under the creator; null when missing.
  SceneObject* Place(const std::string& path, Vec3 position, Vec3 angles);
};

/// A road marker that goes away when play starts. Two that overlap before then
/// merge: the one without a `next` takes the other's.
class RoadPoint : public Component {
 public:
  static void Describe(Type<RoadPoint>& type);

  Ref<RoadPoint> next;

 private:
  void OnStart() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace tipper
