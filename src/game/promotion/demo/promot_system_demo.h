#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tipper {

class DropDownItem;
class InputField;
class PromotSystemManagers;
class SDKBannerAdComponent;
class Text;
class Toggle;

/// The makers' panel of the promotion test scene: starts the client, tries it
/// as another platform or application, culls installed games or not, shows
/// or hides each of its windows, tries the more-games list with and without a
/// forced time-out, and opens a typed mail link; with a line of the client's
/// state.
class PromotSystemDemo : public Component {
 public:
  static void Describe(Type<PromotSystemDemo>& type);
  static constexpr float kFillDelay = 1;  ///< real seconds before the controls are filled

  /// Starts the whole request chain again, trimming the cache.
  void Init();
  void ShowBannerAd();
  void ShowBottomBannerAd();
  void HideBannerAd();
  void ShowInterstitialAds();
  void ShowFullScreenInterstitialAds();
  void OpenPromotMoreGames();
  /// The offer wall's reward, added to the player's coins.
  void AddCoins(int value);

  void MoreGamesList_InitWithCheckTimeout();
  void MoreGameList_ShowWithDelay();
  /// Shows the list's outcome in a tip.
  void MoreGameList_ShowAndCheck(bool forceTimeOut);
  /// Adds the typed identifier to the identifiers offered.
  void AddBundle();
  void SendEmail();
  void ChangePlatform(DropDownItem* evt);
  void ChangeBundle(DropDownItem* evt);
  void ChangeBundle(const std::string& bundle);
  void ChangeBannerType(DropDownItem* evt);
  void ChangeBannerPosition(DropDownItem* evt);

  std::string country = "US";
  std::string language = "en";
  Ref<Text> status;
  float statusInterval = 0.5f;  ///< real seconds between status refreshes

  Ref<InputField> startHead;  ///< put before the address: the link's scheme
  Ref<InputField> targetEmail;
  Ref<DropDownItem> bundleDrowDown;
  Ref<InputField> bundleInput;
  Ref<DropDownItem> platform;
  Ref<PromotSystemManagers> manager;
  Ref<DropDownItem> bannerType;
  Ref<DropDownItem> bannerPosition;
  Ref<SDKBannerAdComponent> bannerAdItem;
  Ref<Toggle> CullInstallFlagToggle;

 private:
  void OnStart() override;
  void OnFrame() override;
  void FillControls();
  /// Closes the banner under test and loads it again with its options.
  void CheckReload();
  static void ShowTip(const std::string& info);

  float statusLeft_ = 0;
};

}  // namespace tipper
