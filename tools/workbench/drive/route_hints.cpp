/*
 * Searches the site tables in order for an exact goal name; an unknown goal yields an empty span.
 */
#include "workbench/drive/route_hints.h"

#include "workbench/drive/route_table.h"

namespace tipper {

std::span<const Vec3> RouteHints(std::string_view goal) {
  for (const std::vector<Route>* table :
       {&VillageRoutes(), &QuarryRoutes(), &HarbourRoutes(), &DesertRoutes(), &TestLevelRoutes()}) {
    for (const Route& route : *table) {
      // Views the table's own vector, so nothing is copied.
      if (route.goal == goal) return route.via;
    }
  }
  return {};
}

}  // namespace tipper
