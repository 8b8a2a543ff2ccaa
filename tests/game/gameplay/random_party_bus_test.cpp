/*
 * Makes 24 copies of a bus and checks the paint, the wheel texture and the driving limits that
 * each copy takes on creation. The original only carries the settings; the checks read the copy
 * that Instantiate returns.
 */
#include "game/gameplay/vehicles/random_party_bus.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/object.h"
#include "engine/render/texture.h"
#include "game/gameplay/level/car_park_game_rule.h"
#include "game/gameplay/vehicles/drivable_car.h"
#include "gameplay_harness.h"

namespace tipper {
namespace {

using testing_support::PlayingGame;

TEST(RandomPartyBusTest, EachBusTakesAPaintOfTheTruckNumberAndTheFixedLimits) {
  PlayingGame game;
  // The 3 reappears in the expected paint path, "truck_03_0", so the rule must exist before the
  // first copy is made.
  SceneObject::Create("Level").AddComponent<CarParkGameRule>().truckNum = 3;
  std::set<std::string> paints;
  for (int i = 0; i < 24; ++i) {
    SceneObject& bus = SceneObject::Create("Bus");
    auto& car = bus.AddComponent<DrivableCar>();
    // A value of the car's own, which the copy must replace with kMaxSpeed.
    car.maxspeed = 80;
    auto& party = bus.AddComponent<RandomPartyBus>();
    // A copy is created with its fields already set, as a template's is.
    party.body = std::make_shared<Material>();
    party.wheel = std::make_shared<Material>();
    SceneObject& made = Instantiate(bus);
    auto* copy = made.GetComponent<RandomPartyBus>();
    ASSERT_NE(copy->body->mainTexture(), nullptr);
    ASSERT_NE(copy->wheel->mainTexture(), nullptr);
    paints.insert(copy->body->mainTexture()->path());
    EXPECT_TRUE(copy->wheel->mainTexture()->path().starts_with("CarTex/truck_wheel0"));
    EXPECT_EQ(made.GetComponent<DrivableCar>()->maxspeed, RandomPartyBus::kMaxSpeed);
    EXPECT_EQ(made.GetComponent<DrivableCar>()->steerAngle, RandomPartyBus::kSteerAngle);
    Destroy(bus);
    Destroy(made);
  }
  for (const std::string& paint : paints)
    EXPECT_TRUE(paint.starts_with("CarTex/truck_03_0")) << paint;
  // The set drops repeats, so its size is the number of different paints drawn.
  EXPECT_EQ(paints.size(), static_cast<size_t>(RandomPartyBus::kPaints));
}

}  // namespace
}  // namespace tipper
