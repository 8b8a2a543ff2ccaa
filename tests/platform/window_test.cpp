#include "platform/window.h"

#include <gtest/gtest.h>

#include <cstdlib>

// The GL driver that SDL loads keeps small allocations until the process ends,
// and unloads its own code first, so only the libraries around it can be named;
// the full stack is needed to see them.
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
extern "C" const char* __lsan_default_suppressions() { return "leak:libSDL2\n"; }

namespace tipper {
namespace {

bool DisplayNamed() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

void ExpectUsable(Window& window) {
  EXPECT_EQ(window.glVersion().rfind("OpenGL ES 3.", 0), 0u) << window.glVersion();
  EXPECT_GE(window.size().x, 1);
  EXPECT_GE(window.drawableSize().x, window.size().x) << "pixels, at least as many as points";
  EXPECT_GT(window.refreshRate(), 0);
  window.MakeCurrent();
  std::vector<InputEvent> events;
  for (int i = 0; i < 3; ++i) {
    window.Poll(events);
    window.SwapBuffers();
  }
  for (const InputEvent& event : events) {
    EXPECT_FALSE(std::holds_alternative<QuitEvent>(event)) << "nobody closed it";
  }
}

TEST(WindowTest, WithNoDisplayOpeningFailsWithOneLineThatSaysSo) {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (DisplayNamed() || driver) GTEST_SKIP() << "a display or a video driver is set";
  std::string error;
  EXPECT_EQ(Window::Open(WindowOptions{}, error), nullptr);
  EXPECT_NE(error.find("no display"), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

TEST(WindowTest, OpensOnTheDisplayWithAnEs3Context) {
  if (!DisplayNamed()) GTEST_SKIP() << "no display";
  std::string error;
  std::unique_ptr<Window> window = Window::Open(WindowOptions{.size = {320, 200}}, error);
  ASSERT_NE(window, nullptr) << error;
  EXPECT_NE(window->driver(), "offscreen");
  ExpectUsable(*window);
  std::unique_ptr<Window> second = Window::Open(WindowOptions{}, error);
  EXPECT_EQ(second, nullptr) << "one window at a time";
}

TEST(WindowTest, OffscreenOpensWhenAskedForAndOneByOneIsHarmless) {
  std::string error;
  std::unique_ptr<Window> window =
      Window::Open(WindowOptions{.size = {1, 1}, .offscreen = true}, error);
  ASSERT_NE(window, nullptr) << error;
  EXPECT_EQ(window->driver(), "offscreen");
  ExpectUsable(*window);
  // Screen sleep is applied to the open window and remembered for the next.
  SetScreenSleep(ScreenSleep::kNever);
  EXPECT_EQ(GetScreenSleep(), ScreenSleep::kNever);
  SetScreenSleep(ScreenSleep::kSystem);
}

}  // namespace
}  // namespace tipper
