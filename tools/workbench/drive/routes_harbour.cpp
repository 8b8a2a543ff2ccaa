#include "workbench/drive/route_table.h"

namespace tipper {

const std::vector<Route>& HarbourRoutes() {
  static const std::vector<Route> routes = {
      // Under the cranes from the quay road, between their legs.
      {"Level21/UnderTheCrane", {{-48, 2, -22}}},
      // Up the ramp to the upper yard, not across the terrace's slope.
      {"Level26/UpperDump/line", {{72, 2, -96}, {92, 6, -130}}},
      {"Level30/UpperDump/line", {{72, 2, -96}, {92, 6, -130}}},
  };
  return routes;
}

}  // namespace tipper
