#include <gtest/gtest.h>

#include "workbench/drive_harness.h"

// The driver wins the quarry's levels with the starting vehicles.

namespace tipper {
namespace {

INSTANTIATE_TEST_SUITE_P(
    Quarry, DriveTest,
    testing::Values(LevelCase{"Level11", 11, nullptr}, LevelCase{"Level12", 12, nullptr},
                    LevelCase{"Level13", 13, nullptr}, LevelCase{"Level14", 14, nullptr},
                    LevelCase{"Level15", 15, nullptr}, LevelCase{"Level16", 16, nullptr},
                    LevelCase{"Level17", 17, nullptr}, LevelCase{"Level18", 18, nullptr},
                    LevelCase{"Level19", 19, nullptr}, LevelCase{"Level20", 20, nullptr}),
    LevelCaseName);

}  // namespace
}  // namespace tipper
