#include <gtest/gtest.h>

#include "workbench/drive_harness.h"

// The snowy village's levels after the first two, each won by the driver with
// the starting vehicles.

namespace tipper {
namespace {

INSTANTIATE_TEST_SUITE_P(
    Village, DriveTest,
    testing::Values(LevelCase{"Level3", 3, nullptr}, LevelCase{"Level4", 4, nullptr},
                    LevelCase{"Level5", 5, nullptr}, LevelCase{"Level6", 6, nullptr},
                    LevelCase{"Level7", 7, nullptr}, LevelCase{"Level8", 8, nullptr},
                    LevelCase{"Level9", 9, nullptr}, LevelCase{"Level10", 10, nullptr}),
    LevelCaseName);

}  // namespace
}  // namespace tipper
