#include <initializer_list>

#include "workbench/drive/route_table.h"

namespace tipper {

namespace {

/// The ramp's bends, from the haul road down round the pit's wall to the floor.
/// Straight lines between goals on it would cut across the benches.
constexpr Vec3 kRamp[] = {
    {45, 0, 35},      {40, 0, 8},        {41, 0, -1.3},      {46.9f, -1.75f, -20.1f},
    {44.9f, -3.5f, -38.9f}, {36, -5.25f, -54.6f}, {22.3f, -7, -65}, {6.4f, -8.75f, -68.8f},
    {-8.9f, -10.5f, -66.2f}, {-21.1f, -12.25f, -58.1f}, {-28.6f, -14, -46.5f}, {-10, -14, -38}};

/// The ramp's bends from `first` to `last`, either way round.
std::vector<Vec3> Ramp(int first, int last) {
  std::vector<Vec3> via;
  for (int i = first;; i += first < last ? 1 : -1) {
    via.push_back(kRamp[i]);
    if (i == last) break;
  }
  return via;
}

std::vector<Vec3> Then(std::vector<Vec3> via, std::initializer_list<Vec3> more) {
  via.insert(via.end(), more);
  return via;
}

// Off the haul road into the plant yard by its gate, clear of the crusher.
constexpr Vec3 kPlantGate{32, 0, 40};
constexpr Vec3 kPlantYard{30, 0, 50};

}  // namespace

const std::vector<Route>& QuarryRoutes() {
  static const std::vector<Route> routes = {
      {"Level11/RampTop", {{46, 0, 31}}},
      {"Level11/RampBend", Ramp(2, 4)},
      {"Level11/PitFloor", Ramp(6, 10)},
      {"Level11/PlantGate", {{30, 0, 36}}},
      {"Level13/FloorBay/line", Ramp(0, 11)},
      {"Level13/CrusherDump/line", Then(Ramp(10, 0), {kPlantGate, kPlantYard})},
      {"Level16/CrusherDump/line", Then(Ramp(10, 0), {kPlantGate, kPlantYard})},
      {"Level17/RampHead", Ramp(9, 2)},
      {"Level17/CabinGate", {{44, 0, 30}, {-36, 0, 37}}},
      {"Level18/SpoilPad/line", Ramp(0, 11)},
      {"Level18/LoaderDown", Ramp(1, 4)},
      {"Level18/StockpileDump/line", Then(Ramp(10, 0), {kPlantGate, kPlantYard})},
  };
  return routes;
}

}  // namespace tipper
