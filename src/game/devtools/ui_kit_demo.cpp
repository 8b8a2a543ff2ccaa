/*
 * Opens each kind of dialog from its own operation and writes answers to a status text. Questions
 * go through InfoWindowsCtrl, which is handed this object and the names of answer methods; the tip
 * and the rating question go through MessageBox, which takes callbacks.
 */
#include "game/devtools/ui_kit_demo.h"

#include "engine/canvas/text.h"
#include "game/ui/dialogs/info_windows_ctrl.h"
#include "game/ui/dialogs/message_box.h"

namespace tipper {

namespace {
constexpr float kPaintPrice = 250;  ///< coins
constexpr const char* kProductName = "Tipper";
}  // namespace

// The answer methods are registered beside the openers because AddInfo receives them as strings:
// renaming one means changing its string here and in the call.
void UiKitDemo::Describe(Type<UiKitDemo>& type) {
  type.Field("status", &UiKitDemo::status)
      .Operation("AskToBuy", &UiKitDemo::AskToBuy)
      .Operation("AskToUnlock", &UiKitDemo::AskToUnlock)
      .Operation("ShowNotice", &UiKitDemo::ShowNotice)
      .Operation("ShowTip", &UiKitDemo::ShowTip)
      .Operation("ShowRating", &UiKitDemo::ShowRating)
      .Operation("BuyCarYes", &UiKitDemo::BuyCarYes)
      .Operation("BuyYes", &UiKitDemo::BuyYes)
      .Operation("SuccedWatchADs", &UiKitDemo::SuccedWatchADs);
}

void UiKitDemo::Report(const std::string& answer) {
  if (status) status->SetText(answer);
}

void UiKitDemo::AskToBuy() {
  InfoWindowsCtrl::AddInfo(&object(), "Do you wanna buy this vehicle?", "BuyCarYes");
}

void UiKitDemo::AskToUnlock() {
  InfoWindowsCtrl::AddInfo(&object(), "Do you wanna unlock this PAINT?", "BuyYes", false, "", true,
                           kPaintPrice, "SuccedWatchADs");
}

void UiKitDemo::ShowNotice() {
  InfoWindowsCtrl::AddInfo(&object(), InfoWindowsCtrl::notAdCheckinternet, "", true);
}

void UiKitDemo::ShowTip() {
  // The tip may be answered after this component is gone, so the callback tests a Ref instead of
  // using a bare this; the box is closed either way.
  Ref<UiKitDemo> self(this);
  MessageBox::ShowTip("Hold the brake to stop on a slope.", "Got it", [self] {
    if (self) self->Report("Tip read");
    if (MessageBox* box = MessageBox::Instance()) box->CloseMessageBox();
  });
}

void UiKitDemo::ShowRating() {
  Ref<UiKitDemo> self(this);
  auto close = [] {
    if (MessageBox* box = MessageBox::Instance()) box->CloseMessageBox();
  };
  MessageBox::ShowYesNoDialog(
      std::string("Are you enjoying ") + kProductName + " ?", "Yes",
      [] {
        // Yes moves on to the rating panel without closing the box here; only No reports an answer
        // and closes it.
        if (MessageBox* box = MessageBox::Instance()) box->ShowRatepanel(kProductName);
      },
      "No",
      [self, close] {
        if (self) self->Report("Not enjoying it");
        close();
      });
}

}  // namespace tipper
