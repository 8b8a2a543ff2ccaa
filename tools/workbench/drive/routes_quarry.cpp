#include "workbench/drive/route_table.h"

namespace tipper {

namespace {

/// The ramp's bends, from the haul road down round the pit's wall to the floor.
/// Straight lines between goals on it would cut across the benches.
constexpr Vec3 kRamp[] = {{45, 0, 35},
                          {40, 0, 8},
                          {41, 0, -1.3},
                          {46.9f, -1.75f, -20.1f},
                          {44.9f, -3.5f, -38.9f},
                          {36, -5.25f, -54.6f},
                          {22.3f, -7, -65},
                          {6.4f, -8.75f, -68.8f},
                          {-8.9f, -10.5f, -66.2f},
                          {-21.1f, -12.25f, -58.1f},
                          {-28.6f, -14, -46.5f},
                          {-10, -14, -38}};

/// The ramp's bends from `first` to `last`, either way round.
std::vector<Vec3> Ramp(int first, int last) {
  std::vector<Vec3> via;
  for (int i = first;; i += first < last ? 1 : -1) {
    via.push_back(kRamp[i]);
    if (i == last) break;
  }
  return via;
}

std::vector<Vec3> Then(std::vector<Vec3> via, const std::vector<Vec3>& more) {
  via.insert(via.end(), more.begin(), more.end());
  return via;
}

// Off the haul road into the plant yard by its gate.
constexpr Vec3 kPlantGate{32, 0, 40};
constexpr Vec3 kCabinGate{-40, 0, 44};
// The crusher's tipping bay is met from the haul road, slanting in.
const std::vector<Vec3> kToTheCrusher = {{24, 0, 35}};
const std::vector<Vec3> kToTheCrusherFromTheWest = {{2, 0, 36}};
// Backed straight out of a floor bay that faces east, then round to the right for the ramp's foot.
const std::vector<Vec3> kBackedOutOfTheFloorBay = {{-14, 0, -24}};
// Backed out of the cabin yard's bay onto the haul road.
const std::vector<Vec3> kOutOfTheCabinYard = {kCabinGate, {-40, 0, 32}, {-20, 0, 35}};
// Off the ramp's foot round to the spoil pad's run-in, on the floor.
const std::vector<Vec3> kToTheSpoilPad = {{-2, 0, -38}, {16, 0, -30}};
// Either side of the gap in the road works across the ramp's foot on the floor, and
// the ramp's side further back, where the loader pushing a rock out of the gap began.
constexpr Vec3 kWorksGapFloorSide{-22, 0, -37.3f};
constexpr Vec3 kWorksGapRampSide{-26, 0, -43};
constexpr Vec3 kWorksGapBehindThePush{-21.6f, 0, -46.8f};
// Backed out of the crusher's tipping bay far enough to swing right onto the belt bay's line.
const std::vector<Vec3> kOutOfTheCrusherBay = {{12, 0, 46}};

}  // namespace

const std::vector<Route>& QuarryRoutes() {
  static const std::vector<Route> routes = {
      {"Level11/RampTop", {{46, 0, 31}}},
      {"Level11/RampBend", Ramp(2, 4)},
      {"Level11/PitFloor", Ramp(6, 10)},
      {"Level11/PlantGate", {{30, 0, 36}}},
      {"Level12/ShiftTheRock/line", {kCabinGate, {-30, 0, 36}}},
      // Past the loader and the rock it pushed along the road, in the pit's lane.
      {"Level12/PlantBay/line", {{14, 0, 30.5f}}},
      {"Level13/FloorBay/line", Ramp(9, 10)},
      {"Level13/CrusherDump/line", Then(Then(kBackedOutOfTheFloorBay, Ramp(10, 0)), kToTheCrusher)},
      {"Level14/SpoilPad/line", Then(Ramp(0, 10), kToTheSpoilPad)},
      // Out of the first bay ahead, clear of the loader by its side, round onto the pad.
      {"Level16/SpoilPad/line", {{18, 0, -36}, {19, 0, -27}}},
      {"Level15/CabinBay/line", {{-46, 0, 36}}},
      // Backed off the rock it pushed aside, out of the truck's way to the gate.
      {"Level15/ClearOfTheGate", {{-32, 0, 34}}},
      // From the road east of the gate, round the yard's east end and along the spill heading west.
      {"Level15/ClearTheYard/line", {{-2, 0, 46}, {-2, 0, 56}}},
      {"Level15/StockpileDump/line",
       Then(kOutOfTheCabinYard, {{20, 0, 36}, kPlantGate, {36, 0, 50}, {56, 0, 49}})},
      {"Level17/RampHead", Ramp(10, 2)},
      {"Level17/CabinBay/line", {{-46, 0, 36}}},
      // Along the haul road past the cabin yard, round its open west end, and in
      // along the painted bays heading for the truck's side.
      {"Level17/YardEnd",
       {{40, 0, 12},
        {44, 0, 30},
        {32, 0, 36},
        {-70, 0, 36},
        {-80, 0, 44},
        {-78, 0, 56},
        {-72, 0, 60}}},
      {"Level17/CrusherDump/line", Then(kOutOfTheCabinYard, kToTheCrusherFromTheWest)},
      {"Level18/SpoilPad/line", Then(Ramp(0, 10), kToTheSpoilPad)},
      // Backed off the rock it pushed out, and in again through the gap onto the spill.
      {"Level19/TheSpill/line", {kWorksGapBehindThePush}},
      // Out of the floor bay, through the gap and up from the ramp's foot.
      {"Level19/StockpileDump/line",
       Then(Then({kWorksGapFloorSide, kWorksGapRampSide, {-25.4f, 0, -51.5f}}, Ramp(9, 0)),
            {kPlantGate, {36, 0, 50}})},
      {"Level20/CabinBay/line", {{-46, 0, 36}}},
      {"Level20/CrusherDump/line", Then(kOutOfTheCabinYard, kToTheCrusherFromTheWest)},
      {"Level20/BeltBay/line", kOutOfTheCrusherBay},
  };
  return routes;
}

}  // namespace tipper
