#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/canvas/graphic.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/object.h"
#include "game/foundation/data/main.h"
#include "game/foundation/data/records.h"
#include "game/gameplay/level/car_park_game_rule.h"
#include "game/gameplay/map/mini_map.h"
#include "game/gameplay/vehicles/drivable_car.h"
#include "mission_world.h"

namespace tipper {
namespace {

/// Each level in a game of its own: a level left paused by its first tip would
/// hold the next one's time still.
class LevelMiniMapTest : public testing::TestWithParam<int>,
                         public testing_support::GameplayWorld {};

/// Degrees from a to b, the short way round.
float Apart(float a, float b) { return std::abs(std::remainder(a - b, 360.0f)); }

TEST_P(LevelMiniMapTest, ItCentresTheDrivenVehicleOverTheVillageTurnedToItsHeading) {
  Main::Sington().GetUserData()->nowlevel.set(GetParam());
  engine().scenes().LoadNow("ingame");
  RunFor(4);
  MiniMap* miniMap = MiniMap::single();
  CarParkGameRule* rule = CarParkGameRule::single();
  ASSERT_TRUE(miniMap && rule && rule->userLoader && rule->userLoaderMapPoint);
  ASSERT_TRUE(miniMap->map && miniMap->center);
  // The loader is driven: its marker shows, the parked truck's does not.
  MiniMapPoint& loader = *rule->userLoaderMapPoint;
  ASSERT_TRUE(loader.inMiniMapUI);
  EXPECT_FALSE(rule->userCarMapPoint && rule->userCarMapPoint->inMiniMapUI);
  const Transform& marker = loader.inMiniMapUI->transform();
  Vec3 middle = miniMap->center->transform().position();
  EXPECT_LT(Maths::Distance(marker.position(), middle), 0.5f);
  EXPECT_LT(Apart(-marker.localEulerAngles().z, rule->userLoader->transform().eulerAngles().y),
            0.5f);
  // The village's picture lies under the markers, its middle at the world's origin;
  // the other maps' pictures are gone.
  SceneObject* village = miniMap->map->object().FindChild("SnowyVillage");
  ASSERT_NE(village, nullptr);
  EXPECT_EQ(&miniMap->map->object().child(0), village);
  for (const char* other : {"StoneQuarry", "HarbourWorks", "DesertRoadCamp"}) {
    EXPECT_EQ(miniMap->map->object().FindChild(other), nullptr) << other;
  }
  Vec3 at = rule->userLoader->transform().position();
  float unitsPerMetre =
      glm::length(village->transform().position() - middle) / glm::length(Vec2(at.x, at.z));
  float hudScale = miniMap->transform().lossyScale().x;
  EXPECT_NEAR(unitsPerMetre / hudScale, 1.6f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelMiniMapTest, testing::Values(1, 2));

}  // namespace
}  // namespace tipper
