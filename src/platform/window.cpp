/*
 * Opens SDL's video and one OpenGL ES window, then turns SDL's event queue into the game's own
 * input events. Open builds a Handles step by step, and whichever step fails, its destructor takes
 * down what exists so far, so a later Open starts afresh. Two variables at namespace scope outlive
 * any window: the screen sleep setting, which can be chosen before a window exists, and the flag
 * that video is up, which also refuses a second window. Once open, Poll drains the queue and
 * reports pointer positions in drawable pixels, whether they came from mouse or touch.
 */
#include "platform/window.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tipper {

namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
constexpr int kDepthBits = 24;
constexpr int kStencilBits = 8;
constexpr int kColourBits = 8;
constexpr int kFallbackRefreshHz = 60;
constexpr int kRequiredEsMajor = 3;
constexpr int kRequiredEsMinor = 0;
constexpr char kOffscreenDriver[] = "offscreen";
constexpr char kNoDisplay[] =
    "no display to open a window on: set DISPLAY or WAYLAND_DISPLAY (Xvfb serves)";

ScreenSleep screenSleep = ScreenSleep::kSystem;
// True from a successful video start in Open until ~Handles has quit SDL. ApplyScreenSleep does
// nothing while it is false.
bool videoUp = false;

void ApplyScreenSleep() {
  if (!videoUp) return;
  if (screenSleep == ScreenSleep::kNever) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

/// SDL falls back to drawing into memory when no display server answers; that
/// must be asked for, never happen by accident.
bool DriverIsHeadless(const char* driver) {
  return driver &&
         (std::strcmp(driver, kOffscreenDriver) == 0 || std::strcmp(driver, "dummy") == 0);
}

bool DisplayNamed() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as no display. A set one does not prove that a server
  // answers, which is why Open looks at the driver again after SDL has started.
  return (x11 && *x11) || (wayland && *wayland);
}

bool OffscreenFromEnvironment() {
  const char* env = std::getenv("SDL_VIDEODRIVER");
  // Only this exact name counts as asking for it. With SDL_VIDEODRIVER=dummy, Open still ends in
  // the no-display error.
  return env && std::strcmp(env, kOffscreenDriver) == 0;
}

/// The ES major version of a GL_VERSION string ("OpenGL ES 3.2 Mesa ..."), or 0.
int EsMajorVersion(const char* version) {
  int major = 0, minor = 0;
  // Both numbers must parse: "OpenGL ES 3.2 Mesa" gives 3, while a desktop string such as "4.6.0"
  // or a null pointer gives 0 and so fails the test in Open.
  if (!version || std::sscanf(version, "OpenGL ES %d.%d", &major, &minor) != 2) return 0;
  return major;
}

// Raises each side on its own, so 0x720 becomes 1x720 and a caller can divide by either side.
glm::ivec2 AtLeastOnePixel(int w, int h) { return {w < 1 ? 1 : w, h < 1 ? 1 : h}; }

}  // namespace

// Owns the SDL objects of one window. Each pointer stays null until its step in Open succeeds, so
// the destructor can run on a half-opened window.
struct Window::Handles {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  SDL_Sensor* accelerometer = nullptr;
  bool minimised = false;

  ~Handles() {
    // The context goes before the window it draws to, and SDL itself goes last, because these
    // calls need its subsystems still running.
    if (accelerometer) SDL_SensorClose(accelerometer);
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    // Nothing else in the game uses SDL; quitting it whole also closes its bus connection.
    SDL_Quit();
    // Drops the override Open sets for an offscreen window, so the next Open is not bound to that
    // driver.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    videoUp = false;
  }

  /// Screen coordinates to drawable pixels.
  glm::vec2 ToPixels(float x, float y) const {
    // On a high-DPI screen the two sizes differ: with a 1280x720 window and 2560x1440 pixels, a
    // mouse at (100, 50) becomes (200, 100). A window size of zero would divide by zero, so the
    // point is then returned unscaled.
    int w = 1, h = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GL_GetDrawableSize(window, &pw, &ph);
    if (w <= 0 || h <= 0) return {x, y};
    return {x * static_cast<float>(pw) / static_cast<float>(w),
            y * static_cast<float>(ph) / static_cast<float>(h)};
  }

  // SDL gives finger positions as shares of the window from 0 to 1, so they need only the pixel
  // size: (0.5, 0.25) on 2560x1440 is (1280, 360).
  glm::vec2 TouchToPixels(float x, float y) const {
    int pw = 1, ph = 1;
    SDL_GL_GetDrawableSize(window, &pw, &ph);
    return {x * static_cast<float>(pw), y * static_cast<float>(ph)};
  }
};

namespace {

/// The first accelerometer, or null; desktops seldom have one.
SDL_Sensor* OpenAccelerometer() {
  // A failure here is not an error for Open: the window works without a sensor, and Poll then
  // sends no AccelerationEvent.
  if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return nullptr;
  for (int i = 0; i < SDL_NumSensors(); ++i) {
    if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) return SDL_SensorOpen(i);
  }
  return nullptr;
}

void AskForEs3Context() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kRequiredEsMajor);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kRequiredEsMinor);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, kColourBits);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, kColourBits);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, kColourBits);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, kDepthBits);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, kStencilBits);
}

/// The current context's GL_VERSION string, or null.
const char* ContextVersion() {
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlVersion = 0x1F02;  // GL_VERSION; the platform links no GL headers
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  return getString ? reinterpret_cast<const char*>(getString(kGlVersion)) : nullptr;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
  if (videoUp) {
    error = "a window is already open";
    return nullptr;
  }
  bool offscreenWanted = options.offscreen || OffscreenFromEnvironment();
  if (!offscreenWanted && !DisplayNamed()) {
    error = kNoDisplay;
    return nullptr;
  }
  // Only the option needs the hint; SDL reads SDL_VIDEODRIVER from the environment by itself. The
  // hint must be set before video starts, as the driver is picked then.
  if (options.offscreen)
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, kOffscreenDriver, SDL_HINT_OVERRIDE);
  // The game decides about the screen saver itself (SetScreenSleep).
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // Touch arrives as touch; no copies as mouse clicks, nor clicks as touches.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");

  if (SDL_InitSubSystem(kSubsystems) != 0) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    // No Handles exists yet to clean up, so this path makes the same calls by hand.
    SDL_Quit();
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    return nullptr;
  }
  videoUp = true;
  // From here on each early return destroys the handles, which quits SDL and clears videoUp. The
  // error text is copied before that, while SDL's message and the version string still exist.
  auto handles = std::make_unique<Handles>();

  const char* driver = SDL_GetCurrentVideoDriver();
  // Catches a DISPLAY that names a server which does not answer: the first check passed, but SDL
  // may have settled for a driver that shows nothing.
  if (DriverIsHeadless(driver) && !offscreenWanted) {
    error = kNoDisplay;
    return nullptr;
  }
  handles->accelerometer = OpenAccelerometer();
  // The attributes must be set before the window is created, since SDL chooses the window's pixel
  // format from them.
  AskForEs3Context();
  handles->window = SDL_CreateWindow(
      options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.size.x,
      options.size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!handles->window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  handles->context = SDL_GL_CreateContext(handles->window);
  if (!handles->context) {
    error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
    return nullptr;
  }
  const char* version = ContextVersion();
  // A null version counts as 0 and is turned away here, so the assignment to glVersion_ below
  // never sees null.
  if (EsMajorVersion(version) < kRequiredEsMajor) {
    error = std::string("no OpenGL ES 3.0 context: the driver gave ") +
            (version ? version : "no version");
    return nullptr;
  }

  std::unique_ptr<Window> window(new Window(std::move(handles)));
  window->glVersion_ = version;
  // The interval is asked for only when the option wants it. If it is off or the driver refuses, 0
  // is set outright, so that swaps do not wait.
  window->vsync_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!window->vsync_) SDL_GL_SetSwapInterval(0);
  // SDL 2 can start with text input already on; it stays off until SetTextInput(true).
  SDL_StopTextInput();
  // Applies a setting made before this window opened.
  ApplyScreenSleep();
  return window;
}

Window::Window(std::unique_ptr<Handles> handles) : handles_(std::move(handles)) {}

Window::~Window() = default;

void Window::Poll(std::vector<InputEvent>& out) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        out.push_back(QuitEvent{});
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            out.push_back(FocusEvent{true});
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            out.push_back(FocusEvent{false});
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            // Remembered so that the restore event below can tell un-minimising from leaving the
            // maximised state.
            handles_->minimised = true;
            out.push_back(PauseEvent{true});
            break;
          case SDL_WINDOWEVENT_RESTORED:
            // Also raised when a maximised window is restored: only un-minimising resumes.
            if (handles_->minimised) {
              handles_->minimised = false;
              out.push_back(PauseEvent{false});
            }
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            // The event's own numbers are screen coordinates, so the size is asked for again in
            // pixels.
            out.push_back(ResizeEvent{drawableSize()});
            break;
          default:
            break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // Drops buttons other than the left one and clicks that SDL made from touches, which would
        // otherwise reach the game twice.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        out.push_back(PointerEvent{
            e.type == SDL_MOUSEBUTTONDOWN ? PointerAction::kDown : PointerAction::kUp,
            PointerSource::kMouse, 0,
            handles_->ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
        break;
      case SDL_MOUSEMOTION:
        // Moves are passed on whether or not a button is down, so a kMove may come without a kDown
        // before it.
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        out.push_back(PointerEvent{
            PointerAction::kMove, PointerSource::kMouse, 0,
            handles_->ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        PointerAction action = e.type == SDL_FINGERDOWN ? PointerAction::kDown
                               : e.type == SDL_FINGERUP ? PointerAction::kUp
                                                        : PointerAction::kMove;
        out.push_back(PointerEvent{action, PointerSource::kTouch,
                                   static_cast<int64_t>(e.tfinger.fingerId),
                                   handles_->TouchToPixels(e.tfinger.x, e.tfinger.y)});
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const char* name = SDL_GetKeyName(e.key.keysym.sym);
        // A key without a name in the current layout falls back to the name of its physical
        // position; one with neither is dropped.
        if (!name || !*name) name = SDL_GetScancodeName(e.key.keysym.scancode);
        if (!name || !*name) break;
        out.push_back(KeyEvent{name, e.type == SDL_KEYDOWN, e.key.repeat != 0});
        break;
      }
      case SDL_TEXTINPUT:
        out.push_back(TextEvent{e.text.text});
        break;
      case SDL_SENSORUPDATE:
        if (handles_->accelerometer &&
            e.sensor.which == SDL_SensorGetInstanceID(handles_->accelerometer)) {
          // SDL reads +g on the axis facing away from the ground; the game wants
          // the phone convention, where lying flat reads -1 on z.
          out.push_back(
              AccelerationEvent{glm::vec3(e.sensor.data[0], e.sensor.data[1], e.sensor.data[2]) /
                                -SDL_STANDARD_GRAVITY});
        }
        break;
      default:
        break;
    }
  }
}

void Window::MakeCurrent() { SDL_GL_MakeCurrent(handles_->window, handles_->context); }

void Window::SwapBuffers() { SDL_GL_SwapWindow(handles_->window); }

glm::ivec2 Window::size() const {
  int w = 1, h = 1;
  SDL_GetWindowSize(handles_->window, &w, &h);
  return AtLeastOnePixel(w, h);
}

glm::ivec2 Window::drawableSize() const {
  int w = 1, h = 1;
  SDL_GL_GetDrawableSize(handles_->window, &w, &h);
  return AtLeastOnePixel(w, h);
}

bool Window::minimised() const {
  // The flag from Poll lags until the events are read, so SDL's own state is asked as well.
  return handles_->minimised || (SDL_GetWindowFlags(handles_->window) & SDL_WINDOW_MINIMIZED);
}

int Window::refreshRate() const {
  SDL_DisplayMode mode;
  int display = SDL_GetWindowDisplayIndex(handles_->window);
  // SDL reports a rate of 0 when it is unknown, which would be useless as a divisor for a frame
  // period.
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) {
    return kFallbackRefreshHz;
  }
  return mode.refresh_rate;
}

std::string Window::driver() const {
  const char* name = SDL_GetCurrentVideoDriver();
  return name ? name : "";
}

void Window::SetTextInput(bool on) {
  if (on == (SDL_IsTextInputActive() == SDL_TRUE)) return;
  if (on) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

void SetScreenSleep(ScreenSleep sleep) {
  // Stored first, so that without a window the choice waits for Open to apply it.
  screenSleep = sleep;
  ApplyScreenSleep();
}

ScreenSleep GetScreenSleep() { return screenSleep; }

}  // namespace tipper
