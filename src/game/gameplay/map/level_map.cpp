/*
 * Replaces the play scene's map with the one a level's row asks for. The row key leads to a
 * record, the record's scene name to a template path, and the ground models of the standing map
 * and the template decide whether a swap is needed. The new map takes over the "Map" name, which
 * is how the next call finds it.
 */
#include "game/gameplay/map/level_map.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/templates.h"
#include "game/foundation/data/data_table_extensions.h"
#include "game/foundation/data/records.h"

namespace tipper {

namespace {

constexpr const char* kMapObject = "Map";

/// What tells two maps apart: the model their ground is cut from.
std::string GroundModel(const SceneObject& map) {
  // The result is empty when the map has no Ground child or that child has no renderer.
  const SceneObject* ground = map.FindChild("Ground");
  const MeshRenderer* renderer = ground ? ground->GetComponent<MeshRenderer>() : nullptr;
  return renderer ? renderer->model : std::string();
}

}  // namespace

std::string MapTemplatePath(const std::string& sceneName) {
  std::string name = sceneName;
  name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
  return "Map/" + name;
}

void StandLevelMap(const std::string& sceneKey) {
  const std::shared_ptr<SceneDataRecord> site =
      DataTableExtensions::TryGetCustom<SceneDataRecord>(sceneKey);
  if (!site) {
    Log::Error("No map row \"{}\"; the level keeps the scene's map", sceneKey);
    return;
  }
  const std::string path = MapTemplatePath(site->sceneName.get());
  SceneObject* current = nullptr;
  if (const Scene* scene = Runtime::Get().activeScene()) {
    for (SceneObject* root : scene->roots()) {
      if (root->name() == kMapObject) current = root;
    }
  }
  if (!current) return;  // a site with no map of its own stands none
  const SceneObject* prototype = Engine::Get().templates().Prototype(path);
  // Comparing with the prototype settles the question before a copy of the map is built.
  if (prototype && GroundModel(*current) == GroundModel(*prototype)) return;
  SceneObject* made = Engine::Get().templates().Instantiate(path);
  if (!made) {
    Log::Error("No map template \"{}\"; the level keeps the scene's map", path);
    return;
  }
  // The old map goes only once its replacement exists, so a failed load leaves the scene as it
  // was.
  Destroy(*current);
  made->SetName(kMapObject);
}

}  // namespace tipper
