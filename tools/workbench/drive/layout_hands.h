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
  void TurnWheel(int way);
  void LiftFromWheel();
  void Tilt(int way);

  Input& input_;
  /// Degrees clockwise from the wheel's top where the finger is; none when lifted.
  bool onWheel_ = false;
  float fingerAngle_ = 0;
  Vec2 wheelCentre_{0, 0};
  float wheelRadius_ = 0;  ///< pixels from the centre where the finger rests
  int tilted_ = 0;         ///< -1 left, 1 right
};

}  // namespace tipper
