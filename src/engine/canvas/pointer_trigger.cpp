/*
 * Raises onDown and onUp around a hold, with held_ making sure an onUp answers an earlier onDown.
 */
#include "engine/canvas/pointer_trigger.h"

namespace tipper {

void PointerTrigger::Describe(Type<PointerTrigger>& type) {
  type.Base<Selectable>()
      .Field("onDown", &PointerTrigger::onDown)
      .Field("onUp", &PointerTrigger::onUp);
}

void PointerTrigger::OnPointerDown(PointerEventData& event) {
  Selectable::OnPointerDown(event);
  if (held_ || !IsInteractable()) return;
  // Set before raising, so a handler that disables this control still gets its onUp.
  held_ = true;
  onDown.Raise();
}

void PointerTrigger::OnPointerUp(PointerEventData& event) {
  Selectable::OnPointerUp(event);
  if (!held_) return;
  held_ = false;
  onUp.Raise();
}

void PointerTrigger::OnDisable() {
  if (held_) {
    // Cleared first, so a lift arriving later raises no second onUp.
    held_ = false;
    onUp.Raise();
  }
  Selectable::OnDisable();
}

std::vector<std::string> PointerTrigger::WiredCalls() const {
  std::vector<std::string> calls = CallNames(onDown.wired());
  for (std::string& call : CallNames(onUp.wired())) calls.push_back(std::move(call));
  return calls;
}

}  // namespace tipper
