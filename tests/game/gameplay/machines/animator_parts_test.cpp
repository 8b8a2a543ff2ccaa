/*
 * Runs a small arm rig in a bare engine and checks two components that drive an Animator. One
 * chooses an animation state from the steering axis; the other pulls a hand to a target by weight
 * and hides the target's marker. The fixture builds bones, states and limb before a test adds its
 * component, and steps are 1/60 s.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/animation/animator.h"
#include "engine/animation/register_animation_types.h"
#include "engine/core/object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/register_render_types.h"
#include "engine/scene/engine.h"
#include "game/gameplay/gameplay_types.h"
#include "game/gameplay/input/cross_platform_input_manager.h"
#include "game/gameplay/machines/animator_ik_control.h"
#include "game/gameplay/vehicles/driver_man.h"

namespace tipper {
namespace {

// Without the environment variable the path is relative, so the tests then depend on the working
// directory.
std::filesystem::path AnimationFixtures() {
  const char* root = std::getenv("TIPPER_TEST_ASSETS");
  return std::filesystem::path(root ? root : "tests/fixtures") / "animation";
}

/// The fixture's two-bone arm as a driver's figure: Upper, Lower 1 m up, Hand 1 m above.
class AnimatorPartsTest : public ::testing::Test {
 protected:
  AnimatorPartsTest() : engine({.assetRoots = {AnimationFixtures()}}) {
    RegisterRenderTypes(engine.runtime().types());
    RegisterAnimationTypes(engine.runtime().types());
    RegisterGameplayTypes(engine.runtime().types());
    // Axis values are shared by the whole process. They are cleared here and again in the
    // destructor, so no test starts with another's steering.
    CrossPlatformInputManager::Reset();
    SceneObject& arm = SceneObject::Create("Driver");
    Transform& upper = SceneObject::Create("Upper", &arm).transform();
    Transform& lower = SceneObject::Create("Lower", &upper.object()).transform();
    lower.SetLocalPosition({0, 1, 0});
    hand = &SceneObject::Create("Hand", &lower.object()).transform();
    hand->SetLocalPosition({0, 1, 0});
    animator = &arm.AddComponent<Animator>();
    animator->model = "Models/arm.gltf";
    // States pair the names DriverMan selects by with clips of the model; a name that differs
    // would leave it nothing to switch to.
    animator->states = {{.name = DriverMan::kIdle, .clip = "Rest"},
                        {.name = DriverMan::kRight, .clip = "Raise"},
                        {.name = DriverMan::kLeft, .clip = "Flick"}};
    animator->limbs = {
        {.goal = IKGoal::kRightHand, .upper = "Upper", .lower = "Lower", .end = "Hand"}};
  }
  ~AnimatorPartsTest() override { CrossPlatformInputManager::Reset(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0 / 60);
  }

  Engine engine;
  // Neither pointer owns anything: both objects live in the scene and must not be used once the
  // engine is gone.
  Transform* hand = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorPartsTest, TheDriverTurnsWithTheSteeringAxis) {
  animator->object().AddComponent<DriverMan>();
  struct Case {
    float axis;
    const char* state;
  };
  for (Case c :
       {Case{0.4f, DriverMan::kRight}, Case{-1, DriverMan::kLeft}, Case{0, DriverMan::kIdle}}) {
    CrossPlatformInputManager::SetAxis("Horizontal", c.axis);
    // Two frames leave time for the axis to be read and for the animator to change state.
    Frames(2);
    EXPECT_EQ(animator->CurrentState(0), c.state) << c.axis;
  }
}

TEST_F(AnimatorPartsTest, HandsArePinnedToTheirTargetsByWeightAndTheMarkersHide) {
  SceneObject& grip = SceneObject::Create("Grip");
  // About 1.7 m from the shoulder, within the 2 m the two bones can span, so the hand can actually
  // get there.
  grip.transform().SetPosition({1.2f, 1.2f, 0});
  MeshRenderer& marker = grip.AddComponent<MeshRenderer>();
  // Set up while inactive, as a template is, then shown.
  SceneObject& rig = SceneObject::Create("Rig");
  rig.SetActive(false);
  AnimatorIKControl& ik = rig.AddComponent<AnimatorIKControl>();
  ik.animator = Ref<Animator>(animator);
  ik.iKConfigures = {{true, IKGoal::kRightHand, Ref<Transform>(&grip.transform()), 1}};
  rig.SetActive(true);
  // The marker disappears on activation itself, before a frame has run.
  EXPECT_FALSE(marker.enabled());
  Frames(2);
  EXPECT_LT(Maths::Distance(hand->position(), grip.transform().position()), 0.01f);
  // At weight 0 the hand goes back to its animated pose, well away from the grip.
  ik.SetTargetIkControlWeight(IKGoal::kRightHand, 0);
  Frames(2);
  EXPECT_GT(Maths::Distance(hand->position(), grip.transform().position()), 0.3f);
  ik.EnableRender();
  EXPECT_TRUE(marker.enabled());
}

}  // namespace
}  // namespace tipper
