/*
 * Presses a virtual button on touch and lets it go on lift or disable, with `held_` pairing each
 * down with a single up.
 */
#include "game/gameplay/input/virtual_button_press.h"

#include "game/gameplay/input/cross_platform_input_manager.h"

namespace tipper {

void VirtualButtonPress::Describe(Type<VirtualButtonPress>& type) {
  type.Base<Selectable>().Field("buttonName", &VirtualButtonPress::buttonName);
}

void VirtualButtonPress::OnPointerDown(PointerEventData& event) {
  Selectable::OnPointerDown(event);
  // A second press while held sends nothing more.
  if (held_ || !IsInteractable()) return;
  held_ = true;
  CrossPlatformInputManager::SetButtonDown(buttonName);
}

void VirtualButtonPress::OnPointerUp(PointerEventData& event) {
  Selectable::OnPointerUp(event);
  LetGo();
}

void VirtualButtonPress::OnDisable() {
  LetGo();
  Selectable::OnDisable();
}

void VirtualButtonPress::LetGo() {
  // A lift after OnDisable, or one whose press was refused, ends here.
  if (!held_) return;
  held_ = false;
  CrossPlatformInputManager::SetButtonUp(buttonName);
}

}  // namespace tipper
