#include "workbench/drive/route_table.h"

namespace tipper {

const std::vector<Route>& HarbourRoutes() {
  static const std::vector<Route> routes = {
      // Under the cranes from the quay road, between their legs.
      {"Level21/UnderTheCrane", {{-48, 2, -22}}},
      // Up the ramp to the upper yard, not across the terrace's slope.
      {"Level26/UpperDump/line", {{72, 2, -96}, {92, 6, -130}}},
      {"Level30/UpperDump/line", {{72, 2, -96}, {92, 6, -130}}},
      // From under the second crane along the quay road, clear of its legs, and
      // down the link road onto its spill.
      {"Level30/LinkRoadSpill/line", {{-36, 2, -24}, {22, 2, -25}}},
      // Out of the truck park's lane across the bays, and along the yard road to
      // the bay at the link road's foot.
      {"Level30/YardRoadBay/line", {{58, 2, -64}, {66, 2, -84}, {60, 2, -90}}},
      // Up the link road and across the quay road onto the jetty, clear of the lamp
      // that faces the link road's end.
      {"Level27/BargeDump/line", {{34, 2, -25}, {38.75f, 2, -10}}},
      // Round the truck standing in the truck park's lane, onto the link road's spill.
      {"Level28/LinkSpill/line", {{66, 2, -40}, {66, 2, -58}}},
  };
  return routes;
}

}  // namespace tipper
