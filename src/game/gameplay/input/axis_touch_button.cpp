#include "game/gameplay/input/axis_touch_button.h"

#include "engine/core/maths.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "game/gameplay/input/virtual_axis_lease.h"

namespace tipper {

void AxisTouchButton::Describe(Type<AxisTouchButton>& type) {
  type.Base<Selectable>()
      .Field("axisName", &AxisTouchButton::axisName)
      .Field("axisValue", &AxisTouchButton::axisValue)
      .Field("responseSpeed", &AxisTouchButton::responseSpeed)
      .Field("returnToCentreSpeed", &AxisTouchButton::returnToCentreSpeed)
      .Field("keepSharedAxis", &AxisTouchButton::keepSharedAxis)
      .Field("m_PairedWith", &AxisTouchButton::m_PairedWith)
      .Operation("OnPointerDown", &AxisTouchButton::Press)
      .Operation("OnPointerUp", &AxisTouchButton::Release)
      .Operation("FindPairedButton", &AxisTouchButton::FindPairedButton);
}

void AxisTouchButton::OnEnable() {
  Selectable::OnEnable();
  m_Axis = AcquireVirtualAxis(axisName);
  FindPairedButton();
}

void AxisTouchButton::OnDisable() {
  // A finger on a hidden control never lifts from it: let go now, or the
  // throttle sticks.
  if (held_) LetGo();
  ReleaseVirtualAxis(m_Axis, keepSharedAxis);
  m_Axis = nullptr;
  Selectable::OnDisable();
}

void AxisTouchButton::FindPairedButton() {
  for (AxisTouchButton* other : FindObjectsOfType<AxisTouchButton>()) {
    if (other != this && other->axisName == axisName) m_PairedWith = other;
  }
}

void AxisTouchButton::StepToward(float target) {
  if (!m_Axis) return;
  const float step = responseSpeed * Time::unscaledDeltaTime();
  m_Axis->Update(Maths::MoveTowards(m_Axis->GetValue(), target, step));
}

void AxisTouchButton::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  if (!m_PairedWith) FindPairedButton();
  held_ = true;
  StepToward(axisValue);
}

void AxisTouchButton::Release() {
  if (isActiveAndEnabled()) LetGo();
}

void AxisTouchButton::LetGo() {
  held_ = false;
  AxisTouchButton* pair = m_PairedWith.get();
  const bool pairHeld = pair && pair->held() && pair->axis() == m_Axis;
  StepToward(pairHeld ? pair->axisValue : 0.0f);
}

void AxisTouchButton::OnPointerDown(PointerEventData& event) {
  Selectable::OnPointerDown(event);
  Press();
}

void AxisTouchButton::OnPointerUp(PointerEventData& event) {
  Selectable::OnPointerUp(event);
  Release();
}

}  // namespace tipper
