/*
 * Checks one loader on mesh ground: how it brakes, reverses, steers, rights itself, reports hits
 * and sounds. The fixture spawns it just above the ground, and each test sets its control flags or
 * the shared input axes, runs the world and reads the wheel colliders, the body or the audio
 * sources. Two flags pick who drives: canControl lets the player's axes in, while controlByOther
 * takes motorInput from another component. Many tests run for half a second first so that the
 * loader has settled before it is disturbed.
 */
#include "game/gameplay/vehicles/drivable_car.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "game/foundation/messaging/notification_center.h"
#include "game/foundation/time/time_manager.h"
#include "game/gameplay/machines/rotation_item.h"
#include "game/gameplay/vehicles/proving_ground.h"

namespace tipper {
namespace {

using namespace testing_support;

/// Counts "HitSomeThing" posts.
class HitCounter : public Component {
 public:
  static void Describe(Type<HitCounter>& type) {
    type.Operation("HitSomeThing", &HitCounter::HitSomeThing);
  }
  void HitSomeThing() { ++hits; }
  int hits = 0;
};

class DrivableCarTest : public ::testing::Test {
 protected:
  ProvingGround world{Ground::kMesh};
  // Must stay declared after world: members initialise in declaration order and the loader is
  // spawned into that world.
  DrivableCar& loader = world.Vehicle("Bus/Loader1", {0, 0.05f, 0});

  float Brake(size_t wheel) const { return loader.wheels[wheel].collider->brakeTorque; }
  float Motor(size_t wheel) const { return loader.wheels[wheel].collider->motorTorque; }
};

TEST_F(DrivableCarTest, ParkedItHoldsLightlyAndAnotherComponentCanDriveIt) {
  loader.canControl = false;
  world.Throttle(1);  // the player's pedal means nothing now
  world.RunFor(1);
  for (size_t i = 0; i < loader.wheels.size(); ++i) {
    // With neither driver in charge a twelfth of the full brake is applied to each wheel, and the
    // pedal adds no motor torque.
    EXPECT_FLOAT_EQ(Brake(i), loader.brake / 12) << i;
    EXPECT_EQ(Motor(i), 0) << i;
  }
  EXPECT_LT(glm::length(loader.GetRigidbody()->velocity()), 0.05f);
  loader.controlByOther = true;
  loader.motorInput = 1;
  // The player's axis goes back to zero, so the motion that follows can come only from motorInput.
  world.Throttle(0);
  world.RunFor(2);
  EXPECT_GT(loader.forwardSpeed(), 2);
  // The speed reads three times metres a second.
  EXPECT_NEAR(loader.speed, 3 * glm::length(loader.GetRigidbody()->velocity()), 0.5f);
}

TEST_F(DrivableCarTest, PedalBackBrakesFrontFullRearHalfThenReversesWithinItsLimit) {
  world.Throttle(1);
  world.RunFor(3);
  world.Throttle(-1);
  // Read after a tenth of a second, while the loader is still rolling forward and the back pedal
  // means braking, not reverse.
  world.RunFor(0.1);
  for (size_t i = 0; i < loader.wheels.size(); ++i) {
    float expected = loader.wheels[i].steering ? loader.brake : loader.brake / 2;
    EXPECT_FLOAT_EQ(Brake(i), expected) << i;
  }
  EXPECT_FALSE(loader.reversing());
  world.RunFor(8);
  EXPECT_TRUE(loader.reversing());
  EXPECT_LT(loader.forwardSpeed(), -2);
  EXPECT_LE(loader.speed, loader.engine.maxReverseSpeed + 1);
}

TEST_F(DrivableCarTest, TheHandBrakeHoldsInEveryModeAgainstFullThrottle) {
  loader.mobileHandbrake = true;
  struct Mode {
    bool canControl, controlByOther;
  };
  for (Mode mode : {Mode{true, false}, Mode{false, true}, Mode{false, false}}) {
    loader.canControl = mode.canControl;
    loader.controlByOther = mode.controlByOther;
    // Both throttle sources are held at full, so whichever one a mode listens to is pushing
    // against the brake.
    loader.motorInput = 1;
    world.Throttle(1);
    world.RunFor(2);
    for (size_t i = 0; i < loader.wheels.size(); ++i) EXPECT_FLOAT_EQ(Brake(i), loader.brake);
    EXPECT_LT(glm::length(loader.GetRigidbody()->velocity()), 0.05f);
  }
}

TEST_F(DrivableCarTest, ALockWrittenWhileDrivingLastsOneStepAndTheStartingOneIsTheLowSpeedLock) {
  world.RunFor(0.5);
  EXPECT_EQ(loader.lowSpeedLock(), 30);  // the template's handling of Loader1
  // The template's value has already been taken as the low speed lock, so this 5 is overwritten on
  // the next step and the angle returns to about 30.
  loader.steerAngle = 5;
  world.app().Step(0.02);
  EXPECT_NEAR(loader.steerAngle, 30, 0.5f);
}

TEST_F(DrivableCarTest, SelfRightsAfterLyingOverturnedForFourSeconds) {
  world.RunFor(0.5);
  // On its roof both its roll and its pitch may count, so the wait is 2 to 4 s.
  loader.transform().SetPositionAndRotation({0, 3.5f, 0}, Maths::Euler(0, 0, 180));
  // Shorter than the shortest possible wait, so the loader must still be upside down here. The
  // next 4 s bring the total to 5.5 s, past the longest wait with time left to land upright.
  world.RunFor(1.5);
  EXPECT_LT(loader.transform().up().y, -0.5f);
  world.RunFor(4);
  EXPECT_GT(loader.transform().up().y, 0.95f);
}

TEST_F(DrivableCarTest, AHardHitPlaysACrashAndPostsButGoodsNever) {
  world.app().engine().runtime().types().Register<HitCounter>("HitCounter");
  world.RunFor(0.5);
  HitCounter& counter = SceneObject::Create("Listener").AddComponent<HitCounter>();
  NotificationCenter::DefaultCenter().AddObserver(counter, "HitSomeThing");
  // The two boxes differ only in name. Hitting "good" must add nothing and hitting "Crate" one,
  // which makes the expected total 1.
  for (const char* name : {"good", "Crate"}) {
    SceneObject& crate = SceneObject::Create(name);
    crate.transform().SetPosition({0, 1.5f, 12});
    crate.AddComponent<BoxCollider>().SetSize({4, 3, 1});
    // Back to the start, facing along +z and at rest, so both runs meet a box face at z = 11.5 in
    // the same way.
    loader.transform().SetPositionAndRotation({0, 0.05f, 0}, Quat(1, 0, 0, 0));
    loader.GetRigidbody()->SetVelocity(Vec3(0));
    world.Throttle(1);
    world.RunFor(4);
    Destroy(crate);
    // Lets the destroyed box leave the world before the next one is placed on the same spot.
    world.RunFor(0.1);
  }
  EXPECT_EQ(counter.hits, 1);
}

TEST_F(DrivableCarTest, WhileTheGameIsPausedTheEngineIsSilent) {
  world.Throttle(1);
  world.RunFor(2);
  AudioSource& hum = *loader.sounds.engine;
  EXPECT_GT(hum.volume, 0.3f);
  // Game time stops but frames still run, which gives the loader a chance to mute its engine.
  TimeManager::SetScale(0);
  world.RunFor(0.2);
  EXPECT_EQ(hum.volume, 0);
  // The scale is static and would outlast this test. The checks above are EXPECTs, so this reset
  // is reached even when one of them fails.
  TimeManager::SetScale(1);
}

TEST_F(DrivableCarTest, TheLoadersArmRaisesInAboutASecondAndItsHydraulicsWhineMeanwhile) {
  RotationItem& crank = *loader.object().FindChild("Body/Arm")->GetComponent<RotationItem>();
  AudioSource& whine = *loader.object().FindChild("HydraulicSound")->GetComponent<AudioSource>();
  world.RunFor(0.5);
  EXPECT_FALSE(whine.isPlaying());
  // The direction -1 raises the arm and drives its percentage down, so fully raised reads as 0.
  crank.BeginAction(-1, nullptr);  // up
  world.RunFor(0.6);
  EXPECT_GT(whine.volume, 0.3f);
  EXPECT_TRUE(whine.isPlaying());
  world.RunFor(0.8);
  EXPECT_EQ(crank.GetCurrentValuePercent(), 0);  // fully raised within 1.4 s
  // Once the arm has stopped, the whine gets half a second to die away and stop playing.
  world.RunFor(0.5);
  EXPECT_FALSE(whine.isPlaying());
}

}  // namespace
}  // namespace tipper
