/*
 * Exercises vehicle parts inside a simulated world: a test sets fields, pushes keys or sets the
 * input axes, runs the world for a stretch of game time, then reads back what the components
 * wrote. The fixture builds a new world for each test, so objects and components from one test do
 * not reach the next. Most readings come after a short run, because a component acts on a change
 * only when the world steps. The ride test also listens through the notification centre, using the
 * logging component defined first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "game/foundation/flow/fade_effect.h"
#include "game/foundation/messaging/notification_center.h"
#include "game/gameplay/vehicles/proving_ground.h"
#include "game/gameplay/vehicles/ride_on.h"
#include "game/gameplay/vehicles/vehicle_control.h"
#include "game/gameplay/vehicles/vehicle_controller.h"
#include "game/gameplay/vehicles/vehicle_parts.h"
#include "game/gameplay/vehicles/wheel_parts.h"

// The button-driven cart and the small parts that ride on vehicles.

namespace tipper {
namespace {

using namespace testing_support;
using Axes = CrossPlatformInputManager;

/// Writes down the ride notifications and what they carried.
class RideLog : public Component {
 public:
  static void Describe(Type<RideLog>& type) {
    // The operation names are the strings the ride test later hands to AddObserver, so renaming
    // one here means renaming it there.
    type.Operation("RideCar", &RideLog::RideCar).Operation("UnRideCar", &RideLog::UnRideCar);
  }
  void RideCar(NotificationCenter::Notification& note) { Take("RideCar", note); }
  void UnRideCar(NotificationCenter::Notification& note) { Take("UnRideCar", note); }
  std::vector<std::string> names;
  std::vector<Component*> carried;

 private:
  // Adds one entry to both lists per call, so names[i] and carried[i] describe the same
  // notification. A note without data records a null pointer. The payload sits under the key
  // "RideCar" for the getting-out notification too, and any_cast throws unless it holds exactly a
  // Ref<GoUpTriger>.
  void Take(const char* name, NotificationCenter::Notification& note) {
    names.emplace_back(name);
    carried.push_back(note.data ? std::any_cast<Ref<GoUpTriger>>(note.data->at("RideCar")).get()
                                : nullptr);
  }
};

class CartAndPartsTest : public ::testing::Test {
 protected:
  ProvingGround world{Ground::kBoxes};

  // Puts the ride-on template into the world at the given point; the tests pass a height of 0.05
  // so it starts just above the ground and settles during their first run.
  SceneObject& Buggy(Vec3 at) {
    SceneObject* o = world.app().engine().templates().Instantiate("Vehicles/RideOn");
    EXPECT_NE(o, nullptr);
    o->transform().SetPosition(at);
    return *o;
  }
  static WheelCollider& Wheel(SceneObject& car, const char* name) {
    return *car.FindChild(name)->GetComponent<WheelCollider>();
  }
};

TEST_F(CartAndPartsTest, TheButtonCartDrivesSteersAtItsRateCapsItsSpeedAndBrakes) {
  // The ride-on's chassis with buttons in place of its axes.
  SceneObject& cart = Buggy({0, 0.05f, 0});
  // The template's own controller is switched off so that the button component alone drives the
  // cart.
  cart.GetComponent<VehicleController>()->SetEnabled(false);
  VehicleControl& drive = cart.AddComponent<VehicleControl>();
  // Character 6 follows "Wheel_" and tells the axles apart: "Wheel_FL" has F there and steers,
  // "Wheel_RL" has R and pulls. Front left comes first, so wheelObjects[0] is its model, which the
  // steering check below relies on.
  for (const char* name : {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"}) {
    WheelCollider& wheel = Wheel(cart, name);
    drive.allWheels.emplace_back(&wheel);
    drive.wheelObjects.emplace_back(&wheel.object().FindChild("Model")->transform());
    (name[6] == 'F' ? drive.steeringWheels : drive.capstanWheels).emplace_back(&wheel);
  }
  drive.motorTorque = 260;
  drive.brakeTorque = 1500;
  drive.normalBrakeTorque = 5;
  drive.maxSteeringAngle = 30;
  drive.maxSpeed = 4;
  // The hub is a separate object, not a child of the cart, so it can match the wheel's pose only
  // if WheelFollow moves it.
  SceneObject& hub = SceneObject::Create("Hub");
  WheelFollow& follow = hub.AddComponent<WheelFollow>();
  follow.wheel = Ref<WheelCollider>(&Wheel(cart, "Wheel_FL"));
  world.RunFor(0.5);
  WheelCollider& front = Wheel(cart, "Wheel_FL");
  WheelCollider& rear = Wheel(cart, "Wheel_RL");
  // The test never adds this component itself. It is asserted because the torque check further
  // down dereferences it.
  ASSERT_NE(rear.object().GetComponent<WheelColliderInfo>(), nullptr);
  // With no button pressed the wheels carry the light normal brake, not the full 1500.
  EXPECT_EQ(front.brakeTorque, 5);

  drive.OnAcceleratorDown(1);
  world.RunFor(4);
  Rigidbody& body = *cart.GetComponent<Rigidbody>();
  EXPECT_EQ(rear.motorTorque, 260);
  EXPECT_EQ(front.motorTorque, 0);  // only the drive wheels pull
  EXPECT_EQ(rear.object().GetComponent<WheelColliderInfo>()->motorTorque, 260);
  // Four seconds at the cap of 4 would cover 16 at most, so passing 4 leaves ample time for
  // pulling away.
  EXPECT_GT(cart.transform().position().z, 4);
  EXPECT_LE(glm::length(body.velocity()), drive.maxSpeed + 0.2f);

  drive.SteeringAngle(1);
  world.RunFor(0.5);
  // Half a second at that rate gives 15, half of the 30 degree lock, so the angle is caught in
  // mid-travel. The 0.6 tolerance is worth 0.02 s of steering.
  EXPECT_NEAR(drive.currentAngle, 15, 0.6f);  // 30 degrees a second toward the lock
  EXPECT_EQ(front.steerAngle, drive.currentAngle);
  EXPECT_NEAR(drive.wheelObjects[0]->localEulerAngles().y, front.steerAngle, 1e-3);
  Vec3 at;
  Quat turn;
  front.GetWorldPose(at, turn);
  EXPECT_LT(Maths::Distance(hub.transform().position(), at), 1e-3f);

  drive.OnAcceleratorUp();
  drive.OnBrakeDown();
  // A short run is enough for the buttons to reach the wheels; the longer one after it gives the
  // cart time to stop.
  world.RunFor(0.05);
  EXPECT_EQ(rear.motorTorque, 0);
  EXPECT_EQ(front.brakeTorque, 1500);
  world.RunFor(2.5);
  EXPECT_LT(glm::length(body.velocity()), 0.3f);
  drive.OnBrakeUp();
  world.RunFor(0.05);
  EXPECT_EQ(rear.brakeTorque, 5);
}

TEST_F(CartAndPartsTest, IndicatorsLightOnTheirSideOnlyWhileDriving) {
  // No vehicle is spawned here: the lamps are driven by the steering and throttle axes alone.
  SceneObject& lamps = SceneObject::Create("Lamps");
  auto lamp = [&](bool right) -> SpriteRenderer& {
    SceneObject& o = SceneObject::Create(right ? "Right" : "Left", &lamps);
    SpriteRenderer& sprite = o.AddComponent<SpriteRenderer>();
    // Alpha starts at zero, so an exact zero later shows that the lamp was not lit, not even
    // faintly.
    sprite.color.a = 0;
    BackLight& light = o.AddComponent<BackLight>();
    light.sprender = Ref<SpriteRenderer>(&sprite);
    light.isRight = right;
    return sprite;
  };
  SpriteRenderer& left = lamp(false);
  SpriteRenderer& right = lamp(true);
  ProvingGround::Steer(1);
  world.RunFor(1);
  EXPECT_EQ(right.color.a, 0);  // standing still: no signal
  ProvingGround::Throttle(1);
  world.RunFor(1);
  EXPECT_GT(right.color.a, 0.95f);
  EXPECT_EQ(left.color.a, 0);
  // The throttle stays at 1, so only the side changes: the right lamp must fade out while the left
  // one comes up.
  ProvingGround::Steer(-1);
  world.RunFor(1);
  EXPECT_LT(right.color.a, 0.05f);
  EXPECT_GT(left.color.a, 0.95f);
}

TEST_F(CartAndPartsTest, AnAimedPartKeepsItsRootsUpAndADoorCyclesItsColours) {
  SceneObject& root = SceneObject::Create("Tilted");
  root.transform().SetEulerAngles({0, 0, 30});
  SceneObject& part = SceneObject::Create("Cylinder", &root);
  SceneObject& target = SceneObject::Create("Target");
  target.transform().SetPosition({10, 0, 10});
  AxisForward& aim = part.AddComponent<AxisForward>();
  aim.targetTransform = Ref<Transform>(&target.transform());
  world.RunFor(0.05);
  // The part sits at the origin with its root, so the direction to the target is the target's
  // position made unit length, about (0.707, 0, 0.707).
  Vec3 wanted = Maths::Normalize(Vec3(10, 0, 10));
  EXPECT_GT(glm::dot(part.transform().forward(), wanted), 0.999f);
  // Up is the root's up, made square to the aim.
  Vec3 rootUp = root.transform().up();
  // Taking away the share of rootUp that lies along the aim leaves the part at right angles to it.
  // A roll of 30 degrees gives rootUp (-0.5, 0.866, 0); its dot with wanted is -0.354, leaving
  // (-0.25, 0.866, 0.25) before normalising.
  Vec3 squared = Maths::Normalize(rootUp - wanted * glm::dot(rootUp, wanted));
  EXPECT_GT(glm::dot(part.transform().up(), squared), 0.999f);
  aim.rotationAdjust = 90;  // then a quarter turn about its own z
  world.RunFor(0.05);
  EXPECT_GT(glm::dot(part.transform().forward(), wanted), 0.999f);
  // After a quarter turn the up vector is square to where it was, so the dot is near zero. The
  // absolute value accepts a turn either way.
  EXPECT_LT(std::fabs(glm::dot(part.transform().up(), squared)), 1e-3f);

  // The door and the test share this one material, so the colour read in the loop is the one the
  // door wrote.
  MaterialRef paint = std::make_shared<Material>();
  SceneObject& door = SceneObject::Create("Door");
  door.AddComponent<ColorDoor>().mat = paint;
  // Red, green, yellow, then red again: the colours it comes to, in order, and when. Each
  // loop starts again from the colour it found, so yellow shows only on the way in.
  const Color keys[] = {{0.5f, 0, 0, 1}, {0, 0.5f, 0, 1}, {0.5f, 0.5f, 0, 1}};
  std::vector<int> reached;
  std::vector<double> redAt;
  for (double t = 0; t < 2.5; t += 1.0 / 60) {
    world.app().Step(1.0 / 60);
    Color now = paint->color();
    for (int k = 0; k < 3; ++k) {
      // Any two keys differ by at least 0.5 in red or green, so a tolerance of 0.06 cannot match
      // two of them. Blends between keys match none and are skipped.
      if (std::fabs(now.r - keys[k].r) + std::fabs(now.g - keys[k].g) > 0.06f) continue;
      // A colour lasts several frames near its key, so only a change of key is recorded.
      if (reached.empty() || reached.back() != k) {
        reached.push_back(k);
        if (k == 0) redAt.push_back(t);
      }
    }
  }
  ASSERT_GE(reached.size(), 6u);
  for (size_t i = 0; i < reached.size(); ++i) EXPECT_EQ(reached[i], int(i % 3)) << i;
  ASSERT_GE(redAt.size(), 2u);
  // Red returns after one whole loop of three steps; 0.05 s allows about three frames of sampling
  // error.
  EXPECT_NEAR(redAt[1] - redAt[0], 3 * ColorDoor::kStepSeconds, 0.05);
}

TEST_F(CartAndPartsTest, AStandaloneRideTriggerGetsInAndOutAndTellsWhoAsked) {
  world.app().engine().runtime().types().Register<RideLog>("RideLog");
  RideLog& log = SceneObject::Create("Listener").AddComponent<RideLog>();
  NotificationCenter::DefaultCenter().AddObserver(log, "RideCar");
  NotificationCenter::DefaultCenter().AddObserver(log, "UnRideCar");
  SceneObject& buggy = Buggy({0, 0.05f, 0});
  buggy.FindChild("RideZone")->SetActive(false);  // only the stand-alone one listens
  VehicleController& ride = *buggy.GetComponent<VehicleController>();
  SceneObject& stand = SceneObject::Create("Stand");
  GoUpTriger& getIn = stand.AddComponent<GoUpTriger>();
  getIn.car = Ref<SceneObject>(&buggy);
  world.RunFor(0.2);
  // Clears the sounds played so far, so the count at the end covers only getting in and getting
  // out.
  Audio::Get().TakePlayedSounds();

  world.app().input().Push(KeyEvent{"V", true});
  world.RunFor(0.1);
  world.app().input().Push(KeyEvent{"V", false});
  world.RunFor(1.2);
  EXPECT_TRUE(ride.isCanUse);
  world.RunFor(1.5);
  world.app().input().Push(KeyEvent{"C", true});
  world.RunFor(1.2);
  EXPECT_FALSE(ride.isCanUse);
  EXPECT_EQ(log.names, (std::vector<std::string>{"RideCar", "UnRideCar"}));
  // Both notes must carry this very trigger, compared by address.
  EXPECT_EQ(log.carried, (std::vector<Component*>{&getIn, &getIn}));
  EXPECT_EQ(Audio::Get().TakePlayedSounds().size(), 2u);
}

}  // namespace
}  // namespace tipper
