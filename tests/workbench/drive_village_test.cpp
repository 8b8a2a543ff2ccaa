#include <gtest/gtest.h>

#include "workbench/drive_harness.h"

// The snowy village's levels after the first two, each won by the driver with
// the starting vehicles. Not yet here: level 7, where the loader's way to the
// far side of the truck on the upper lane runs into the pines, and level 10,
// where it leaves the terrace down the slope on its way to the truck's side.

namespace tipper {
namespace {

INSTANTIATE_TEST_SUITE_P(
    Village, DriveTest,
    testing::Values(LevelCase{"Level3", 3, nullptr}, LevelCase{"Level4", 4, nullptr},
                    LevelCase{"Level5", 5, nullptr}, LevelCase{"Level6", 6, nullptr},
                    LevelCase{"Level8", 8, nullptr}, LevelCase{"Level9", 9, nullptr}),
    LevelCaseName);

}  // namespace
}  // namespace tipper
