#pragma once

#include <string_view>
#include <vector>

#include "engine/core/maths.h"

namespace tipper {

/// The points a driver passes on the way to one goal ("LevelObject/Node").
struct Route {
  std::string_view goal;
  std::vector<Vec3> via;
};

// One table a site, each in its own file, so that a site's routes are read
// (and changed) beside its levels.
const std::vector<Route>& VillageRoutes();
const std::vector<Route>& QuarryRoutes();
const std::vector<Route>& HarbourRoutes();
const std::vector<Route>& DesertRoutes();
const std::vector<Route>& TestLevelRoutes();

}  // namespace tipper
