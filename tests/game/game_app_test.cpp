/*
 * Covers the game app without a display: an app with no window still turns pushed events into
 * input state when stepped, and RunGame logs one error and returns 1.
 */
#include "app/game_app.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/log_capture.h"

namespace tipper {
namespace {

TEST(GameAppTest, HeadlessTheInputPhaseStillTurnsEventsIntoState) {
  std::filesystem::path home = std::filesystem::temp_directory_path() / "tipper-game-app-test";
  {
    GameApp app(GameOptions{.home = home, .edit = true});
    EXPECT_EQ(app.window(), nullptr);
    app.PumpWindowEvents();
    app.input().Push(KeyEvent{"Escape", true});
    app.Step(1.0 / 60);
    EXPECT_TRUE(app.input().backPressed());
  }
  // The inner block has destroyed the app by now, so its home folder is no longer in use.
  std::filesystem::remove_all(home);
}

TEST(GameAppTest, WithNoDisplayTheGameSaysWhyAndExitsWithOne) {
  // With any of these set a window might open, and RunGame would start the game instead of
  // returning.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    const char* value = std::getenv(name);
    if (value && *value) GTEST_SKIP() << name << " is set";
  }
  LogCapture log;
  char program[] = "tipper";
  char* argv[] = {program, nullptr};
  EXPECT_EQ(RunGame(1, argv), 1);
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_NE(log.errors[0].find("no display"), std::string::npos) << log.errors[0];
}

}  // namespace
}  // namespace tipper
