#include "workbench/drive/route_table.h"

namespace tipper {

const std::vector<Route>& HarbourRoutes() {
  static const std::vector<Route> routes = {
      // Under the cranes from the quay road, between their legs.
      {"Level21/UnderTheCrane", {{-48, 2, -22}}},
  };
  return routes;
}

}  // namespace tipper
