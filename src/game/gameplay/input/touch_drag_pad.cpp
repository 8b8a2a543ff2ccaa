/*
 * Gathers a finger's movement between frames and once a frame converts it into two speeds, written
 * to axes the pad owns. Lifting the finger or disabling the pad clears both the gathered movement
 * and the axes.
 */
#include "game/gameplay/input/touch_drag_pad.h"

#include "engine/core/maths.h"
#include "engine/core/runtime.h"

namespace tipper {

void TouchDragPad::Describe(Type<TouchDragPad>& type) {
  type.Base<Selectable>()
      .Field("xAxisName", &TouchDragPad::xAxisName)
      .Field("yAxisName", &TouchDragPad::yAxisName)
      .Field("pixelsPerSecondForOne", &TouchDragPad::pixelsPerSecondForOne);
}

void TouchDragPad::OnEnable() {
  Selectable::OnEnable();
  if (!xAxis_) xAxis_ = std::make_unique<JoystickAxis>(xAxisName);
  if (!yAxis_) yAxis_ = std::make_unique<JoystickAxis>(yAxisName);
  JoystickAxes::Register(*xAxis_);
  JoystickAxes::Register(*yAxis_);
}

void TouchDragPad::OnDisable() {
  // Zero and the two calls after it need the axes that OnEnable creates.
  Zero();
  JoystickAxes::Unregister(*xAxis_);
  JoystickAxes::Unregister(*yAxis_);
  Selectable::OnDisable();
}

void TouchDragPad::Zero() {
  moved_ = Vec2(0);
  xAxis_->SetValue(0);
  yAxis_->SetValue(0);
}

void TouchDragPad::OnDrag(PointerEventData& event) {
  // Several drag events can arrive within one frame, so they are summed. Screen y runs down and is
  // flipped.
  if (IsInteractable()) moved_ += Vec2(event.delta.x, -event.delta.y);
}

void TouchDragPad::OnPointerUp(PointerEventData& event) {
  Selectable::OnPointerUp(event);
  Zero();
}

void TouchDragPad::OnFrame() {
  const float perSecond = Maths::SafeDivide(1.0f, Time::unscaledDeltaTime());
  // At the default 600, 10 pixels in a frame of 1/60 second read as 1.
  const Vec2 value = moved_ * Maths::SafeDivide(perSecond, pixelsPerSecondForOne);
  xAxis_->SetValue(value.x);
  yAxis_->SetValue(value.y);
  // Starting again from nothing makes a finger that rests read 0 on the next frame.
  moved_ = Vec2(0);
}

void TouchMoveBtn::Describe(Type<TouchMoveBtn>& type) {
  type.Field("lastTouchPos", &TouchMoveBtn::lastTouchPos)
      .Field("flag", &TouchMoveBtn::flag)
      .Operation("TouchMove", &TouchMoveBtn::TouchMove);
}

}  // namespace tipper
