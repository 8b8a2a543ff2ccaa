#pragma once

#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <vector>

#include "platform/input_event.h"

namespace tipper {

struct WindowOptions {
  std::string title = "Tipper";
  glm::ivec2 size{1280, 720};  ///< screen coordinates; high-DPI screens give more pixels
  bool vsync = true;
  /// Draw with no display server through SDL's offscreen driver. Without this
  /// (or SDL_VIDEODRIVER=offscreen in the environment) having no display is an
  /// error, so the game never runs unseen.
  bool offscreen = false;
};

/// The game's one window: resizable, high-DPI, with an OpenGL ES 3.0 context
/// current on the calling thread. Drivers may return a newer ES version; callers
/// keep to 3.0. Only one window exists at a time; main thread only.
class Window {
 public:
  /// Opens the window, or returns null and sets `error` to one line that says why
  /// (no display, no ES 3.0 context).
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Appends every event waiting, translated, to `out`. Call once a frame.
  void Poll(std::vector<InputEvent>& out);

  void MakeCurrent();
  /// Shows the frame drawn. With vsync this waits for the display.
  void SwapBuffers();

  /// In screen coordinates and in drawable pixels; never below 1x1, even minimised.
  glm::ivec2 size() const;
  glm::ivec2 drawableSize() const;
  bool minimised() const;
  /// Whether the driver accepted a swap interval; some (Xvfb) accept and never wait.
  bool vsync() const { return vsync_; }
  /// The display's refresh rate in Hz, 60 when it does not say.
  int refreshRate() const;
  /// The video driver in use ("x11", "wayland", "offscreen").
  std::string driver() const;
  /// The context's version string, as "OpenGL ES 3.2 Mesa 22.3.6".
  const std::string& glVersion() const { return glVersion_; }

  /// Typed text arrives as TextEvent only while this is on (an input field has focus).
  void SetTextInput(bool on);

 private:
  struct Handles;
  explicit Window(std::unique_ptr<Handles> handles);

  std::unique_ptr<Handles> handles_;
  bool vsync_ = false;
  std::string glVersion_;
};

/// Whether the screen may go dark while the game runs: never, or as the system
/// is set. The values are the ones the game logs.
enum class ScreenSleep { kNever = -1, kSystem = -2 };

/// Works with or without a window; an open window applies it at once, a later
/// one when it opens.
void SetScreenSleep(ScreenSleep sleep);
ScreenSleep GetScreenSleep();

}  // namespace tipper
