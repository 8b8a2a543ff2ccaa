/*
 * Runs the ride-on, the helicopter, a scenery car, keyboard axes and small vehicle helpers inside
 * a stepped headless game. The fixture owns one ProvingGround for each test, so every test begins
 * with reset axes and a new app. Tests fill in public fields or push key events, let a set time
 * pass and read velocities, transforms and axis values back. Many checks sit just before or after
 * a timed change, so altering one RunFor can alter which state a later line sees.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "game/foundation/flow/fade_effect.h"
#include "game/gameplay/input/keyboard_axes.h"
#include "game/gameplay/map/road_map.h"
#include "game/gameplay/vehicles/ai_car.h"
#include "game/gameplay/vehicles/helicopter.h"
#include "game/gameplay/vehicles/proving_ground.h"
#include "game/gameplay/vehicles/vehicle_air_collider.h"
#include "game/gameplay/vehicles/vehicle_controller.h"
#include "game/gameplay/vehicles/vehicle_parts.h"
#include "game/gameplay/vehicles/wheel_parts.h"
#include "support/log_capture.h"

namespace tipper {
namespace {

using namespace testing_support;
using Axes = CrossPlatformInputManager;

class VehiclePartsTest : public ::testing::Test {
 protected:
  ProvingGround world{Ground::kMesh};

  // Keeps the template's own rotation and, unlike ProvingGround::Vehicle, does not need a
  // DrivableCar or hand control to the player.
  SceneObject& Instantiate(const char* path, Vec3 at) {
    SceneObject* o = world.app().engine().templates().Instantiate(path);
    EXPECT_NE(o, nullptr);
    o->transform().SetPosition(at);
    return *o;
  }
};

TEST_F(VehiclePartsTest, TheRideOnDrivesByItsAxesCapsItsSpeedAndBrakesWithLowerGrip) {
  SceneObject& buggy = Instantiate("Vehicles/RideOn", {0, 0.05f, 0});
  VehicleController& ride = *buggy.GetComponent<VehicleController>();
  EXPECT_TRUE(ride.IsInitialized());
  // The throttle is already full while the vehicle stands, which shows that isCanUse holds it back
  // and not a lack of input.
  world.Throttle(1);
  world.RunFor(1);
  EXPECT_LT(glm::length(buggy.GetComponent<Rigidbody>()->velocity()), 0.1f);  // not ridden
  ride.isCanUse = true;
  world.RunFor(6);
  Vec3 v = buggy.GetComponent<Rigidbody>()->velocity();
  EXPECT_GT(v.z, 5);
  // Capped before each step; a step's push may add a little.
  EXPECT_LE(glm::length(Vec2(v.x, v.z)), ride.MaxHorizontalVelocity + 0.1f);
  WheelControl& rear = ride.Wheels[2];
  ProvingGround::HandBrake(true);
  world.app().Step(1.0 / 60);
  // Compared exactly: brake power and stiffness must reach the collider in full within a single
  // step, with no ramp. Letting go must likewise bring the wheel's own stiffness back in one step.
  EXPECT_EQ(rear.Collider->brakeTorque, ride.EBrakePower);
  EXPECT_EQ(rear.Collider->forwardStiffness, ride.EBrakeStiffness);
  ProvingGround::HandBrake(false);
  world.app().Step(1.0 / 60);
  EXPECT_EQ(rear.Collider->forwardStiffness, rear.nomralStiffness);
}

TEST_F(VehiclePartsTest, ABadSetUpLogsAndLeavesTheControllerIdle) {
  // Captures from before the component exists, so messages logged at any point of its set-up are
  // caught.
  LogCapture log;
  SceneObject& o = SceneObject::Create("Cart");
  o.AddComponent<Rigidbody>();
  // Set before creation, as a template would: one wheel with no collider, an
  // unknown axis, and more wheels counted than listed.
  VehicleController& ride = o.AddComponent<VehicleController>();
  ride.ThrottleAxisName = "Throttle";
  ride.NumWheels = 3;
  ride.Wheels.resize(1);
  // Called directly once the fields are filled in. All three messages below are expected from one
  // set-up, so finding one fault must not cut the other checks short.
  EXPECT_FALSE(ride.Initialize());
  EXPECT_TRUE(
      log.Contains("VehicleController: Cart's throttle axis (Throttle) is not a valid axis name."));
  // The message counts wheels from one: Wheels[0] is reported as wheel #1.
  EXPECT_TRUE(log.Contains("VehicleController: Cart's wheel #1 does not have a wheel collider."));
  EXPECT_TRUE(log.Contains("counts 3 wheels but lists 1"));
  world.RunFor(0.2);  // and nothing breaks
}

TEST_F(VehiclePartsTest, WheelsRollTheirDistanceAndGroundIsTheHighestSolidHit) {
  SceneObject& wheel = SceneObject::Create("Wheel");
  WheelCollider& collider = wheel.AddComponent<WheelCollider>();
  collider.radius = 0.5f;
  WheelRotationAdjust& spin = wheel.AddComponent<WheelRotationAdjust>();
  spin.CorrespondingCollider = Ref<WheelCollider>(&collider);
  // A radius of 0.5 gives a circumference of 2 * pi * 0.5 = pi, so rolling pi units in one second
  // is one full turn, 360 degrees a second.
  spin.AdjustRotation(Maths::kPi, 1);
  EXPECT_NEAR(spin.rotationAdjustSpeed, 360, 1e-3);
  // With no time passed there is no speed to work out; the answer must be 0 and not the result of
  // a division by zero.
  spin.AdjustRotation(Maths::kPi, 0);
  EXPECT_EQ(spin.rotationAdjustSpeed, 0);

  world.RunFor(0.1);
  // Nothing is hit within reach, so the result is the starting point lowered by the distance asked
  // for: 30 - 1 = 29.
  Vec3 air = SetGroundPosition::GetGroundPosition({50, 30, 50}, 1, Physics::kAllLayers);
  EXPECT_EQ(air, Vec3(50, 29, 50));
  // A sensor above a trigger named as ground: only the ground counts.
  for (auto [name, y] : {std::pair{"SnowGround", 0.5f}, std::pair{"Sensor", 1.0f}}) {
    SceneObject& t = SceneObject::Create(name);
    t.transform().SetPosition({60, y, 60});
    t.AddComponent<BoxCollider>().SetTrigger(true);
  }
  world.RunFor(0.1);
  // From 1.2 with a reach of 2 the search also passes the floor at 0. Getting 1.0, the top of the
  // SnowGround box centred at 0.5, shows that the higher hit wins and that the trigger named
  // Sensor is passed over.
  Vec3 found = SetGroundPosition::GetGroundPosition({60, 1.2f, 60}, 2, Physics::kAllLayers);
  EXPECT_NEAR(found.y, 1.0f, 1e-3);
}

TEST_F(VehiclePartsTest, TheHelicopterSpoolsUpHoversCapsItsSpeedAndLandsNearTheGround) {
  SceneObject& heli = Instantiate("Vehicles/Helicopter", {0, 0.05f, 0});
  Helicopter& h = *heli.GetComponent<Helicopter>();
  Rigidbody& body = *heli.GetComponent<Rigidbody>();
  h.isCanUse = true;
  h.powerSpeed = 0.1f;  // the default: ten seconds to full power
  // Negative is up on this axis. It is held from the start, so power builds through the whole
  // wait, and the checks at 9.8 and 10.2 seconds stand on either side of full power.
  Axes::SetAxis("LeftVertical", -1);
  world.RunFor(9.8);
  EXPECT_EQ(h.state, HelicoperState::Land);
  world.RunFor(0.4);
  EXPECT_EQ(h.state, HelicoperState::Fly);
  EXPECT_FALSE(body.useGravity());
  world.RunFor(1.5);
  Axes::SetAxis("LeftVertical", 0);
  world.RunFor(4);  // the climb's momentum dies away in the air's drag
  float height = body.position().y;
  EXPECT_GT(height, 2);
  world.RunFor(2);
  EXPECT_NEAR(body.position().y, height, 0.5f);  // no gravity, no lift
  // Written straight to the body to get well past the limit, which one step must then restore; the
  // small allowance is for rounding.
  body.SetVelocity({30, 0, 0});
  world.app().Step(0.02);
  EXPECT_LE(glm::length(body.velocity()), h.maxSpeed + 1e-3f);
  Axes::SetAxis("LeftVertical", 1);  // down
  world.RunFor(6);
  EXPECT_EQ(h.state, HelicoperState::Land);
  EXPECT_TRUE(body.useGravity());
}

TEST_F(VehiclePartsTest, ASceneryCarFollowsItsRoadPointsAndStandsWithoutOne) {
  RoadPoint* points[2];
  for (int i = 0; i < 2; ++i) {
    SceneObject& p = SceneObject::Create("Point");
    // The points lie at (0, 0, 20) and (40, 0, 20), so the car first drives along +z and then has
    // to turn towards +x.
    p.transform().SetPosition({i == 0 ? 0.0f : 40.0f, 0, 20});
    points[i] = &p.AddComponent<RoadPoint>();
    // A road marker removes itself when play starts; the ones a scenery car
    // follows are kept switched off, so they never start.
    points[i]->SetEnabled(false);
  }
  points[0]->next = Ref<RoadPoint>(points[1]);
  SceneObject& car = SceneObject::Create("Car");
  car.transform().SetPosition({0, 0.5f, 0});
  car.AddComponent<BoxCollider>().SetSize({2, 1, 4});
  car.AddComponent<Rigidbody>().SetMass(1000);
  AICar& ai = car.AddComponent<AICar>();
  ai.point = Ref<RoadPoint>(points[0]);
  world.RunFor(3.5);
  EXPECT_EQ(ai.point.get(), points[1]);  // reached the first, heading for the next
  // Begins after the first point is reached, so the count below covers only the stretch in which
  // the road runs out.
  LogCapture log;
  world.RunFor(6);
  EXPECT_GT(car.transform().position().x, 30);
  EXPECT_EQ(ai.point.get(), nullptr);  // the last has no next
  Vec3 stood = car.transform().position();
  world.RunFor(1);
  EXPECT_EQ(log.Count("no road point"), 1);  // said once, not every frame
  // Multiplying by (1, 0, 1) drops the height, so only movement over the ground counts. The bound
  // leaves room for the car to coast.
  EXPECT_LT(Maths::Distance(car.transform().position() * Vec3(1, 0, 1), stood * Vec3(1, 0, 1)), 12);
}

TEST_F(VehiclePartsTest, KeysMoveTheirAxesOnRealTimeAndLetGoWhenHidden) {
  SceneObject& keys = SceneObject::Create("Keys");
  KeyboardAxes& axes = keys.AddComponent<KeyboardAxes>();
  axes.axes = {{"Vertical", {"Down"}, {"Up"}}};
  axes.buttons = {{"Jump", {"Space"}}};
  world.app().input().Push(KeyEvent{"Up", true});
  world.app().input().Push(KeyEvent{"Space", true});
  world.RunFor(0.2);
  // The axis climbs by 3 a second: 0.2 s gives 0.6. The tolerance is a little more than one
  // frame's change, 3 / 60 = 0.05.
  EXPECT_NEAR(Axes::GetAxis("Vertical"), 0.6f, 0.06f);
  EXPECT_TRUE(Axes::GetButton("Jump"));
  // Game time now stands still, yet another 0.3 s would add 0.9 to the 0.6 already there, so the
  // axis must end clamped at exactly 1.
  world.app().engine().runtime().clock().SetTimeScale(0);
  world.RunFor(0.3);
  EXPECT_EQ(Axes::GetAxis("Vertical"), 1);  // real time runs on at a standstill
  world.app().engine().runtime().clock().SetTimeScale(1);
  // Both keys are still held here. The axis and button are checked without a step in between, so
  // the release has to happen during SetActive itself.
  keys.SetActive(false);
  EXPECT_EQ(Axes::GetAxis("Vertical"), 0);
  EXPECT_FALSE(Axes::GetButton("Jump"));
  // Untouched keys leave the axis to the on-screen controls.
  keys.SetActive(true);
  world.app().input().Push(KeyEvent{"Up", false});
  world.app().input().Push(KeyEvent{"Space", false});
  world.RunFor(0.5);
  // Set from outside once the keys are up and the axis has had half a second to settle. The value
  // lasting through six more frames shows that idle keys write nothing.
  Axes::SetAxis("Vertical", 0.4f);
  world.RunFor(0.1);
  EXPECT_EQ(Axes::GetAxis("Vertical"), 0.4f);
}

}  // namespace
}  // namespace tipper

namespace tipper {
namespace {

using namespace testing_support;

// Adds nothing to its base; it only gives the tests below a suite name of their own.
class RideAndPartsTest : public VehiclePartsTest {};

TEST_F(RideAndPartsTest, VAndCGetInAndOutBehindOneFadeAtATime) {
  SceneObject& buggy = Instantiate("Vehicles/RideOn", {0, 0.05f, 0});
  VehicleController& ride = *buggy.GetComponent<VehicleController>();
  world.RunFor(0.2);
  // Empties the list of played sounds, so the count further down covers this ride alone.
  Audio::Get().TakePlayedSounds();
  world.app().input().Push(KeyEvent{"V", true});
  world.RunFor(0.2);
  world.app().input().Push(KeyEvent{"V", false});
  world.RunFor(0.2);
  // Comes 0.4 s after the first press. It must neither start a second fade nor undo the first: the
  // vehicle is still closed at 0.6 s and usable by 1.2 s.
  world.app().input().Push(KeyEvent{"V", true});  // again while the screen darkens
  world.RunFor(0.2);
  world.app().input().Push(KeyEvent{"V", false});
  EXPECT_FALSE(ride.isCanUse);
  EXPECT_NE(FadeEffect::single(), nullptr);
  world.RunFor(0.6);
  EXPECT_TRUE(ride.isCanUse);  // at full black
  EXPECT_EQ(Audio::Get().TakePlayedSounds().size(), 2u);
  world.RunFor(2);
  EXPECT_EQ(FadeEffect::single(), nullptr);  // brightened and gone
  world.app().input().Push(KeyEvent{"C", true});
  world.RunFor(1.2);
  EXPECT_FALSE(ride.isCanUse);
}

TEST_F(RideAndPartsTest, ParkedStandInCollidersShowOnTheVehicleAndHideWhileItIsDriven) {
  DrivableCar& truck = world.Vehicle("Bus/car1", {5, 0.05f, 5});
  SceneObject& stand = SceneObject::Create("Stand", &truck.object());
  stand.AddComponent<BoxCollider>().SetSize({2, 2, 6});
  VehicleAirCollider& air = stand.AddComponent<VehicleAirCollider>();
  air.carTarget = Ref<DrivableCar>(&truck);
  world.RunFor(0.2);
  EXPECT_EQ(stand.parent(), nullptr);  // detached to the scene's root
  EXPECT_EQ(stand.name(), truck.object().name() + "AirCollider");
  EXPECT_FALSE(stand.GetComponent<BoxCollider>()->enabled());  // driven
  truck.canControl = false;
  world.RunFor(1.5);
  EXPECT_TRUE(stand.GetComponent<BoxCollider>()->enabled());
  EXPECT_LT(Maths::Distance(stand.transform().position(), truck.GetRigidbody()->position()), 0.01f);
  // Detached, they would stand on as an invisible wall where the vehicle was.
  Ref<SceneObject> left(&stand);
  Destroy(truck.object());
  world.RunFor(0.1);
  EXPECT_FALSE(left);
}

TEST_F(RideAndPartsTest, ARodStretchesBetweenItsPartsAndAZeroUnitLengthIsNoNaN) {
  SceneObject& a = SceneObject::Create("A");
  SceneObject& b = SceneObject::Create("B");
  b.transform().SetPosition({0, 0, 4});
  SceneObject& rod = SceneObject::Create("Rod");
  LookTarget& look = rod.AddComponent<LookTarget>();
  look.target = Ref<Transform>(&b.transform());
  look.positionTarget = Ref<Transform>(&a.transform());
  // The rod spans from A at the origin to B at z = 4, so with a unit length of 2 its z scale is 4
  // / 2 = 2.
  look.scaleZ = true;
  look.unitLength = 2;
  world.RunFor(0.05);
  EXPECT_NEAR(rod.transform().localScale().z, 2, 1e-4);
  EXPECT_NEAR(rod.transform().forward().z, 1, 1e-4);
  // Dividing the span by this would give infinity, which would spread through the transform; a
  // scale of 0 is expected instead.
  look.unitLength = 0;
  world.RunFor(0.05);
  EXPECT_EQ(rod.transform().localScale().z, 0);
}

}  // namespace
}  // namespace tipper
