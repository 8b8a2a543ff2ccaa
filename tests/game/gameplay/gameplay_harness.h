/*
 * Runs the real app inside a test and moves it on only when the test asks. Finger and key calls
 * push an event into the app's input, then step one frame, so the game has had a step to react
 * when they return. Virtual axes are static state outside the app, so they are reset at both ends
 * of a run.
 */
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "app/game_app.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/object.h"
#include "game/gameplay/input/cross_platform_input_manager.h"

namespace tipper::testing_support {

/// The whole game, headless, over the packaged assets, with a home folder of
/// its own; it starts on no scene, and fingers and keys go in as real ones do.
class PlayingGame {
 public:
  PlayingGame() : home_(Home()), app_(GameOptions{.home = home_, .sound = AudioOutput::kSilent}) {
    CrossPlatformInputManager::Reset();
  }
  ~PlayingGame() {
    CrossPlatformInputManager::Reset();
    // The error_code overload reports failure instead of throwing, as an exception leaving a
    // destructor would end the test program.
    std::error_code ignored;
    std::filesystem::remove_all(home_, ignored);
  }
  PlayingGame(const PlayingGame&) = delete;
  PlayingGame& operator=(const PlayingGame&) = delete;

  GameApp& app() { return app_; }
  void Load(std::string_view scene) {
    app_.engine().scenes().LoadNow(scene);
    Frames(2);
  }
  void Frames(int count, double seconds = kFrame) {
    for (int i = 0; i < count; ++i) app_.Step(seconds);
  }
  // Rounds to the nearest whole frame: 0.11 s is 6.6 frames, plus 0.5 is 7.1, cut to 7.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

  SceneObject& Object(std::string_view path) {
    SceneObject* found = FindObject(path);
    if (!found) throw std::runtime_error("no object " + std::string(path));
    return *found;
  }
  /// Where a finger presses the control: its centre in screen pixels.
  Vec2 Centre(std::string_view path) {
    // The cast is unchecked, so the path must name an object with a RectTransform.
    return static_cast<RectTransform&>(Object(path).transform()).screenRect().center();
  }

  void Down(int finger, Vec2 at) { Push(PointerAction::kDown, finger, at); }
  void Move(int finger, Vec2 to) { Push(PointerAction::kMove, finger, to); }
  // Lifts at the position pushed last, which all fingers share.
  void Up(int finger) { Push(PointerAction::kUp, finger, last_); }
  void Key(const std::string& name, bool down) {
    app_.input().Push(KeyEvent{name, down});
    Frames(1);
  }

  static float Axis(std::string_view name) {
    auto axis = CrossPlatformInputManager::VirtualAxisReference(name);
    // An unregistered axis reads 0, the same as one at rest.
    return axis ? axis->GetValue() : 0.0f;
  }

  static constexpr double kFrame = 1.0 / 60;

 private:
  static std::filesystem::path Home() {
    // Null unless a test is running, so build this only within one, such as in a fixture.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("tipper-") + test->test_suite_name() + "-" + test->name() + "-" +
                       std::to_string(::getpid());
    for (char& c : name) {
      // Parameterised test names contain slashes, which would nest folders and leave the outer
      // ones behind after removal.
      if (c == '/') c = '_';
    }
    return std::filesystem::temp_directory_path() / name;
  }
  void Push(PointerAction action, int finger, Vec2 at) {
    last_ = at;
    app_.input().Push(PointerEvent{action, PointerSource::kFinger, finger, at});
    Frames(1);
  }

  // Must stay above app_: members initialise in declaration order and app_ is built from this
  // path.
  std::filesystem::path home_;
  GameApp app_;
  Vec2 last_{0};
};

}  // namespace tipper::testing_support
