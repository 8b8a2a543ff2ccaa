#pragma once

#include <span>
#include <string>

#include "engine/core/component.h"
#include "engine/core/runtime.h"
#include "game/promotion/protocol/promot_messages.h"
#include "game/services/app_infos.h"
#include "game/services/banner_ads.h"
#include "game/services/sdk_component.h"

namespace tipper {

/// Which more-games page to open.
enum class MoreGameDialogType : int { TapSperatorMoreGame = 0, SplashMoreGameList = 1 };
inline constexpr EnumName<MoreGameDialogType> kMoreGameDialogTypeNames[] = {
    {"TapSperatorMoreGame", MoreGameDialogType::TapSperatorMoreGame},
    {"SplashMoreGameList", MoreGameDialogType::SplashMoreGameList},
};
constexpr std::span<const EnumName<MoreGameDialogType>> EnumNames(MoreGameDialogType) {
  return kMoreGameDialogTypeNames;
}

/// What the device tells about itself.
class DeviceInfo {
 public:
  static std::string GetUniqueIdentifier();
  /// The system language's name, "English" and the like.
  static std::string GetLanguage();
  /// The location zone; only a phone's own plug-in knows it, so on the
  /// desktop it is empty, with one log line.
  static std::string GetLocationZoneName();
};

/// The one door from game code to the services: network adverts, the
/// promotion client's house adverts and more-games pages, the store rating
/// page and the publisher's links. A persistent singleton.
class SDKManager : public Component {
 public:
  static void Describe(Type<SDKManager>& type);

  static constexpr const char* kObjectName = "SDKManager";
  static constexpr const char* kTemplate = "Services/SDKManager";
  /// The share of draws, out of 100, that switches to the other house kind.
  static constexpr int kSwitchHouseKindBelow = 51;

  enum class InterstitialAdsType : int {
    InterstitialHouseAd = 0,
    InterstitialAd = 1,
    FullScreenInterstitialHouseAd = 2,
  };

  /// The singleton: the live one, one found in the loaded scenes, else (once
  /// per process) one made from the packaged template or a bare object.
  static SDKManager* Instance();

  // ---- interstitials ----
  static void ShowInterstitialAdByCheckAllAdTypes(InterstitialAdPosition adPosition,
                                                  bool ignoreMoreGameList);
  static void ShowInterstitialAdWithoutAdPosition(bool ignoreMoreGameList,
                                                  const std::string& menuAnalyticsName);
  void ShowInterstitialAds(InterstitialAdsType adType, bool autoDetectAdStateAndChangeType);
  void ShowInterstitialAds(InterstitialAdsType adType);
  bool IsInterstitialAdReady();
  bool IsInterstitialHouseAdReady();
  bool IsFullScreenInterstitialHouseAdReady();

  // ---- rewarded videos ----
  bool IsRewardAdReady();
  void WatchRewardAd(SDKComponent& target);

  // ---- banners ----
  bool IsBannerAdReady(const BannerShowOptions& options);
  bool IsBannerAdReady();
  void LoadBannerAd(const BannerShowOptions* options, bool hide);
  void ShowBannerAd(const BannerShowOptions* options);
  void HideBannerAd();
  void DestroyBannerAd();
  static void LockBanner(SceneObject& item);
  static void UnLockBanner(SceneObject& item);
  void AddSpecialPromotBannerOptionComponent(SDKBannerAdComponent& target);
  void RemoveSpecialPromotBannerOptionComponent(SDKBannerAdComponent& target);

  // ---- remote switches (an empty switch counts as on) ----
  bool CheckIfEnableCashAd_Banner();
  bool CheckIfEnableCashAd_Interstitial();
  bool CheckIfEnableCashAd_RewardVideo();
  bool CheckIfEnableMoregameInterstitial();

  // ---- more games, links, rating ----
  static bool CheckMoreGameHadLoadPromot(MoreGameDialogType dialogType);
  /// A pre-loaded promoted game's picture and link; this game pre-loads none,
  /// so it answers false and leaves both as they are.
  static bool GetPreLoadInterstitialAdsInfo(std::string& sprite, std::string& link);
  void OpenMoreGames(bool publisherPageFlag, MoreGameDialogType dialogType,
                     const std::string& keyWrod);
  void OpenGameList(MoreGameDialogType moreGameDialogType);
  void GoToPublisherPage();
  void OpenTwitter();
  void OpenFacebook();
  void ShowGameRatePage();
  std::string GetGameMarketUrl();
  bool IsRatemeDisabled();
  void ResetRateme();

  /// Exposed for tests of the choice; the live path draws it.
  InterstitialAdsType DetectTargetAdType(InterstitialAdsType sourceAdType, int draw);
  static void CheckRandomHouseAdType(InterstitialAdsType& targetType,
                                     bool isInterstitialHouseAdReadyFlag,
                                     bool isFullScreenInterstitialHouseAdReadyFlag, int draw);

  bool showHouseAdWhileNoInterstitialAds = false;
  Ref<PublisherInfos> publisherInfos;
  Ref<AppInfos> appInfos;
  Ref<SceneObject> specialPromotBannerOptionBanenr;
  /// The latest rewarded requester; absent once destroyed.
  Ref<SDKComponent> rewardResultMessTarget;

 private:
  void OnCreate() override;
  void OnFrame() override;
  void WatchRewardAdComplete();
  static void CheckPromotBannerState(SceneObject* specialitem);
  static bool HasLoadPromotGameList();
  static bool IsMoreGameListReady();

  struct Shared {
    Ref<SDKManager> instance;
    bool firstInit = true;
  };
  static AppStatic<Shared> shared;
};

inline constexpr EnumName<SDKManager::InterstitialAdsType> kInterstitialAdsTypeNames[] = {
    {"InterstitialHouseAd", SDKManager::InterstitialAdsType::InterstitialHouseAd},
    {"InterstitialAd", SDKManager::InterstitialAdsType::InterstitialAd},
    {"FullScreenInterstitialHouseAd",
     SDKManager::InterstitialAdsType::FullScreenInterstitialHouseAd},
};
constexpr std::span<const EnumName<SDKManager::InterstitialAdsType>> EnumNames(
    SDKManager::InterstitialAdsType) {
  return kInterstitialAdsTypeNames;
}

}  // namespace tipper
