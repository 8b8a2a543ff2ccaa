#include "workbench/drive/route_table.h"

namespace tipper {

namespace {
// Up the track to the borrow pit: off the road at its foot, then along the
// ramp; the mesa's sides are too steep anywhere else.
const std::vector<Vec3> kUpToThePit = {{-62, 0, -2}, {-66, 0, -14}, {-80, 4.5, -46}};
// Out of the camp once parked facing its cabins: round by its open east end
// and down to the road, clear of the dunes beyond the camp.
const std::vector<Vec3> kOutOfTheCamp = {{-24, 0, 20}, {-14, 0, 3}};
// Out of the camp's bay backwards, straight down its track to the road.
const std::vector<Vec3> kBackOutOfTheCamp = {{-40, 0, 12}, {-40, 0, -3}};
}  // namespace

const std::vector<Route>& DesertRoutes() {
  static const std::vector<Route> routes = {
      {"Level36/PitDump/line", kUpToThePit},
      {"Level37/YardDump/line", kOutOfTheCamp},
      {"Level39/YardDump/line", kBackOutOfTheCamp},
  };
  return routes;
}

}  // namespace tipper
