/*
 * Exercises joints that turn between two limits and the parts built on them: sub-steps, chains,
 * cylinders, links and a servo. BeginAction gives a joint a direction, later frames move it by
 * speed times frame time, and reaching the limit clears the direction and reports the end.
 * Sub-steps and chains rely on that report to know when to finish or go on. Frames last 0.1 s
 * unless a test says otherwise, so the expected angles can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/object.h"
#include "engine/scene/engine.h"
#include "game/gameplay/gameplay_types.h"
#include "game/gameplay/machines/hydraulic_item.h"
#include "game/gameplay/machines/joint_item_sequence_action.h"
#include "game/gameplay/machines/joint_item_target_percent_control.h"
#include "game/gameplay/machines/line_item.h"
#include "game/gameplay/machines/rotation_item.h"
#include "support/log_capture.h"

namespace tipper {
namespace {

class JointItemTest : public ::testing::Test {
 protected:
  JointItemTest() { RegisterGameplayTypes(engine.runtime().types()); }

  // The joint turns its own object about x. Sub-steps and chains overwrite the limits and speed
  // given here with their own.
  RotationItem& Joint(const char* name, Vec2 limits, float speed = 40,
                      SceneObject* parent = nullptr) {
    SceneObject& o = SceneObject::Create(name, parent);
    RotationItem& joint = o.AddComponent<RotationItem>();
    joint.itemRoot = Ref<Transform>(&o.transform());
    joint.xAxis = true;
    joint.actionLimit = limits;
    joint.actionSpeed = speed;
    return joint;
  }
  void Frames(int n, double seconds = 0.1) {
    for (int i = 0; i < n; ++i) engine.Step(seconds);
  }

  Engine engine{{}};
};

TEST_F(JointItemTest, PercentsAreClampedTruncatedAndZeroForEqualLimits) {
  RotationItem& joint = Joint("Arm", {0, 80});
  struct Case {
    float value;
    int percent;
  };
  // Of a range of 80, 40.9 is 51.125 percent and reads as 51; -10 and 95 are first held to 0 and
  // 80.
  for (Case c : {Case{40, 50}, Case{40.9f, 51}, Case{-10, 0}, Case{95, 100}}) {
    joint.SetCurrentValue(c.value);
    EXPECT_EQ(joint.GetCurrentValuePercent(), c.percent) << c.value;
  }
  joint.SetPercentValue(150);
  EXPECT_EQ(joint.GetCurrentValue(), 80);
  joint.SetPercentValue(-5);
  EXPECT_EQ(joint.GetCurrentValue(), 0);
  EXPECT_NEAR(joint.transform().localEulerAngles().x, 0, 1e-3);
  joint.SetPercentValue(50);
  // Half of 80 is 40 degrees, and a quaternion's x holds the sine of half the angle, hence 20.
  EXPECT_NEAR(joint.transform().localRotation().x, std::sin(20 * Maths::kDegToRad), 1e-4);
  joint.actionLimit = {30, 30};
  // Equal limits leave a range of zero to divide by; the answer must be 0.
  EXPECT_EQ(joint.GetCurrentValuePercent(), 0);
}

TEST_F(JointItemTest, AnOvershootingStepStopsExactlyAtTheLimitAndCallsBackOnce) {
  RotationItem& joint = Joint("Arm", {0, 10}, 30);
  int calls = 0;
  joint.BeginAction(1, [&](SceneObject& o) {
    EXPECT_EQ(&o, &joint.object());
    ++calls;
  });
  // At 30 degrees a second the joint goes 3, 6, 9 and would reach 12, so the fourth frame must
  // stop at 10. The remaining frames would expose a second callback.
  Frames(10);
  EXPECT_EQ(joint.GetCurrentValue(), 10);
  EXPECT_EQ(joint.actionDirection, 0);
  EXPECT_EQ(calls, 1);
  // A target time sets the speed of a full travel, and a zero one leaves it.
  joint.actionTargetTime = 0.5f;
  joint.BeginAction(-1, nullptr);
  // Ten degrees in half a second make 20 degrees a second, replacing the 30 set at the start.
  EXPECT_EQ(joint.actionSpeed, 20);
}

TEST_F(JointItemTest, GoingBackToTheMiddleStepsTowardItAndHoldsWithinADegree) {
  RotationItem& joint = Joint("Arm", {0, 80});
  Frames(1);  // each call steps one frame of 0.1 s at 40 degrees a second
  struct Case {
    float from, to;
  };
  // The middle is 40 and a step is 4 degrees: 60 goes to 56 and 20 to 24, while 40.5 and 39.2 are
  // already within a degree and stay.
  for (Case c : {Case{60, 56}, Case{20, 24}, Case{40.5f, 40.5f}, Case{39.2f, 39.2f}}) {
    joint.SetCurrentValue(c.from);
    joint.RebackMiddlePosition();
    EXPECT_FLOAT_EQ(joint.GetCurrentValue(), c.to) << c.from;
  }
  joint.SetCurrentValue(79);
  // Steps of 4 from 79 reach 43 after nine calls and 39 after ten; the calls left over must not
  // carry it away from the middle.
  for (int i = 0; i < 30; ++i) joint.RebackMiddlePosition();
  EXPECT_NEAR(joint.GetCurrentValue(), 40, 2);
  EXPECT_NEAR(joint.transform().localEulerAngles().x, joint.GetCurrentValue(), 1e-3);
}

TEST_F(JointItemTest, AnActionEndsWhenTheJointAndEverySubStepHaveFinishedInAnyOrder) {
  RotationItem& arm = Joint("Arm", {0, 10}, 100);
  RotationItem& fast = Joint("Fast", {0, 0}, 100);
  RotationItem& slow = Joint("Slow", {0, 0}, 100);
  // Each entry holds joint, direction, seconds and limits. The fast one needs 0.1 s for 5 degrees,
  // the slow one 3 s for 30.
  arm.subJointItem = {{Ref<JointItem>(&fast), 1, 0.1f, {0, 5}},
                      {Ref<JointItem>(&slow), -1, 3, {-30, 0}}};
  int calls = 0;
  arm.BeginAction(1, [&](SceneObject&) { ++calls; });
  EXPECT_EQ(fast.actionLimit, Vec2(0, 5));
  EXPECT_EQ(fast.actionDirection, 1);
  EXPECT_EQ(slow.actionDirection, -1);
  // The arm needs only 0.1 s for its 10 degrees, so after two frames the slow joint alone holds
  // back the callback.
  Frames(2);
  EXPECT_EQ(arm.actionDirection, 0);  // the arm and the fast one are done first
  EXPECT_EQ(fast.actionDirection, 0);
  EXPECT_EQ(calls, 0);
  // Four more seconds cover the rest of the slow joint's three.
  Frames(40);
  EXPECT_EQ(slow.GetCurrentValue(), -30);
  EXPECT_EQ(calls, 1);
  // A step of -1 under a parent moving -1 moves +1.
  JointItemConfigure step{Ref<JointItem>(&fast), -1, 1, {0, 5}};
  step.BeginAction(nullptr, -1);
  EXPECT_EQ(fast.actionDirection, 1);
}

TEST_F(JointItemTest, AChainRunsStepByStepIgnoresASecondStartAndSkipsEmptyParallelEntries) {
  // The joints start with no limits and no speed, so all movement below comes from the steps: 40
  // degrees in 0.5 s, for instance, means 80 a second.
  RotationItem& crank = Joint("Crank", {0, 0}, 0);
  RotationItem& shovel = Joint("Shovel", {0, 0}, 0);
  RotationItem& helper = Joint("Helper", {0, 0}, 0);
  JointItemSequenceAction& chain =
      SceneObject::Create("Chain").AddComponent<JointItemSequenceAction>();
  chain.sequenceAction = {{Ref<JointItem>(&crank), 1, 0.5f, {0, 40}},
                          {Ref<JointItem>(&shovel), 1, 0.5f, {0, 60}}};
  // Parallel entries match the main steps by index. The first names no joint and is skipped; the
  // second starts with the shovel.
  chain.sequenceActionSynchronization = {{Ref<JointItem>(), 1, 1, {0, 0}},
                                         {Ref<JointItem>(&helper), 1, 5, {0, 90}}};
  int first = 0, second = 0;
  chain.BeginSequenceAction([&] { ++first; });
  // Refused while the chain runs. Its callback is dropped, not queued, which is why second stays
  // 0.
  chain.BeginSequenceAction([&] { ++second; });
  EXPECT_EQ(helper.actionDirection, 0);  // entry 0 names no joint
  // Six frames are 0.6 s, just enough for one step of 0.5 s and the start of the next.
  Frames(6);
  EXPECT_EQ(crank.GetCurrentValue(), 40);
  EXPECT_EQ(helper.actionDirection, 1);  // started with main step 1
  Frames(6);
  EXPECT_EQ(shovel.GetCurrentValue(), 60);
  EXPECT_FALSE(chain.inSequenceActionState);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_LT(helper.GetCurrentValue(), 90);  // never waited for
  LogCapture log;
  JointItemSequenceAction& empty =
      SceneObject::Create("Empty").AddComponent<JointItemSequenceAction>();
  empty.SequenceActionFinish(empty.object());
  EXPECT_TRUE(log.Contains("closeCapClamp List Error!"));
}

TEST_F(JointItemTest, APassiveCylinderReaimsWhenItsJointMovesAndALinkOnlyWhileOneIsDriven) {
  SceneObject& body = SceneObject::Create("Body");
  RotationItem& arm = Joint("Arm", {-60, 0}, 60, &body);
  // A child of the arm, so turning the arm moves the point that both the cylinder and the link
  // follow.
  SceneObject& target = SceneObject::Create("RamTarget", &arm.object());
  target.transform().SetLocalPosition({0, -0.5f, 1.3f});
  SceneObject& root = SceneObject::Create("RamRoot", &body);
  root.transform().SetLocalPosition({0, -1.1f, -0.1f});
  HydraulicItem& ram = root.AddComponent<HydraulicItem>();
  ram.itemSupportRoot = Ref<Transform>(&root.transform());
  ram.itemSupportTarget = Ref<Transform>(&target.transform());
  ram.zAxis = true;
  ram.actionDirection = 1;
  ram.itemSupportRotationTarget = {Ref<RotationItem>(&arm)};
  LineItem& link = SceneObject::Create("Link", &body).AddComponent<LineItem>();
  link.itemRoot = Ref<Transform>(&link.transform());
  link.targetConnect = Ref<Transform>(&target.transform());
  link.zAxis = true;
  link.actionDirection = 1;
  link.unitLenght = 0;  // a zero length scales by 0, never by NaN
  link.targetRotationItem = {Ref<RotationItem>(&arm)};
  link.Init();
  // The cosine between the cylinder's forward axis and the line to its target: 1 means it points
  // straight at it.
  auto aimed = [&] {
    Vec3 along = Maths::Normalize(target.transform().position() - root.transform().position());
    return glm::dot(root.transform().forward(), along);
  };
  Frames(1);
  EXPECT_NEAR(aimed(), 1, 1e-4);
  // Jumps the arm to -60 without setting a direction. The cylinder must follow all the same, while
  // the link waits for a watched joint that is being driven.
  arm.SetPercentValue(0);  // as the HUD does: no direction
  Frames(1);
  EXPECT_NEAR(aimed(), 1, 1e-4);
  EXPECT_EQ(link.transform().localScale(), Vec3(1));  // no watched joint is driven
  arm.BeginAction(1, nullptr);
  Frames(1);
  EXPECT_NEAR(aimed(), 1, 1e-4);
  // Now that the arm has a direction the link does update, and its zero unit length gives a scale
  // of 0.
  EXPECT_EQ(link.transform().localScale().z, 0);
  EXPECT_FALSE(std::isnan(link.transform().localScale().z));
}

TEST_F(JointItemTest, TheServoSettlesOnItsTargetAndATimeOfZeroChangesNothing) {
  RotationItem& arm = Joint("Arm", {0, 90}, 500);
  JointItemTargetPercentControl& servo = arm.object().AddComponent<JointItemTargetPercentControl>();
  servo.rotationItem = Ref<RotationItem>(&arm);
  servo.SetTargetValue(37, false);
  // 37 percent of 90 is 33.3 degrees. At 500 a second a frame covers about 8.3, so the servo
  // arrives in some four frames and the rest must hold it there.
  Frames(10, 1.0 / 60);
  EXPECT_EQ(arm.GetCurrentValuePercent(), 37);
  Frames(3, 1.0 / 60);
  EXPECT_FALSE(servo.isInAction);
  servo.SetSpeedByTime(0);
  // A time of zero has no speed to give and leaves 500; two seconds for 90 degrees give 45.
  EXPECT_EQ(arm.actionSpeed, 500);
  servo.SetSpeedByTime(2);
  EXPECT_EQ(arm.actionSpeed, 45);
  // With true the joint is set at once, without a frame: 80 percent of 90 is 72.
  servo.SetTargetValue(80, true);
  EXPECT_EQ(arm.GetCurrentValue(), 72);
}

}  // namespace
}  // namespace tipper
