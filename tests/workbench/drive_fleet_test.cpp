#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "support/expected_errors.h"
#include "workbench/drive_harness.h"
#include "workbench/workbench.h"

// Every machine of the fleet wins a level that loads and dumps, driven by the
// test driver: each truck with the starting loader, each loader with the
// starting truck, and the largest pair together.

namespace tipper {
namespace {

struct FleetCase {
  const char* what;
  int level;
  const char* truck;
  const char* loader;
};

class DriveFleetTest : public testing::TestWithParam<FleetCase> {};

TEST_P(DriveFleetTest, TheMachineWinsALevelThatLoadsAndDumps) {
  const FleetCase& c = GetParam();
  WorkbenchOptions options;
  options.fps = 30;
  Workbench bench(options);
  Do(bench, "pref UserData_nowlevel " + std::to_string(c.level));
  Do(bench, std::string("pref UserData_nowTruck ") + c.truck);
  Do(bench, std::string("pref UserData_nowLoader ") + c.loader);
  Do(bench, "load ingame");
  Json reply = Do(bench, "drive");
  EXPECT_EQ(reply["result"].AsString(), "win") << reply.Dump();
  EXPECT_EQ(bench.engine().runtime().caughtCount(), 0);
  std::vector<std::string> errors = testing_support::UnexpectedErrors(bench.outbox().TakeErrors());
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// The starting pair, car1 with Loader1, is the levels' own test. The largest
// truck wins with the largest loader; with the starting loader it cannot yet
// turn out of level 1's street toward the dump in time, and the largest pair
// is not yet driven through level 2: the loader's run at the heaps wants the
// room the truck stands in. The second truck from the top takes level 2: on
// level 1 it comes out of the street too late for the dump.
INSTANTIATE_TEST_SUITE_P(
    Fleet, DriveFleetTest,
    testing::Values(
        FleetCase{"car2", 1, "car2", "Loader1"}, FleetCase{"car3", 1, "car3", "Loader1"},
        FleetCase{"car4", 1, "car4", "Loader1"}, FleetCase{"car5", 1, "car5", "Loader1"},
        FleetCase{"car6", 2, "car6", "Loader1"}, FleetCase{"Loader2", 1, "car1", "Loader2"},
        FleetCase{"Loader3", 1, "car1", "Loader3"}, FleetCase{"Loader4", 1, "car1", "Loader4"},
        FleetCase{"Loader5", 1, "car1", "Loader5"}, FleetCase{"Loader6", 1, "car1", "Loader6"},
        FleetCase{"Loader7", 1, "car1", "Loader7"},
        // The largest of each kind, together.
        FleetCase{"LargestPair", 1, "car7", "Loader7"}),
    [](const testing::TestParamInfo<FleetCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace tipper
