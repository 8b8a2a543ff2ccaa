#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/runtime.h"
#include "game/promotion/cache/media_loader.h"
#include "game/promotion/manager/promot_game_lists.h"
#include "game/promotion/manager/promot_game_requests.h"
#include "game/promotion/manager/promot_ready_lists.h"
#include "game/promotion/manager/promot_show_state.h"
#include "game/promotion/tracking/promot_attribution.h"
#include "game/promotion/tracking/promot_statistics.h"

namespace tipper {

/// The one manager of the promotion client, kept across scene loads. Its
/// public operations are the client's; the lists and the media each live in
/// a small class of their own behind it. Server requests and downloads are
/// its routines, so re-initialising (which stops them) abandons them.
class PromotSystemManagers : public Component {
 public:
  static void Describe(Type<PromotSystemManagers>& type);

  static constexpr const char* kObjectName = "PromotSystemManagers";
  /// The manager's settings: which media each slot waits for.
  static constexpr const char* kTemplate = "promotion/PromotSystemManagers";
  static constexpr const char* unknownCountryOrLang = "Unknown";

  /// The manager: the live one, else one found in the loaded scenes, else one
  /// made from its template (a plain one without it). Call
  /// PromotServerSettings::Load first so it knows the server.
  static PromotSystemManagers& Instance();
  static PromotSystemManagers* UnSafeInstance();

  /// Start-up: country and language, then a full re-initialisation.
  void Init(std::string_view locationZone, std::string_view deviceLanguage);
  /// `true` restarts from the flag request; `false` keeps the flag and media
  /// and asks for the lists again.
  void Init(bool forceClearAll = true);
  void RequestPromotFlagFromServer();
  void ClampCacheResourceCount();
  void SetDebug();

  // ---- remote switches ----
  bool enablePromot() const;
  bool enableCashAd_Banner() const;
  bool enableCashAd_Interstitial() const;
  bool enableCashAd_RewardVideo() const;
  bool enableOfferWall() const;
  bool enableMoreGameInsterstitial() const;
  bool CheckAllowInterstitialAd(InterstitialAdPosition position) const;
  int promotGamesCount() const;
  bool inActioning() const;

  // ---- identity and install checks ----
  std::string bundle();
  PromotPlatformType platform();
  /// Another identity for the requests; takes effect at the next Init.
  void SetBundle(std::string value) { _bundle = std::move(value); }
  void SetPlatform(PromotPlatformType value) { _platform = value; }
  const std::string& country() const { return _country; }
  const std::string& lang() const { return _lang; }
  bool hasSetCountryAndLang() const { return hasSetCountryAndLang_; }
  bool cullInstalledGames() const { return _cullInstalledGames; }
  void SetCullInstallFlag(bool cullFlag);
  /// Whether the game behind a store URL is installed. Only the package id is
  /// asked about (cut at its first "&"); it never enters a path or a command.
  bool IsInstalled(std::string_view gameUrl) const;

  // ---- readiness and picks ----
  bool IsPromotBannerReady() { return IsSlotReady(SlotKind::Banner); }
  bool IsPromotInterstitialReady() { return IsSlotReady(SlotKind::Interstitial); }
  bool IsPromotFullScreenInterstitialReady() {
    return IsSlotReady(SlotKind::FullScreenInterstitial);
  }
  bool IsPromotVideoReady() { return IsSlotReady(SlotKind::Video); }
  GamePtr GetPromotBannerInfo(bool requireReady,
                              const PromotResponseGameInfoAndResource* cullItem) {
    return PickFromSlot(SlotKind::Banner, requireReady, cullItem);
  }
  GamePtr GetPromotInterstitialInfo(bool requireReady,
                                    const PromotResponseGameInfoAndResource* cullItem) {
    return PickFromSlot(SlotKind::Interstitial, requireReady, cullItem);
  }
  GamePtr GetPromotFullScreenInterstitialInfo(bool requireReady,
                                              const PromotResponseGameInfoAndResource* cullItem) {
    return PickFromSlot(SlotKind::FullScreenInterstitial, requireReady, cullItem);
  }
  GamePtr GetPromotVideoInfo(bool requireReady, const PromotResponseGameInfoAndResource* cullItem) {
    return PickFromSlot(SlotKind::Video, requireReady, cullItem);
  }
  /// Readiness of the group for `resourceTypes` (sorted in place); `target`
  /// becomes that group.
  bool IsPromotResourceReady(PromotResourceReadyInfo*& target,
                             std::vector<PromotResourceType>& resourceTypes);
  GamePtr GetPromotResourceInfo(PromotResourceReadyInfo*& target, bool requireReady,
                                std::vector<PromotResourceType>& resourceTypes,
                                const PromotResponseGameInfoAndResource* cullItem);
  /// At least `gameCount` promoted games have every media of `resourceTypes`.
  bool IsPromotResourceReady(int gameCount, const std::vector<PromotResourceType>& resourceTypes);
  /// Re-runs the slots' readiness tests: all, or those of the types downloaded lately.
  void FreshResourceReadyGameList(bool forceFresh);
  void AddNewResourceLoad(PromotResourceType resourceType) {
    ready_.AddNewResourceLoad(resourceType);
  }
  /// Waits for the promoted list; may be served before it returns.
  RequestPtr GetPromotGameInfos(SceneObject& item, std::function<void(const GameList*)> callback);
  /// Waits for unpromoted games from `startIndex`, asking the server for the
  /// next page when none is on its way and too few are loaded.
  RequestPtr GetUnPromotGameInfos(SceneObject& item, std::function<void(const GameList*)> callback,
                                  int startIndex);
  bool NeedLoadMore(int currentCount, int targetIndex, int targetCount) const;
  bool hasLoadPromotGameList() const { return enablePromot() && !lists_.promotGames.empty(); }
  /// The first game with that id among the promoted, then the unpromoted games.
  GamePtr GetGameInfoFromAllGameList(std::string_view gameId) const;
  static int FindGameInfoListIndex(const GameList& list, std::string_view gameId);
  /// Takes installed games out of every slot; re-initialises when none is left.
  void CheckAndRemoveInstallGames();

  // ---- show operations ----
  void ShowBannerAd(const PromotBannerShowOptions& options) { show_.ShowBannerAd(&options); }
  void ShowBannerAd() { show_.ShowBannerAd(nullptr); }
  void LoadBanner(const PromotBannerShowOptions& options, bool hide = false);
  void HideBannerAd() { show_.HideBannerAd(); }
  void DestroyBannerAd() { show_.DestroyBannerAd(); }
  static void LockBanner(SceneObject& item);
  static void UnLockBanner(SceneObject& item);
  static bool IsInShowingBanner();
  /// The more-games window exists and is active.
  static bool InShowingPromotMoregames();
  /// The interstitial or the full-screen interstitial exists and is active.
  static bool InShowingInterstitalTypePromotItem();
  static bool bannerLoaded();
  bool CheckIsLockBanner() { return show_.CheckIsLockBanner(); }
  void ShowInterstitialAds() { show_.ShowInterstitialAds(); }
  void ShowFullScreenInterstitialAds() { show_.ShowFullScreenInterstitialAds(); }
  /// The running game's store page.
  bool OpenGameMarketPage();
  bool CheckAllowOfferWallButton() const;
  bool OpenPromotMoreGames(bool isPublisher) { return show_.OpenPromotMoreGames(isPublisher); }

  PromotGameLists& lists() { return lists_; }
  PromotReadyLists& ready() { return ready_; }
  PromotGameRequests& requests() { return requests_; }
  PromotShowState& show() { return show_; }
  PromotMediaLoader& media() { return media_; }
  PromotStatistics& statistics() { return statistics_; }
  PromotAttribution& attribution() { return attribution_; }

  // ---- settings a template may set ----
  std::string _bundle;
  PromotPlatformType _platform = PromotPlatformType::Unknown;
  std::string _country = unknownCountryOrLang;
  std::string _lang = unknownCountryOrLang;
  bool debugFlag = false;
  bool _cullInstalledGames = true;
  /// The offer wall is offered only when a promoted game pays a reward.
  bool cullEmptyOfferWallReward = true;
  std::vector<PromotResourceType> promotBannerResourceTypes{PromotResourceType::Icon};
  int preLoadPromotInterstitialResourceCount = 5;
  std::vector<PromotResourceType> promotListResourceTypes;
  std::vector<PromotResourceType> promotListReplaceRequireResourceTypes;
  std::vector<PromotResourceType> promotInterstitialResourceTypes;
  std::vector<PromotResourceType> promotFullScreenInterstitialResourceTypes;
  std::vector<PromotResourceType> promotVideoResourceTypes;
  std::vector<PromotResourceType> unPromotResourceTypes{PromotResourceType::Icon};
  int maxVideoCacheResourceCount = 10;
  int maxImageCacheResourceCount = 200;
  // Settings kept by the parts behind the manager, set on its template by these names.
  int maxResourceLoading() const { return media_.maxResourceLoading; }
  void SetMaxResourceLoading(int count) { media_.maxResourceLoading = count; }
  int maxExpiresResourceUrlCount() const { return media_.maxExpiresResourceUrlCount; }
  void SetMaxExpiresResourceUrlCount(int count) { media_.maxExpiresResourceUrlCount = count; }
  float autoFreshResourceTypeTimeInterval() const {
    return ready_.autoFreshResourceTypeTimeInterval;
  }
  void SetAutoFreshResourceTypeTimeInterval(float seconds) {
    ready_.autoFreshResourceTypeTimeInterval = seconds;
  }
  float minSendEventOffsetTime() const { return statistics_.minSendEventOffsetTime; }
  void SetMinSendEventOffsetTime(float seconds) {
    statistics_.minSendEventOffsetTime = attribution_.minSendEventOffsetTime = seconds;
  }

 private:
  void OnCreate() override;
  void OnFrame() override;
  void OnAppFocus(bool focused) override;

  enum class SlotKind { Banner, Interstitial, FullScreenInterstitial, Video };
  /// A display slot: the games it may show, those whose media are in, the
  /// media it waits for and how many candidates' media it fetches ahead.
  struct Slot {
    const GameList& candidates;
    GameList& ready;
    const std::vector<PromotResourceType>& types;
    int preload;
  };
  Slot SlotOf(SlotKind kind);
  bool IsSlotReady(SlotKind kind);
  GamePtr PickFromSlot(SlotKind kind, bool requireReady,
                       const PromotResponseGameInfoAndResource* cullItem);
  /// Expired media addresses: the lists are asked again, at most once per
  /// the media's failure delay.
  void OnExpiredUrls();

  bool hasSetCountryAndLang_ = false;
  std::string nowLoadScene;
  double lastExpiredReinitAt_ = -1;
  PromotGameLists lists_{*this};
  PromotMediaLoader media_{*this};
  PromotReadyLists ready_{media_};
  PromotGameRequests requests_;
  PromotShowState show_{*this};
  PromotStatistics statistics_{*this};
  PromotAttribution attribution_{*this};

  static AppStatic<Ref<PromotSystemManagers>> instance;
};

}  // namespace tipper
