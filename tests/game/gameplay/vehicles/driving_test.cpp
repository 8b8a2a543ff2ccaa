/*
 * Runs whole driving manoeuvres for each pairing of vehicle and ground, and judges them by where
 * the vehicle ends up, how it leans and how fast it goes. Each case builds its own world, spawns
 * the vehicle just above the surface, sets the input axes and steps time. Where only the worst
 * moment matters, such as tipping or passing through a wall, a test steps frame by frame and
 * samples each one. On slopes the spawn point and rotation are both turned by the slope, so the
 * vehicle starts flush with it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/maths.h"
#include "game/gameplay/vehicles/proving_ground.h"

namespace tipper {
namespace {

using namespace testing_support;

/// Every case runs for both shipped vehicles on both kinds of ground.
template <class Fn>
void ForEachVehicleAndGround(Fn&& fn) {
  for (const char* vehicle : kVehicles) {
    for (Ground ground : kGrounds) {
      SCOPED_TRACE(std::string(vehicle) + " on " + Name(ground));
      // A failed ASSERT returns only from fn, so the remaining pairings still run, and the trace
      // above names the one that failed.
      fn(vehicle, ground);
    }
  }
}

TEST(DrivingTest, HandBrakedOnTenDegreesMovesUnderOneCentimetreAMinute) {
  ForEachVehicleAndGround([](const char* vehicle, Ground ground) {
    for (float yaw : {0.0f, 180.0f}) {  // nose down the slope, and up it
      ProvingGround world(ground, 10);
      Quat slope = Maths::Euler(10, 0, 0);
      // The slope is applied last: the 0.05 is measured square to the surface, and the yaw turns
      // the vehicle about its own upright axis.
      DrivableCar& car =
          world.Vehicle(vehicle, slope * Vec3(0, 0.05f, 0), slope * Maths::Euler(0, yaw, 0));
      world.HandBrake(true);
      // The vehicle settles on its springs first, so that sinking is not counted as creep.
      world.RunFor(3);
      Vec3 parked = car.transform().position();
      world.RunFor(60);
      EXPECT_LT(Maths::Distance(car.transform().position(), parked), 0.01f) << "yaw " << yaw;
      // cos 10 is about 0.985: the vehicle must still lie along the slope, neither levelled nor
      // tipped.
      EXPECT_NEAR(car.transform().up().y, std::cos(10 * Maths::kDegToRad), 0.01f);
    }
  });
}

TEST(DrivingTest, FullLockAtTopSpeedOnTheFlatDoesNotTipIt) {
  ForEachVehicleAndGround([](const char* vehicle, Ground ground) {
    ProvingGround world(ground);
    DrivableCar& car = world.Vehicle(vehicle, {0, 0.05f, -150});
    world.Throttle(1);
    world.RunFor(10);
    // Guards the rest of the test: full lock proves little unless the vehicle is near its top
    // speed.
    EXPECT_GT(car.speed, car.maxspeed * 0.9f);
    world.Steer(1);
    float lowest = 1;
    // 480 steps make 8 s of full lock. The lowest upright value is kept, so a lean that recovers
    // is still caught; 0.85 is a tilt of about 32 degrees.
    for (int i = 0; i < 480; ++i) {
      world.app().Step(1.0 / 60);
      lowest = std::min(lowest, car.transform().up().y);
    }
    EXPECT_GT(lowest, 0.85f);
    int grounded = 0;
    for (const CarWheel& wheel : car.wheels) grounded += wheel.collider->isGrounded() ? 1 : 0;
    EXPECT_EQ(grounded, static_cast<int>(car.wheels.size()));
  });
}

TEST(DrivingTest, RestartsOnAFifteenDegreeRamp) {
  ForEachVehicleAndGround([](const char* vehicle, Ground ground) {
    ProvingGround world(ground, -15);  // rising towards +z
    Quat slope = Maths::Euler(-15, 0, 0);
    DrivableCar& car = world.Vehicle(vehicle, slope * Vec3(0, 0.05f, 0), slope);
    world.HandBrake(true);
    world.RunFor(3);
    Vec3 held = car.transform().position();
    world.HandBrake(false);
    world.Throttle(1);
    world.RunFor(5);
    Vec3 climbed = car.transform().position() - held;
    // The ramp rises about 0.27 for each metre along z, so 8 m forward means about 2.1 m of climb
    // and the two limits agree. Rolling back would make both values negative.
    EXPECT_GT(climbed.y, 2.0f);
    EXPECT_GT(climbed.z, 8.0f);
  });
}

TEST(DrivingTest, DoesNotPassThroughAWallAtTopSpeed) {
  ForEachVehicleAndGround([](const char* vehicle, Ground ground) {
    ProvingGround world(ground);
    world.Wall(40);
    DrivableCar& car = world.Vehicle(vehicle, {0, 0.05f, -80});
    world.Throttle(1);
    float fastest = 0;
    // 900 frames are 15 s, enough to cover the run-up and the impact. The position is checked in
    // each frame, so a vehicle that slips past the wall for a moment fails at once.
    for (int i = 0; i < 900; ++i) {
      world.app().Step(1.0 / 60);
      fastest = std::max(fastest, car.speed);
      // Each vehicle's nose is less than 4.1 m ahead of its origin.
      ASSERT_LT(car.GetRigidbody()->position().z, 40 - 3.0f) << "frame " << i;
    }
    // Shows that the wall was tested at speed and not at a crawl.
    EXPECT_GT(fastest, car.maxspeed * 0.9f);
  });
}

TEST(DrivingTest, SteeringRightTurnsClockwiseSeenFromAboveAndReversingWorks) {
  ForEachVehicleAndGround([](const char* vehicle, Ground ground) {
    ProvingGround world(ground);
    DrivableCar& car = world.Vehicle(vehicle, {0, 0.05f, 0});
    world.Throttle(0.6f);
    world.RunFor(2);
    world.Steer(1);
    // Taken after the axis is set but before a step runs, so it is still the heading before the
    // turn.
    float before = Heading(car.transform());
    world.RunFor(2);
    // A turn to the left, or one to the right of 20 degrees or less in two seconds, fails.
    EXPECT_GT(Maths::DeltaAngle(before, Heading(car.transform())), 20);
    // Pedal back: it brakes, stops, then backs up no faster than its reverse limit.
    world.Steer(0);
    world.Throttle(-1);
    world.RunFor(6);
    EXPECT_TRUE(car.reversing());
    EXPECT_LT(car.forwardSpeed(), -1.0f);
    EXPECT_LE(car.speed, car.engine.maxReverseSpeed + 1);
  });
}

/// Drives away, turns right, brakes: the end of the same run of game time.
Vec3 ManoeuvreEnd(const char* vehicle, Ground ground, double framesPerSecond) {
  ProvingGround world(ground);
  DrivableCar& car = world.Vehicle(vehicle, {0, 0.05f, 0});
  double dt = 1 / framesPerSecond;
  // Adding dt repeatedly leaves a small rounding error; the 1e-9 keeps a sum just short of 10 from
  // causing one extra frame.
  for (double t = 0; t < 10 - 1e-9; t += dt) {
    // Inputs depend on game time, not on the frame count: throttle up to 6 s, right lock between 3
    // and 5 s, hand brake from 6 s. Frame rates therefore differ by at most about a frame in when
    // an input changes.
    ProvingGround::Throttle(t < 6 ? 1.0f : 0.0f);
    ProvingGround::Steer(t > 3 && t < 5 ? 1.0f : 0.0f);
    ProvingGround::HandBrake(t >= 6);
    world.app().Step(dt);
  }
  return car.GetRigidbody()->position();
}

TEST(DrivingTest, AManoeuvreEndsInThePlaceAtAnyFrameRateAndRepeatsExactly) {
  ForEachVehicleAndGround([](const char* vehicle, Ground ground) {
    Vec3 at60 = ManoeuvreEnd(vehicle, ground, 60);
    // The run starts next to the origin, so the length of the end position serves as the distance
    // covered in a straight line.
    float travelled = glm::length(at60);
    EXPECT_GT(travelled, 30);
    for (double fps : {30.0, 144.0}) {
      Vec3 end = ManoeuvreEnd(vehicle, ground, fps);
      // The allowance grows with distance: an end point 30 m away may differ by 0.9 m.
      EXPECT_LT(Maths::Distance(end, at60), 0.03f * travelled) << fps << " frames a second";
    }
    Vec3 again = ManoeuvreEnd(vehicle, ground, 60);
    // At an equal frame rate the match must be exact, with no tolerance, so state carried over
    // from an earlier world would show here.
    EXPECT_EQ(again.x, at60.x);
    EXPECT_EQ(again.y, at60.y);
    EXPECT_EQ(again.z, at60.z);
  });
}

TEST(DrivingTest, AParkedVehicleStandsStillInItsStandInsAndTheDrivenOneMeetsThemAsAWall) {
  ForEachVehicleAndGround([](const char* vehicle, Ground ground) {
    ProvingGround world(ground);
    // Comparing pointers is enough, because vehicle was itself read from kVehicles.
    const char* other = vehicle == kVehicles[0] ? kVehicles[1] : kVehicles[0];
    DrivableCar& parked = world.Vehicle(vehicle, {0, 0.05f, 0});
    DrivableCar& driven = world.Vehicle(other, {0, 0.05f, -16});
    parked.canControl = false;
    world.RunFor(1);
    SceneObject* stand = FindObject(parked.object().name() + "AirCollider");
    ASSERT_NE(stand, nullptr);
    std::vector<Collider*> parts = stand->GetComponentsInChildren<Collider>(true);
    EXPECT_GT(parts.size(), 4u);
    for (Collider* c : parts) EXPECT_TRUE(c->enabled()) << c->object().name();
    Vec3 settled = parked.transform().position();
    world.RunFor(2);
    EXPECT_LT(Maths::Distance(parked.transform().position(), settled), 0.005f);  // not lifted
    world.Throttle(0.6f);  // the other one drives into its back
    world.RunFor(4);
    world.Throttle(0);
    world.RunFor(1);
    // It started at z = -16, so passing -10 proves that it really drove up to the parked one.
    EXPECT_GT(driven.transform().position().z, -10) << "it reached the parked one";
    EXPECT_LT(Maths::Distance(parked.transform().position(), settled), 0.01f);
    driven.canControl = false;
    parked.canControl = true;
    world.RunFor(0.1);
    for (Collider* c : parts) EXPECT_FALSE(c->enabled()) << c->object().name();
  });
}

}  // namespace
}  // namespace tipper
