#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/canvas/screen_report.h"

namespace tipper {

class Input;

/// The driver's hands: it presses the on-screen controls a player sees, by
/// their paths, through the same input queue real fingers use. A control that
/// is hidden or covered cannot be pressed. Each held control keeps its own
/// finger until it is let go.
class Fingers {
 public:
  explicit Fingers(Input& input) : input_(input) {}

  /// Reads the screen; call once a frame before pressing.
  void Look();
  /// Whether a player can press that control now.
  bool Sees(std::string_view path) const;

  /// Puts a finger on the control and keeps it there; false when it is not on
  /// the screen. Holding what is held already does nothing.
  bool Hold(std::string_view path);
  void Release(std::string_view path);
  /// Holds the control exactly while `pressed`.
  void HoldWhile(std::string_view path, bool pressed);
  /// Down this frame, up the next (the input queue splits them).
  bool Tap(std::string_view path);
  /// A tap on an empty spot of the screen, as on a tip card.
  void TapAt(float x, float y);
  void ReleaseAll();

  bool Holding(std::string_view path) const { return held_.find(path) != held_.end(); }

 private:
  const ScreenReport::Control* Find(std::string_view path) const;
  void Press(int finger, Vec2 at, bool down);

  /// Finger ids above those a script's own `tap` and `down` are likely to use.
  static constexpr int kFirstFinger = 20;
  static constexpr int kTapFinger = kFirstFinger - 1;

  struct Held {
    int finger = 0;
    Vec2 at{0, 0};
  };
  int FreeFinger() const;

  Input& input_;
  ScreenReport screen_;
  std::map<std::string, Held, std::less<>> held_;  ///< by control path
};

}  // namespace tipper
