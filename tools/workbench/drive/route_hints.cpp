#include "workbench/drive/route_hints.h"

#include <vector>

namespace tipper {

namespace {

struct Route {
  std::string_view goal;
  std::vector<Vec3> via;
};

const std::vector<Route>& Routes() {
  static const std::vector<Route> routes = {
      {"Level2/UpTheRamp", {{10, 0, -14}}},
  };
  return routes;
}

}  // namespace

std::span<const Vec3> RouteHints(std::string_view goal) {
  for (const Route& route : Routes()) {
    if (route.goal == goal) return route.via;
  }
  return {};
}

}  // namespace tipper
