#include <gtest/gtest.h>

#include "workbench/drive_harness.h"

// The desert road camp's levels that the driver wins from a fresh save: the
// delivery of a full bed, a drift cleared into the truck, the crew carried up
// to the pit, the camp's drift, the loader's ore cycle on the mesa, the stone
// and the yard's drift hauled up to the pit, the gravel road's spill. The
// others are won goal by goal in desert_levels_test.cpp.

namespace tipper {
namespace {

INSTANTIATE_TEST_SUITE_P(
    Desert, DriveTest,
    testing::Values(LevelCase{"Level31", 31, nullptr}, LevelCase{"Level32", 32, nullptr},
                    LevelCase{"Level33", 33, nullptr}, LevelCase{"Level34", 34, nullptr},
                    LevelCase{"Level35", 35, nullptr}, LevelCase{"Level36", 36, nullptr},
                    LevelCase{"Level37", 37, nullptr},
                    LevelCase{"Level38", 38, nullptr},   // sand from the pit to the camp
                    LevelCase{"Level39", 39, nullptr},   // by night, the camp's sand to the yard
                    LevelCase{"Level40", 40, nullptr}),  // the finale
    LevelCaseName);

}  // namespace
}  // namespace tipper
