#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/services/sdk_component.h"

namespace tipper {

class DropDownItem;
class NetworkAdsManagers;
class SDKBannerAdComponent;
class ScrollableText;
class Toggle;

/// The banner test scene: a banner component's size, edge and house-banner
/// option chosen from drop-downs while the game runs.
class SDKBannarTest : public Component {
 public:
  static void Describe(Type<SDKBannarTest>& type);

  void ChangeBannerSizeType(DropDownItem* item);
  void ChangeLayoutPosition(DropDownItem* item);
  void ChangeBannerPromotOptionType(DropDownItem* item);
  void CloseBannerAd();
  void ShowBannerAd();

  /// Shown when the remote switches leave only the forced house banner.
  static constexpr const char* kPaidBannersOff = "变现横幅广告已关闭。只允许 使用 强制自宣横幅广告";

  Ref<SDKBannerAdComponent> bannerLoader;
  std::vector<Ref<DropDownItem>> bannerSizeTypeItemList;
  std::vector<Ref<DropDownItem>> positionTypeItemList;
  std::vector<Ref<DropDownItem>> bannerPromotOptionTypeItemList;
  std::vector<std::string> bannerSizeTypes;
  std::vector<std::string> positionTypes;

 private:
  void OnStart() override;
  void Reselect();
};

/// The advert test scene: the advert network manager's switches and every
/// advert operation, with its log lines on an on-screen console.
class AdsTestDemo : public SDKComponent {
 public:
  static void Describe(Type<AdsTestDemo>& type);

  void ToggleAutoFetch(bool flag);
  void ToggleShowHouseAdsWhileNoInterstitialAd(bool flag);
  void ToggleNetworkDebug(bool flag);
  void ValidateIntegration();
  void DisplayBanenrWithoutLoad();
  void ShowBannerAd();
  void LoadBannerAd(bool hide);
  void HideBannerAd();
  void DestoryBanner();
  void FetchAds();
  void ShowInterstitialAd();
  void ShowInterstitialHouseAd();
  void ShowRewardVideo();
  void OnRewardAdCompleted() override;
  void Append(const std::string& str);

  Ref<ScrollableText> console;
  Ref<NetworkAdsManagers> manager;
  Ref<Toggle> networkDebugLog;
  Ref<Toggle> autoRefetch;
  Ref<Toggle> showHouseadWhileNoAds;

 private:
  void OnStart() override;
  void OnDisable() override;

  bool listening_ = false;
};

}  // namespace tipper
