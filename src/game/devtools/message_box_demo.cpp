/*
 * Puts up sample message boxes, where each choice's callback goes back through Echo to open a
 * second tip naming it. That second tip carries no callback, so the chain ends there.
 */
#include "game/devtools/message_box_demo.h"

#include "game/ui/dialogs/message_box.h"

namespace tipper {

void MessageBoxDemo::Describe(Type<MessageBoxDemo>& type) {
  type.Operation("ShowOkTip", &MessageBoxDemo::ShowOkTip)
      .Operation("ShowYesNo", &MessageBoxDemo::ShowYesNo)
      .Operation("ShowOption", &MessageBoxDemo::ShowOption)
      .Operation("ShowMessage", &MessageBoxDemo::ShowMessage);
}

void MessageBoxDemo::ShowOkTip() {
  // Echo is static, so the callbacks here capture nothing and don't need this component to exist
  // when a button is pressed.
  MessageBox::ShowTip("this is a tip!", "Get it", [] { Echo("You click Ok"); });
}

void MessageBoxDemo::ShowYesNo() {
  MessageBox::ShowYesNoDialog(
      "Do you want to have a test!", "Yes", [] { Echo("You click Yes"); }, "No",
      [] { Echo("You click No"); });
}

void MessageBoxDemo::ShowOption() {
  MessageBox::ShowOptions(
      "Which one would you choose?", "Die", [] { Echo("You choose Die"); }, "Live",
      [] { Echo("You choose Live"); }, [] { Echo("You just give up!"); });
}

void MessageBoxDemo::Echo(const std::string& text) { MessageBox::ShowTip(text, "Get it"); }

}  // namespace tipper
