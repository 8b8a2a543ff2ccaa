#include "workbench/drive/route_table.h"

namespace tipper {

namespace {
// From the stock yard west to the pit: along the road's south side, then
// round a wide bend onto the track, clear of the soft sand by its foot.
const std::vector<Vec3> kYardToThePit = {
    {-40, 0, -3}, {-56, 0, -4}, {-63, 0, -8}, {-67, 0, -16}, {-80, 4.5f, -46}};
// Out of the camp and east along the road's north half, through the works'
// barriers, so the truck has room to swing right into the stock yard.
const std::vector<Vec3> kCampToTheYard = {{-24, 0, 20}, {-14, 0, 3}, {4, 0, 1}, {16, 0, 3}};
// From the truck's place on the pit's rim, round a loop on the mesa to meet the
// ramp's top heading down it, then along its bends to the road and the works gate.
const std::vector<Vec3> kPitToTheGate = {
    {-96, 0, -66}, {-102, 0, -74}, {-96, 0, -82}, {-88, 0, -78}, {-87, 0, -68}, {-85, 0, -60},
    {-82, 0, -50}, {-78, 0, -42},  {-72, 0, -29}, {-66, 0, -14}, {-62, 0, -2},  {-40, 0, 0}};
// From the works gate into the stock yard, wide enough to swing in.
const std::vector<Vec3> kGateToTheYard = {{4, 0, 1}, {16, 0, 3}};
// Out of the camp's bay backwards, straight down its track to the road.
const std::vector<Vec3> kBackOutOfTheCamp = {{-40, 0, 12}, {-40, 0, -3}};
// From the gravel bay round a loop to the south, so the truck comes back west
// along the yard dump's line, south of the stock barrier.
const std::vector<Vec3> kGravelBayToTheYard = {{104, 0, -12}, {96, 0, -26}};
}  // namespace

const std::vector<Route>& DesertRoutes() {
  static const std::vector<Route> routes = {
      {"Level34/YardDump/line", kCampToTheYard},      {"Level35/TheGate", kPitToTheGate},
      {"Level35/YardDump/line", kGateToTheYard},      {"Level36/PitDump/line", kYardToThePit},
      {"Level37/YardDump/line", kGravelBayToTheYard}, {"Level39/YardDump/line", kBackOutOfTheCamp},
  };
  return routes;
}

}  // namespace tipper
