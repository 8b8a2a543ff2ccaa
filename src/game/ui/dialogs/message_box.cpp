/*
 * Shows one reusable dialog whose texts, buttons and actions are replaced by each new message. The
 * static calls fetch or create the dialog and pass on to one filling routine, which picks the
 * one-button or two-button layout and stores the callbacks. A tap is matched to its button and
 * runs the stored action. Tapping does not close the dialog, so an action that ends it has to
 * close it.
 */
#include "game/ui/dialogs/message_box.h"

#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"

namespace tipper {

AppStatic<DialogSlot<MessageBox>> MessageBox::_instance;

namespace {
void SetText(const Ref<Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}
void Switch(const Ref<Button>& button, bool on) {
  if (button) button->object().SetActive(on);
}
}  // namespace

void MessageBox::Describe(Type<MessageBox>& type) {
  type.Field("okButton", &MessageBox::okButton)
      .Field("okButtonText", &MessageBox::okButtonText)
      .Field("yesButton", &MessageBox::yesButton)
      .Field("yesButtonText", &MessageBox::yesButtonText)
      .Field("noButton", &MessageBox::noButton)
      .Field("noButtonText", &MessageBox::noButtonText)
      .Field("cancelButton", &MessageBox::cancelButton)
      .Field("messageText", &MessageBox::messageText)
      .Field("rateText", &MessageBox::rateText)
      .Field("messageBoxRoot", &MessageBox::messageBoxRoot)
      .Field("starRoot", &MessageBox::starRoot)
      .Operation("ShowRatepanel", &MessageBox::ShowRatepanel)
      .Operation("CloseMessageBox", &MessageBox::CloseMessageBox);
}

void MessageBox::OnCreate() {
  // Each button passes itself, so one handler serves all four.
  for (const Ref<Button>* button : {&okButton, &yesButton, &noButton, &cancelButton}) {
    if (*button) {
      // Captured by value, since the loop variable is gone by the time a tap runs the listener.
      Ref<Button> which = *button;
      (*button)->onClick.AddListener(*this, [this, which] { OnButtonClick(which.get()); });
    }
  }
}

// A dialog found among existing objects is put in the slot, so later calls take the short way.
// Ones already queued for destruction are passed over, as they would vanish with the new message.
MessageBox* MessageBox::Instance() {
  DialogSlot<MessageBox>& slot = _instance.get();
  if (MessageBox* open = slot.Live()) return open;
  for (MessageBox* found : FindObjectsOfType<MessageBox>()) {
    if (!found->object().destroyQueued()) {
      slot.Set(found);
      return found;
    }
  }
  return slot.Create(kTemplatePath);
}

void MessageBox::ShowTip(const std::string& message, const std::string& ok,
                         Action okCallBackAction) {
  if (MessageBox* box = Instance()) box->Show(message, ok, std::move(okCallBackAction), {}, {}, {});
}

void MessageBox::ShowYesNoDialog(const std::string& message, const std::string& yes,
                                 Action yesCallBackAction, const std::string& no,
                                 Action noCallBackAction) {
  if (MessageBox* box = Instance()) {
    box->Show(message, yes, std::move(yesCallBackAction), no, std::move(noCallBackAction), {});
  }
}

void MessageBox::ShowOptions(const std::string& message, const std::string& option1,
                             Action option1CallBackAction, const std::string& option2,
                             Action option2CallBackAction, Action cancelCallBackAction) {
  if (MessageBox* box = Instance()) {
    box->Show(message, option1, std::move(option1CallBackAction), option2,
              std::move(option2CallBackAction), std::move(cancelCallBackAction));
  }
}

// An empty `no` selects the one-button layout: `yes` then labels okButton and its action goes to
// okAction, while noCallBackAction is dropped. ShowTip relies on this, and a yes/no call with an
// empty `no` text ends up the same way.
void MessageBox::Show(const std::string& message, const std::string& yes, Action yesCallBackAction,
                      const std::string& no, Action noCallBackAction, Action closeCallBackAction) {
  SetText(messageText, message);
  // The test comes before the move, because a moved-from std::function has no dependable state.
  // The cancel button is thus visible exactly when there is an action for it.
  Switch(cancelButton, static_cast<bool>(closeCallBackAction));
  cancelAction = std::move(closeCallBackAction);
  const bool single = no.empty();
  Switch(noButton, !single);
  Switch(yesButton, !single);
  Switch(okButton, single);
  if (single) {
    // Actions of the hidden buttons are cleared, so callbacks from an earlier message do not stay
    // behind with whatever they captured.
    noAction = nullptr;
    yesAction = nullptr;
    SetText(okButtonText, yes);
    okAction = std::move(yesCallBackAction);
  } else {
    SetText(noButtonText, no);
    noAction = std::move(noCallBackAction);
    SetText(yesButtonText, yes);
    yesAction = std::move(yesCallBackAction);
    okAction = nullptr;
  }
  object().SetActive(true);
}

void MessageBox::OnButtonClick(Button* evt) {
  if (!evt) return;
  // Pointers to the fields, so the loop compares against the buttons and actions as they are at
  // the tap, not as they were at creation.
  const std::pair<const Ref<Button>*, Action*> bindings[] = {{&okButton, &okAction},
                                                             {&yesButton, &yesAction},
                                                             {&noButton, &noAction},
                                                             {&cancelButton, &cancelAction}};
  for (const auto& [button, action] : bindings) {
    // A button without an action matches nothing here, so its tap is ignored.
    if (*button != evt || !*action) continue;
    // A copy runs: the action may show the dialog again, which replaces it.
    Action run = *action;
    run();
    return;
  }
}

void MessageBox::ShowRatepanel(const std::string& ratestring) {
  // For a `ratestring` of "Demo" the text begins "Show your love by giving Demo 5 stars!".
  SetText(rateText,
          "Show your love by giving " + ratestring + " 5 stars! Or tell us what do you think.");
  if (messageBoxRoot) messageBoxRoot->SetActive(false);
  if (starRoot) starRoot->SetActive(true);
}

void MessageBox::CloseMessageBox() {
  DialogSlot<MessageBox>& slot = _instance.get();
  // The slot is closed only if it holds this dialog, so closing another instance leaves the open
  // one alone.
  if (slot.Live() == this) slot.Close();
  Destroy(object());
}

}  // namespace tipper
