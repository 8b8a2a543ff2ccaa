#pragma once

#include <string>

namespace tipper {

/// The map template a site's levels are built on: "scene4" stands on
/// "Map/DesertRoadCamp". Empty for a site with no map of its own.
std::string SiteMapTemplate(const std::string& belongscene);

/// Stands the playing scene on the map of the level's own site: its "Map" is
/// the village, so a level of another site has it swapped for that site's map,
/// and the village's mini-map blocks go with it. False when the map is missing.
bool StandOnSite(const std::string& belongscene);

}  // namespace tipper
