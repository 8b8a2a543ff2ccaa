/*
 * Maps a level's site key to a map template through a fixed table and swaps the scene's "Map"
 * object for it when the site differs from the one already standing.
 */
#include "game/gameplay/map/level_site.h"

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/scene/engine.h"
#include "engine/scene/templates.h"

namespace tipper {

namespace {

constexpr std::string_view kPlayingMap = "Map/SnowyVillage";  ///< what "ingame" stands on

constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kSites = {{
    {"scene1", "Map/SnowyVillage"},
    {"scene2", "Map/StoneQuarry"},
    {"scene3", "Map/HarbourWorks"},
    {"scene4", "Map/DesertRoadCamp"},
}};

}  // namespace

std::string SiteMapTemplate(const std::string& belongscene) {
  for (const auto& [scene, map] : kSites) {
    if (scene == belongscene) return std::string(map);
  }
  return {};
}

bool StandOnSite(const std::string& belongscene) {
  const std::string wanted = SiteMapTemplate(belongscene);
  // An unknown site and the village's own "scene1" both count as success with nothing changed.
  if (wanted.empty() || wanted == kPlayingMap) return true;
  // Looked up before the new map takes the same name, so `old` cannot turn out to be the
  // replacement.
  SceneObject* old = FindObject("Map");
  SceneObject* made = Engine::Get().templates().Instantiate(wanted);
  if (!made) {
    Log::Error("No map \"{}\" for {}; the level stands on the village", wanted, belongscene);
    return false;
  }
  made->SetName("Map");
  if (old) DestroyImmediate(*old);
  if (SceneObject* blocks = FindObject("MapBlocks")) DestroyImmediate(*blocks);
  return true;
}

}  // namespace tipper
