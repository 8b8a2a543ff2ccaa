#include "game/gameplay/level/level_site.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/scene/engine.h"
#include "engine/scene/templates.h"

namespace tipper {

void LevelSite::Describe(Struct<LevelSite>& s) {
  s.Field("scene", &LevelSite::scene).Field("map", &LevelSite::map);
}

std::string SiteMapOf(std::span<const LevelSite> sites, std::string_view scene) {
  for (const LevelSite& site : sites) {
    if (site.scene == scene) return site.map;
  }
  return {};
}

SceneObject* ReplaceSite(SceneObject& standing, std::string_view standingMap,
                         std::string_view map) {
  if (map.empty() || map == standingMap) return &standing;
  SceneObject* site = Engine::Get().templates().Instantiate(map, standing.parent());
  if (!site) {
    Log::Error("{}: no map template \"{}\"; the level stands on the scene's own map",
               standing.name(), map);
    return &standing;
  }
  site->SetName(standing.name());
  // At once: the vehicles are stood on the new ground in this same call.
  DestroyImmediate(standing);
  return site;
}

}  // namespace tipper
