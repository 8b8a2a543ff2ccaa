#pragma once

#include <string>

namespace tipper {

/// The map template of a map's row: "Harbour Works" lives in "Map/HarbourWorks".
std::string MapTemplatePath(const std::string& sceneName);

/// Stands the map a level belongs to (its row key, "scene3") in the play scene in
/// place of the scene's own "Map", unless that is the one already there; a scene
/// with no "Map" is left without. The chosen map's skin still dresses whatever stands.
void StandLevelMap(const std::string& sceneKey);

}  // namespace tipper
