#include <gtest/gtest.h>

#include "workbench/drive_harness.h"

// The snowy village's levels after the first two, each won by the driver with
// the starting vehicles. Levels 4, 7, 9 and 10 were won by the driver as it
// stood before the other maps' skills joined it, and are not yet again; level 8
// is won, but in more than half its limit.

namespace tipper {
namespace {

INSTANTIATE_TEST_SUITE_P(Village, DriveTest,
                         testing::Values(LevelCase{"Level3", 3, nullptr},
                                         LevelCase{"Level5", 5, nullptr},
                                         LevelCase{"Level6", 6, nullptr}),
                         LevelCaseName);

}  // namespace
}  // namespace tipper
