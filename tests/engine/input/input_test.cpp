/*
 * Feeds made-up input events to a headless engine and checks what a game would read from the input
 * state after each frame. Events are queued first and take effect when the engine steps, so a test
 * pushes a batch, steps once and then looks. State carries over from frame to frame within a test,
 * which makes the order of the frames part of what is tested.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace tipper {
namespace {

// The environment variable wins when it is set; otherwise the path is relative, so the tests must
// run from the directory that holds tests/fixtures.
std::filesystem::path Fixtures() {
  const char* root = std::getenv("TIPPER_TEST_ASSETS");
  return std::filesystem::path(root ? root : "tests/fixtures") / "engine";
}

/// Writes the application events it gets into `heard`.
class AppListener : public Component {
 public:
  static void Describe(Type<AppListener>&) {}
  std::vector<std::string> heard;
  void OnAppPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
  void OnAppFocus(bool focused) override { heard.push_back(focused ? "focus" : "blur"); }
};

constexpr double kFrame = 0.1;  // seconds; the axes move 0.3 a frame

PointerEvent Mouse(PointerAction action, float x, float y) {
  return {action, PointerSource::kMouse, 0, {x, y}};
}
PointerEvent Touch(PointerAction action, int64_t device, float x, float y) {
  return {action, PointerSource::kTouch, device, {x, y}};
}
PointerEvent FingerN(PointerAction action, int id, float x = 0, float y = 0) {
  return {action, PointerSource::kFinger, id, {x, y}};
}

class InputTest : public testing::Test {
 protected:
  InputTest() : engine({.assetRoots = {Fixtures()}}), input(engine) {
    engine.runtime().types().Register<AppListener>("AppListener");
  }

  // Queues the whole batch before one step, so the events count as having come within a single
  // frame. The vector is taken by value because its events are moved out.
  void Frame(std::vector<InputEvent> events = {}) {
    for (InputEvent& event : events) input.Push(std::move(event));
    engine.Step(kFrame);
  }

  // Keeps the order of the finger list, so comparisons check the order as well as the ids.
  std::vector<int> FingerIds() const {
    std::vector<int> ids;
    for (const Finger& f : input.fingers()) ids.push_back(f.id);
    return ids;
  }

  // Must stay declared before input: members are built in this order, and input is constructed
  // from the engine.
  Engine engine;
  Input input;
};

TEST_F(InputTest, AFingerGoesThroughItsPhasesWithPositionAndDelta) {
  using enum PointerAction;
  struct Step {
    std::vector<InputEvent> events;
    FingerPhase phase;
    glm::vec2 position, delta;
  };
  // Delta is the whole motion of the frame, not of the last event: two moves from (10, 20) by way
  // of (15, 20) to (18, 24) give (8, 4). A move to the same place leaves the finger stationary,
  // and a lift carries its own last motion, here (2, 0).
  const Step steps[] = {
      {{Mouse(kDown, 10, 20)}, FingerPhase::kBegan, {10, 20}, {0, 0}},
      {{}, FingerPhase::kStationary, {10, 20}, {0, 0}},
      {{Mouse(kMove, 15, 20), Mouse(kMove, 18, 24)}, FingerPhase::kMoved, {18, 24}, {8, 4}},
      {{Mouse(kMove, 18, 24)}, FingerPhase::kStationary, {18, 24}, {0, 0}},
      {{Mouse(kUp, 20, 24)}, FingerPhase::kEnded, {20, 24}, {2, 0}},
  };
  for (const Step& step : steps) {
    Frame(step.events);
    const Finger* finger = input.FindFinger(0);
    ASSERT_NE(finger, nullptr);
    EXPECT_EQ(finger->phase, step.phase);
    EXPECT_EQ(finger->position, step.position);
    EXPECT_EQ(finger->delta, step.delta);
  }
  // An ended finger is listed for one frame and then dropped, while the mouse position outlives
  // it.
  Frame();
  EXPECT_TRUE(input.fingers().empty());
  EXPECT_EQ(input.mousePosition(), glm::vec2(20, 24));
}

TEST_F(InputTest, AChangeUndoneInTheSameFrameWaitsWithEverythingAfterIt) {
  using enum PointerAction;
  // A key press shorter than a frame, then another key behind it.
  Frame({KeyEvent{"Space", true}, KeyEvent{"Space", false}, KeyEvent{"Return", true}});
  // The release would undo the press within the same frame, so it is held back, and Return behind
  // it waits too, which keeps the events in order.
  EXPECT_TRUE(input.GetKeyDown("Space"));
  EXPECT_TRUE(input.GetKey("Space"));
  EXPECT_FALSE(input.GetKey("Return"));
  Frame();
  EXPECT_TRUE(input.GetKeyUp("Space"));
  EXPECT_FALSE(input.GetKey("Space"));
  EXPECT_FALSE(input.GetKeyDown("Space"));
  // The release of Space and the press of Return concern different keys, so both fit in this one
  // frame.
  EXPECT_TRUE(input.GetKeyDown("Return"));

  // A click shorter than a frame, then a second finger behind it.
  Frame({Mouse(kDown, 5, 5), Mouse(kUp, 5, 5), FingerN(kDown, 3)});
  ASSERT_EQ(FingerIds(), std::vector<int>{0});
  EXPECT_EQ(input.FindFinger(0)->phase, FingerPhase::kBegan);
  Frame();
  EXPECT_EQ(input.FindFinger(0)->phase, FingerPhase::kEnded);
  ASSERT_NE(input.FindFinger(3), nullptr);
  EXPECT_EQ(input.FindFinger(3)->phase, FingerPhase::kBegan);

  // A drag shorter than a frame: pressed where it went down, moved, then
  // lifted, each a frame later, and what came after it waits its turn.
  struct Step {
    FingerPhase phase;
    glm::vec2 position, delta;
    bool tab;
  };
  // Spread over three frames: the press at (10, 10), then both moves merged into one delta of (80,
  // 2), then the lift together with the Tab key queued behind it.
  Frame({Mouse(kDown, 10, 10), Mouse(kMove, 40, 10), Mouse(kMove, 90, 12), Mouse(kUp, 90, 12),
         KeyEvent{"Tab", true}});
  const Step drag[] = {{FingerPhase::kBegan, {10, 10}, {0, 0}, false},
                       {FingerPhase::kMoved, {90, 12}, {80, 2}, false},
                       {FingerPhase::kEnded, {90, 12}, {0, 0}, true}};
  for (const Step& step : drag) {
    const Finger* mouse = input.FindFinger(0);
    ASSERT_NE(mouse, nullptr);
    EXPECT_EQ(mouse->phase, step.phase);
    EXPECT_EQ(mouse->position, step.position);
    EXPECT_EQ(mouse->delta, step.delta);
    EXPECT_EQ(input.GetKey("Tab"), step.tab);
    // Steps after the checks, because the call before the loop has already played the first frame
    // of the drag.
    Frame();
  }

  // Up then down again in one frame: the new press comes a frame later.
  Frame({FingerN(kUp, 3), FingerN(kDown, 3, 7, 7)});
  EXPECT_EQ(input.FindFinger(3)->phase, FingerPhase::kEnded);
  Frame();
  EXPECT_EQ(input.FindFinger(3)->phase, FingerPhase::kBegan);
  EXPECT_EQ(input.FindFinger(3)->position, glm::vec2(7, 7));
}

TEST_F(InputTest, MouseIsFingerZeroTouchTakesTheLowestFreeIdDriversNameTheirs) {
  using enum PointerAction;
  Frame({Mouse(kMove, 50, 60), Touch(kDown, 44, 1, 1)});
  EXPECT_EQ(FingerIds(), std::vector<int>{1})
      << "motion with no button is no finger; 0 is the mouse's";
  EXPECT_EQ(input.mousePosition(), glm::vec2(50, 60));
  Frame({Touch(kUp, 44, 1, 1)});
  // Finger 1 is still listed as ended after the lift; this empty frame drops it, so that id 1 is
  // free for the next touch.
  Frame();

  // Device 9001 gets id 1 and device 77 gets id 2, the lowest free ones in order of arrival, while
  // FingerN keeps the id 8 it brings.
  Frame({Mouse(kDown, 1, 1), Touch(kDown, 9001, 2, 2), Touch(kDown, 77, 3, 3), FingerN(kDown, 8)});
  EXPECT_EQ(FingerIds(), (std::vector<int>{0, 1, 2, 8}));

  // A lifted id stays taken while it is listed as ended, and is free after.
  Frame({Touch(kUp, 9001, 2, 2), Touch(kMove, 77, 4, 3), Touch(kDown, 5, 6, 6)});
  EXPECT_EQ(input.FindFinger(1)->phase, FingerPhase::kEnded);
  EXPECT_EQ(input.FindFinger(2)->position, glm::vec2(4, 3));
  // Id 1 is still listed as ended, so device 5 gets 3. New fingers go to the end of the list
  // whatever their id, which is why 3 follows 8.
  EXPECT_EQ(FingerIds(), (std::vector<int>{0, 1, 2, 8, 3}));
  Frame({Touch(kDown, 6, 6, 6)});
  EXPECT_EQ(FingerIds(), (std::vector<int>{0, 2, 8, 3, 1}));

  // Moves and lifts of fingers that are not down change nothing.
  Frame({Touch(kMove, 12345, 1, 1), Touch(kUp, 12345, 1, 1), FingerN(kUp, 40)});
  EXPECT_EQ(FingerIds(), (std::vector<int>{0, 2, 8, 3, 1}));
}

TEST_F(InputTest, KeysByNameInAnyCaseRepeatsIgnoredEscapeIsBack) {
  Frame({KeyEvent{"Escape", true}, KeyEvent{"A", true}});
  EXPECT_TRUE(input.backPressed());
  EXPECT_TRUE(input.GetKeyDown("escape"));
  EXPECT_TRUE(input.GetKey("a"));
  EXPECT_FALSE(input.GetKey("Left"));

  // The third value marks an auto-repeat of a key that is already held.
  Frame({KeyEvent{"A", true, true}});
  EXPECT_FALSE(input.backPressed()) << "went down last frame, not this one";
  EXPECT_FALSE(input.GetKeyDown("A")) << "an auto-repeat is no new press";
  EXPECT_TRUE(input.GetKey("Escape"));

  Frame({KeyEvent{"escape", false}, KeyEvent{"Q", false}});
  EXPECT_TRUE(input.GetKeyUp("Escape"));
  EXPECT_FALSE(input.GetKeyUp("Q")) << "never held";
}

TEST_F(InputTest, ButtonsAreNamesForKeys) {
  struct Case {
    const char* button;
    const char* key;
  };
  const Case cases[] = {{"Jump", "Space"},       {"Fire1", "Left Ctrl"}, {"Fire2", "Left Alt"},
                        {"Fire3", "Left Shift"}, {"Submit", "Return"},   {"Cancel", "Escape"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Frame({KeyEvent{c.key, true}});
    EXPECT_TRUE(input.GetButtonDown(c.button));
    EXPECT_TRUE(input.GetButton(c.button));
    Frame({KeyEvent{c.key, false}});
    EXPECT_TRUE(input.GetButtonUp(c.button));
    EXPECT_FALSE(input.GetButton(c.button));
  }
  Frame({KeyEvent{"", true}});
  EXPECT_FALSE(input.GetButton("Fire9")) << "an unknown button is no key, not even a nameless one";
}

TEST_F(InputTest, KeyboardAxesFollowArrowsAndWasdSmoothlyAndSnapBackOnReversal) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    float horizontal, vertical;
  };
  const Case cases[] = {
      {"arrows", {"Right", "Up"}, 1, 1},
      {"wasd", {"A", "S"}, -1, -1},
      {"opposite keys cancel", {"Left", "D", "W"}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both lists are filled before any frame, so the keys of a case go down together and come up
    // together.
    std::vector<InputEvent> down, up;
    for (const std::string& key : c.keys) {
      down.push_back(KeyEvent{key, true});
      up.push_back(KeyEvent{key, false});
    }
    Frame(down);
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), c.horizontal);
    EXPECT_EQ(input.GetAxisRaw("Vertical"), c.vertical);
    // The raw value jumps to its end, while the smoothed one has moved one frame's worth, 0.3.
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), c.horizontal * 0.3f);
    // Four more frames take it through 0.6 and 0.9 to the limit of 1, where it must stay.
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), c.horizontal);
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), c.vertical);
    Frame(up);
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), c.vertical * 0.7f);
    // From 0.7 the axis goes to 0.4, 0.1 and then exactly 0 without overshooting, so the next case
    // starts from rest.
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(input.GetAxis("Vertical"), 0);
  }
  EXPECT_EQ(input.GetAxis("LeftHorizontal"), 0) << "not a keyboard axis";

  // Two frames bring the axis to 0.6. Without the snap to the centre, the reversal would leave it
  // at 0.3 rather than at -0.3.
  Frame({KeyEvent{"Right", true}});
  Frame();
  Frame({KeyEvent{"Right", false}, KeyEvent{"Left", true}});
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), -0.3f) << "reversal starts from the centre";
}

TEST_F(InputTest, KeysTiltTheDeviceUntilARealAccelerationArrives) {
  EXPECT_FALSE(input.hasAccelerometer());
  Frame();
  EXPECT_EQ(input.acceleration(), glm::vec3(0, 0, -1)) << "lying flat";
  Frame({KeyEvent{"Right", true}});
  // The tilt follows the smoothed axis, which needs five frames in all to reach its end.
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_FLOAT_EQ(input.acceleration().x, Input::kKeyTilt);
  EXPECT_FLOAT_EQ(glm::length(input.acceleration()), 1) << "still one g";

  Frame({AccelerationEvent{{0.2f, -0.1f, -0.9f}}});
  EXPECT_TRUE(input.hasAccelerometer());
  // Once a real reading has arrived, keys no longer tilt: the reading stays in force although Up
  // is held and no new one comes.
  Frame({KeyEvent{"Up", true}});
  EXPECT_EQ(input.acceleration(), glm::vec3(0.2f, -0.1f, -0.9f));
}

TEST_F(InputTest, FocusPauseQuitAndSizeReachTheGameAndLosingFocusLetsGo) {
  SceneObject& object = SceneObject::Create("Listener");
  AppListener& listener = object.AddComponent<AppListener>();
  using enum PointerAction;

  // Leaves a key and a finger held, so that the loss of focus in the next frame has something to
  // let go.
  Frame({KeyEvent{"W", true}, Mouse(kDown, 3, 3), ResizeEvent{{800, 1200}}});
  EXPECT_EQ(input.screenSize(), glm::ivec2(800, 1200));
  EXPECT_FALSE(input.landscape());

  Frame({FocusEvent{false}, FocusEvent{false}});
  EXPECT_FALSE(input.focused());
  // No release event was sent; losing focus alone lets the key go and ends the finger.
  EXPECT_TRUE(input.GetKeyUp("W"));
  EXPECT_EQ(input.FindFinger(0)->phase, FingerPhase::kEnded);

  Frame({FocusEvent{true}, PauseEvent{true}, PauseEvent{true}, PauseEvent{false}});
  // Repeats of a state already in force are not passed on. Pause and resume from the same frame
  // are both heard at once, unlike a key pressed and released within a frame.
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"blur", "focus", "pause", "resume"}));
  EXPECT_FALSE(input.paused());

  EXPECT_FALSE(input.quitRequested());
  input.RequestQuit();
  Frame();
  EXPECT_TRUE(input.quitRequested());
}

TEST_F(InputTest, TypedTextLastsOneFrame) {
  Frame({TextEvent{"ab"}, TextEvent{"ç"}});
  // Texts that arrive in one frame are joined in order.
  EXPECT_EQ(input.text(), "abç");
  Frame();
  EXPECT_EQ(input.text(), "");
}

}  // namespace
}  // namespace tipper
