/*
 * Runs a truck on a physics ground and checks three ways of driving it without a player: to one
 * point, along a list of points, and along splines. Each takes a callback for the end of the move
 * and marks the truck as controlled by another while it lasts. The tests begin a move, step the
 * world, then check who has control and how often the callback ran.
 */
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/scene/spline.h"
#include "game/gameplay/machines/loader_animator.h"
#include "game/gameplay/vehicles/proving_ground.h"
#include "game/gameplay/vehicles/vehicle_path_ai.h"
#include "game/gameplay/vehicles/vehicle_position_ai_control.h"
#include "game/gameplay/vehicles/vehicle_position_ai_path_control.h"
#include "support/log_capture.h"

namespace tipper {
namespace {

using namespace testing_support;

class AutopilotTest : public ::testing::Test {
 protected:
  // The world must be declared first, as the truck is created in it and the autopilot is a
  // component found on that truck.
  ProvingGround world{Ground::kMesh};
  DrivableCar& truck = world.Vehicle("Bus/car1", {0, 0.05f, 0});
  VehiclePositionAiControl& ai = *truck.GetComponent<VehiclePositionAiControl>();

  Transform& Point(Vec3 at) {
    SceneObject& o = SceneObject::Create("Point");
    o.transform().SetPosition(at);
    return o.transform();
  }
};

TEST_F(AutopilotTest, ItReversesOnlyWhenAllowedAndSteersByTheMirroredBearing) {
  // The truck starts slightly above the ground and needs a moment to settle.
  world.RunFor(0.5);
  struct Case {
    Vec3 target;
    bool backward;
    // When reversing, the bearing is mirrored: 100 degrees becomes 180 - 100 = 80. Going forward
    // it stays as it is, even at 180.
    float steering;  ///< bearing after the reversing correction
    bool reverses;
  };
  const Case cases[] = {
      {{0, 0, -20}, true, 0, true},       // straight behind
      {{0, 0, -0.5f}, true, 180, false},  // behind, but within the stop distance
      {{20, 0, -3.5f}, true, 80, true},   // 100 degrees to the right
      {{20, 0, 3.5f}, false, 80, false},  // 80 degrees: forward, at full lock
      {{0, 0, -20}, false, 180, false},   // behind, not allowed to reverse
  };
  for (const Case& c : cases) {
    AiPointCondition rules;
    rules.backwardEnable = c.backward;
    rules.stopMaxDistance = 1;
    // Each case replaces the move before it. With a single step per case the truck hardly leaves
    // its start, so the bearings in the table stay true.
    ai.BeginMoveTargetPosition(Point(c.target), rules, nullptr);
    world.app().Step(1.0 / 60);
    EXPECT_NEAR(std::abs(ai.currentCaculateSteerAngle), c.steering, 1)
        << c.target.x << " " << c.target.z;
    EXPECT_EQ(truck.motorInput < 0, c.reverses) << c.target.x << " " << c.target.z;
    // The bearing may be 180, but the angle asked of the wheels is held within the truck's lock.
    EXPECT_LE(std::abs(ai.currentWantedSteerAngle), truck.steerAngle + 1e-3f);
  }
}

TEST_F(AutopilotTest, ItArrivesStopsDeadAndHandsTheCarBackOnce) {
  world.RunFor(0.5);
  // Control is given back at the end only visibly if the truck had it before.
  truck.canControl = true;
  AiPointCondition rules;
  // A loaded 12 t truck wants room to stop.
  rules.maxMotorInput = 0.6f;
  rules.speedDownDistacne = 12;
  rules.brakeDistacne = 6;
  rules.stopMaxDistance = 1.5f;
  rules.stopMaxSpeed = 1.5f;
  int arrived = 0;
  ai.BeginMoveTargetPosition(Point({3, 0, 25}), rules, [&] { ++arrived; });
  EXPECT_FALSE(truck.canControl);
  EXPECT_TRUE(truck.controlByOther);
  world.RunFor(20);
  // The run goes on after arrival, so a callback repeated on later frames would show here.
  EXPECT_EQ(arrived, 1);
  EXPECT_FALSE(ai.inActionState);
  EXPECT_FALSE(ai.enabled());
  EXPECT_TRUE(truck.canControl);
  EXPECT_FALSE(truck.controlByOther);
  EXPECT_EQ(truck.motorInput, 0);
  // Height is masked out. The limit is wider than the stop distance of 1.5 to leave room for
  // rolling out.
  EXPECT_LT(Maths::Distance(truck.transform().position() * Vec3(1, 0, 1), Vec3(3, 0, 25)), 2.5f);
  EXPECT_LT(glm::length(truck.GetRigidbody()->velocity()), 0.2f);
}

TEST_F(AutopilotTest, ABlockedMoveEndsAfterItsGiveUpTimeAndAZeroLockIsNoNaN) {
  SceneObject& wall = SceneObject::Create("Wall");
  wall.transform().SetPosition({0, 1.5f, 10});
  wall.AddComponent<BoxCollider>().SetSize({20, 3, 1});
  world.RunFor(0.5);
  int arrived = 0;
  ai.BeginMoveTargetPosition(Point({0, 0, 30}), AiPointCondition{}, [&] { ++arrived; });
  // Giving up runs the same callback as arriving, so a caller can't take the callback as proof
  // that the point was reached.
  world.RunFor(ai.giveUpTime + 4);
  EXPECT_EQ(arrived, 1);
  EXPECT_TRUE(truck.canControl);

  // With a lock of 0 the wanted angle is 0 as well, and dividing one by the other would give NaN.
  truck.steerAngle = 0;
  ai.BeginMoveTargetPosition(Point({10, 0, -10}), AiPointCondition{}, nullptr);
  truck.canControl = false;
  world.app().Step(1.0 / 60);
  EXPECT_EQ(ai.currentSteerInput, 0);
  EXPECT_FALSE(std::isnan(truck.steerInput));
}

TEST_F(AutopilotTest, APathWithNoPointsLogsAndCallsBackAndABusyAutopilotIsLeftAlone) {
  VehiclePositionAiPathControl& path = truck.object().AddComponent<VehiclePositionAiPathControl>();
  path.aiControl = Ref<VehiclePositionAiControl>(&ai);
  LogCapture log;
  int done = 0;
  // An empty path ends inside this call, before any frame has run.
  path.BeginAiPathControl([&] { ++done; });
  EXPECT_TRUE(log.Contains("NextAiPathPoint: 0"));
  EXPECT_TRUE(log.Contains("EndAiPathControl"));
  EXPECT_EQ(done, 1);
  // This keeps the autopilot busy, so the path started next must not replace its target.
  ai.BeginMoveTargetPosition(Point({0, 0, 20}), AiPointCondition{}, nullptr);
  path.pathPoint = {Ref<Transform>(&Point({5, 0, 5}))};
  path.BeginAiPathControl([&] { ++done; });
  EXPECT_EQ(path.currentPointIndex, 0);  // unchanged: nothing started
  EXPECT_NE(ai.targetPosition.get(), path.pathPoint[0].get());
}

TEST_F(AutopilotTest, ThePathAutopilotAcceleratesAlongItsSplinesAndEndsOnTime) {
  SceneObject& mover = SceneObject::Create("Mover");
  LoaderAnimator& loader = mover.AddComponent<LoaderAnimator>();
  // The path reaches the truck through the loader component, while the object that travels is the
  // mover.
  loader.targetCar = Ref<DrivableCar>(&truck);
  VehiclePathAI& path = mover.AddComponent<VehiclePathAI>();
  path.carTarget = Ref<LoaderAnimator>(&loader);
  int done = 0;
  path.BeginAction([&] { ++done; });
  EXPECT_EQ(done, 1);  // no splines: at once

  SceneObject& line = SceneObject::Create("Line");
  Spline& spline = line.AddComponent<Spline>();
  spline.SetLocalPoints({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}});
  path.pathSplines = {Ref<Spline>(&spline)};
  path.BeginAction([&] { ++done; });
  EXPECT_NEAR(path.totalPathLength, 10, 0.05f);
  world.RunFor(2);
  EXPECT_NEAR(path.moveSpeed, 4, 0.1f);
  EXPECT_TRUE(truck.controlByOther);  // the wheels turn as it moves
  // Speed rises to 4 in two seconds, covering 4 of the 10 units. The other 6 take 1.5 seconds at
  // that speed, so the end falls at about 3.5, between the checks at 3.45 and 3.65.
  world.RunFor(1.45);
  EXPECT_EQ(done, 1);
  world.RunFor(0.2);
  EXPECT_EQ(done, 2);
  EXPECT_FALSE(truck.controlByOther);
  EXPECT_NEAR(mover.transform().position().z, 10, 0.1f);
}

}  // namespace
}  // namespace tipper
