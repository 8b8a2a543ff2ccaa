/*
 * Drives the promotion client by hand from a panel of buttons, drop-downs and text fields. OnStart
 * starts the client if needed, and after a delay FillControls shows the present settings and
 * attaches the listeners. From then on a changed platform or bundle is stored in the manager and
 * the request chain restarted, while a changed banner option is stored in the banner component and
 * the banner reloaded. OnFrame polls the manager for the status line. References to controls may
 * be unset, so they are checked before use.
 */
#include "game/promotion/demo/promot_system_demo.h"

#include <fmt/format.h>

#include <limits>

#include <algorithm>
#include <vector>

#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/tween/tweens.h"
#include "game/foundation/data/main.h"
#include "game/foundation/data/records.h"
#include "game/promotion/manager/promot_system_managers.h"
#include "game/promotion/protocol/promot_debug.h"
#include "game/promotion/widgets/promot_more_games_list.h"
#include "game/services/banner_ads.h"
#include "game/services/sdk_manager.h"
#include "game/ui/dialogs/message_box.h"
#include "game/ui/widgets/drop_down_item.h"
#include "platform/device.h"

namespace tipper {
namespace {
const char* TrueFalse(bool flag) { return flag ? "True" : "False"; }
}  // namespace

// Registers the fields and operations under their names. ChangeBundle is overloaded, so the cast
// picks the version taking a DropDownItem; the bare member pointer would be ambiguous.
void PromotSystemDemo::Describe(Type<PromotSystemDemo>& type) {
  type.Field("country", &PromotSystemDemo::country)
      .Field("language", &PromotSystemDemo::language)
      .Field("status", &PromotSystemDemo::status)
      .Field("statusInterval", &PromotSystemDemo::statusInterval)
      .Field("startHead", &PromotSystemDemo::startHead)
      .Field("targetEmail", &PromotSystemDemo::targetEmail)
      .Field("bundleDrowDown", &PromotSystemDemo::bundleDrowDown)
      .Field("bundleInput", &PromotSystemDemo::bundleInput)
      .Field("platform", &PromotSystemDemo::platform)
      .Field("manager", &PromotSystemDemo::manager)
      .Field("bannerType", &PromotSystemDemo::bannerType)
      .Field("bannerPosition", &PromotSystemDemo::bannerPosition)
      .Field("bannerAdItem", &PromotSystemDemo::bannerAdItem)
      .Field("CullInstallFlagToggle", &PromotSystemDemo::CullInstallFlagToggle)
      .Operation("Init", &PromotSystemDemo::Init)
      .Operation("ShowBannerAd", &PromotSystemDemo::ShowBannerAd)
      .Operation("ShowBottomBannerAd", &PromotSystemDemo::ShowBottomBannerAd)
      .Operation("HideBannerAd", &PromotSystemDemo::HideBannerAd)
      .Operation("ShowInterstitialAds", &PromotSystemDemo::ShowInterstitialAds)
      .Operation("OpenPromotMoreGames", &PromotSystemDemo::OpenPromotMoreGames)
      .Operation("AddCoins", &PromotSystemDemo::AddCoins)
      .Operation("ShowFullScreenInterstitialAds", &PromotSystemDemo::ShowFullScreenInterstitialAds)
      .Operation("MoreGamesList_InitWithCheckTimeout",
                 &PromotSystemDemo::MoreGamesList_InitWithCheckTimeout)
      .Operation("MoreGameList_ShowWithDelay", &PromotSystemDemo::MoreGameList_ShowWithDelay)
      .Operation("MoreGameList_ShowAndCheck", &PromotSystemDemo::MoreGameList_ShowAndCheck)
      .Operation("AddBundle", &PromotSystemDemo::AddBundle)
      .Operation("SendEmail", &PromotSystemDemo::SendEmail)
      .Operation("ChangePlatform", &PromotSystemDemo::ChangePlatform)
      .Operation("ChangeBundle", static_cast<void (PromotSystemDemo::*)(DropDownItem*)>(
                                     &PromotSystemDemo::ChangeBundle))
      .Operation("ChangeBannerType", &PromotSystemDemo::ChangeBannerType)
      .Operation("ChangeBannerPosition", &PromotSystemDemo::ChangeBannerPosition);
}

void PromotSystemDemo::OnStart() {
  PromotSystemManagers& promotion = PromotSystemManagers::Instance();
  manager = &promotion;
  // A manager that already has its country and language is left as it is, so opening the panel
  // does not replace them with the panel's own values.
  if (!promotion.hasSetCountryAndLang()) promotion.Init(country, language);
  // Unscaled time lets the delay run out even when game time is slowed or stopped.
  Tweens::DelayedCall(*this, kFillDelay, [this] { FillControls(); }).SetUnscaled(true);
}

// Called once, from OnStart, because each run attaches listeners. It relies on OnStart having set
// the manager first.
void PromotSystemDemo::FillControls() {
  if (!manager) return;
  if (platform) {
    // The present value is put in before the listener is attached, so filling the control cannot
    // reach ChangePlatform and restart the client. The drop-downs below keep the same order.
    platform->InitEnum(manager->platform());
    platform->ValueChangeEvent.AddListener(*this,
                                           [this](DropDownItem* item) { ChangePlatform(item); });
  }
  if (bundleDrowDown) {
    bundleDrowDown->Init(bundleDrowDown->itemList, manager->bundle());
    bundleDrowDown->ValueChangeEvent.AddListener(
        *this, [this](DropDownItem* item) { ChangeBundle(item); });
  }
  if (bannerType) {
    // Without a banner component the drop-down shows the defaults of a fresh BannerShowOptions.
    bannerType->InitEnum(bannerAdItem ? bannerAdItem->ShowOption.Size : BannerShowOptions().Size);
    bannerType->ValueChangeEvent.AddListener(
        *this, [this](DropDownItem* item) { ChangeBannerType(item); });
  }
  if (bannerPosition) {
    bannerPosition->InitEnum(bannerAdItem ? bannerAdItem->ShowOption.Position
                                          : BannerShowOptions().Position);
    bannerPosition->ValueChangeEvent.AddListener(
        *this, [this](DropDownItem* item) { ChangeBannerPosition(item); });
  }
  if (CullInstallFlagToggle) {
    // Set without notifying, so that showing the flag does not write it back. A later click passes
    // the flag to the manager, but no Init follows here, unlike a change of platform or bundle.
    CullInstallFlagToggle->SetIsOnWithoutNotify(manager->cullInstalledGames());
    CullInstallFlagToggle->onValueChanged.AddListener(*this, [this](bool on) {
      if (manager) manager->SetCullInstallFlag(on);
    });
  }
}

void PromotSystemDemo::Init() { PromotSystemManagers::Instance().Init(true); }

void PromotSystemDemo::ChangePlatform(DropDownItem* evt) {
  PromotPlatformType chosen;
  // The value is used only after a successful read, so a choice that is no enum value leaves the
  // client untouched.
  if (!evt || !evt->TryGetEnumValue(chosen)) return;
  PromotSystemManagers::Instance().SetPlatform(chosen);
  Init();
}

void PromotSystemDemo::ChangeBundle(DropDownItem* evt) {
  if (evt) ChangeBundle(evt->Value());
}

void PromotSystemDemo::ChangeBundle(const std::string& bundle) {
  PromotSystemManagers& promotion = PromotSystemManagers::Instance();
  // The bundle must be set before Init, because the restarted requests carry it.
  promotion.SetBundle(bundle);
  promotion.Init(true);
}

void PromotSystemDemo::AddBundle() {
  if (!bundleInput || !bundleDrowDown) return;
  std::vector<std::string>& bundles = bundleDrowDown->itemList;
  const std::string& typed = bundleInput->text();
  // An identifier already in the list is not added twice. The drop-down is then rebuilt with its
  // current value, so adding an identifier does not select it.
  if (std::find(bundles.begin(), bundles.end(), typed) == bundles.end()) bundles.push_back(typed);
  bundleDrowDown->Init(bundles, bundleDrowDown->Value());
}

// The choice lives in the component's ShowOption; without a component it is dropped and nothing
// reloads. The position handler works the same way.
void PromotSystemDemo::ChangeBannerType(DropDownItem* evt) {
  PromotBannerType size;
  if (!bannerAdItem || !evt || !evt->TryGetEnumValue(size)) return;
  bannerAdItem->ShowOption.Size = size;
  CheckReload();
}

void PromotSystemDemo::ChangeBannerPosition(DropDownItem* evt) {
  NetworkBannerPosition position;
  if (!bannerAdItem || !evt || !evt->TryGetEnumValue(position)) return;
  bannerAdItem->ShowOption.Position = position;
  CheckReload();
}

void PromotSystemDemo::CheckReload() {
  if (!bannerAdItem) return;
  bannerAdItem->CloseBanner();
  bannerAdItem->LoadBannerAd();
}

// Without a banner component the house banner is asked for directly.
void PromotSystemDemo::ShowBannerAd() {
  if (bannerAdItem) {
    bannerAdItem->LoadBannerAd();
    return;
  }
  PromotSystemManagers::Instance().ShowBannerAd(
      PromotBannerShowOptions(PromotBannerPosition::Top, PromotBannerType::Banner));
}

// Asks for the house banner even when a banner component is set, unlike ShowBannerAd.
void PromotSystemDemo::ShowBottomBannerAd() {
  PromotSystemManagers::Instance().ShowBannerAd(
      PromotBannerShowOptions(PromotBannerPosition::Botton, PromotBannerType::Banner));
}

void PromotSystemDemo::HideBannerAd() {
  // Both kinds are closed, since ShowBannerAd may have opened either one and ShowBottomBannerAd
  // opens the house banner.
  if (bannerAdItem) bannerAdItem->CloseBanner();
  PromotSystemManagers::Instance().HideBannerAd();
}

void PromotSystemDemo::ShowInterstitialAds() {
  if (SDKManager* services = SDKManager::Instance()) {
    services->ShowInterstitialAds(SDKManager::InterstitialAdsType::InterstitialHouseAd);
  }
}

void PromotSystemDemo::ShowFullScreenInterstitialAds() {
  PromotSystemManagers::Instance().ShowFullScreenInterstitialAds();
}

void PromotSystemDemo::OpenPromotMoreGames() {
  PromotSystemManagers::Instance().OpenPromotMoreGames(false);
}

void PromotSystemDemo::MoreGamesList_InitWithCheckTimeout() {
  PromotDebug::LogError("MoreGamesList_InitWithCheckTimeout");
  PromotMoreGamesList& list = PromotMoreGamesList::Instance();
  list.InitWithCheckTimeout(list.defaultMaxTimeout);
}

// Starts the time-out check and asks for the list straight after it, without forcing the time-out.
void PromotSystemDemo::MoreGameList_ShowWithDelay() {
  MoreGamesList_InitWithCheckTimeout();
  MoreGameList_ShowAndCheck(false);
}

void PromotSystemDemo::MoreGameList_ShowAndCheck(bool forceTimeOut) {
  PromotDebug::LogError(
      fmt::format("MoreGameList_ShowAndCheck,  forceTimeOut{}", TrueFalse(forceTimeOut)));
  const std::string header =
      fmt::format("Show MoreGameList With forceTimeOut:{}", TrueFalse(forceTimeOut));
  // The callbacks hold their own copy of the header, so they stay valid if they run after this
  // method has returned.
  PromotMoreGamesList::Instance().ShowAndCheck([header] { ShowTip(header + " Success"); },
                                               [header] { ShowTip(header + " Fail"); },
                                               forceTimeOut, false, false);
}

void PromotSystemDemo::ShowTip(const std::string& info) {
  MessageBox::ShowTip(info, "OK", [] {
    // The box is looked up when the button is pressed, not when the tip is shown, because it may
    // be gone by then.
    if (MessageBox* box = MessageBox::Instance()) box->CloseMessageBox();
  });
}

void PromotSystemDemo::SendEmail() {
  // A missing input field counts as empty text, so either part can be left out.
  const std::string url = (startHead ? startHead->text() : std::string()) +
                          (targetEmail ? targetEmail->text() : std::string());
  Log::Info("SendEmail:{} --> Time {}", url, Time::time());
  // The opener takes web and mail links only, as one argument.
  Device::OpenUrl(url);
}

void PromotSystemDemo::AddCoins(int value) {
  std::shared_ptr<UserDataRecord> player = Main::Sington().GetUserData();
  // Zero and negative amounts are ignored, so this operation cannot take coins away.
  if (!player || value <= 0) return;
  const int coins = player->money;
  // The room left is compared before adding, because a signed overflow would be undefined. With a
  // 32-bit int and 2147483600 coins, 47 more fit; a reward of 100 therefore sets the maximum
  // 2147483647.
  player->money = value > std::numeric_limits<int>::max() - coins ? std::numeric_limits<int>::max()
                                                                  : coins + value;
}

void PromotSystemDemo::OnFrame() {
  // The countdown starts at 0, so the first frame with a status text refreshes it. It is then
  // reset to the full interval instead of having the interval added, so one long frame causes one
  // refresh, not a burst.
  statusLeft_ -= Time::unscaledDeltaTime();
  if (!status || statusLeft_ > 0) return;
  statusLeft_ = statusInterval;
  // This local hides the field of the same name, so the status line does not depend on the field
  // being set.
  PromotSystemManagers& manager = PromotSystemManagers::Instance();
  std::string ready;
  for (auto [name, isReady] :
       {std::pair{"banner", manager.IsPromotBannerReady()},
        std::pair{"interstitial", manager.IsPromotInterstitialReady()},
        std::pair{"full screen", manager.IsPromotFullScreenInterstitialReady()}}) {
    // The separator goes in only after a first entry: banner and full screen ready gives "banner,
    // full screen".
    if (isReady) ready += (ready.empty() ? "" : ", ") + std::string(name);
  }
  std::shared_ptr<UserDataRecord> player = Main::Sington().GetUserData();
  const int coins = player ? player->money.get() : 0;
  status->SetText(manager.enablePromot() ? fmt::format("{} games  |  ready: {}  |  {} coins",
                                                       manager.promotGamesCount(),
                                                       ready.empty() ? "nothing yet" : ready, coins)
                                         : fmt::format("Promotion off  |  {} coins", coins));
}

}  // namespace tipper
