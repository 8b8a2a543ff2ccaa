// The site crew's workers, as the bus stops place them: each of the four
// plays the three states a passenger asks for on its own joints, keeps its
// feet on the ground while it dances and walks, and a crew dances out of step.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/gameplay/missions/bus_passengers.h"
#include "game/gameplay/vehicles/proving_ground.h"
#include "support/log_capture.h"

namespace tipper {
namespace {

using namespace testing_support;

constexpr const char* kWorkers[] = {"Crew/Worker1", "Crew/Worker2", "Crew/Worker3", "Crew/Worker4"};

constexpr float kForearm = 0.25f;  ///< elbow to glove, m

/// Where an ankle is: above the boot, 0.06 m up when the worker stands at rest.
Vec3 Ankle(SceneObject& worker, const char* side) {
  SceneObject* shin = worker.FindChild(std::string("Hips/UpperLeg_") + side + "/LowerLeg_" + side);
  EXPECT_NE(shin, nullptr) << side;
  if (!shin) return Vec3(0);
  return shin->transform().position() + shin->transform().rotation() * Vec3(0, -0.36f, 0);
}

/// How high a joint's pivot is, or a point `below` it along the limb.
float Height(SceneObject& worker, const char* path, float below = 0) {
  SceneObject* o = worker.FindChild(path);
  EXPECT_NE(o, nullptr) << path;
  if (!o) return 0;
  return (o->transform().position() + o->transform().rotation() * Vec3(0, -below, 0)).y;
}

class CrewTest : public testing::TestWithParam<const char*> {
 protected:
  SceneObject& Worker() {
    SceneObject* o = world.app().engine().templates().Instantiate(GetParam());
    EXPECT_NE(o, nullptr) << GetParam();
    return *o;
  }

  ProvingGround world{Ground::kBoxes};
};

struct Moves {
  float lowestFoot = std::numeric_limits<float>::max(), highestFoot = -lowestFoot;
  float strideAhead = 0, strideBehind = 0;  ///< left ankle ahead of the right, m
  float highestHand = 0, highestKnee = 0;
};

TEST_P(CrewTest, DancesWalksAndClimbsOnItsOwnJoints) {
  LogCapture log;
  SceneObject& worker = Worker();
  Animator* animator = worker.GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  ASSERT_NE(worker.GetComponent<DancePeople>(), nullptr);
  world.RunFor(0.1);
  EXPECT_TRUE(animator->IsInState(0, "dance")) << "the passenger starts dancing";
  auto play = [&](const char* state) {
    animator->Play(state, 0, 0);
    Moves m;
    for (int frame = 0; frame < 75; ++frame) {  // longer than each clip
      world.RunFor(1.0 / 30, 1.0 / 30);
      Vec3 left = Ankle(worker, "L"), right = Ankle(worker, "R");
      float foot = std::min(left.y, right.y);
      m.lowestFoot = std::min(m.lowestFoot, foot);
      m.highestFoot = std::max(m.highestFoot, foot);
      m.strideAhead = std::max(m.strideAhead, left.z - right.z);
      m.strideBehind = std::max(m.strideBehind, right.z - left.z);
      m.highestHand =
          std::max({m.highestHand, Height(worker, "Hips/Torso/UpperArm_L/LowerArm_L", kForearm),
                    Height(worker, "Hips/Torso/UpperArm_R/LowerArm_R", kForearm)});
      m.highestKnee = std::max(m.highestKnee, Height(worker, "Hips/UpperLeg_L/LowerLeg_L"));
    }
    EXPECT_TRUE(animator->IsInState(0, state));
    return m;
  };
  Moves dance = play("dance");
  EXPECT_GT(dance.highestHand, 1.7f) << "a glove goes up above the hard hat";
  for (const Moves& m : {dance, play("IdleWalk")}) {
    // Standing on the ground: neither sunk into it nor lifted off it.
    EXPECT_GT(m.lowestFoot, 0.0f);
    EXPECT_LT(m.highestFoot, 0.12f);
  }
  Moves walk = play("IdleWalk");
  // Half a metre a step, a stride a second: 1 m/s.
  EXPECT_GT(walk.strideAhead, 0.4f);
  EXPECT_GT(walk.strideBehind, 0.4f);
  EXPECT_GT(play("UphillWalk").highestKnee, 0.5f) << "the knees lift to climb the steps";
  EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

INSTANTIATE_TEST_SUITE_P(Workers, CrewTest, testing::ValuesIn(kWorkers));

TEST(CrewStopTest, ACrewDancesOutOfStep) {
  ProvingGround world{Ground::kBoxes};
  std::vector<Animator*> crew;
  for (int i = 0; i < 6; ++i) {
    SceneObject* o = world.app().engine().templates().Instantiate(kWorkers[i % 4]);
    ASSERT_NE(o, nullptr);
    crew.push_back(o->GetComponent<Animator>());
  }
  world.RunFor(0.05);
  std::set<float> times;
  for (Animator* a : crew) times.insert(a->NormalizedTime(0));
  EXPECT_EQ(times.size(), crew.size());
}

}  // namespace
}  // namespace tipper
