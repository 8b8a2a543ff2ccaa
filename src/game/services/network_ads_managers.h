#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/runtime.h"
#include "game/services/banner_ads.h"
#include "platform/advert_network.h"

namespace tipper {

/// The game's layer over the advert network: keeps one interstitial and one
/// banner loaded, shows rewarded videos and hands their completion back once,
/// keeps the banner's placement and the objects that hold it hidden, and asks
/// again after failures. Only the services facade calls it.
class NetworkAdsManagers : public Component {
 public:
  static void Describe(Type<NetworkAdsManagers>& type);

  static constexpr const char* kObjectName = "NetworkAdsManagers";
  static constexpr const char* kTemplate = "Services/NetworkAdsManagers";

  /// The singleton: the live one, one found in the loaded scenes, else (once
  /// per process) one made from its packaged template.
  static NetworkAdsManagers* Instance();

  // ---- derived states ----
  static bool IsBannerAdReady(const BannerShowOptions& targetShowOptions);
  static bool IsBannerAdReady();
  bool CheckIsLockBanner();
  static bool HasLockByItems();
  static bool IsWaitingLoadingBanner();
  static bool IsInShowingBanner();
  static bool IsWaitingBySpecialItem(const SceneObject* item);
  static NetworkBannerPosition preBannerPosition();
  static PromotBannerType preBannerSize();
  static bool IsInterstitialAdReady();
  static bool IsRewardAdReady();
  static bool isBannerWantShowNow();
  static bool bannerLoaded();
  static const BannerShowOptions& preBannerShowOptions();

  // ---- operations ----
  void FetchIntrstitialAd();
  void FetchBannerAd();
  void FetchAds();
  void ShowBannerAd(const BannerShowOptions* options);
  void ShowBannerAd();
  void LoadBanner(const BannerShowOptions* options, bool hide);
  void HideBannerAd();
  void DestroyBannerAd();
  static void LockBanner(SceneObject& item);
  static void UnLockBanner(SceneObject& item);
  void ShowInterstitialAds();
  void ShowRewardAd(std::function<void()> rewardCallback);
  void CompleteRewardVideo();
  void validateIntegration();
  void Append(const std::string& str);
  static std::string GetOptionsInfo(const BannerShowOptions& options);

  std::string appKey;
  bool autoRefetchWhileFetchFail = true;
  bool showDebugLog = true;
  std::vector<Ref<SceneObject>> lockBannerItems;
  bool inited = false;
  std::function<void(const std::string&)> additionLogInfo;

 private:
  void OnCreate() override;
  void OnFrame() override;
  void OnAppPause(bool paused) override;
  void OnDestroy() override;
  void InitAdNetwork();
  void OnNetworkEvent(const AdvertEvent& event);
  AdvertNetwork* Network();

  std::function<void()> rewardVideoCompleteCallBack;

  struct Shared {
    Ref<NetworkAdsManagers> instance;
    bool firstInit = true;
    bool isBannerWantShowNow = false;
    bool bannerLoaded = false;
    BannerShowOptions preBannerShowOptions;
  };
  static AppStatic<Shared> shared;
};

}  // namespace tipper
