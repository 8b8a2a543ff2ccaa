/*
 * Drives the advert network for banners, interstitials and rewarded videos through one manager
 * that survives scene loads. Banner state is a combination of three things: whether the game wants
 * a banner, whether one is loaded, and whether any object holds a lock. Wish and load state are
 * shared statics, while the locks belong to the live manager. Calls change the wish and forward to
 * the network; events come back later through OnNetworkEvent, which updates the load state and
 * starts the next fetch. The network can be absent, so its pointer is tested before use.
 */
#include "game/services/network_ads_managers.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/scene/engine.h"

namespace tipper {

// Kept outside the instance, so the static banner queries can answer when no manager is alive.
AppStatic<NetworkAdsManagers::Shared> NetworkAdsManagers::shared;

namespace {
const char* PositionName(NetworkBannerPosition position) {
  return position == NetworkBannerPosition::TOP ? "TOP" : "BOTTOM";
}
const char* SizeName(PromotBannerType size) {
  return size == PromotBannerType::SmartBanner ? "SmartBanner" : "Banner";
}
}  // namespace

void NetworkAdsManagers::Describe(Type<NetworkAdsManagers>& type) {
  type.Field("appKey", &NetworkAdsManagers::appKey)
      .Field("autoRefetchWhileFetchFail", &NetworkAdsManagers::autoRefetchWhileFetchFail)
      .Field("showDebugLog", &NetworkAdsManagers::showDebugLog)
      .Operation("FetchAds", &NetworkAdsManagers::FetchAds)
      .Operation("FetchIntrstitialAd", &NetworkAdsManagers::FetchIntrstitialAd)
      .Operation("FetchBannerAd", &NetworkAdsManagers::FetchBannerAd)
      .Operation("HideBannerAd", &NetworkAdsManagers::HideBannerAd)
      .Operation("DestroyBannerAd", &NetworkAdsManagers::DestroyBannerAd)
      .Operation("ShowInterstitialAds", &NetworkAdsManagers::ShowInterstitialAds)
      .Operation("validateIntegration", &NetworkAdsManagers::validateIntegration);
}

// Finds the live manager, or creates it from the template at most once. After that chance is used
// up and the manager is gone, the result is null, so callers have to check.
NetworkAdsManagers* NetworkAdsManagers::Instance() {
  Shared& s = *shared;
  if (!s.instance) {
    if (auto* found = FindObjectOfType<NetworkAdsManagers>()) {
      s.instance = Ref<NetworkAdsManagers>(found);
      s.firstInit = false;
    }
  }
  if (!s.instance && s.firstInit && Engine::Exists()) {
    // Cleared before the attempt, so a missing template is reported once and not retried on each
    // call.
    s.firstInit = false;
    SceneObject* object = Engine::Get().templates().Instantiate(kTemplate);
    if (!object) {
      Log::Error("the packaged template {} is missing", kTemplate);
      return nullptr;
    }
    object->SetName(kObjectName);
    return object->GetComponent<NetworkAdsManagers>();
  }
  if (s.instance) s.instance->object().SetName(kObjectName);
  return s.instance.get();
}

AdvertNetwork* NetworkAdsManagers::Network() { return Adverts(); }

void NetworkAdsManagers::OnCreate() { InitAdNetwork(); }

void NetworkAdsManagers::OnDestroy() {
  AdvertNetwork* network = Network();
  // The handler captures this and must not outlive it. A rejected duplicate has inited false and
  // so leaves the live manager's handler in place.
  if (network && inited) network->onEvent = nullptr;
}

void NetworkAdsManagers::InitAdNetwork() {
  Shared& s = *shared;
  // A second manager destroys its own object here, before it touches the network or the shared
  // instance.
  if (inited || (s.instance && s.instance.get() != this)) {
    Destroy(object());
    return;
  }
  inited = true;
  s.instance = Ref<NetworkAdsManagers>(this);
  KeepAcrossLoads(object());
  AdvertNetwork* network = Network();
  if (!network) {
    Log::Error("no advert network on this device");
    return;
  }
  // Attached before Initialise, so events raised during initialisation already find a handler.
  network->onEvent = [this](const AdvertEvent& event) {
    Runtime::Get().Guard(this, "advert event", [&] { OnNetworkEvent(event); });
  };
  Append("advertiser id " + network->AdvertiserId());
  Append("init with app key " + appKey);
  network->Initialise(appKey, {"rewardedvideo", "interstitial", "banner"});
  if (showDebugLog) network->SetDebugLogging(true);
  FetchIntrstitialAd();
  FetchBannerAd();
}

void NetworkAdsManagers::OnAppPause(bool paused) {
  Append(fmt::format("OnApplicationPause {}", paused));
  if (AdvertNetwork* network = Network()) network->SetPaused(paused);
}

// ---- states ----

bool NetworkAdsManagers::isBannerWantShowNow() { return shared->isBannerWantShowNow; }
bool NetworkAdsManagers::bannerLoaded() { return shared->bannerLoaded; }
const BannerShowOptions& NetworkAdsManagers::preBannerShowOptions() {
  return shared->preBannerShowOptions;
}
NetworkBannerPosition NetworkAdsManagers::preBannerPosition() {
  return shared->preBannerShowOptions.Position;
}
PromotBannerType NetworkAdsManagers::preBannerSize() { return shared->preBannerShowOptions.Size; }

// A loaded banner is not enough: the last requested position and size must match too. After a
// request for TOP, asking about BOTTOM gives false.
bool NetworkAdsManagers::IsBannerAdReady(const BannerShowOptions& targetShowOptions) {
  return shared->preBannerShowOptions == targetShowOptions && shared->bannerLoaded;
}
bool NetworkAdsManagers::IsBannerAdReady() { return shared->bannerLoaded; }

// Not a pure query: it first drops locks whose objects were destroyed and may bring the banner
// back. ShowBannerAd calls this method again, but by then the list is empty and nothing is
// dropped, so the recursion ends after one level.
bool NetworkAdsManagers::CheckIsLockBanner() {
  size_t dropped =
      std::erase_if(lockBannerItems, [](const Ref<SceneObject>& item) { return !item; });
  // The last lock may end by its object's destruction: the banner returns
  // then as it does when unlocked.
  if (dropped > 0 && lockBannerItems.empty() && shared->isBannerWantShowNow) ShowBannerAd();
  return !lockBannerItems.empty();
}

// Checked each frame, so a lock holder's destruction is noticed without anyone calling
// UnLockBanner.
void NetworkAdsManagers::OnFrame() { CheckIsLockBanner(); }

bool NetworkAdsManagers::HasLockByItems() {
  // Uses the stored instance instead of Instance(), so asking about locks does not create a
  // manager.
  NetworkAdsManagers* live = shared->instance.get();
  return live && live->CheckIsLockBanner();
}

// This and IsInShowingBanner cannot both be true. With a banner wanted and no lock, the load state
// picks one of them; with a lock, or no wish, both are false.
bool NetworkAdsManagers::IsWaitingLoadingBanner() {
  return shared->isBannerWantShowNow && !IsBannerAdReady() && !HasLockByItems();
}

bool NetworkAdsManagers::IsInShowingBanner() {
  return shared->isBannerWantShowNow && IsBannerAdReady() && !HasLockByItems();
}

// True when the item is the sole lock holder, so that releasing it would free the banner. With
// locks from A and B it is false for both. Destroyed holders are not dropped here and count until
// the next CheckIsLockBanner.
bool NetworkAdsManagers::IsWaitingBySpecialItem(const SceneObject* item) {
  NetworkAdsManagers* live = shared->instance.get();
  if (!shared->isBannerWantShowNow || !item || !live) return false;
  return live->lockBannerItems.size() == 1 && live->lockBannerItems.front().get() == item;
}

bool NetworkAdsManagers::IsInterstitialAdReady() {
  // Called for its side effect: it brings the manager up if needed, and with it the network.
  Instance();
  AdvertNetwork* network = Adverts();
  return network && network->IsInterstitialReady();
}

bool NetworkAdsManagers::IsRewardAdReady() {
  Instance();
  AdvertNetwork* network = Adverts();
  return network && network->IsRewardedVideoAvailable();
}

// ---- operations ----

void NetworkAdsManagers::FetchIntrstitialAd() {
  Append("Fetch IntrstitialAd");
  if (AdvertNetwork* network = Network()) network->LoadInterstitial();
}

void NetworkAdsManagers::FetchBannerAd() {
  Append("Fetch FetchBannerAd");
  if (IsBannerAdReady()) return;
  // ShowBannerAd turns the wish on, so the earlier value is saved. If no banner was wanted,
  // HideBannerAd turns the wish off again and the load goes on hidden.
  bool wanted = shared->isBannerWantShowNow;
  ShowBannerAd(&shared->preBannerShowOptions);
  if (!wanted) HideBannerAd();
}

void NetworkAdsManagers::FetchAds() {
  FetchIntrstitialAd();
  FetchBannerAd();
}

// Null options mean the previous ones. A loaded banner with equal options is simply displayed;
// another position or size, or no loaded banner, leads to destroy and reload.
void NetworkAdsManagers::ShowBannerAd(const BannerShowOptions* options) {
  Shared& s = *shared;
  s.isBannerWantShowNow = true;
  // A copy: the previous options may be what was passed.
  BannerShowOptions wanted = options ? *options : s.preBannerShowOptions;
  Append("Show Banner Ad:" + GetOptionsInfo(wanted));
  AdvertNetwork* network = Network();
  if (s.bannerLoaded && s.preBannerShowOptions == wanted) {
    if (network) network->DisplayBanner();
  } else {
    Append(fmt::format(
        "DestroyBannerAd To Reload:Banner Loaded {} --> PreOption :{} --> now Option {}",
        s.bannerLoaded, GetOptionsInfo(s.preBannerShowOptions), GetOptionsInfo(wanted)));
    if (network) network->DestroyBanner();
    // Stored even without a network, so a later call with null options repeats this request.
    s.preBannerShowOptions = wanted;
    if (network) network->LoadBanner(wanted.GetBannerSize(), wanted.edge());
  }
  // Comes last so that it also covers the display or load just requested. The wish stays on, and
  // the banner returns when the last lock goes.
  if (CheckIsLockBanner() && network) network->HideBanner();
}

void NetworkAdsManagers::ShowBannerAd() { ShowBannerAd(nullptr); }

void NetworkAdsManagers::LoadBanner(const BannerShowOptions* options, bool hide) {
  ShowBannerAd(options);
  if (hide) HideBannerAd();
}

// Leaves bannerLoaded alone, so a later show with the same options can display the banner without
// loading again. DestroyBannerAd clears it and forces a reload.
void NetworkAdsManagers::HideBannerAd() {
  shared->isBannerWantShowNow = false;
  Append("HideBannerAd:");
  if (AdvertNetwork* network = Network()) network->HideBanner();
}

void NetworkAdsManagers::DestroyBannerAd() {
  Append("DestroyBannerAd:");
  shared->isBannerWantShowNow = false;
  shared->bannerLoaded = false;
  if (AdvertNetwork* network = Network()) network->DestroyBanner();
}

void NetworkAdsManagers::LockBanner(SceneObject& item) {
  NetworkAdsManagers* live = Instance();
  if (!live) return;
  for (const Ref<SceneObject>& listed : live->lockBannerItems) {
    // An object holds at most one lock, so a single unlock releases it however often it locked.
    if (listed.get() == &item) return;
  }
  // Hides through the network directly; HideBannerAd would also clear the wish, and unlocking
  // could not restore the banner.
  if (AdvertNetwork* network = Adverts()) network->HideBanner();
  live->lockBannerItems.emplace_back(&item);
}

// An object that holds no lock is ignored. With locks from A and B, releasing A keeps the banner
// hidden and releasing B shows it, provided it is still wanted.
void NetworkAdsManagers::UnLockBanner(SceneObject& item) {
  NetworkAdsManagers* live = shared->instance.get();
  if (!live) return;
  auto listed = std::find_if(live->lockBannerItems.begin(), live->lockBannerItems.end(),
                             [&](const Ref<SceneObject>& entry) { return entry.get() == &item; });
  if (listed == live->lockBannerItems.end()) return;
  live->lockBannerItems.erase(listed);
  if (shared->isBannerWantShowNow && !live->CheckIsLockBanner()) live->ShowBannerAd();
}

void NetworkAdsManagers::ShowInterstitialAds() {
  Append("ShowInterstitialAds");
  AdvertNetwork* network = Network();
  if (network && network->IsInterstitialReady()) {
    network->ShowInterstitial();
  } else {
    // With nothing ready this just starts a load; the advert is not shown when it arrives, so the
    // caller has to ask again.
    FetchIntrstitialAd();
  }
}

void NetworkAdsManagers::ShowRewardAd(std::function<void()> rewardCallback) {
  // Stored before the video starts, so the reward event finds it. A newer request replaces the
  // previous callback.
  rewardVideoCompleteCallBack = std::move(rewardCallback);
  AdvertNetwork* network = Network();
  bool available = network && network->IsRewardedVideoAvailable();
  Append(fmt::format("ShowRewardVideo : {}", available));
  if (available) network->ShowRewardedVideo();
}

void NetworkAdsManagers::CompleteRewardVideo() {
  Append("ShowRewardVideo : Complete  ");
  if (!rewardVideoCompleteCallBack) return;
  // Taken out before the call, so a repeated reward event cannot pay twice, and a callback that
  // starts another video does not have its new callback cleared afterwards.
  std::function<void()> callback = std::exchange(rewardVideoCompleteCallBack, nullptr);
  callback();
}

void NetworkAdsManagers::validateIntegration() {
  Append("validateIntegration");
  if (AdvertNetwork* network = Network()) network->ValidateIntegration();
}

// Without showDebugLog neither the log nor the additionLogInfo listener receives the line.
void NetworkAdsManagers::Append(const std::string& str) {
  if (!showDebugLog) return;
  std::string line =
      fmt::format("NetworkAdsManagers.{} --> Time:{}", str, Time::realtimeSinceStartup());
  Log::Debug("{}", line);
  if (additionLogInfo) additionLogInfo(line);
}

std::string NetworkAdsManagers::GetOptionsInfo(const BannerShowOptions& options) {
  return fmt::format("{},{}", PositionName(options.Position), SizeName(options.Size));
}

void NetworkAdsManagers::OnNetworkEvent(const AdvertEvent& event) {
  using Kind = AdvertEvent::Kind;
  switch (event.kind) {
    case Kind::kBannerLoaded:
      Append("BannerAdLoadedEvent");
      shared->bannerLoaded = true;
      // A banner can finish loading while a lock is held, so it is hidden here as well.
      if (CheckIsLockBanner()) {
        if (AdvertNetwork* network = Network()) network->HideBanner();
      }
      break;
    case Kind::kBannerLoadFailed:
      Append(fmt::format("BannerAdLoadFailedEvent code {} {}", event.errorCode, event.description));
      // Cleared before the refetch, because FetchBannerAd returns at once while a banner counts as
      // loaded.
      shared->bannerLoaded = false;
      if (autoRefetchWhileFetchFail) FetchBannerAd();
      break;
    case Kind::kInterstitialLoadFailed:
      Append(fmt::format("InterstitialAdLoadFailedEvent code {} {}", event.errorCode,
                         event.description));
      if (autoRefetchWhileFetchFail) FetchIntrstitialAd();
      break;
    case Kind::kInterstitialShowFailed:
      Append(fmt::format("InterstitialAdShowFailEvent code {} {}", event.errorCode,
                         event.description));
      // Unlike a failed load, a failed show or a closed advert fetches the next one whatever
      // autoRefetchWhileFetchFail says.
      FetchIntrstitialAd();
      break;
    case Kind::kInterstitialClosed:
      Append("InterstitialAdClosedEvent");
      FetchIntrstitialAd();
      break;
    case Kind::kRewardedVideoRewarded:
      Append(
          fmt::format("RewardedVideoAdRewardedEvent {} {}", event.rewardAmount, event.description));
      // The reward is paid on this event, not when the video starts or fails to show.
      CompleteRewardVideo();
      break;
    case Kind::kRewardedVideoShowFailed:
      Append(fmt::format("RewardedVideoAdShowFailedEvent code {} {}", event.errorCode,
                         event.description));
      break;
    case Kind::kRewardedVideoAvailabilityChanged:
      Append(fmt::format("RewardedVideoAvailabilityChangedEvent {}", event.available));
      break;
    default:
      Append(fmt::format("advert event {}", static_cast<int>(event.kind)));
      break;
  }
}

}  // namespace tipper
