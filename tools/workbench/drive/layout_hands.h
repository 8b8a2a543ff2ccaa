#pragma once

#include <string>

#include "engine/core/maths.h"
#include "workbench/drive/fingers.h"
#include "workbench/drive/steering.h"

namespace tipper {

class Input;

/// The driver's hands on whichever of the three control layouts the player
/// chose: the pedals are the same three in each, and steering is two arrows
/// to hold, a wheel to turn with a finger, or the device to tilt.
class LayoutHands {
 public:
  explicit LayoutHands(Input& input) : input_(input) {}

  /// Holds the pedals and steers as `pedals` says, on the layout on the screen.
  void Press(Fingers& fingers, const Pedals& pedals);
  /// Lets go of the wheel and levels the device; the fingers let go themselves.
  void LetGo();

 private:
  enum class Layout { kArrows, kWheel, kTilt, kNone };
  static Layout Shown(const Fingers& fingers);
  /// `steer` from -1 (full left) to 1 (full right).
  void TurnWheel(float steer);
  void LiftFromWheel();
  void Tilt(float steer);

  Input& input_;
  /// Degrees clockwise from the wheel's top where the finger is; none when lifted.
  bool onWheel_ = false;
  float fingerAngle_ = 0;
  Vec2 wheelCentre_{0, 0};
  float wheelRadius_ = 0;  ///< pixels from the centre where the finger rests
  float steer_ = 0;        ///< -1 full left to 1 full right, as the arrows' axis moves
  float tilted_ = 0;       ///< the steer the device is tilted for
};

}  // namespace tipper
