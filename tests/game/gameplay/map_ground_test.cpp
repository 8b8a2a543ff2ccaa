/*
 * Loads each site's map into a game and casts a ray down from above a road, to show that there is
 * ground to hit and that no errors are logged.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/game_app.h"
#include "engine/core/object.h"
#include "engine/physics/physics.h"
#include "engine/scene/engine.h"
#include "engine/scene/templates.h"
#include "gameplay_harness.h"
#include "support/log_capture.h"

namespace tipper {
namespace {

using testing_support::PlayingGame;

constexpr float kAnyHeight = -1000;  ///< somewhere below: the ground's height is the map's own

TEST(MapGroundTest, EverySiteHasGroundToStandOnWhereItsRoadsRun) {
  struct Case {
    const char* map;
    Vec3 above;  ///< a point over a road
    float groundY;
  } cases[] = {
      {"Map/SnowyVillage", {20, 30, 8}, 0},                // the village street
      {"Map/SnowyVillage", {-14.05f, 30, -60.5f}, 8.45f},  // the upper lane
      {"Map/StoneQuarry", {0, 60, 0}, kAnyHeight},
      {"Map/HarbourWorks", {0, 60, 0}, kAnyHeight},
      {"Map/DesertRoadCamp", {0, 60, 0}, kAnyHeight},
  };
  for (const Case& c : cases) {
    // A new game for each map keeps the ground of the one before out of the ray's way.
    PlayingGame game;
    LogCapture log;
    SceneObject* map = game.app().engine().templates().Instantiate(c.map);
    ASSERT_NE(map, nullptr) << c.map;
    game.Frames(2);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Get().Raycast(c.above, {0, -1, 0}, hit, 200)) << c.map;
    // Only the two village points have a known height. The marker of -1000 cannot clash with a
    // real one, as a ray of 200 from y = 60 ends at -140.
    if (c.groundY > kAnyHeight) {
      EXPECT_NEAR(hit.point.y, c.groundY, 0.15f) << c.map;
    }
    EXPECT_TRUE(log.errors.empty()) << c.map << ": " << (log.errors.empty() ? "" : log.errors[0]);
  }
}

}  // namespace
}  // namespace tipper
