/*
 * Tests an Animator on an arm of two 1 m bones, driven by clips from a fixture model. The fixture
 * class builds the objects, the states and one limb; the tests then set a state or a goal, call
 * Evaluate with a time step and read the pose back from the transforms. Nothing but Evaluate
 * advances time here, so the expected angles can be worked out by hand. Covered are clip sampling,
 * cross-fades, layers, limb goals and hints, and the handling of bad names.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/animation/animator.h"
#include "engine/animation/register_animation_types.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/register_render_types.h"
#include "engine/scene/engine.h"
#include "support/log_capture.h"

namespace tipper {
namespace {

// The fallback is a relative path, so without the variable the tests have to run from the
// directory that contains tests/fixtures.
std::filesystem::path AnimationFixtures() {
  const char* root = std::getenv("TIPPER_TEST_ASSETS");
  return std::filesystem::path(root ? root : "tests/fixtures") / "animation";
}

constexpr float kTolerance = 1e-4f;

void ExpectNear(Vec3 actual, Vec3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

/// The fixture's arm as objects: Upper at the origin, Lower 1 m up, Hand 1 m above that.
class AnimatorTest : public testing::Test {
 protected:
  AnimatorTest() : engine({.assetRoots = {AnimationFixtures()}}) {
    RegisterRenderTypes(engine.runtime().types());
    RegisterAnimationTypes(engine.runtime().types());
    SceneObject& arm = SceneObject::Create("Arm");
    upper = &SceneObject::Create("Upper", &arm).transform();
    lower = &SceneObject::Create("Lower", &upper->object()).transform();
    lower->SetLocalPosition({0, 1, 0});
    hand = &SceneObject::Create("Hand", &lower->object()).transform();
    hand->SetLocalPosition({0, 1, 0});
    animator = &arm.AddComponent<Animator>();
    animator->model = "Models/arm.gltf";
    animator->states = {{.name = "Raise", .clip = "Raise"},
                        {.name = "RaiseOnce", .clip = "Raise", .loop = false},
                        {.name = "Rest", .clip = "Rest"},
                        {.name = "Flick", .clip = "Flick"},
                        {.name = "Twice", .clip = "Raise", .speed = 2}};
    animator->limbs = {
        {.goal = IKGoal::kRightHand, .upper = "Upper", .lower = "Lower", .end = "Hand"}};
  }

  /// The upper bone's turn about our -z (the fixture's +z, mirrored), degrees.
  float UpperAngle() const {
    const Vec3 along = upper->rotation() * Vec3(0, 1, 0);
    return Maths::SignedAngle(Vec3(0, 1, 0), along, Vec3(0, 0, -1));
  }

  Engine engine;
  Transform* upper = nullptr;
  Transform* lower = nullptr;
  Transform* hand = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StatesSampleTheirClipsAtTheirTime) {
  struct Case {
    const char* state;
    float start;    ///< normalised
    float advance;  ///< seconds
    float animatorSpeed;
    float angle;  ///< degrees
    float handX;  ///< of the hand under the elbow, mirrored
  };
  // Raise turns evenly from 0 to 90 degrees in 1 s, so half a second gives 45. After 1.25 s the
  // looping state is back at 0.25 s, or 22.5 degrees, while RaiseOnce holds its end at 90. State
  // and animator speeds scale the step: 0.25 s at speed 2 counts as 0.5 s.
  const Case cases[] = {
      {"Raise", 0, 0.5f, 1, 45, -0.25f},
      {"Raise", 0.5f, 0, 1, 45, -0.25f},
      {"Raise", 0, 1.25f, 1, 22.5f, -0.125f},
      {"RaiseOnce", 0, 1.25f, 1, 90, -0.5f},
      {"Twice", 0, 0.25f, 1, 45, -0.25f},
      {"Raise", 0, 0.25f, 2, 45, -0.25f},
      {"Raise", 0, 0.5f, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const std::string what = fmt::format("{} from {} after {} s at speed {}", c.state, c.start,
                                         c.advance, c.animatorSpeed);
    animator->speed = c.animatorSpeed;
    animator->Play(c.state, 0, c.start);
    animator->Evaluate(c.advance);
    EXPECT_EQ(animator->CurrentState(0), c.state);
    EXPECT_NEAR(UpperAngle(), c.angle, 0.01f) << what;
    ExpectNear(hand->localPosition(), {c.handX, 1, 0}, what);
  }
  // A held key stays until the next.
  animator->speed = 1;
  animator->Play("Flick", 0, 0);
  // The two steps end at 0.49 and 0.51 s, on either side of the key. An interpolated scale would
  // already lie between 1 and 2 at the first check.
  animator->Evaluate(0.49f);
  EXPECT_EQ(lower->localScale(), Vec3(1));
  animator->Evaluate(0.02f);
  EXPECT_EQ(lower->localScale(), Vec3(2));
  EXPECT_EQ(lower->localPosition(), Vec3(0, 1, 0)) << "what the clip leaves alone stays";
}

TEST_F(AnimatorTest, CrossFadeBlendsFromTheLastPoseOverItsDuration) {
  // Uses the state that does not loop, so that it can stand at its end, normalised time 1, and
  // hold 90 degrees.
  animator->Play("RaiseOnce", 0, 1);
  animator->Evaluate(0);
  ASSERT_NEAR(UpperAngle(), 90, 0.01f);
  animator->CrossFade("Rest", 1, 0);
  EXPECT_EQ(animator->CurrentState(0), "Rest") << "the state it goes to";
  animator->Evaluate(0.25f);
  EXPECT_NEAR(UpperAngle(), 67.5f, 0.01f);
  // Asking again on the way neither restarts nor stalls the fade.
  animator->CrossFade("Rest", 1, 0);
  animator->Evaluate(0.25f);
  // Half of the 1 s fade is done, so half of 90 degrees is left. A restart from 67.5 would give
  // about 50.6 here, and a stall would leave 67.5.
  EXPECT_NEAR(UpperAngle(), 45, 0.01f);
  animator->Evaluate(0.6f);
  EXPECT_NEAR(UpperAngle(), 0, 0.01f);
  // The hand's move belongs to the clip faded out: it goes back to where it was.
  ExpectNear(hand->localPosition(), {0, 1, 0}, "hand after the fade");

  // A layer above overrides only what its clip moves.
  animator->Play("Flick", 1, 0.6f);
  animator->Evaluate(0);
  EXPECT_EQ(lower->localScale(), Vec3(2));
  EXPECT_NEAR(UpperAngle(), 0, 0.01f);
}

TEST_F(AnimatorTest, LimbReachesItsGoalAsFarAsWeightAndLengthAllow) {
  struct Case {
    Vec3 goal;
    float weight;
    Vec3 hand;  ///< where the hand ends up
  };
  // The shoulder is at the origin and the arm reaches 2 m, so a goal 5 m away can be met only in
  // direction. The other goals are within 1.42 m.
  const Case cases[] = {
      {{1, 1, 0}, 1, {1, 1, 0}},
      {{0, 1.2f, 0.5f}, 1, {0, 1.2f, 0.5f}},
      {{5, 0, 0}, 1, {2, 0, 0}},  // out of reach: stretched towards it
      {{1, 1, 0}, 0, {0, 2, 0}},  // weight 0: the pose as it was
  };
  for (const Case& c : cases) {
    const std::string what =
        fmt::format("goal ({}, {}, {}) weight {}", c.goal.x, c.goal.y, c.goal.z, c.weight);
    animator->SetIKPosition(IKGoal::kRightHand, c.goal);
    animator->SetIKPositionWeight(IKGoal::kRightHand, c.weight);
    animator->Play("Rest", 0, 0);
    animator->Evaluate(0.1f);
    EXPECT_NEAR(Maths::Distance(hand->position(), c.hand), 0, 1e-3f) << what;
    // Solving a limb may only turn its bones: both must still be 1 m long, even when the goal is
    // out of reach.
    EXPECT_NEAR(Maths::Distance(upper->position(), lower->position()), 1, kTolerance) << what;
    EXPECT_NEAR(Maths::Distance(lower->position(), hand->position()), 1, kTolerance) << what;
  }

  // Half the weight aims halfway between the pose and the goal, and repeating
  // it frame after frame does not creep on.
  animator->SetIKPosition(IKGoal::kRightHand, {1, 1, 0});
  animator->SetIKPositionWeight(IKGoal::kRightHand, 0.5f);
  for (int frame = 0; frame < 3; ++frame) animator->Evaluate(0.1f);
  // This is (0.5, 1.5, 0), about 1.58 m from the shoulder and so within reach. If each frame
  // started from the last result, the second would already aim at (0.75, 1.25, 0).
  const Vec3 halfway = (Vec3(0, 2, 0) + Vec3(1, 1, 0)) * 0.5f;
  EXPECT_NEAR(Maths::Distance(hand->position(), halfway), 0, 1e-3f);
}

TEST_F(AnimatorTest, HintChoosesTheSideTheElbowBendsTo) {
  // The goal lies on the line of the outstretched arm, which by itself gives no side to bend to.
  animator->SetIKPosition(IKGoal::kRightHand, {0, 1, 0});
  animator->SetIKPositionWeight(IKGoal::kRightHand, 1);
  animator->SetIKHintPositionWeight(IKHint::kRightElbow, 1);
  for (float side : {1.0f, -1.0f}) {
    animator->SetIKHintPosition(IKHint::kRightElbow, {0, 0.5f, side * 3});
    animator->Evaluate(0);
    // Shoulder, elbow and hand form a triangle with sides of 1 m, so the elbow stands about 0.87 m
    // off the line between the other two; hence the bound of 0.8.
    EXPECT_GT(lower->position().z * side, 0.8f) << "hint on side " << side;
    EXPECT_NEAR(Maths::Distance(hand->position(), {0, 1, 0}), 0, 1e-3f);
  }
}

TEST_F(AnimatorTest, GoalsSetDuringTheIkPassApplyThatFrameWithTheirRotation) {
  const Quat turned = Maths::Euler(0, 90, 0);
  // The goals are set only in this callback, which runs within the Evaluate below. The hand can
  // reach them only if the limb is solved after the callback in that same call.
  animator->ikPass.AddListener(*animator, [&](int layer) {
    EXPECT_EQ(layer, 0);
    EXPECT_NEAR(UpperAngle(), 45, 0.01f) << "raised after the clip posed the arm";
    animator->SetIKPosition(IKGoal::kRightHand, {1.5f, 0.5f, 0});
    animator->SetIKPositionWeight(IKGoal::kRightHand, 1);
    animator->SetIKRotation(IKGoal::kRightHand, turned);
    animator->SetIKRotationWeight(IKGoal::kRightHand, 1);
  });
  animator->Play("Raise", 0, 0.5f);
  animator->Evaluate(0);
  EXPECT_NEAR(Maths::Distance(hand->position(), {1.5f, 0.5f, 0}), 0, 1e-3f);
  EXPECT_NEAR(Maths::Angle(hand->rotation(), turned), 0, 0.05f);
}

TEST_F(AnimatorTest, BadNamesAreLoggedAndChangeNothing) {
  animator->Play("Raise", 0, 0.5f);
  animator->Evaluate(0);
  const char* problems[] = {"no state \"Jump\"", "no layer 9"};
  {
    LogCapture log;
    animator->Play("Jump", 0, 0);
    animator->Play("Raise", 9, 0);
    animator->CrossFade("Jump", 0.5f, 0);
    // NaN has to be refused: the weight read back below must still be 0.
    animator->SetIKPositionWeight(IKGoal::kLeftFoot, NAN);
    animator->Evaluate(0);
    for (const char* problem : problems) EXPECT_TRUE(log.Contains(problem)) << problem;
  }
  EXPECT_EQ(animator->CurrentState(0), "Raise");
  EXPECT_NEAR(UpperAngle(), 45, 0.01f);
  EXPECT_EQ(animator->GetIKPositionWeight(IKGoal::kLeftFoot), 0);

  // Called by name, as wired data calls it.
  const Arg args[] = {Arg(std::string("Rest")), Arg(0), Arg(0.0f)};
  // The arguments have to match Play's state name, layer and start time, in that order.
  EXPECT_TRUE(animator->object().SendMessage("Play", args));
  animator->Evaluate(0);
  EXPECT_EQ(animator->CurrentState(0), "Rest");

  LogCapture log;
  SceneObject& other = SceneObject::Create("Other");
  auto& lost = other.AddComponent<Animator>();
  lost.model = "Models/none.gltf";
  // Evaluate and Play are both called on an animator whose model does not exist, and the log must
  // name it exactly once.
  lost.Evaluate(0.1f);
  lost.Play("Raise", 0, 0);
  EXPECT_EQ(log.Count("Models/none.gltf"), 1);
}

}  // namespace
}  // namespace tipper
