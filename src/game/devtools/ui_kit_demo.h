#pragma once

#include <string>

#include "engine/core/component.h"

namespace tipper {

class Text;

/// Drives the dialogs of the UI kit scene as the game's screens do, and
/// shows which answer came back.
class UiKitDemo : public Component {
 public:
  static void Describe(Type<UiKitDemo>& type);

  void AskToBuy();
  void AskToUnlock();
  void ShowNotice();
  void ShowTip();
  void ShowRating();

  // The answers the question window calls by name.
  void BuyCarYes() { Report("Bought the vehicle"); }
  void BuyYes() { Report("Unlocked with coins"); }
  void SuccedWatchADs() { Report("Unlocked by an advert"); }

  Ref<Text> status;

 private:
  void Report(const std::string& answer);
};

}  // namespace tipper
