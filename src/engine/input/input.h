#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/engine.h"
#include "platform/input_event.h"

namespace tipper {

enum class FingerPhase { kBegan, kMoved, kStationary, kEnded };

/// One finger on the screen this frame. The mouse's left button is finger 0.
struct Finger {
  int id = 0;
  glm::vec2 position{0, 0};  ///< pixels from the top left
  glm::vec2 delta{0, 0};     ///< pixels moved since the last frame
  FingerPhase phase = FingerPhase::kBegan;
};

/// The frame's input state, made from events at the input phase of each frame.
///
/// There is one way in: Push(). The window's events, a test's and the
/// workbench's all take it, so injected input meets exactly the rules real
/// input does. To drive the game:
///   - a click or tap: PointerEvent{kDown, kMouse, 0, pos}, a frame, then kUp;
///   - finger N: PointerEvent with source kFinger and id N (down, move, up);
///   - a key: KeyEvent{"Left", true} and later KeyEvent{"Left", false}, by SDL key name;
///   - tilt: AccelerationEvent{{x, y, z}}; from then on the keys no longer tilt;
///   - focus: FocusEvent{false}; a minimised window: PauseEvent{true};
///   - the screen size: ResizeEvent{{w, h}}; closing the window: QuitEvent{}.
/// Each finger and key changes at most once a frame: an event that would undo a
/// change made earlier in the same frame waits, with every event after it, for
/// the next frame. So a down and an up in one frame still give one frame of
/// "went down" and a later one of "went up".
class Input {
 public:
  /// Installs the input phase into `engine`; one Input at a time.
  explicit Input(Engine& engine);
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  static Input& Get();
  static bool Exists();

  /// Queues an event for the next input phase.
  void Push(InputEvent event);

  // ---- fingers ----
  /// Fingers on the screen, plus those that lifted this frame (kEnded), in the
  /// order they went down.
  const std::vector<Finger>& fingers() const { return fingers_; }
  /// The finger with that id, or null.
  const Finger* FindFinger(int id) const;
  /// Where the mouse was last seen, held or not.
  glm::vec2 mousePosition() const { return mousePosition_; }

  // ---- keys, by SDL key name, any case ----
  bool GetKey(std::string_view name) const;
  bool GetKeyDown(std::string_view name) const;
  bool GetKeyUp(std::string_view name) const;
  /// The back key (Escape) went down this frame.
  bool backPressed() const { return GetKeyDown(kBackKey); }
  static constexpr std::string_view kBackKey = "Escape";

  // ---- buttons: names for keys ----
  /// "Jump" (Space), "Fire1" (Left Ctrl), "Fire2" (Left Alt), "Fire3" (Left Shift),
  /// "Submit" (Return) and "Cancel" (Escape); false for other names.
  bool GetButton(std::string_view name) const;
  bool GetButtonDown(std::string_view name) const;
  bool GetButtonUp(std::string_view name) const;
  /// Whether the name is one of the buttons above.
  static bool HasButton(std::string_view name);

  // ---- keyboard axes "Horizontal" and "Vertical" ----
  /// Smoothed: moves toward the keys' direction at kAxisSensitivity a second,
  /// back to 0 at kAxisGravity, and jumps to 0 when reversed. 0 for other names.
  float GetAxis(std::string_view name) const;
  /// -1, 0 or 1 from the keys held.
  float GetAxisRaw(std::string_view name) const;
  /// Whether the name is one of the keyboard axes.
  static bool HasAxis(std::string_view name);
  static constexpr float kAxisSensitivity = 3;  ///< units a second
  static constexpr float kAxisGravity = 3;      ///< units a second

  // ---- accelerometer ----
  /// In g, gravity included (see AccelerationEvent). With no sensor the keyboard
  /// axes tilt it: x and y by kKeyTilt times "Horizontal" and "Vertical".
  glm::vec3 acceleration() const { return acceleration_; }
  /// True once any acceleration has arrived from a sensor or a driver.
  bool hasAccelerometer() const { return hasAccelerometer_; }
  static constexpr float kKeyTilt = 0.5f;  ///< g at a full keyboard axis

  // ---- text for input fields ----
  /// Text typed this frame.
  const std::string& text() const { return text_; }
  /// An input field asks for typed text while it has focus; the app passes it on to the window.
  void SetTextInputWanted(bool wanted) { textWanted_ = wanted; }
  bool textInputWanted() const { return textWanted_; }

  // ---- the application ----
  bool focused() const { return focused_; }
  bool paused() const { return paused_; }
  /// The window was closed or quitting was asked for; the app ends the loop,
  /// and ending the game tells the components (Runtime::BroadcastAppQuit).
  bool quitRequested() const { return quitRequested_; }
  void RequestQuit() { Push(QuitEvent{}); }
  /// The drawable area in pixels, as last reported; 1280x720 until told.
  /// The drawable size the window last reported (Screen holds it for everyone).
  glm::ivec2 screenSize() const;
  bool landscape() const { return screenSize().x >= screenSize().y; }

 private:
  void Step();
  void AgeFrame();
  /// False when the event must wait for the next frame.
  bool Apply(const InputEvent& event);
  bool ApplyPointer(const PointerEvent& event);
  bool ApplyKey(const KeyEvent& event);
  void ReleaseEverything();
  int FingerIdFor(const PointerEvent& event);
  void StepAxes(float seconds);

  struct Key {
    std::string name;  ///< lower case
    bool held = false;
    bool wentDown = false;
    bool wentUp = false;
  };
  Key* FindKey(std::string_view name);
  const Key* FindKey(std::string_view name) const;

  /// A touch-screen finger's device id and the finger id it was given.
  struct TouchId {
    int64_t device;
    int finger;
  };

  Engine& engine_;
  int system_ = 0;
  std::deque<InputEvent> queue_;
  std::vector<Finger> fingers_;
  std::vector<int> changed_;  ///< finger ids that changed state this frame
  std::vector<int> moved_;    ///< finger ids that moved this frame
  std::vector<TouchId> touchIds_;
  std::vector<Key> keys_;
  glm::vec2 mousePosition_{0, 0};
  glm::vec2 axes_{0, 0};  ///< smoothed Horizontal, Vertical
  glm::vec3 acceleration_{0, 0, -1};
  bool hasAccelerometer_ = false;
  std::string text_;
  bool textWanted_ = false;
  bool focused_ = true;
  bool paused_ = false;
  bool quitRequested_ = false;
};

}  // namespace tipper
