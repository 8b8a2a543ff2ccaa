#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/core/json.h"
#include "support/workbench_reply.h"
#include "workbench/workbench.h"

// What the driving tests share: a level to win, and the workbench's replies.
// Each map's levels are listed in a file of their own, instantiating DriveTest.

namespace tipper {

inline std::filesystem::path DriveFixtures(const char* name) {
  const char* root = std::getenv("TIPPER_TEST_ASSETS");
  return std::filesystem::path(root ? root : "tests/fixtures") / "workbench" / "drive" / name;
}

inline Json Do(Workbench& bench, std::string_view line) {
  return testing_support::Ask(bench, line);
}

struct LevelCase {
  const char* what;
  int level;
  const char* overlay;  ///< a fixture that stands in for the level, or null
};

/// Wins a level with the driver, three stars and time to spare, nothing caught.
class DriveTest : public testing::TestWithParam<LevelCase> {};

/// A level case prints as its name in test output.
inline void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.what; }

inline std::string LevelCaseName(const testing::TestParamInfo<LevelCase>& info) {
  return info.param.what;
}

}  // namespace tipper
