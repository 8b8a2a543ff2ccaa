#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/runtime.h"
#include "game/ui/dialogs/dialog_slot.h"

namespace tipper {

class RewardWatchAdButton;
class SceneObject;
class Text;

/// The question window of the garage and map screens: made from the template
/// "Dialog" under the window anchor for each question, it answers by calling
/// an operation, named by the asker, on the asker's object, then goes. One is
/// open at a time.
class InfoWindowsCtrl : public Component {
 public:
  static void Describe(Type<InfoWindowsCtrl>& type);
  static constexpr const char* kTemplatePath = "Dialog";
  static constexpr const char* notAdCheckinternet =
      "No Ad Available!\nPLEASE CHECK YOUR INTERNET CONNECTION.";
  static constexpr const char* notEnoughMoney = "Not enough cash!\nDo you want to buy some?";

  /// Closes an open window and opens a new one; null (logged) when the
  /// template or the window anchor is missing.
  static InfoWindowsCtrl* AddInfo(SceneObject* target, const std::string& info,
                                  const std::string& yesFunction = {}, bool isTip = false,
                                  const std::string& nofunction = {}, bool canWatchADs = false,
                                  float price = 0, const std::string& yesFunction2 = {});
  static void ClearInfo();
  /// The window open now, or null.
  static InfoWindowsCtrl* sington() { return open.get().Live(); }

  void DestroyInfo();
  void OnYes();
  void OnNo();
  void SuccessFullyUnlock();
  /// The advert button of the window was pressed with an advert ready.
  void OnClickWatchVideo(RewardWatchAdButton& button);

  Ref<Text> info;
  Ref<SceneObject> messTarget;
  std::string messFunction;
  std::string messFunction2;  ///< called after a rewarded advert paid out
  std::string noFunction;     ///< empty for none
  Ref<SceneObject> ok, yes, no, Buy, watchADs, close;
  Ref<Text> price;
  /// The rewarded-advert button: a paid advert unlocks as "Yes" would, through
  /// messFunction2.
  Ref<RewardWatchAdButton> watchADsToUnlock;

 private:
  void OnStart() override;
  void Answer(const std::string& function);

  static AppStatic<DialogSlot<InfoWindowsCtrl>> open;
};

}  // namespace tipper
