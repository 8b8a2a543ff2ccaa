#pragma once

#include <memory>
#include <string>

#include "engine/canvas/selectable.h"
#include "game/gameplay/input/joystick_axes.h"

namespace tipper {

/// An area that turns a finger's drag into two touch-joystick axes, "TX" and
/// "TY" by default: the drag's speed across and up the screen in screen pixels
/// a second, divided by `pixelsPerSecondForOne`. Still or lifted, both read 0.
/// The garage's orbit camera and turntables read them.
class TouchDragPad : public Selectable, public DragHandler, public InitializePotentialDragHandler {
 public:
  static void Describe(Type<TouchDragPad>& type);

  std::string xAxisName = "TX";
  std::string yAxisName = "TY";
  /// Drag speed, screen pixels a second, that reads as 1.
  float pixelsPerSecondForOne = 600;

  JoystickAxis* xAxis() const { return xAxis_.get(); }
  JoystickAxis* yAxis() const { return yAxis_.get(); }

  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;
  void OnPointerUp(PointerEventData& event) override;
  void OnDrag(PointerEventData& event) override;
  void OnInitializePotentialDrag(PointerEventData& event) override {
    event.eligibleForClick = false;
  }

 private:
  void Zero();

  std::unique_ptr<JoystickAxis> xAxis_;
  std::unique_ptr<JoystickAxis> yAxis_;
  Vec2 moved_{0};  ///< screen pixels dragged since the last frame, y up
};

/// Kept so scenes that place it still load: it reacts to nothing.
class TouchMoveBtn : public Component {
 public:
  static void Describe(Type<TouchMoveBtn>& type);

  /// Scenes may still bind it to a drag; it moves nothing.
  void TouchMove() {}

  Vec2 lastTouchPos{0};
  bool flag = false;
};

}  // namespace tipper
