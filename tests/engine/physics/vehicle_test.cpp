#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"

namespace tipper {
namespace {

// A loader as the vehicle templates will set one up: 10 t, wheels of 0.7 m
// on axles 3 m apart, every wheel driven.
constexpr float kMass = 10000;         // kilograms
constexpr float kMotorTorque = 7000;   // newton metres a wheel: 10 kN at the tyre
constexpr float kBrakeTorque = 14000;  // newton metres a wheel, full brake
constexpr float kTopSpeed = 12;        // metres a second
constexpr float kLowSpeedLock = 35;    // degrees
constexpr float kHighSpeedLock = 12;   // degrees, at the top speed

/// Drives the loader like the car controller will: inputs from a script of
/// game time, read each frame, steering eased by the frame time; wheels set
/// each physics step.
class TestDriver : public Component {
 public:
  static void Describe(Type<TestDriver>&) {}

  float throttle = 0, steer = 0;  ///< -1 to 1
  bool handBrake = false;
  std::function<void(TestDriver&, double time)> script;
  float easedSteer = 0;

  void OnFrame() override {
    if (script) script(*this, Time::time());
    easedSteer = Maths::Lerp(easedSteer, steer, 10 * Time::deltaTime());
  }

  void OnPhysicsStep() override {
    Rigidbody& body = *GetComponent<Rigidbody>();
    float speed = glm::length(body.velocity());
    float lock = Maths::Lerp(kLowSpeedLock, kHighSpeedLock, speed / kTopSpeed);
    for (WheelCollider* wheel : object().GetComponentsInChildren<WheelCollider>()) {
      bool front = wheel->transform().localPosition().z > 0;
      wheel->steerAngle = front ? easedSteer * lock : 0;
      wheel->motorTorque = speed < kTopSpeed ? throttle * kMotorTorque : 0;
      // Idle, the brakes hold lightly, as the controller's do.
      wheel->brakeTorque = handBrake ? kBrakeTorque : throttle == 0 ? kBrakeTorque / 25 : 0;
    }
  }
};

enum class Ground { kBoxes, kMesh };

class Proving : public PhysicsWorld {
 public:
  explicit Proving(Ground ground, float pitchDegrees = 0) : ground_(ground) {
    engine.runtime().types().Register<TestDriver>("TestDriver");
    Quat tilt = Maths::Euler(pitchDegrees, 0, 0);
    if (ground == Ground::kBoxes) {
      BoxCollider& box = Box("Ground", tilt * Vec3(0, -0.5f, 0), {400, 1, 400});
      box.transform().SetRotation(tilt);
    } else {
      Plane("Ground", 200, pitchDegrees);
    }
  }

  /// A wall across +z at `z`, standing on flat ground.
  void Wall(float z) {
    if (ground_ == Ground::kBoxes) {
      Box("Wall", {0, 1.5f, z + 0.5f}, {30, 3, 1});
      return;
    }
    SceneObject& o = SceneObject::Create("Wall");
    o.transform().SetPosition({0, 0, z});
    o.AddComponent<MeshCollider>().SetTriangles({{-15, 0, 0}, {15, 0, 0}, {15, 3, 0}, {-15, 3, 0}},
                                                {0, 1, 2, 0, 2, 3});
  }

  /// The loader standing at `position`, turned to `rotation`.
  TestDriver& Loader(Vec3 position, Quat rotation = Quat(1, 0, 0, 0)) {
    SceneObject& root = SceneObject::Create("Loader");
    root.transform().SetPositionAndRotation(position, rotation);
    Rigidbody& body = root.AddComponent<Rigidbody>();
    body.SetMass(kMass);
    body.SetCenterOfMass({0, 0.9f, 0});
    body.maxAngularVelocity = 5;
    Box("Chassis", position + rotation * Vec3(0, 1.6f, 0), {2.2f, 1.4f, 4.5f}, &root)
        .transform()
        .SetRotation(rotation);
    for (float z : {1.5f, -1.5f}) {
      for (float x : {1.05f, -1.05f}) {
        SceneObject& w = SceneObject::Create("Wheel", &root);
        w.transform().SetLocalPosition({x, 1.1f, z});
        WheelCollider& wheel = w.AddComponent<WheelCollider>();
        wheel.radius = 0.7f;
        wheel.suspensionDistance = 0.4f;
        wheel.suspensionTravel = 0.3f;
        wheel.spring = 40 * kMass;
        wheel.damperCompression = 3.8f * kMass;
        wheel.damperRelaxation = 5 * kMass;
        wheel.frictionSlip = 1.2f;
        wheel.rollInfluence = 0.3f;
      }
    }
    return root.AddComponent<TestDriver>();
  }

 private:
  Ground ground_;
};

constexpr Ground kGrounds[] = {Ground::kBoxes, Ground::kMesh};
const char* Name(Ground g) { return g == Ground::kBoxes ? "boxes" : "mesh"; }

float Heading(const Transform& t) {
  Vec3 f = t.forward();
  return std::atan2(f.x, f.z) * Maths::kRadToDeg;
}

TEST(VehicleTest, HandBrakedOnTenDegreesMovesUnderOneCentimetreAMinute) {
  for (Ground ground : kGrounds) {
    SCOPED_TRACE(Name(ground));
    for (float yaw : {0.0f, 180.0f}) {  // nose down the slope, and up it
      Proving world(ground, 10);
      Quat slope = Maths::Euler(10, 0, 0);
      TestDriver& driver = world.Loader(slope * Vec3(0, 0.1f, 0), slope * Maths::Euler(0, yaw, 0));
      driver.handBrake = true;
      world.RunFor(3);
      Vec3 parked = driver.transform().position();
      world.RunFor(60);
      EXPECT_LT(Maths::Distance(driver.transform().position(), parked), 0.01f) << "yaw " << yaw;
      EXPECT_NEAR(driver.transform().up().y, std::cos(10 * Maths::kDegToRad), 0.01f);
    }
  }
}

TEST(VehicleTest, FullLockAtTopSpeedOnTheFlatDoesNotTipIt) {
  for (Ground ground : kGrounds) {
    SCOPED_TRACE(Name(ground));
    Proving world(ground);
    TestDriver& driver = world.Loader({0, 0.1f, -150});
    driver.throttle = 1;
    world.RunFor(8);
    EXPECT_GT(glm::length(driver.GetComponent<Rigidbody>()->velocity()), kTopSpeed - 0.5f);
    driver.steer = 1;
    float lowest = 1;
    for (int i = 0; i < 300; ++i) {
      world.engine.Step(0.02);
      lowest = std::min(lowest, driver.transform().up().y);
    }
    EXPECT_GT(lowest, 0.85f);
    int grounded = 0;
    for (WheelCollider* w : driver.object().GetComponentsInChildren<WheelCollider>()) {
      grounded += w->isGrounded() ? 1 : 0;
    }
    EXPECT_EQ(grounded, 4);
  }
}

TEST(VehicleTest, RestartsOnAFifteenDegreeRamp) {
  for (Ground ground : kGrounds) {
    SCOPED_TRACE(Name(ground));
    Proving world(ground, -15);  // rising towards +z
    Quat slope = Maths::Euler(-15, 0, 0);
    TestDriver& driver = world.Loader(slope * Vec3(0, 0.1f, 0), slope);
    driver.handBrake = true;
    world.RunFor(3);
    Vec3 held = driver.transform().position();
    driver.handBrake = false;
    driver.throttle = 1;
    world.RunFor(5);
    Vec3 climbed = driver.transform().position() - held;
    EXPECT_GT(climbed.y, 2.0f);
    EXPECT_GT(climbed.z, 8.0f);
  }
}

TEST(VehicleTest, DoesNotPassThroughAWallAtSpeed) {
  for (Ground ground : kGrounds) {
    SCOPED_TRACE(Name(ground));
    Proving world(ground);
    world.Wall(40);
    TestDriver& driver = world.Loader({0, 0.1f, -60});
    driver.throttle = 1;
    float fastest = 0;
    for (int i = 0; i < 600; ++i) {
      world.engine.Step(0.02);
      fastest = std::max(fastest, glm::length(driver.GetComponent<Rigidbody>()->velocity()));
      // The chassis' front is 2.25 m ahead of its origin.
      ASSERT_LT(driver.GetComponent<Rigidbody>()->position().z, 40 - 2.0f) << "step " << i;
    }
    EXPECT_GT(fastest, kTopSpeed - 0.5f);
  }
}

TEST(VehicleTest, SteeringRightTurnsClockwiseSeenFromAboveAndRpmIsSigned) {
  for (Ground ground : kGrounds) {
    SCOPED_TRACE(Name(ground));
    Proving world(ground);
    TestDriver& driver = world.Loader({0, 0.1f, 0});
    WheelCollider& wheel = *driver.object().GetComponentInChildren<WheelCollider>();
    driver.throttle = 0.5f;
    world.RunFor(2);
    EXPECT_GT(wheel.rpm(), 10);
    driver.steer = 1;
    float before = Heading(driver.transform());
    world.RunFor(2);
    float turned = Maths::DeltaAngle(before, Heading(driver.transform()));
    EXPECT_GT(turned, 20);  // yaw grows: +z swings towards +x
    // Reversing turns the wheels the other way.
    driver.steer = 0;
    driver.throttle = 0;
    driver.handBrake = true;
    world.RunFor(3);
    driver.handBrake = false;
    driver.throttle = -0.5f;
    world.RunFor(2);
    EXPECT_LT(wheel.rpm(), -10);
    WheelHit hit;
    ASSERT_TRUE(wheel.GetGroundHit(hit));
    EXPECT_NEAR(hit.normal.y, 1, 1e-3);
    EXPECT_GT(hit.force, kMass * 9.81f / 8);
    Vec3 at;
    Quat turn;
    wheel.GetWorldPose(at, turn);
    EXPECT_NEAR(at.y, 0.7f, 0.1f);  // the wheel's centre is its radius above the ground
  }
}

/// Drives away, turns right, brakes: the same run of game time at any frame rate.
void Manoeuvre(TestDriver& driver) {
  driver.script = [](TestDriver& d, double t) {
    d.throttle = t < 6 ? 1.0f : 0.0f;
    d.steer = t > 3 && t < 5 ? 1.0f : 0.0f;
    d.handBrake = t >= 6;
  };
}

/// Counts the trigger entries its object hears.
class EnterCount : public Component {
 public:
  static void Describe(Type<EnterCount>&) {}
  int enters = 0;
  void OnTriggerEnter(Collider&) override { ++enters; }
};

TEST(VehicleTest, StaticStandInsOfAVehiclesShapeLetItThroughAndStopOthers) {
  for (Ground ground : kGrounds) {
    SCOPED_TRACE(Name(ground));
    Proving world(ground);
    world.engine.runtime().types().Register<EnterCount>("EnterCount");
    TestDriver& driver = world.Loader({0, 0.1f, 0});
    driver.handBrake = true;
    Rigidbody& body = *driver.GetComponent<Rigidbody>();
    PhysicsWorld::Box("Sensor", {0, 1.6f, 0}, {2, 1.2f, 4}, &driver.object()).SetTrigger(true);
    EnterCount& sensor = driver.object().AddComponent<EnterCount>();
    world.RunFor(1);
    Vec3 parked = body.position();
    // Over the chassis, 5 cm proud, and a plate that its wheels' rays would land on.
    for (BoxCollider* stand : {&PhysicsWorld::Box("Stand", {0, 1.6f, 0}, {2.3f, 1.5f, 4.6f}),
                               &PhysicsWorld::Box("Plate", {0, 0.3f, 0}, {3, 0.2f, 5})}) {
      stand->SetIgnoredBody(&body);
    }
    // A heavy crate sliding in from behind.
    BoxCollider& runner = PhysicsWorld::Box("Runner", {0, 0.5f, -6}, {1, 1, 1});
    runner.SetMaterial({.friction = 0, .frictionCombine = PhysicsCombine::kMinimum});
    PhysicsWorld::Body(runner, 5000).SetVelocity({0, 0, 6});
    float furthest = -6;
    for (int i = 0; i < 100; ++i) {
      world.engine.Step(0.02);
      furthest = std::max(furthest, runner.transform().position().z);
    }
    EXPECT_LT(Maths::Distance(body.position(), parked), 0.01f);
    EXPECT_EQ(sensor.enters, 0);
    // Stopped by the stand-ins' backs, 2.5 m behind the vehicle's origin.
    EXPECT_LT(furthest, -2.75f);  // less a step's travel
    EXPECT_GT(furthest, -3.2f);
  }
}

Vec3 ManoeuvreEnd(Ground ground, double framesPerSecond) {
  Proving world(ground);
  TestDriver& driver = world.Loader({0, 0.1f, 0});
  Manoeuvre(driver);
  world.RunFor(10, 1 / framesPerSecond);
  return driver.GetComponent<Rigidbody>()->position();
}

TEST(VehicleTest, AManoeuvreEndsInThePlaceAtAnyFrameRateAndRepeatsExactly) {
  for (Ground ground : kGrounds) {
    SCOPED_TRACE(Name(ground));
    Vec3 at60 = ManoeuvreEnd(ground, 60);
    float travelled = glm::length(at60);
    EXPECT_GT(travelled, 30);
    for (double fps : {30.0, 144.0}) {
      Vec3 end = ManoeuvreEnd(ground, fps);
      EXPECT_LT(Maths::Distance(end, at60), 0.03f * travelled) << fps << " frames a second";
    }
    Vec3 again = ManoeuvreEnd(ground, 60);
    EXPECT_EQ(again.x, at60.x);
    EXPECT_EQ(again.y, at60.y);
    EXPECT_EQ(again.z, at60.z);
  }
}

}  // namespace
}  // namespace tipper
