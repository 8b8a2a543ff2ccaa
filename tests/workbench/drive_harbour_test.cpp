#include <gtest/gtest.h>

#include "workbench/drive_harness.h"

// The harbour's levels, each won by the driver with the starting vehicles.

namespace tipper {
namespace {

INSTANTIATE_TEST_SUITE_P(
    Harbour, DriveTest,
    testing::Values(LevelCase{"Level21", 21, nullptr}, LevelCase{"Level22", 22, nullptr},
                    LevelCase{"Level23", 23, nullptr}, LevelCase{"Level24", 24, nullptr},
                    LevelCase{"Level25", 25, nullptr}, LevelCase{"Level26", 26, nullptr},
                    LevelCase{"Level27", 27, nullptr}, LevelCase{"Level28", 28, nullptr},
                    LevelCase{"Level29", 29, nullptr}, LevelCase{"Level30", 30, nullptr}),
    LevelCaseName);

}  // namespace
}  // namespace tipper
