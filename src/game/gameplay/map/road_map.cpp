/*
 * Lays a road of square tiles on a grid, either by generating a random one or by rebuilding a
 * stored layout. Generation runs from CrearWorld through repeated CreatOne calls: each tile laid
 * asks Map::ChooseRotateRandom for a yaw and an exit, and that exit becomes the entry direction of
 * the next tile. The names, positions and angles gathered on the way are what CreatLevel later
 * reads, so a layout can be rebuilt without any random choice. The running state is nowVec, the
 * current grid cell, and loadmap, whose last entry is the newest tile.
 */
#include "game/gameplay/map/road_map.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/templates.h"
#include "game/gameplay/level/car_park_game_rule.h"
#include "game/gameplay/map/map_skins.h"

namespace tipper {

namespace {

constexpr float kDirectionTolerance = 1e-5f;

// Compares each axis with a tolerance, so a table direction carrying a small rounding error still
// matches. Opposite directions stay distinct, since the signed values are compared.
bool SameDirection(Vec2 a, Vec2 b) {
  return std::abs(a.x - b.x) < kDirectionTolerance && std::abs(a.y - b.y) < kDirectionTolerance;
}

// Grid y becomes world z and the height is always 0: cell (1, 2) lies at (130, 0, 260).
Vec3 CellPosition(Vec2 cell) {
  return {RoadMapCreator::kCell * cell.x, 0, RoadMapCreator::kCell * cell.y};
}

/// The template root's name: what a tile made from it is called.
std::string TemplateName(const std::string& path) {
  // An unknown path yields an empty name instead of an error, so CreatLevel's comparison simply
  // fails for it unless the stored name is empty too.
  const SceneObject* prototype = Engine::Get().templates().Prototype(path);
  return prototype ? prototype->name() : std::string();
}

}  // namespace

void MapData::Describe(Struct<MapData>& s) {
  s.Field("inMap", &MapData::inMap)
      .Field("outRotate", &MapData::outRotate)
      .Field("outMap", &MapData::outMap);
}

void Map::Describe(Type<Map>& type) {
  type.Field("easy", &Map::easy)
      .Field("medium", &Map::medium)
      .Field("hard", &Map::hard)
      .Field("list", &Map::list)
      .Field("mapDatas", &Map::mapDatas)
      .Field("is90", &Map::is90)
      .Field("outMapVec", &Map::outMapVec)
      .Operation("BatchObj", &Map::BatchObj)
      .Operation("SetVisibal", &Map::SetVisibal)
      .Operation("SetDisVisibal", &Map::SetDisVisibal);
}

// Rebuilds the renderer list from the object's hierarchy, replacing whatever the field held.
// BatchObj, SetVisibal and SetDisVisibal all work from this list, so renderers added to the tile
// later are not covered by them.
void Map::OnCreate() {
  list.clear();
  for (Renderable* renderer : object().GetComponentsInChildren<Renderable>(true)) {
    list.emplace_back(renderer);
  }
  // The string has to agree with the Operation name given in Describe; renaming one means renaming
  // the other.
  Invoke("BatchObj", kBatchDelay);
}

void Map::OnStart() {
  // A tile dressed for every site keeps only the variant of the chosen map.
  if (!object().FindChild("0")) return;
  const std::string keep = std::to_string(SceneChanger::index());
  // With index 2, child "2" stays active and "0", "1" and "3" are switched off. An index above 3
  // matches none of them and leaves every variant off.
  for (const char* variant : {"0", "1", "2", "3"}) {
    if (SceneObject* child = object().FindChild(variant)) child->SetActive(keep == variant);
  }
}

// Reads the table from a shared template rather than from the tile itself, then takes the first
// row whose inMap matches and picks one of its choices at random. The caller must read outMapVec
// only after this call, because that is where the road continues. When no row matches, outMapVec
// keeps its earlier value as well.
void Map::ChooseRotateRandom(Vec2 mapVec) {
  const std::string_view table = is90 ? kBendTable : kStraightTable;
  const SceneObject* prototype = Engine::Get().templates().Prototype(table);
  const Map* source = prototype ? prototype->GetComponent<Map>() : nullptr;
  if (!source) {
    Log::Error("No connection table in the template {}", table);
    return;
  }
  mapDatas = source->mapDatas;
  for (const MapData& row : mapDatas) {
    if (!SameDirection(row.inMap, mapVec)) continue;
    // The two lists are paired by index, so the shorter one limits the choice: three exits with
    // two yaws give only indices 0 and 1.
    const size_t choices = std::min(row.outMap.size(), row.outRotate.size());
    if (choices == 0) return;
    const int k = Runtime::Get().random().Range(0, static_cast<int>(choices));
    transform().SetEulerAngles({0, row.outRotate[k], 0});
    outMapVec = row.outMap[k];
    return;
  }
}

void Map::BatchObj() {
  for (const Ref<Renderable>& renderer : list) {
    // A null reference or a renderer of another kind gives a null cast and is passed over.
    if (auto* mesh = dynamic_cast<MeshRenderer*>(renderer.get())) mesh->isStatic = true;
  }
}

void Map::SetVisibal() { ShowRenderers(true); }

void Map::SetDisVisibal() { ShowRenderers(false); }

void Map::ShowRenderers(bool visible) {
  for (const Ref<Renderable>& renderer : list) {
    if (renderer) renderer->SetEnabled(visible);
  }
}

void RoadMapCreator::Describe(Type<RoadMapCreator>& type) {
  type.Field("autoCreat", &RoadMapCreator::autoCreat)
      .Field("maps", &RoadMapCreator::maps)
      .Field("easyCount", &RoadMapCreator::easyCount)
      .Field("mediumCount", &RoadMapCreator::mediumCount)
      .Field("hardCount", &RoadMapCreator::hardCount)
      .Field("easyCountSave", &RoadMapCreator::easyCountSave)
      .Field("mediumCountSave", &RoadMapCreator::mediumCountSave)
      .Field("hardCountSave", &RoadMapCreator::hardCountSave)
      .Field("startMap", &RoadMapCreator::startMap)
      .Field("endMap", &RoadMapCreator::endMap)
      .Field("mapIndex", &RoadMapCreator::mapIndex)
      .Field("loadmap", &RoadMapCreator::loadmap)
      .Field("nowIndex", &RoadMapCreator::nowIndex)
      .Field("nowVec", &RoadMapCreator::nowVec)
      .Field("mapsName", &RoadMapCreator::mapsName)
      .Field("mapsPosition", &RoadMapCreator::mapsPosition)
      .Field("mapsAnlge", &RoadMapCreator::mapsAnlge)
      .Field("startMapPosition", &RoadMapCreator::startMapPosition)
      .Field("startMapAngle", &RoadMapCreator::startMapAngle)
      .Field("endMapPosition", &RoadMapCreator::endMapPosition)
      .Field("endMapAngle", &RoadMapCreator::endMapAngle)
      .Field("BestTime", &RoadMapCreator::BestTime)
      .Field("truckIsFullValue", &RoadMapCreator::truckIsFullValue)
      .Operation("LoadLevel", &RoadMapCreator::LoadLevel)
      .Operation("CreatLevel", &RoadMapCreator::CreatLevel)
      .Operation("CrearWorld", &RoadMapCreator::CrearWorld)
      .Operation("Clear", &RoadMapCreator::Clear)
      .Operation("CreatOne", &RoadMapCreator::CreatOne)
      .Operation("ClearAllChild", &RoadMapCreator::ClearAllChild);
}

void RoadMapCreator::OnCreate() {
  // The level controller fills the truck's bed at its start when told here.
  if (CarParkGameRule* rule = CarParkGameRule::single()) {
    // Assigned unconditionally, so a false value here also clears a flag the rule already had.
    rule->truckIsFull = truckIsFullValue;
  }
}

void RoadMapCreator::OnStart() {
  if (autoCreat) CreatLevel();
}

void RoadMapCreator::LoadLevel() { CreatLevel(); }

// The pose is set after the copy has been parented to the creator. Callers that go on to use the
// result have to check for null; the error is already logged here.
SceneObject* RoadMapCreator::Place(const std::string& path, Vec3 position, Vec3 angles) {
  SceneObject* made = Engine::Get().templates().Instantiate(path, &object());
  if (!made) {
    Log::Error("No road tile template {}", path);
    return nullptr;
  }
  made->transform().SetPosition(position);
  made->transform().SetEulerAngles(angles);
  return made;
}

// Replays the stored layout without touching loadmap, so Clear does not remove tiles placed here,
// while ClearAllChild does. It also adds to whatever is already below the creator.
void RoadMapCreator::CreatLevel() {
  // The three lists run in parallel; taking the shortest keeps every index valid when their
  // lengths differ.
  const size_t stored = std::min({mapsName.size(), mapsPosition.size(), mapsAnlge.size()});
  for (size_t i = 0; i < stored; ++i) {
    for (const std::string& path : maps) {
      // Each path whose root name matches is placed, so the templates in maps need distinct root
      // names to give one tile per entry.
      if (TemplateName(path) == mapsName[i]) Place(path, mapsPosition[i], mapsAnlge[i]);
    }
  }
  if (!startMap.empty()) Place(startMap, startMapPosition, startMapAngle);
  if (!endMap.empty()) Place(endMap, endMapPosition, endMapAngle);
}

// Resets the grid cursor and the stored tile lists together, since CreatOne appends to all of them
// in step. The start and end poses are left as they are.
void RoadMapCreator::Clear() {
  nowIndex = 0;
  nowVec = {0, 0};
  for (const Ref<Map>& tile : loadmap) {
    if (tile) DestroyImmediate(tile->object());
  }
  mapIndex.clear();
  loadmap.clear();
  mapsName.clear();
  mapsPosition.clear();
  mapsAnlge.clear();
}

void RoadMapCreator::CrearWorld() {
  Clear();
  // The quotas are copied so that generation spends the Save fields and the configured counts
  // survive for the next run.
  easyCountSave = easyCount;
  mediumCountSave = mediumCount;
  hardCountSave = hardCount;
  if (easyCountSave >= 0 && mediumCountSave >= 0 && hardCountSave >= 0) {
    // Picks are random and a pick with a spent quota lays nothing, so many more tries than tiles
    // are made. A template with none of the three flags costs no quota and is laid on each try
    // that picks it.
    for (int i = 0; i < kTries; ++i) CreatOne();
  }
  if (SceneObject* start = Place(startMap, {0, 0, 0}, {0, 0, 0})) {
    // Inserted at the front after the tiles are laid, so back() is still the last road tile. When
    // the start has a Map, loadmap runs one ahead of mapIndex: loadmap[1] belongs to mapIndex[0].
    if (Map* tile = start->GetComponent<Map>()) loadmap.insert(loadmap.begin(), Ref<Map>(tile));
    startMapPosition = start->transform().position();
    startMapAngle = start->transform().eulerAngles();
  }
  // Steps from the last tile into the cell it leads to. For example, a last tile at cell (0, 3)
  // leaving toward (1, 0) puts the end at cell (1, 3), position (130, 0, 390), with yaw 270.
  if (!loadmap.empty() && loadmap.back()) nowVec += loadmap.back()->outMapVec;
  const Vec2 exit = !loadmap.empty() && loadmap.back() ? loadmap.back()->outMapVec : Vec2(0, 1);
  if (SceneObject* end = Place(endMap, CellPosition(nowVec), {0, 0, 0})) {
    // A later match wins, as the directions are tested in this order.
    float yaw = 0;
    if (exit.x == 1) yaw = 270;
    if (exit.x == -1) yaw = 90;
    if (exit.y == 1) yaw = 180;
    if (exit.y == -1) yaw = 0;
    end->transform().SetEulerAngles({0, yaw, 0});
    if (Map* tile = end->GetComponent<Map>()) loadmap.emplace_back(tile);
    endMapPosition = end->transform().position();
    endMapAngle = end->transform().eulerAngles();
  }
  // Only tiles between start and end are stored in mapsName, so ten of them give 130 seconds.
  BestTime = kSecondsPerTile * static_cast<float>(mapsName.size());
}

// Makes one attempt to extend the road by a random tile and may lay nothing. The quotas are
// checked on the prototype, before anything is instantiated.
void RoadMapCreator::CreatOne() {
  if (maps.empty()) return;
  const std::string& path = maps[Runtime::Get().random().Range(0, static_cast<int>(maps.size()))];
  const SceneObject* prototype = Engine::Get().templates().Prototype(path);
  const Map* kind = prototype ? prototype->GetComponent<Map>() : nullptr;
  if (!kind) {
    Log::Error("The road tile template {} has no Map", path);
    return;
  }
  // Each flag spends its quota; one already spent stays spent when a later flag ends the try.
  const std::pair<bool, int*> quotas[] = {
      {kind->easy, &easyCountSave}, {kind->medium, &mediumCountSave}, {kind->hard, &hardCountSave}};
  for (const auto& [flag, quota] : quotas) {
    if (!flag) continue;
    if (*quota <= 0) return;
    --*quota;
  }
  // The first tile is entered in direction (0, 1) from the start's cell (0, 0), so it lands on
  // cell (0, 1).
  const Vec2 entry =
      nowIndex == 0 || loadmap.empty() || !loadmap.back() ? Vec2(0, 1) : loadmap.back()->outMapVec;
  nowVec += entry;
  SceneObject* made = Place(path, CellPosition(nowVec), {0, 0, 0});
  if (!made) return;
  // CreatLevel finds the template by this name, so the copy must carry exactly the prototype's
  // name before it is stored.
  made->SetName(prototype->name());
  Map* tile = made->GetComponent<Map>();
  tile->ChooseRotateRandom(entry);
  loadmap.emplace_back(tile);
  mapIndex.push_back(nowVec);
  mapsName.push_back(made->name());
  mapsPosition.push_back(made->transform().position());
  // Read after ChooseRotateRandom has turned the tile, so the stored angle is the chosen one.
  mapsAnlge.push_back(made->transform().eulerAngles());
  ++nowIndex;
}

void RoadMapCreator::ClearAllChild() {
  // Works on a copy, because destroying a child at once changes the set of children being walked.
  const std::vector<SceneObject*> children = object().children();
  for (SceneObject* child : children) DestroyImmediate(*child);
}

void RoadPoint::Describe(Type<RoadPoint>& type) { type.Field("next", &RoadPoint::next); }

void RoadPoint::OnStart() { Destroy(object()); }

void RoadPoint::OnTriggerEnter(Collider& other) {
  RoadPoint* point = other.object().GetComponent<RoadPoint>();
  // Of a linked and an unlinked marker, the linked one returns here, so the unlinked one survives
  // and takes over the link.
  if (!point || point == this || next) return;
  next = point->next;
  Destroy(point->object());
}

}  // namespace tipper
