/*
 * Gives the game one entry to adverts, promotion, links and rating, and chooses between the advert
 * network and house adverts. The promotion system's remote switches and each source's readiness
 * decide what is shown: interstitials go through a fixed order of fallbacks or DetectTargetAdType,
 * while CheckPromotBannerState settles the banners again on every frame. OnCreate starts the
 * promotion, analytics and network layers, so the facade has to exist before they are used through
 * it. The banner owner and the reward target are held as Refs, which may have become empty by the
 * time they are read.
 */
#include "game/services/sdk_manager.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/scene/engine.h"
#include "game/promotion/manager/promot_system_managers.h"
#include "game/promotion/widgets/promot_more_games_list.h"
#include "game/services/analytics_event.h"
#include "game/services/app_links.h"
#include "game/services/network_ads_managers.h"
#include "platform/device.h"

namespace tipper {

AppStatic<SDKManager::Shared> SDKManager::shared;

namespace {

using AdType = SDKManager::InterstitialAdsType;

constexpr const char* kNoRewardReady =
    "ignore WatchRewardAd action while reward ad didn't ready yet.";
constexpr const char* kInterstitialCounter = "interstitial popup times {0}";
constexpr const char* kMoreGamesCounter = "house-ad page popup times {0}";
constexpr const char* kHouseCounter = "house interstitial popup times {0}";
constexpr int kDraws = 100;

// Callers treat null as having no promotion system, and each switch below picks its own default
// for that case.
PromotSystemManagers* Promotion() { return PromotSystemManagers::UnSafeInstance(); }

bool HouseBannerReady() {
  PromotSystemManagers* p = Promotion();
  return p && p->IsPromotBannerReady();
}

// The house banner the facade put up in the network banner's place. A screen
// may show the house banner for itself (the level's result does); the
// facade takes down only its own.
AppStatic<bool> houseFilledIn;

void ShowHouseBanner(PromotSystemManagers& p) {
  p.ShowBannerAd();
  *houseFilledIn = true;
}

void HideHouseBanner() {
  if (!*houseFilledIn) return;
  *houseFilledIn = false;
  // Even when it is not ready now: it would come back by itself once it is.
  if (PromotSystemManagers* p = Promotion()) p->HideBannerAd();
}

// Puts the network banner's place into the house banner's options; true when
// they held it already.
bool CheckBannerOptions(NetworkBannerPosition position, PromotBannerType size,
                        PromotBannerShowOptions& options) {
  // Any position other than TOP becomes Botton.
  PromotBannerPosition house = position == NetworkBannerPosition::TOP
                                   ? PromotBannerPosition::Top
                                   : PromotBannerPosition::Botton;
  // Compared before the two assignments; afterwards the answer would always be true.
  bool unchanged = options.Position == house && options.Size == size;
  options.Position = house;
  options.Size = size;
  return unchanged;
}

}  // namespace

void SDKManager::Describe(Type<SDKManager>& type) {
  type.Field("showHouseAdWhileNoInterstitialAds", &SDKManager::showHouseAdWhileNoInterstitialAds)
      .Field("publisherInfos", &SDKManager::publisherInfos, Required)
      .Field("appInfos", &SDKManager::appInfos, Required)
      .Operation("OpenTwitter", &SDKManager::OpenTwitter)
      .Operation("OpenFacebook", &SDKManager::OpenFacebook)
      .Operation("ShowGameRatePage", &SDKManager::ShowGameRatePage)
      .Operation("GoToPublisherPage", &SDKManager::GoToPublisherPage)
      .Operation("HideBannerAd", &SDKManager::HideBannerAd)
      .Operation("DestroyBannerAd", &SDKManager::DestroyBannerAd)
      .Operation("ResetRateme", &SDKManager::ResetRateme);
}

// ---- DeviceInfo ----

std::string DeviceInfo::GetUniqueIdentifier() { return Device::DeviceId(); }
std::string DeviceInfo::GetLanguage() { return Device::LanguageName(); }
std::string DeviceInfo::GetLocationZoneName() {
  Log::Info("GetCountryZone. UnSupport platform:(Linux), return empty");
  return "";
}

// ---- lifecycle ----

SDKManager* SDKManager::Instance() {
  Shared& s = *shared;
  // A facade placed in a scene may be asked for before its OnCreate has registered it, so the
  // scenes are searched before one is built.
  if (!s.instance) {
    if (auto* found = FindObjectOfType<SDKManager>()) {
      s.instance = Ref<SDKManager>(found);
      s.firstInit = false;
    }
  }
  if (!s.instance && s.firstInit) {
    // Cleared before the object is made, so a call to Instance during its creation does not build
    // a second one. It is not set again here: once the facade is gone, later calls return null
    // unless a scene holds one, and callers must test the result.
    s.firstInit = false;
    SceneObject* object = nullptr;
    if (Engine::Exists() && Engine::Get().templates().Exists(kTemplate)) {
      object = Engine::Get().templates().Instantiate(kTemplate);
    }
    if (!object) {
      object = &SceneObject::Create(kObjectName);
      object->AddComponent<SDKManager>();
    }
    object->SetName(kObjectName);
  }
  return s.instance.get();
}

void SDKManager::OnCreate() {
  Shared& s = *shared;
  // A duplicate is removed before it starts any service. When Instance has already found this same
  // component, the pointers match and setup goes on.
  if (s.instance && s.instance.get() != this) {
    DestroyImmediate(object());
    return;
  }
  // Registered before the services start, so that a call to Instance from any of them gets this
  // object.
  s.instance = Ref<SDKManager>(this);
  KeepAcrossLoads(object());
  PromotSystemManagers::Instance().Init(DeviceInfo::GetLocationZoneName(),
                                        DeviceInfo::GetLanguage());
  AnalyticsSington::Sington();
  NetworkAdsManagers::Instance();
  SceneObject& versions = SceneObject::Create(AppVersionAction::kObjectName);
  versions.AddComponent<AppVersionAction>();
  KeepAcrossLoads(versions);
}

void SDKManager::OnFrame() { CheckPromotBannerState(specialPromotBannerOptionBanenr.get()); }

// ---- remote switches ----

bool SDKManager::CheckIfEnableCashAd_Banner() {
  PromotSystemManagers* p = Promotion();
  // With no promotion system the network stays allowed; the same default holds for interstitials
  // and rewarded videos below.
  return !p || p->enableCashAd_Banner();
}
bool SDKManager::CheckIfEnableCashAd_Interstitial() {
  PromotSystemManagers* p = Promotion();
  return !p || p->enableCashAd_Interstitial();
}
bool SDKManager::CheckIfEnableCashAd_RewardVideo() {
  PromotSystemManagers* p = Promotion();
  return !p || p->enableCashAd_RewardVideo();
}
bool SDKManager::CheckIfEnableMoregameInterstitial() {
  PromotSystemManagers* p = Promotion();
  // Off when there is no promotion system, unlike the three network switches above.
  return p && p->enableMoreGameInsterstitial();
}

// ---- interstitials ----

void SDKManager::ShowInterstitialAdByCheckAllAdTypes(InterstitialAdPosition adPosition,
                                                     bool ignoreMoreGameList) {
  PromotSystemManagers* p = Promotion();
  // The promotion system decides whether this position may show an advert; without it nothing is
  // shown from here, not even a network one.
  if (!p || !p->CheckAllowInterstitialAd(adPosition)) return;
  ShowInterstitialAdWithoutAdPosition(ignoreMoreGameList, InterstitialAdPositionName(adPosition));
}

void SDKManager::ShowInterstitialAdWithoutAdPosition(bool ignoreMoreGameList,
                                                     const std::string& menuAnalyticsName) {
  SDKManager* facade = Instance();
  if (!facade) return;
  // Tries the network first, then the more-games list, then the house adverts, and stops at the
  // first that is ready, so at most one kind is counted per call.
  if (facade->IsInterstitialAdReady()) {
    AnalyticsEvent::LogEventCount(menuAnalyticsName, kInterstitialCounter);
    facade->ShowInterstitialAds(AdType::InterstitialAd, false);
    return;
  }
  if (!ignoreMoreGameList && facade->CheckIfEnableMoregameInterstitial() && IsMoreGameListReady()) {
    AnalyticsEvent::LogEventCount(menuAnalyticsName, kMoreGamesCounter);
    PromotMoreGamesList::Instance().ShowAndCheckRightNow(nullptr, nullptr, false);
    return;
  }
  bool house = facade->IsInterstitialHouseAdReady();
  bool full = facade->IsFullScreenInterstitialHouseAdReady();
  if (house || full) {
    AnalyticsEvent::LogEventCount(menuAnalyticsName, kHouseCounter);
    AdType kind = AdType::InterstitialHouseAd;
    // Starts from the ordinary kind even if only the full-screen one is ready: with house false
    // and full true, this call switches to full-screen whatever the draw.
    CheckRandomHouseAdType(kind, house, full, Runtime::Get().random().Range(0, kDraws));
    facade->ShowInterstitialAds(kind, false);
  }
}

bool SDKManager::IsInterstitialAdReady() {
  return CheckIfEnableCashAd_Interstitial() && NetworkAdsManagers::IsInterstitialAdReady();
}
bool SDKManager::IsInterstitialHouseAdReady() {
  PromotSystemManagers* p = Promotion();
  return p && p->IsPromotInterstitialReady();
}
bool SDKManager::IsFullScreenInterstitialHouseAdReady() {
  PromotSystemManagers* p = Promotion();
  return p && p->IsPromotFullScreenInterstitialReady();
}

// A draw below kSwitchHouseKindBelow swaps to the other house kind if that one is ready; a higher
// draw swaps only when the current kind is not ready as well. If neither is ready the kind stays,
// and a network interstitial is never changed. The draw is a parameter, so the same input gives
// the same result.
void SDKManager::CheckRandomHouseAdType(InterstitialAdsType& targetType, bool houseReady,
                                        bool fullReady, int draw) {
  if (targetType != AdType::InterstitialHouseAd &&
      targetType != AdType::FullScreenInterstitialHouseAd) {
    return;
  }
  bool isHouse = targetType == AdType::InterstitialHouseAd;
  AdType other = isHouse ? AdType::FullScreenInterstitialHouseAd : AdType::InterstitialHouseAd;
  bool selfReady = isHouse ? houseReady : fullReady;
  bool otherReady = isHouse ? fullReady : houseReady;
  if (draw < kSwitchHouseKindBelow) {
    if (otherReady) targetType = other;
  } else if (!selfReady && otherReady) {
    targetType = other;
  }
}

// Keeps the source if it is ready, otherwise takes the first ready fallback, and returns the
// source when nothing is ready. For a network request with net and house false and full true, the
// switch gives full-screen, and the draw cannot change that because the ordinary kind is not
// ready. A house kind that was ready may still be swapped by the draw.
SDKManager::InterstitialAdsType SDKManager::DetectTargetAdType(InterstitialAdsType source,
                                                               int draw) {
  bool net = IsInterstitialAdReady();
  bool house = IsInterstitialHouseAdReady();
  bool full = IsFullScreenInterstitialHouseAdReady();
  AdType result = source;
  switch (source) {
    case AdType::InterstitialAd:
      if (!net) {
        result = house ? AdType::InterstitialHouseAd
                       : (full ? AdType::FullScreenInterstitialHouseAd : AdType::InterstitialAd);
      }
      break;
    case AdType::InterstitialHouseAd:
      if (!house) {
        result = full ? AdType::FullScreenInterstitialHouseAd
                      : (net ? AdType::InterstitialAd : AdType::InterstitialHouseAd);
      }
      break;
    case AdType::FullScreenInterstitialHouseAd:
      if (!full) {
        result = house ? AdType::InterstitialHouseAd
                       : (net ? AdType::InterstitialAd : AdType::FullScreenInterstitialHouseAd);
      }
      break;
  }
  CheckRandomHouseAdType(result, house, full, draw);
  Log::Debug("DetectTargetAdType: Ad State {}, {}, {}, SourceType{}, TargetType {} -- -> Time : {}",
             net, house, full, static_cast<int>(source), static_cast<int>(result),
             Time::realtimeSinceStartup());
  return result;
}

void SDKManager::ShowInterstitialAds(InterstitialAdsType adType, bool autoDetect) {
  Log::Debug("ShowInterstitialAds {} network ready {} auto {} --> Time {}",
             static_cast<int>(adType), NetworkAdsManagers::IsInterstitialAdReady(), autoDetect,
             Time::realtimeSinceStartup());
  PromotSystemManagers* p = Promotion();
  // When true, p is not null, which the house branch below relies on.
  bool promotion = p && p->enablePromot();
  bool house = adType != AdType::InterstitialAd;
  // A kind that is switched off is replaced even without autoDetect; a kind that is merely not
  // ready is not.
  if (autoDetect || (!house && !CheckIfEnableCashAd_Interstitial()) || (house && !promotion)) {
    adType = DetectTargetAdType(adType, Runtime::Get().random().Range(0, kDraws));
  }
  switch (adType) {
    case AdType::InterstitialAd:
      // Checked again because detection hands back the original kind when nothing is ready.
      if (CheckIfEnableCashAd_Interstitial()) {
        if (NetworkAdsManagers* network = NetworkAdsManagers::Instance()) {
          network->ShowInterstitialAds();
        }
      }
      break;
    case AdType::InterstitialHouseAd:
    case AdType::FullScreenInterstitialHouseAd:
      if (!promotion) break;
      if (adType == AdType::FullScreenInterstitialHouseAd) {
        p->ShowFullScreenInterstitialAds();
      } else {
        p->ShowInterstitialAds();
      }
      break;
  }
}

void SDKManager::ShowInterstitialAds(InterstitialAdsType adType) {
  ShowInterstitialAds(adType, showHouseAdWhileNoInterstitialAds);
}

// ---- rewarded videos ----

bool SDKManager::IsRewardAdReady() {
  return CheckIfEnableCashAd_RewardVideo() && NetworkAdsManagers::IsRewardAdReady();
}

void SDKManager::WatchRewardAd(SDKComponent& target) {
  if (!IsRewardAdReady()) {
    Log::Info("{}", kNoRewardReady);
    return;
  }
  // Set before the video starts, since the completion looks up its target here. A request that is
  // not ready returns earlier and leaves the previous target in place.
  rewardResultMessTarget = Ref<SDKComponent>(&target);
  if (NetworkAdsManagers* network = NetworkAdsManagers::Instance()) {
    // The video may end after the facade is gone, so the callback holds a Ref instead of a bare
    // this.
    Ref<SDKManager> self(this);
    network->ShowRewardAd([self] {
      if (self) self->WatchRewardAdComplete();
    });
  }
}

void SDKManager::WatchRewardAdComplete() {
  // A requester destroyed during the video gets no reward call; only the error is logged.
  if (SDKComponent* target = rewardResultMessTarget.get()) {
    target->OnRewardAdCompleted();
  } else {
    Log::Error("Null Error rewardResultMessTarget {}", Time::time());
  }
}

// ---- banners ----

bool SDKManager::IsBannerAdReady(const BannerShowOptions& options) {
  return CheckIfEnableCashAd_Banner() && NetworkAdsManagers::IsBannerAdReady(options);
}
bool SDKManager::IsBannerAdReady() {
  return CheckIfEnableCashAd_Banner() && NetworkAdsManagers::IsBannerAdReady();
}

void SDKManager::LoadBannerAd(const BannerShowOptions* options, bool hide) {
  if (NetworkAdsManagers* network = NetworkAdsManagers::Instance()) {
    network->LoadBanner(options, hide);
  }
}

void SDKManager::ShowBannerAd(const BannerShowOptions* options) {
  if (NetworkAdsManagers* network = NetworkAdsManagers::Instance()) network->ShowBannerAd(options);
}

void SDKManager::HideBannerAd() {
  Log::Debug("SDKManager HideBannerAd --> Time {}", Time::realtimeSinceStartup());
  // Only the network banner is addressed here. A filled-in house banner goes in the frame where
  // CheckPromotBannerState finds that no banner is wanted.
  if (NetworkAdsManagers* network = NetworkAdsManagers::Instance()) network->HideBannerAd();
}

void SDKManager::DestroyBannerAd() {
  Log::Debug("SDKManager DestroyBannerAd --> Time {}", Time::realtimeSinceStartup());
  if (NetworkAdsManagers* network = NetworkAdsManagers::Instance()) network->DestroyBannerAd();
}

void SDKManager::LockBanner(SceneObject& item) {
  NetworkAdsManagers::LockBanner(item);
  // Takes the house banner down at once instead of waiting for the next frame's check.
  HideHouseBanner();
}
void SDKManager::UnLockBanner(SceneObject& item) { NetworkAdsManagers::UnLockBanner(item); }

void SDKManager::AddSpecialPromotBannerOptionComponent(SDKBannerAdComponent& target) {
  SceneObject* previous = specialPromotBannerOptionBanenr.get();
  Log::Debug("AddSpecialPromotBannerOption :{} --> Pre Special :{} --> Time :{}",
             static_cast<int>(target.promotBannerOption), previous ? previous->name() : " null",
             Time::realtimeSinceStartup());
  // Only ForcePromotBanner makes a component the owner, whose object lets the house banner replace
  // a loaded network banner.
  if (target.promotBannerOption != SDKBannerAdComponent::PromotBannerOption::ForcePromotBanner) {
    return;
  }
  specialPromotBannerOptionBanenr = Ref<SceneObject>(&target.object());
  LockBanner(target.object());
}

void SDKManager::RemoveSpecialPromotBannerOptionComponent(SDKBannerAdComponent& target) {
  SceneObject* owner = specialPromotBannerOptionBanenr.get();
  Log::Debug("RemoveSpecialPromotBannerOption {} --> Pre Special{} --> Time {}",
             static_cast<int>(target.promotBannerOption), owner ? owner->name() : " null",
             Time::realtimeSinceStartup());
  // A component that is not the owner leaves the current owner's lock alone. With no owner the
  // pointer is null and differs too, so owner can be dereferenced below.
  if (owner != &target.object()) return;
  UnLockBanner(*owner);
  specialPromotBannerOptionBanenr = nullptr;
}

void SDKManager::CheckPromotBannerState(SceneObject* owner) {
  if (!NetworkAdsManagers::isBannerWantShowNow()) {
    HideHouseBanner();
    return;
  }
  // While the network banner is still loading the house banner fills in for
  // it; with an owner it takes the network banner's place for as long as it
  // is ready, unless something else holds banners back.
  if (!NetworkAdsManagers::IsWaitingLoadingBanner()) {
    SDKManager* facade = shared->instance.get();
    NetworkAdsManagers* network = NetworkAdsManagers::Instance();
    if (!owner || !facade || !network) {
      HideHouseBanner();
      return;
    }
    // With no house banner to show, the owner's lock is given back so that it does not keep the
    // network banner away. If network banners are switched off remotely, the lock is left alone
    // and the wait for the house banner goes on.
    if (!HouseBannerReady() && facade->CheckIfEnableCashAd_Banner()) {
      UnLockBanner(*owner);
      HideHouseBanner();
      return;
    }
    if (!network->CheckIsLockBanner()) {
      // LockBanner also takes down the filled-in house banner, so ShowHouseBanner has to come
      // after it.
      LockBanner(*owner);
    } else if (!NetworkAdsManagers::IsWaitingBySpecialItem(owner)) {
      HideHouseBanner();
      return;
    }
  }
  PromotSystemManagers* p = Promotion();
  if (!p) return;
  // Runs before the early return, so the house banner's options follow the network banner's place
  // even while no house banner is ready.
  bool unchanged =
      CheckBannerOptions(NetworkAdsManagers::preBannerPosition(),
                         NetworkAdsManagers::preBannerSize(), p->show().preBannerShowOptions);
  // A changed place goes on to ShowHouseBanner even if a house banner is up; an unchanged one
  // needs no new call on every frame.
  if (unchanged && PromotSystemManagers::IsInShowingBanner()) return;
  if (p->IsPromotBannerReady()) ShowHouseBanner(*p);
}

// ---- more games, links, rating ----

bool SDKManager::HasLoadPromotGameList() {
  PromotSystemManagers* p = Promotion();
  return p && p->enablePromot() && !p->lists().promotGames.empty();
}

bool SDKManager::IsMoreGameListReady() { return PromotMoreGamesList::Instance().readyToShow(); }

bool SDKManager::GetPreLoadInterstitialAdsInfo(std::string&, std::string&) { return false; }

bool SDKManager::CheckMoreGameHadLoadPromot(MoreGameDialogType dialogType) {
  if (dialogType == MoreGameDialogType::SplashMoreGameList) return IsMoreGameListReady();
  return HasLoadPromotGameList();
}

void SDKManager::OpenMoreGames(bool publisherPageFlag, MoreGameDialogType dialogType,
                               const std::string& keyWrod) {
  // A key word of "menu" gives "menu tap times {0}"; an empty one logs nothing.
  if (!keyWrod.empty()) AnalyticsEvent::LogEventCount(keyWrod + " tap times {0}");
  // Without loaded games the list would have nothing to show, so the publisher's page opens
  // instead.
  if (publisherPageFlag || !HasLoadPromotGameList()) {
    GoToPublisherPage();
  } else {
    OpenGameList(dialogType);
  }
}

void SDKManager::OpenGameList(MoreGameDialogType moreGameDialogType) {
  Log::Info("OpenGameList");
  PromotSystemManagers* p = Promotion();
  if (!p || !p->enablePromot()) return;
  if (moreGameDialogType == MoreGameDialogType::SplashMoreGameList) {
    // When the list cannot be shown, the publisher's page opens instead.
    PromotMoreGamesList::Instance().ShowAndCheck(
        nullptr,
        [] {
          // Instance is asked again when the callback runs, as the facade may be gone by then.
          if (SDKManager* facade = Instance()) facade->GoToPublisherPage();
        },
        false, false, false);
    return;
  }
  p->OpenPromotMoreGames(false);
}

void SDKManager::GoToPublisherPage() {
  PromotSystemManagers* p = Promotion();
  // The promotion system's account page goes before publisherInfos, but only with promotion
  // enabled and an address present.
  if (p && p->enablePromot() && !p->lists().promotFlag->account_url.empty()) {
    p->OpenPromotMoreGames(true);
    return;
  }
  if (publisherInfos) publisherInfos->GoToPublisherPage();
}

void SDKManager::OpenTwitter() {
  AnalyticsEvent::LogEventName("OpenTwitterWebsite");
  if (publisherInfos) publisherInfos->OpenTwitterWebsite();
}

void SDKManager::OpenFacebook() {
  AnalyticsEvent::LogEventName("OpenFacebookWebsite");
  if (publisherInfos) publisherInfos->OpenFacebookWebsite();
}

void SDKManager::ShowGameRatePage() {
  PromotSystemManagers* p = Promotion();
  std::string gameUrl = p ? p->lists().promotFlag->game_url : "";
  // An empty address also covers a missing promotion system, so p is not null past this branch.
  if (gameUrl.empty()) {
    if (appInfos) appInfos->ShowGameRatePage();
    return;
  }
  // This path does not go through appInfos->ShowGameRatePage, so the flag that stops later prompts
  // is set here.
  if (appInfos) appInfos->SetRatemeDisabled(true);
  p->OpenGameMarketPage();
}

std::string SDKManager::GetGameMarketUrl() {
  PromotSystemManagers* p = Promotion();
  // Same preference as ShowGameRatePage: the promotion's address first, then the one from
  // appInfos, and an empty string when there is neither.
  if (p && !p->lists().promotFlag->game_url.empty()) return p->lists().promotFlag->game_url;
  return appInfos ? appInfos->GetGameMarketUrl() : "";
}

bool SDKManager::IsRatemeDisabled() { return appInfos && appInfos->IsRatemeDisabled(); }
void SDKManager::ResetRateme() {
  if (appInfos) appInfos->ResetRateme();
}

}  // namespace tipper
