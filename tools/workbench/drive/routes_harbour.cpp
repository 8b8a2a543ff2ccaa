#include "workbench/drive/route_table.h"

namespace tipper {

const std::vector<Route>& HarbourRoutes() {
  static const std::vector<Route> routes = {

  };
  return routes;
}

}  // namespace tipper
