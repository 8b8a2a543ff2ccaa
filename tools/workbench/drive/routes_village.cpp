#include "workbench/drive/route_table.h"

namespace tipper {

const std::vector<Route>& VillageRoutes() {
  static const std::vector<Route> routes = {
      {"Level2/UpTheRamp", {{10, 0, -14}}},
  };
  return routes;
}

}  // namespace tipper
