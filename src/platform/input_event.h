#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <variant>

namespace tipper {

/// What the window reports, in plain structs that any driver can also make.
/// Positions are drawable pixels from the top left of the window.

/// The window was closed or the system asked the game to end.
struct QuitEvent {};

/// Keyboard focus came or went.
struct FocusEvent {
  bool focused = true;
};

/// The window was minimised (paused) or restored; a phone's application pause.
struct PauseEvent {
  bool paused = true;
};

/// The drawable area changed size, in pixels.
struct ResizeEvent {
  glm::ivec2 size{1, 1};
};

enum class PointerAction { kDown, kMove, kUp };

/// Where a pointer comes from, which decides the finger id it gets.
enum class PointerSource {
  kMouse,   ///< the left mouse button; always finger 0
  kTouch,   ///< a touch screen; `id` is the device's, the finger gets the lowest free id
  kFinger,  ///< a driver speaking in finger ids: `id` is the finger id itself
};

/// A mouse button, a touch finger or a driver's finger went down, moved or lifted.
/// Mouse motion with no button held arrives as kMove from kMouse and only moves
/// the pointer.
struct PointerEvent {
  PointerAction action = PointerAction::kDown;
  PointerSource source = PointerSource::kMouse;
  int64_t id = 0;
  glm::vec2 position{0, 0};
};

/// A key by its SDL key name ("Escape", "Left", "W", "Space", "Return").
struct KeyEvent {
  std::string name;
  bool down = true;
  bool repeat = false;  ///< the system's auto-repeat of a held key
};

/// Typed text (UTF-8), for input fields; only while text input is on.
struct TextEvent {
  std::string text;
};

/// The device's acceleration in g, gravity included, as a phone reports it:
/// lying flat with the screen up it reads (0, 0, -1); tilted right, x grows.
struct AccelerationEvent {
  glm::vec3 acceleration{0, 0, -1};
};

using InputEvent = std::variant<QuitEvent, FocusEvent, PauseEvent, ResizeEvent, PointerEvent,
                                KeyEvent, TextEvent, AccelerationEvent>;

}  // namespace tipper
