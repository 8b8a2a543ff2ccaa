#include <gtest/gtest.h>

#include "engine/canvas/selectable.h"
#include "game/gameplay/input/axis_touch_button.h"
#include "game/gameplay/input/drive_direction_controls.h"
#include "game/gameplay/input/joystick_axes.h"
#include "game/gameplay/input/mobile_button_dir_handle.h"
#include "game/gameplay/input/steering_wheel.h"
#include "gameplay_harness.h"

// The controls as their defaults make them, before any template overrides.

namespace tipper {
namespace {

using Registry = CrossPlatformInputManager;
using testing_support::PlayingGame;

class AxisControlsTest : public testing::Test {
 protected:
  AxisTouchButton& Button(const char* name, const char* axis, float value) {
    SceneObject& object = SceneObject::Create(name);
    object.SetActive(false);  // fields first, as a template sets them
    auto& button = object.AddComponent<AxisTouchButton>();
    button.axisName = axis;
    button.axisValue = value;
    object.SetActive(true);
    return button;
  }
  float Axis(std::string_view name) { return PlayingGame::Axis(name); }

  PlayingGame game;
};

TEST_F(AxisControlsTest, APressIsOneStepOfResponseSpeedTimesTheRealFrameTime) {
  struct Case {
    float responseSpeed;
    float afterPress;
  };
  // At 50 frames a second: 3 a second moves 0.06; enough speed jumps to the value.
  const Case cases[] = {{3, 0.06f}, {50, 1}, {100000, 1}};
  AxisTouchButton& gas = Button("Gas", "Vertical", 1);
  for (const Case& c : cases) {
    gas.responseSpeed = c.responseSpeed;
    game.Frames(1, 0.02);
    gas.Press();
    game.Frames(5, 0.02);  // holding adds nothing
    EXPECT_FLOAT_EQ(Axis("Vertical"), c.afterPress) << c.responseSpeed;
    gas.Release();
    EXPECT_FLOAT_EQ(Axis("Vertical"), 0) << c.responseSpeed;
  }
}

TEST_F(AxisControlsTest, ByDefaultDisablingOneOfTwoButtonsOfAnAxisTakesTheNameAway) {
  for (bool keep : {false, true}) {
    SCOPED_TRACE(keep);
    Registry::Reset();
    AxisTouchButton& left = Button("Left", "Horizontal", -1);
    AxisTouchButton& right = Button("Right", "Horizontal", 1);
    left.keepSharedAxis = right.keepSharedAxis = keep;
    EXPECT_EQ(left.m_PairedWith.get(), nullptr);  // found before the second existed
    EXPECT_EQ(right.m_PairedWith.get(), &left);
    left.object().SetActive(false);
    EXPECT_EQ(Registry::AxisExists("Horizontal"), keep);
    right.responseSpeed = 100000;
    game.Frames(1);
    right.Press();
    // Without keeping, the right button writes an axis nobody reads any more.
    EXPECT_FLOAT_EQ(Registry::GetAxis("Horizontal"), keep ? 1 : 0);
    right.object().SetActive(false);
    EXPECT_FALSE(Registry::AxisExists("Horizontal"));
    Destroy(left.object());
    Destroy(right.object());
    game.Frames(1);
  }
}

TEST_F(AxisControlsTest, TwoHalvesHeldDriveTowardTheOnePressedLast) {
  SceneObject& object = SceneObject::Create("Steer");
  auto& steer = object.AddComponent<MobileButtonDirHandle>();
  steer.responseSpeed = 4;
  steer.OnAddDown();
  game.Frames(3, 0.1);
  EXPECT_NEAR(Axis("Horizontal"), 1, 1e-5f);
  steer.OnSubDown();
  game.Frames(1, 0.1);
  EXPECT_NEAR(Axis("Horizontal"), 0.6f, 1e-5f);
  game.Frames(4, 0.1);
  EXPECT_NEAR(Axis("Horizontal"), -1, 1e-5f);
  steer.OnSubUp();
  game.Frames(5, 0.1);
  EXPECT_NEAR(Axis("Horizontal"), 1, 1e-5f);
  steer.OnAddUp();
  game.Frames(1, 0.1);
  EXPECT_NEAR(Axis("Horizontal"), 0.6f, 1e-5f);
  // Hidden while held: let go at once.
  steer.OnAddDown();
  object.SetActive(false);
  EXPECT_FALSE(steer.isAdd);
  EXPECT_EQ(steer.nowValue, 0);
}

TEST_F(AxisControlsTest, TheThrottleFollowsItsGearsToggle) {
  SceneObject& object = SceneObject::Create("Throttle");
  auto& gears = object.AddComponent<Toggle>();
  auto& throttle = object.AddComponent<ThrottleCtrl1>();
  throttle.gears = &gears;
  throttle.Name = "Vertical";
  for (bool on : {true, false}) {
    gears.SetIsOn(on);
    throttle.OnThrottleDown();
    EXPECT_EQ(Axis("Vertical"), on ? 1 : -1);
    throttle.OnThrottleUp();
    EXPECT_EQ(Axis("Vertical"), 0);
  }
}

TEST_F(AxisControlsTest, BothWheelsWriteMinusTheirTurnToTheirOwnRegistry) {
  SceneObject& object = SceneObject::Create("Wheels");
  auto& wheel = object.AddComponent<SteeringWheel>();
  // The registry's twin goes by another name in scenes.
  const TypeInfo* twin = game.app().engine().runtime().types().Find("JoystickSteeringWheel");
  ASSERT_NE(twin, nullptr);
  auto& joystickWheel = dynamic_cast<joystick::SteeringWheel&>(object.AddComponent(*twin));
  EXPECT_EQ(wheel.axisName, "Vertical");  // the default a template must override
  for (SteeringWheelBase* each :
       {static_cast<SteeringWheelBase*>(&wheel), static_cast<SteeringWheelBase*>(&joystickWheel)}) {
    each->isDraging = true;
    each->zAngle = 90;  // a quarter turn counter-clockwise: half left
  }
  game.Frames(1);
  EXPECT_FLOAT_EQ(Axis("Vertical"), -0.5f);
  EXPECT_FLOAT_EQ(JoystickAxes::Value("Vertical"), -0.5f);

  // Hidden, each is centred; only the joystick wheel's axis leaves its registry.
  object.SetActive(false);
  EXPECT_TRUE(Registry::AxisExists("Vertical"));
  EXPECT_EQ(Axis("Vertical"), 0);
  EXPECT_EQ(JoystickAxes::Find("Vertical"), nullptr);
  object.SetActive(true);
  EXPECT_EQ(JoystickAxes::Find("Vertical"), joystickWheel.valueAxis());
}

}  // namespace
}  // namespace tipper
