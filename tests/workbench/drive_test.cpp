#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "game/foundation/data/records.h"
#include "game/gameplay/level/car_park_game_rule.h"
#include "support/expected_errors.h"
#include "workbench/drive/steering.h"
#include "workbench/drive/swing.h"
#include "workbench/drive_harness.h"
#include "workbench/workbench.h"

// The test driver plays whole levels with fingers on the on-screen controls,
// and its steering, on its own, does what a careful player does.

namespace tipper {
namespace {

TEST(SteeringTest, HeadsForThePointAsACarefulPlayerWould) {
  struct Case {
    const char* what;
    Pose pose;
    Heading heading;
    Pedals wanted;
  };
  const Vec3 north{0, 0, 1};
  const Case cases[] = {
      {"far ahead, standing: full ahead", {{0, 0, 0}, north, 0}, {{0, 0, 40}}, {.gas = true}},
      {"ahead to the right: the right arrow",
       {{0, 0, 0}, north, 5},
       {{10, 0, 40}},
       {.gas = true, .right = true}},
      {"behind to the left: slow, the left arrow",
       {{0, 0, 0}, north, 6},
       {{-10, 0, -10}},
       {.brake = true, .left = true}},
      {"at the stop, rolling: the brake",
       {{0, 0, 0}, north, 2},
       {{0, 0, 0.5f}, 7, 0},
       {.brake = true}},
      {"at the stop, still: the hand brake",
       {{0, 0, 0}, north, 0},
       {{0, 0, 0.5f}, 7, 0},
       {.handBrake = true}},
      // Backing, the wheels turned right swing the tail to the right.
      {"backing to a point behind on the right: the brake pedal, the right arrow",
       {{0, 0, 0}, north, 0},
       {{3, 0, -10}, 7, 2, true},
       {.brake = true, .right = true}},
      {"backing too fast: the gas slows it",
       {{0, 0, 0}, north, -6},
       {{0, 0, -30}, 7, 2, true},
       {.gas = true}},
  };
  for (const Case& c : cases) {
    Pedals got = Steer(c.pose, c.heading);
    EXPECT_EQ(got.gas, c.wanted.gas) << c.what;
    EXPECT_EQ(got.brake, c.wanted.brake) << c.what;
    EXPECT_EQ(got.handBrake, c.wanted.handBrake) << c.what;
    EXPECT_EQ(got.left, c.wanted.left) << c.what;
    EXPECT_EQ(got.right, c.wanted.right) << c.what;
  }
}

TEST(SwingTest, ComesOntoALineRoundTheCircleOnTheWayTheVehicleHeads) {
  struct Case {
    const char* what;
    Vec3 from, heading;
    bool swings;
    Vec3 centre;  ///< of the circle that meets the line at its start
  };
  // A line running south from (12, 18); a truck turns no tighter than 9 m.
  const Vec3 start{12, 0, 18}, south{0, 0, -1};
  constexpr float kRadius = 9;
  const Case cases[] = {
      {"west of it heading north: clockwise round the west circle",
       {-6, 0, 8},
       {0, 0, 1},
       true,
       {3, 0, 18}},
      {"west of it heading east: across, and round the east circle",
       {-6, 0, 8},
       {1, 0, 0},
       true,
       {21, 0, 18}},
      {"at the start already: straight on", {12, 0, 18.5f}, {0, 0, -1}, false, {}},
      {"straight behind it: straight on", {12, 0, 40}, {0, 0, -1}, false, {}},
  };
  for (const Case& c : cases) {
    std::vector<Vec3> way = SwingOnto(start, south, c.from, c.heading, kRadius);
    ASSERT_EQ(!way.empty(), c.swings) << c.what;
    if (way.empty()) continue;
    for (Vec3 point : way) EXPECT_NEAR(FlatDistance(point, c.centre), kRadius, 0.01f) << c.what;
    Vec3 first = way.front() - c.from;
    EXPECT_GT(first.x * c.heading.x + first.z * c.heading.z, 0) << c.what;
    // The last point is less than an eighth of a turn before the start.
    EXPECT_LT(FlatDistance(way.back(), start), kRadius * 0.8f) << c.what;
  }
}

constexpr double kSpare = 5;  ///< seconds over the third star's time

TEST_P(DriveTest, TheDriverWinsTheLevelWithNothingCaught) {
  const LevelCase& c = GetParam();
  WorkbenchOptions options;
  options.fps = 30;
  if (c.overlay) options.game.overlays = {DriveFixtures(c.overlay)};
  Workbench bench(options);
  Do(bench, "pref UserData_nowlevel " + std::to_string(c.level));
  Do(bench, "load ingame");
  // A player starts when they like: TIPPER_DRIVE_DELAY seconds of the level
  // run before the driver's first look, to show it wins from any start.
  if (const char* delay = std::getenv("TIPPER_DRIVE_DELAY")) {
    Do(bench, std::string("wait ") + delay);
  }
  Json reply = Do(bench, "drive");
  EXPECT_EQ(reply["result"].AsString(), "win") << reply.Dump();
  // Three stars, with time to spare.
  LevelDataRecord* row =
      CarParkGameRule::single() ? CarParkGameRule::single()->nowLevelData() : nullptr;
  ASSERT_NE(row, nullptr);
  EXPECT_GT(reply["timeLeft"].AsNumber(), row->g3st.get() + kSpare) << reply.Dump();
  EXPECT_GE(row->Time.get(), 2 * (row->Time.get() - reply["timeLeft"].AsNumber())) << reply.Dump();
  EXPECT_EQ(bench.engine().runtime().caughtCount(), 0);
  std::vector<std::string> errors = testing_support::UnexpectedErrors(bench.outbox().TakeErrors());
  EXPECT_TRUE(errors.empty()) << errors.front();
}

INSTANTIATE_TEST_SUITE_P(Levels, DriveTest,
                         testing::Values(LevelCase{"Level1", 1, nullptr},
                                         LevelCase{"Level2", 2, nullptr},
                                         LevelCase{"Parking", 1, "parking"},
                                         LevelCase{"Passengers", 1, "passengers"},
                                         LevelCase{"Delivery", 1, "delivery"},  // the road map
                                         LevelCase{"Conveyor", 1, "conveyor"},
                                         // Two scripted cycles of the arm want a longer clock.
                                         LevelCase{"OreCycle", 4, "ore_cycle"},
                                         LevelCase{"SeveralDumps", 1, "several_dumps"}),
                         LevelCaseName);

// A park area among the houses: the truck rams, backs off and tries again, and
// the driver owns up long before the clock runs out.
TEST(DriveStuckTest, ReportsStuckWhenNoAttemptGetsItNearer) {
  WorkbenchOptions options;
  options.fps = 30;
  options.game.overlays = {DriveFixtures("walled_in")};
  Workbench bench(options);
  Do(bench, "pref UserData_nowlevel 1");
  Do(bench, "load ingame");
  Json reply = Do(bench, "drive");
  EXPECT_EQ(reply["result"].AsString(), "stuck") << reply.Dump();
  EXPECT_TRUE(reply["doing"].AsString().starts_with("Level1/Park")) << reply.Dump();
  EXPECT_GT(reply["timeLeft"].AsNumber(), 0) << reply.Dump();
}

struct FailCase {
  const char* what;
  int level;
  const char* cause;  ///< a command that ends the level badly, as a player might
};

class FailTest : public testing::TestWithParam<FailCase> {};

TEST_P(FailTest, EndsInOneFailPanelThatStays) {
  const FailCase& c = GetParam();
  WorkbenchOptions options;
  options.fps = 30;
  Workbench bench(options);
  Do(bench, "pref UserData_nowlevel " + std::to_string(c.level));
  Do(bench, "load ingame");
  // Past the first tip, with the loader under control.
  Do(bench, "drive 5");
  Do(bench, c.cause);
  Json reply = Do(bench, "drive 20");
  EXPECT_EQ(reply["result"].AsString(), "fail") << reply.Dump();
  Do(bench, "wait 5");
  int failPanels = 0;
  Json texts = Do(bench, "screen")["texts"];
  for (size_t i = 0; i < texts.size(); ++i) {
    std::string path = texts[i]["path"].AsString();
    EXPECT_FALSE(path.starts_with("Hud/Win/")) << path;
    if (path == "Hud/Fail/Frame/Title") ++failPanels;
  }
  EXPECT_EQ(failPanels, 1);
  EXPECT_EQ(bench.engine().runtime().caughtCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, FailTest,
    testing::Values(FailCase{"TimeOut", 1, "set Rule CarParkGameRule time 0.5"},
                    FailCase{"LeavingTheArea", 1, "set Loader1 Transform position [-49.5,1,8]"},
                    FailCase{"DeadZone", 2, "set Loader1 Transform position [-25,0.5,-50]"}),
    [](const testing::TestParamInfo<FailCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace tipper
