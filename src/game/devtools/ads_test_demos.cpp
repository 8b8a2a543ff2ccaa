/*
 * Drives two advert test components from scene controls. In the banner one, a drop-down choice is
 * written into the banner component, shown again on the whole list it came from, and followed by a
 * load. In the advert one, switches write straight into the network manager or the SDK service,
 * and buttons forward to them. The manager's log lines reach the on-screen console through a
 * callback that is set at start and cleared on disable. The SDK service is looked up anew in each
 * call and tested for null, so an operation without it does nothing.
 */
#include "game/devtools/ads_test_demos.h"

#include <fmt/format.h>

#include <exception>

#include "engine/canvas/selectable.h"
#include "engine/core/log.h"
#include "game/services/banner_ads.h"
#include "game/services/network_ads_managers.h"
#include "game/services/sdk_manager.h"
#include "game/ui/dialogs/message_box.h"
#include "game/ui/lists/scroll_rect_adjust.h"
#include "game/ui/widgets/drop_down_item.h"
#include "platform/advert_network.h"

namespace tipper {
namespace {

using BannerOption = SDKBannerAdComponent::PromotBannerOption;

// Walks the listed entries of the enum and returns the first name whose value matches. A value
// with no entry gives an empty string, which Select then passes on as the current choice.
template <class T>
std::string NameOf(T member) {
  for (const auto& entry : EnumNames(T{})) {
    if (entry.value == member) return std::string(entry.name);
  }
  return {};
}

/// Every drop-down of a list shows `member`, listing all of its kind.
template <class T>
void Select(const std::vector<Ref<DropDownItem>>& items, T member) {
  // The option list comes from the enum type and the selected entry from the value, so both follow
  // the enum without a separate table of names.
  DropDownItem::Init(DropDownItem::GetEnumStringList<T>(), NameOf(member), items);
}

}  // namespace

// ---- banner test ----

void SDKBannarTest::Describe(Type<SDKBannarTest>& type) {
  // The handlers still test bannerLoader for null although it is marked Required; the item lists
  // are passed on as they are.
  type.Field("bannerLoader", &SDKBannarTest::bannerLoader, Required)
      .Field("bannerSizeTypeItemList", &SDKBannarTest::bannerSizeTypeItemList)
      .Field("positionTypeItemList", &SDKBannarTest::positionTypeItemList)
      .Field("bannerPromotOptionTypeItemList", &SDKBannarTest::bannerPromotOptionTypeItemList)
      .Field("bannerSizeTypes", &SDKBannarTest::bannerSizeTypes)
      .Field("positionTypes", &SDKBannarTest::positionTypes)
      .Operation("ChangeBannerSizeType", &SDKBannarTest::ChangeBannerSizeType)
      .Operation("ChangeLayoutPosition", &SDKBannarTest::ChangeLayoutPosition)
      .Operation("ChangeBannerPromotOptionType", &SDKBannarTest::ChangeBannerPromotOptionType)
      .Operation("CloseBannerAd", &SDKBannarTest::CloseBannerAd)
      .Operation("ShowBannerAd", &SDKBannarTest::ShowBannerAd);
}

void SDKBannarTest::OnStart() {
  // Reselect dereferences bannerLoader without a test, so this check has to come before it.
  // Without a loader the lists stay unfilled and get no listeners.
  if (!bannerLoader) return;
  // The lists are filled before the listeners below are added, so showing the initial values
  // cannot reach the handlers through them; each handler would load a banner.
  Reselect();
  // The three lambdas hold a bare this, so they must not be called once the component is gone.
  DropDownItem::AddListener([this](DropDownItem* item) { ChangeBannerSizeType(item); },
                            bannerSizeTypeItemList, *this);
  DropDownItem::AddListener([this](DropDownItem* item) { ChangeLayoutPosition(item); },
                            positionTypeItemList, *this);
  DropDownItem::AddListener([this](DropDownItem* item) { ChangeBannerPromotOptionType(item); },
                            bannerPromotOptionTypeItemList, *this);
}

// Copies the loader's current settings into the three lists. The caller must have checked
// bannerLoader.
void SDKBannarTest::Reselect() {
  Select(bannerSizeTypeItemList, bannerLoader->ShowOption.Size);
  Select(positionTypeItemList, bannerLoader->ShowOption.Position);
  Select(bannerPromotOptionTypeItemList, bannerLoader->promotBannerOption);
}

// A null item, or one whose value does not convert to the enum, leaves the size as it was, but the
// banner is still loaded again.
void SDKBannarTest::ChangeBannerSizeType(DropDownItem* item) {
  if (!bannerLoader) return;
  // Left without a value on purpose of the call below: it is read only after TryGetEnumValue has
  // returned true.
  PromotBannerType size;
  if (item && item->TryGetEnumValue(size)) {
    bannerLoader->ShowOption.Size = size;
    // The whole list is selected, not just the item used, so that other drop-downs for the same
    // setting show the new value too.
    Select(bannerSizeTypeItemList, size);
  }
  bannerLoader->LoadBannerAd();
}

// Works as the size handler does, on the position: an unusable item keeps the old position and
// still causes a load.
void SDKBannarTest::ChangeLayoutPosition(DropDownItem* item) {
  if (!bannerLoader) return;
  NetworkBannerPosition position;
  if (item && item->TryGetEnumValue(position)) {
    bannerLoader->ShowOption.Position = position;
    Select(positionTypeItemList, position);
  }
  bannerLoader->LoadBannerAd();
}

// Closes the banner while the old option is still in place, then stores the new option and loads.
// A std::exception from any of these steps is logged and goes no further; an option already stored
// by then stays stored.
void SDKBannarTest::ChangeBannerPromotOptionType(DropDownItem* item) {
  if (!bannerLoader) return;
  try {
    bannerLoader->CloseBanner();
    BannerOption option;
    if (item && item->TryGetEnumValue(option)) {
      bannerLoader->promotBannerOption = option;
      Select(bannerPromotOptionTypeItemList, option);
    }
    bannerLoader->LoadBannerAd();
    SDKManager* services = SDKManager::Instance();
    // This test comes after the load, so the load is requested even when the service reports paid
    // banners as disabled; the tip is then shown on top.
    if (services && !services->CheckIfEnableCashAd_Banner()) {
      // Reads the loader's field rather than the local option, which has no usable value when the
      // item did not convert, so the list shows what the component holds after the load.
      Select(bannerPromotOptionTypeItemList, bannerLoader->promotBannerOption);
      MessageBox::ShowTip(kPaidBannersOff, "OK", [] {
        // The box is looked up when OK is pressed instead of being captured, so the handler copes
        // with there being none by then.
        if (MessageBox* box = MessageBox::Instance()) box->CloseMessageBox();
      });
    }
  } catch (const std::exception& error) {
    Log::Error("{}", error.what());
  }
}

void SDKBannarTest::CloseBannerAd() {
  if (bannerLoader) bannerLoader->CloseBanner();
}

void SDKBannarTest::ShowBannerAd() {
  if (bannerLoader) bannerLoader->LoadBannerAd();
}

// ---- advert test ----

void AdsTestDemo::Describe(Type<AdsTestDemo>& type) {
  // None of these fields is marked Required, and each is tested before use, so the scene may leave
  // out the console or any of the switches.
  type.Field("console", &AdsTestDemo::console)
      .Field("manager", &AdsTestDemo::manager)
      .Field("networkDebugLog", &AdsTestDemo::networkDebugLog)
      .Field("autoRefetch", &AdsTestDemo::autoRefetch)
      .Field("showHouseadWhileNoAds", &AdsTestDemo::showHouseadWhileNoAds)
      .Operation("ToggleAutoFetch", &AdsTestDemo::ToggleAutoFetch)
      .Operation("ToggleShowHouseAdsWhileNoInterstitialAd",
                 &AdsTestDemo::ToggleShowHouseAdsWhileNoInterstitialAd)
      .Operation("ToggleNetworkDebug", &AdsTestDemo::ToggleNetworkDebug)
      .Operation("ValidateIntegration", &AdsTestDemo::ValidateIntegration)
      .Operation("DisplayBanenrWithoutLoad", &AdsTestDemo::DisplayBanenrWithoutLoad)
      .Operation("ShowBannerAd", &AdsTestDemo::ShowBannerAd)
      .Operation("LoadBannerAd", &AdsTestDemo::LoadBannerAd)
      .Operation("HideBannerAd", &AdsTestDemo::HideBannerAd)
      .Operation("DestoryBanner", &AdsTestDemo::DestoryBanner)
      .Operation("FetchAds", &AdsTestDemo::FetchAds)
      .Operation("ShowInterstitialAd", &AdsTestDemo::ShowInterstitialAd)
      .Operation("ShowInterstitialHouseAd", &AdsTestDemo::ShowInterstitialHouseAd)
      .Operation("ShowRewardVideo", &AdsTestDemo::ShowRewardVideo)
      .Operation("Append", &AdsTestDemo::Append);
}

void AdsTestDemo::OnStart() {
  // A manager set in the scene is kept; the shared instance is the fallback. Either may be
  // missing, in which case the manager's switches and log callback are left alone.
  if (!manager) manager = NetworkAdsManagers::Instance();
  SDKManager* services = SDKManager::Instance();
  if (manager) {
    // The switches take their state from the manager, without notifying, so that start-up does not
    // run the toggle handlers.
    if (networkDebugLog) networkDebugLog->SetIsOnWithoutNotify(manager->showDebugLog);
    if (autoRefetch) autoRefetch->SetIsOnWithoutNotify(manager->autoRefetchWhileFetchFail);
    // The manager takes one listener: the console is it while this scene runs.
    Ref<AdsTestDemo> self(this);
    // Assigning replaces any callback set earlier. The callback is stored in the manager and may
    // outlast this component, so it tests its Ref on each line before using it.
    manager->additionLogInfo = [self](const std::string& line) {
      if (self) self->Append(line);
    };
    // Remembers that this instance set the callback, so that OnDisable clears it only in that
    // case.
    listening_ = true;
  }
  if (showHouseadWhileNoAds && services)
    showHouseadWhileNoAds->SetIsOnWithoutNotify(services->showHouseAdWhileNoInterstitialAds);
}

void AdsTestDemo::OnDisable() {
  if (listening_ && manager) manager->additionLogInfo = nullptr;
  listening_ = false;
}

void AdsTestDemo::ToggleAutoFetch(bool flag) {
  if (manager) manager->autoRefetchWhileFetchFail = flag;
}

void AdsTestDemo::ToggleShowHouseAdsWhileNoInterstitialAd(bool flag) {
  if (SDKManager* services = SDKManager::Instance())
    services->showHouseAdWhileNoInterstitialAds = flag;
}

// Returns early when the manager already has this value, so the network is told only about a
// change. Without a manager the network is not told at all.
void AdsTestDemo::ToggleNetworkDebug(bool flag) {
  if (!manager || manager->showDebugLog == flag) return;
  manager->showDebugLog = flag;
  // The manager's flag is already stored here, so it keeps the new value even when there is no
  // network to pass it to.
  if (AdvertNetwork* network = Adverts()) network->SetDebugLogging(flag);
}

void AdsTestDemo::ValidateIntegration() {
  if (manager) manager->validateIntegration();
}

// Takes the same path as ShowBannerAd; nothing here tests whether a banner has been loaded.
void AdsTestDemo::DisplayBanenrWithoutLoad() { ShowBannerAd(); }

void AdsTestDemo::ShowBannerAd() {
  if (SDKManager* services = SDKManager::Instance()) services->ShowBannerAd(nullptr);
}

void AdsTestDemo::LoadBannerAd(bool /*hide*/) {
  if (SDKManager* services = SDKManager::Instance()) services->LoadBannerAd(nullptr, false);
}

void AdsTestDemo::HideBannerAd() {
  if (SDKManager* services = SDKManager::Instance()) services->HideBannerAd();
}

void AdsTestDemo::DestoryBanner() {
  if (SDKManager* services = SDKManager::Instance()) services->DestroyBannerAd();
}

void AdsTestDemo::FetchAds() {
  if (manager) manager->FetchAds();
}

void AdsTestDemo::ShowInterstitialAd() {
  if (SDKManager* services = SDKManager::Instance())
    services->ShowInterstitialAds(SDKManager::InterstitialAdsType::InterstitialAd);
}

void AdsTestDemo::ShowInterstitialHouseAd() {
  if (SDKManager* services = SDKManager::Instance())
    services->ShowInterstitialAds(SDKManager::InterstitialAdsType::InterstitialHouseAd);
}

// Passes this component to the service. The override of OnRewardAdCompleted below then only writes
// a console line, so a completed video shows up there and grants nothing here.
void AdsTestDemo::ShowRewardVideo() {
  if (SDKManager* services = SDKManager::Instance()) services->WatchRewardAd(*this);
}

void AdsTestDemo::OnRewardAdCompleted() { Append("OnRewardAdCompleted"); }

// The number is the count of messages before this one is added: on a console holding three,
// "ready" becomes "3--> ready", and the first line on an empty one gets 0. Without a console the
// line is dropped.
void AdsTestDemo::Append(const std::string& str) {
  if (console) console->Append(fmt::format("{}--> {}", console->messages.size(), str));
}

}  // namespace tipper
