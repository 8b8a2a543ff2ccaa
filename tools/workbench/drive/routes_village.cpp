#include "workbench/drive/route_table.h"

namespace tipper {

namespace {
// Where the village's roads bend: the street meets the north lane and the
// ramp at the square, and the ramp climbs through two bends to the upper lane.
constexpr Vec3 kStreetAtTheSquare{2, 0, 8};
constexpr Vec3 kLaneFoot{10, 0, 22};
constexpr Vec3 kRampStart{13, 0, 3};
constexpr Vec3 kRampFoot{19, 0, -7};
constexpr Vec3 kFootPass{22.2f, 0, -14.5f};  ///< between the barriers of level 7
constexpr Vec3 kRampBend{21.2f, 0.6f, -22};
constexpr Vec3 kRampTop{-1, 8.45f, -53};
constexpr Vec3 kUpperLane{-12, 8.45f, -60};
}  // namespace

const std::vector<Route>& VillageRoutes() {
  static const std::vector<Route> routes = {
      {"Level2/UpTheRamp", {{10, 0, -14}}},
      {"Level6/LoadingBay/line", {kStreetAtTheSquare, kLaneFoot}},
      {"Level7/ThroughThePass", {kStreetAtTheSquare, kRampStart, kRampFoot, kFootPass}},
      {"Level7/LoadingBay/line", {kRampTop, kUpperLane}},
      {"Level7/ClearTheUpperLane/line",
       {kStreetAtTheSquare, kRampStart, kRampFoot, kFootPass, kRampBend, kRampTop}},
      {"Level8/WestBay/line", {{-4, 0, -10}, {-13, 0, -17}}},
      {"Level8/SnowDump/line", {{-12, 0, 9}, kLaneFoot}},
      {"Level8/Depot/line", {kRampFoot, kRampBend, kRampTop, kUpperLane}},
      {"Level9/Depot/line", {kLaneFoot, kRampFoot, kRampBend, kRampTop, kUpperLane}},
      {"Level10/UpperBay/line", {{30, 0, 5}, kRampFoot, kRampBend, kRampTop, kUpperLane}},
      {"Level10/ClearTheUpperLane/line", {kRampStart, kRampFoot, kRampBend, kRampTop}},
  };
  return routes;
}

}  // namespace tipper
