/*
 * Plays the scene's control layouts from the outside: finger and key events go in through
 * PlayingGame, the visible controls turn them into named axes and buttons, and the tests read the
 * result from CrossPlatformInputManager or, for the tilt probes and the drag pad, from
 * JoystickAxes. Layouts reuse the same axis names, so several tests check that a hidden control
 * lets go and the shown one takes the name over. Steering ramps, so its checks wait some frames;
 * pedals answer at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/canvas/graphic.h"
#include "engine/input/input.h"
#include "engine/scene/templates.h"
#include "game/foundation/flow/ctrl_choose.h"
#include "game/gameplay/input/accelerometer_axis.h"
#include "game/gameplay/input/axis_touch_button.h"
#include "game/gameplay/input/joystick_axes.h"
#include "game/gameplay/input/steering_wheel.h"
#include "game/gameplay/input/touch_drag_pad.h"
#include "gameplay_harness.h"

// The three control layouts as the player meets them: the test scene's
// templates, pressed by fingers and keys through the input.

namespace tipper {
namespace {

using Registry = CrossPlatformInputManager;
using testing_support::PlayingGame;

constexpr const char* kArrows = "Canvas/Controls/Arrows";
constexpr const char* kWheel = "Canvas/Controls/Wheel";
constexpr const char* kTilt = "Canvas/Controls/Tilt";

class DrivingControlsTest : public testing::Test {
 protected:
  DrivingControlsTest() { game.Load("ControlsTest"); }

  // Index 0 shows the arrows, 1 the wheel and 2 the tilt; another index changes nothing. The frame
  // at the end lets the switch settle before a test reads an axis.
  void ChooseLayout(int index) {
    auto* choose = game.Object("Canvas/Layouts").GetComponent<CtrlChoose>();
    ASSERT_NE(choose, nullptr);
    if (index == 0) choose->Choose1();
    if (index == 1) choose->Choose2();
    if (index == 2) choose->Choose3();
    game.Frames(1);
  }
  std::string In(const char* layout, const char* control) {
    return std::string(layout) + "/" + control;
  }
  float Axis(std::string_view name) { return PlayingGame::Axis(name); }

  PlayingGame game;
};

TEST_F(DrivingControlsTest, EachLayoutDrivesByFingerAndByKey) {
  struct Case {
    int layout;
    const char* control;
    const char* key;
    const char* axis;
    float value;
    int frames;  ///< held this long before reading
  };
  // Fifteen frames are 0.25 s, and 0.25 times 5 is 1.25, so the arrows reach their limit of 1 with
  // three frames to spare.
  const Case cases[] = {
      {0, "Arrows/Pedals/Gas", "W", "Vertical", 1, 1},
      {0, "Arrows/Pedals/Brake", "Down", "Vertical", -1, 1},
      // The arrows ramp at 5 a second: full lock within a quarter of a second.
      {0, "Arrows/Steer/Left", "A", "Horizontal", -1, 15},
      {0, "Arrows/Steer/Right", "Right", "Horizontal", 1, 15},
      {1, "Wheel/Pedals/Gas", "Up", "Vertical", 1, 1},
      {2, "Tilt/Pedals/Brake", "S", "Vertical", -1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    ChooseLayout(c.layout);
    const std::string path = std::string("Canvas/Controls/") + c.control;
    game.Down(1, game.Centre(path));
    game.Frames(c.frames);
    EXPECT_FLOAT_EQ(Axis(c.axis), c.value) << "finger";
    game.Up(1);
    // Steering also ramps back to the centre, so the axis gets the same time to return. The key
    // check then starts from 0 and cannot pass on what the finger left behind.
    game.Frames(15);
    EXPECT_FLOAT_EQ(Axis(c.axis), 0) << "finger lifted";

    game.Key(c.key, true);
    game.Frames(c.frames);
    EXPECT_FLOAT_EQ(Axis(c.axis), c.value) << "key";
    game.Key(c.key, false);
    game.Frames(15);
    EXPECT_FLOAT_EQ(Axis(c.axis), 0) << "key let go";
  }
  game.Key("Space", true);
  EXPECT_TRUE(Registry::GetButton("Jump"));
  game.Key("Space", false);
  EXPECT_FALSE(Registry::GetButton("Jump"));
}

TEST_F(DrivingControlsTest, APedalMovesItsAxisWhileTimeStandsStill) {
  // At scale 0 the scaled frame time is 0 as well, so a pedal that moved by it would stay put; the
  // response has to use real time.
  game.app().engine().runtime().clock().SetTimeScale(0);
  game.Down(1, game.Centre(In(kArrows, "Pedals/Gas")));
  EXPECT_FLOAT_EQ(Axis("Vertical"), 1);
  game.Up(1);
  EXPECT_FLOAT_EQ(Axis("Vertical"), 0);
  game.Key("S", true);
  EXPECT_FLOAT_EQ(Axis("Vertical"), -1);
  game.Key("S", false);
  EXPECT_FLOAT_EQ(Axis("Vertical"), 0);
}

TEST_F(DrivingControlsTest, LettingGoOfOnePedalOfAPairGivesTheAxisToTheOtherStillHeld) {
  auto* gas = game.Object(In(kArrows, "Pedals/Gas")).GetComponent<AxisTouchButton>();
  auto* brake = game.Object(In(kArrows, "Pedals/Brake")).GetComponent<AxisTouchButton>();
  EXPECT_EQ(gas->m_PairedWith.get(), brake);
  EXPECT_EQ(brake->m_PairedWith.get(), gas);
  // Both pedals write one shared axis object, which is why releasing one has to take the other
  // into account.
  EXPECT_EQ(gas->axis(), brake->axis());

  game.Down(1, game.Centre(In(kArrows, "Pedals/Gas")));
  game.Down(2, game.Centre(In(kArrows, "Pedals/Brake")));
  EXPECT_FLOAT_EQ(Axis("Vertical"), -1);
  // The brake was pressed last and won with -1. Its release must hand the axis back to the held
  // gas pedal, not write 0.
  game.Up(2);
  EXPECT_FLOAT_EQ(Axis("Vertical"), 1);
  game.Up(1);
  EXPECT_FLOAT_EQ(Axis("Vertical"), 0);
}

TEST_F(DrivingControlsTest, AControlHiddenWhileHeldLetsGo) {
  struct Case {
    const char* control;
    const char* axis;  ///< or the button "Jump"
  };
  const Case cases[] = {{"Pedals/Gas", "Vertical"},
                        {"Pedals/Brake", "Vertical"},
                        {"Steer/Right", "Horizontal"},
                        {"Pedals/HandBrake", "Jump"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    ChooseLayout(0);
    game.Down(1, game.Centre(In(kArrows, c.control)));
    // Long enough for the steering arrow to ramp; the pedals and the button need less.
    game.Frames(15);
    const bool button = std::string(c.axis) == "Jump";
    EXPECT_TRUE(button ? Registry::GetButton(c.axis) : Axis(c.axis) != 0);
    ChooseLayout(1);  // the finger is still down, over the other layout
    game.Frames(2);
    EXPECT_FALSE(button ? Registry::GetButton(c.axis) : Axis(c.axis) != 0);
    // The late lift must not bring the axis or button back, as its control has already let go.
    game.Up(1);
    EXPECT_FALSE(button ? Registry::GetButton(c.axis) : Axis(c.axis) != 0);
  }
}

TEST_F(DrivingControlsTest, LayoutsHandTheirSharedAxesOverWithoutOrphaningThem) {
  // The second round shows controls that have been hidden before, so registering again on return
  // is tested too.
  for (int round = 0; round < 2; ++round) {
    ChooseLayout(1);
    auto* wheel = game.Object(In(kWheel, "SteeringWheel")).GetComponent<SteeringWheel>();
    // Compares the axis objects, not their values: if the registry held another one, the wheel
    // would write where no reader looks.
    EXPECT_EQ(Registry::VirtualAxisReference("Horizontal"), wheel->valueAxis);
    ChooseLayout(0);
    auto* gas = game.Object(In(kArrows, "Pedals/Gas")).GetComponent<AxisTouchButton>();
    EXPECT_EQ(Registry::VirtualAxisReference("Vertical"), gas->axis());
    game.Key("D", true);
    game.Frames(15);
    EXPECT_FLOAT_EQ(Axis("Horizontal"), 1);
    game.Key("D", false);
    game.Frames(15);
  }
}

TEST_F(DrivingControlsTest, TheWheelTurnsWithTheFingerStopsAtItsLockAndSpringsBack) {
  ChooseLayout(1);
  const std::string path = In(kWheel, "SteeringWheel");
  auto* wheel = game.Object(path).GetComponent<SteeringWheel>();
  const Vec2 centre = game.Centre(path);
  const float radius = 90;
  // Clockwise on screen (y runs down): from the left, over the top, a turn and a half.
  auto at = [&](float degrees) {
    // Zero degrees is the point left of the centre. As y runs down, growing angles go clockwise:
    // at(90) has angle 270, whose sine is -1, so it lies straight above.
    const float a = glm::radians(180 + degrees);
    return centre + Vec2(std::cos(a), std::sin(a)) * radius;
  };
  game.Down(1, at(0));
  // Steps of 30 degrees keep each move well below half a turn, beyond which the direction of
  // turning would be ambiguous.
  for (int step = 1; step <= 3; ++step) game.Move(1, at(step * 30.0f));
  EXPECT_NEAR(wheel->zAngle, -90, 0.5f);
  // The axis is minus the wheel's angle over its lock of 180 degrees: 90 / 180 = 0.5.
  EXPECT_NEAR(Axis("Horizontal"), 0.5f, 0.01f);
  for (int step = 4; step <= 18; ++step) game.Move(1, at(step * 30.0f));
  EXPECT_FLOAT_EQ(wheel->zAngle, -wheel->m_MaxSteerAngle);
  EXPECT_FLOAT_EQ(Axis("Horizontal"), 1);
  // The angle of -180 reads back as 180, the same rotation.
  EXPECT_NEAR(wheel->transform().localEulerAngles().z, 180, 0.01f);

  // Let go at 90 degrees: back at 720 degrees a second, 12 a frame, so in an
  // eighth of a second.
  for (int step = 17; step >= 15; --step) game.Move(1, at(step * 30.0f));
  // The finger went round 540 degrees but the wheel stopped at -180, and three steps back of 30
  // give -90. Turning past the lock is therefore not stored up; otherwise the wheel would still
  // sit at its lock here.
  EXPECT_NEAR(wheel->zAngle, -90, 0.5f);
  game.Up(1);
  // Lifting the finger runs a frame too, so seven frames have passed: 7 times 12 is 84, and -90 +
  // 84 = -6.
  game.Frames(6);
  EXPECT_NEAR(wheel->zAngle, -6, 0.5f);
  game.Frames(1);
  // Only 6 degrees were left for a step of 12, so the spring has to stop at 0 instead of swinging
  // past it.
  EXPECT_FLOAT_EQ(wheel->zAngle, 0);
  EXPECT_FLOAT_EQ(Axis("Horizontal"), 0);

  // The keys turn it as a finger would, left counter-clockwise.
  game.Key("Left", true);
  game.Frames(10);
  EXPECT_GT(wheel->zAngle, 0);
  EXPECT_LT(Axis("Horizontal"), 0);
  game.Key("Left", false);
  game.Frames(30);
  EXPECT_FLOAT_EQ(Axis("Horizontal"), 0);
}

TEST(SteeringWheelAngleTest, SignedAngleBetweenDirections) {
  struct Case {
    Vec2 from, to;
    float degrees;
  };
  // Lengths do not matter, as (2, 0) to (3, 3) still gives 45. Opposite directions give +180, and
  // a zero vector gives 0 instead of an undefined angle.
  const Case cases[] = {
      {{1, 0}, {0, 1}, 90}, {{0, 1}, {1, 0}, -90}, {{1, 0}, {-1, 0}, 180},
      {{2, 0}, {3, 3}, 45}, {{0, 0}, {1, 0}, 0},   {{1, 1}, {1, 1}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(SteeringWheelBase::SignedAngle(c.from, c.to), c.degrees, 1e-3f)
        << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y;
  }
}

TEST_F(DrivingControlsTest, TiltSteersFromTheSensorAndFromTheKeysWithout) {
  ChooseLayout(2);
  game.Key("Right", true);
  // Half a second at 3 a second would give 1.5, so the tilt has reached its limit of 1; the way
  // back needs 20 of the next 30 frames.
  game.Frames(30);  // the keyboard tilt eases in at 3 a second
  EXPECT_FLOAT_EQ(Axis("Horizontal"), 1);
  game.Key("Right", false);
  game.Frames(30);
  EXPECT_FLOAT_EQ(Axis("Horizontal"), 0);

  // No sensor reading has arrived before this one, so the keys steered until now. The sideways
  // -0.2 comes out doubled, as -0.4.
  game.app().input().Push(AccelerationEvent{{-0.2f, 0.1f, -0.97f}});
  game.Frames(1);
  EXPECT_FLOAT_EQ(Axis("Horizontal"), -0.4f);
  // The layout that takes over does not inherit the tilt.
  ChooseLayout(0);
  EXPECT_FLOAT_EQ(Axis("Horizontal"), 0);

  // The joystick-registry tilts: sideways, and toward the screen for _Z.
  SceneObject& holder = SceneObject::Create("Tilt probes");
  // The component is registered under a name that differs from its class name, so it is looked up
  // by that string and then cast.
  const TypeInfo* tilt = game.app().engine().runtime().types().Find("JoystickAccelerometerAxis");
  ASSERT_NE(tilt, nullptr);
  auto& sideways = dynamic_cast<joystick::AccelerometerAxis&>(holder.AddComponent(*tilt));
  auto& toward = holder.AddComponent<AccelerometerAxis_Z>();
  game.Frames(1);
  EXPECT_FLOAT_EQ(sideways.valueAxis()->value(), -0.4f);
  // Twice -0.97 is -1.94: this axis is not limited to the range from -1 to 1.
  EXPECT_FLOAT_EQ(toward.valueAxis()->value(), -1.94f);
  holder.SetActive(false);
  EXPECT_EQ(JoystickAxes::Find("Horizontal"), nullptr);
}

TEST_F(DrivingControlsTest, TheDirectionControlsTurnTheGasPedalIntoReverse) {
  const std::string gasPath = In(kArrows, "Pedals/Gas");
  auto* gas = game.Object(gasPath).GetComponent<AxisTouchButton>();
  auto* face = game.Object(In(kArrows, "Pedals/Direction")).GetComponent<UiImage>();
  game.Key("R", true);
  game.Key("R", false);
  // Reverse changes the value the pedal will write, not the axis itself, so the axis moves only
  // when the pedal is next pressed.
  EXPECT_EQ(gas->axisValue, -1);
  EXPECT_EQ(face->sprite(), "ui/control_reverse.png");
  game.Down(1, game.Centre(gasPath));
  EXPECT_FLOAT_EQ(Axis("Vertical"), -1);
  game.Up(1);
  game.Key("R", true);
  game.Key("R", false);
  EXPECT_EQ(gas->axisValue, 1);
  EXPECT_EQ(face->sprite(), "ui/control_drive.png");

  ChooseLayout(1);
  auto* wheelGas = game.Object(In(kWheel, "Pedals/Gas")).GetComponent<AxisTouchButton>();
  auto* drive = game.Object(In(kWheel, "Pedals/Direction/Drive/Icon")).GetComponent<UiImage>();
  auto* reverse = game.Object(In(kWheel, "Pedals/Direction/Reverse/Icon")).GetComponent<UiImage>();
  // The choice not in force is dimmed to 0.5. Drive is in force at first, and pressing Reverse
  // swaps the two icons.
  EXPECT_EQ(reverse->color().r, 0.5f);
  game.Down(1, game.Centre(In(kWheel, "Pedals/Direction/Reverse")));
  game.Up(1);
  EXPECT_EQ(wheelGas->axisValue, -1);
  EXPECT_EQ(drive->color().r, 0.5f);
  EXPECT_EQ(reverse->color().r, 1);
}

TEST_F(DrivingControlsTest, TheDragPadWritesTheGaragesAxesAsADragSpeed) {
  SceneObject* pad =
      game.app().engine().templates().Instantiate("UI/Controls/DragPad", &game.Object("Canvas"));
  ASSERT_NE(pad, nullptr);
  pad->SetAsFirstSibling();  // under the controls, as in the garage
  game.Frames(1);
  auto* drag = pad->GetComponent<TouchDragPad>();
  const Vec2 start{640, 360};
  game.Down(1, start);
  // 10 pixels a frame at 60 frames a second: 600 pixels a second, which reads 1.
  for (int i = 1; i <= 4; ++i) game.Move(1, start + Vec2(10.0f * i, -5.0f * i));
  // Each Move runs a frame. Sideways, 10 pixels times 60 is 600 a second, which reads 1; upward, 5
  // pixels a frame is 300 and reads 0.5, positive although y runs down the screen.
  EXPECT_NEAR(JoystickAxes::Value("TX"), 1, 1e-4f);
  EXPECT_NEAR(JoystickAxes::Value("TY"), 0.5f, 1e-4f);
  // The axes carry speed and not distance, so a frame without movement reads 0 even with the
  // finger still down.
  game.Frames(1);  // held still
  EXPECT_EQ(JoystickAxes::Value("TX"), 0);
  game.Up(1);
  pad->SetActive(false);
  EXPECT_EQ(JoystickAxes::Find("TX"), nullptr);
  // The pad keeps its axis object after the name has left the registry, so the value can still be
  // checked here.
  EXPECT_EQ(drag->xAxis()->value(), 0);
}

}  // namespace
}  // namespace tipper
