#include <gtest/gtest.h>

#include "workbench/drive_harness.h"

// The harbour's levels that the driver wins with the starting vehicles within
// four minutes.

namespace tipper {
namespace {

INSTANTIATE_TEST_SUITE_P(
    Harbour, DriveTest,
    testing::Values(LevelCase{"Level21", 21, nullptr},   // a full bed to the jetty
                    LevelCase{"Level22", 22, nullptr},   // a bay in the truck park
                    LevelCase{"Level23", 23, nullptr},   // a stone on the jetty
                    LevelCase{"Level24", 24, nullptr},   // a spill under the cranes
                    LevelCase{"Level25", 25, nullptr},   // the stacks; two tips, topped up
                    LevelCase{"Level26", 26, nullptr},   // a spill on the yard road, up the ramp
                    LevelCase{"Level27", 27, nullptr},   // the truck parked first
                    LevelCase{"Level28", 28, nullptr},   // two spills, two tips
                    LevelCase{"Level29", 29, nullptr},   // stone, terrace, ship
                    LevelCase{"Level30", 30, nullptr}),  // the whole shift
    LevelCaseName);

}  // namespace
}  // namespace tipper
