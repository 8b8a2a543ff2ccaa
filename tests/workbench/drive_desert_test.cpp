#include <gtest/gtest.h>

#include "workbench/drive_harness.h"

// The desert road camp's levels, each won by the driver from a fresh save.

namespace tipper {
namespace {

INSTANTIATE_TEST_SUITE_P(
    Desert, DriveTest,
    testing::Values(LevelCase{"Level31", 31, nullptr}, LevelCase{"Level32", 32, nullptr},
                    LevelCase{"Level33", 33, nullptr}, LevelCase{"Level34", 34, nullptr},
                    LevelCase{"Level35", 35, nullptr}, LevelCase{"Level36", 36, nullptr},
                    LevelCase{"Level37", 37, nullptr}, LevelCase{"Level38", 38, nullptr},
                    LevelCase{"Level39", 39, nullptr}, LevelCase{"Level40", 40, nullptr}),
    LevelCaseName);

}  // namespace
}  // namespace tipper
