#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/runtime.h"
#include "game/promotion/cache/media_loader.h"
#include "game/promotion/manager/promot_game_lists.h"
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
  static constexpr const char* unknownCountryOrLang = "Unknown";
  /// Key of the saved flag that the install event was sent ("True"/"False").
  static constexpr const char* kHasSendInstallEventKey = "PromotSystem.HasSendInstallEvent";

  /// The manager: the live one, else one found in the loaded scenes, else a
  /// new object. Call PromotServerSettings::Load first so it knows the server.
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
  const std::string& country() const { return _country; }
  const std::string& lang() const { return _lang; }
  bool hasSetCountryAndLang() const { return hasSetCountryAndLang_; }
  bool cullInstalledGames() const { return _cullInstalledGames; }
  void SetCullInstallFlag(bool cullFlag);
  /// Whether the game behind a store URL is installed. Only the package id is
  /// asked about (cut at its first "&"); it never enters a path or a command.
  bool IsInstalled(std::string_view gameUrl) const;

  PromotGameLists& lists() { return lists_; }
  PromotMediaLoader& media() { return media_; }
  PromotStatistics& statistics() { return statistics_; }

  // ---- settings a template may set ----
  std::string _bundle;
  PromotPlatformType _platform = PromotPlatformType::Unknown;
  std::string _country = unknownCountryOrLang;
  std::string _lang = unknownCountryOrLang;
  bool debugFlag = false;
  bool _cullInstalledGames = true;
  std::vector<PromotResourceType> promotListResourceTypes;
  std::vector<PromotResourceType> promotListReplaceRequireResourceTypes;
  std::vector<PromotResourceType> promotInterstitialResourceTypes;
  std::vector<PromotResourceType> promotFullScreenInterstitialResourceTypes;
  std::vector<PromotResourceType> promotVideoResourceTypes;
  std::vector<PromotResourceType> unPromotResourceTypes{PromotResourceType::Icon};
  int maxVideoCacheResourceCount = 10;
  int maxImageCacheResourceCount = 200;

 private:
  void OnCreate() override;
  void OnFrame() override;

  bool hasSetCountryAndLang_ = false;
  PromotGameLists lists_{*this};
  PromotMediaLoader media_{*this};
  PromotStatistics statistics_{*this};

  static AppStatic<Ref<PromotSystemManagers>> instance;
};

}  // namespace tipper
