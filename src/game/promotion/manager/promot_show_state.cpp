/*
 * Shows, hides and destroys the banner, interstitials and more-games window on behalf of the
 * manager. The wish to show the banner is stored apart from its visibility, so a locked banner
 * comes back when its last locker calls UnLockBanner. Options of the last load are kept for that
 * return. Widgets are held through Ref members that PromotItem and the widget loaders receive.
 */
#include "game/promotion/manager/promot_show_state.h"

#include <algorithm>

#include "game/promotion/manager/promot_system_managers.h"
#include "game/promotion/store/promot_platform.h"

namespace tipper {
namespace {

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

void PromotShowState::ShowBannerAd(const PromotBannerShowOptions* given) {
  isBannerWantShowNow = true;
  // Null means the options of the last load, which is how UnLockBanner brings the banner back.
  const PromotBannerShowOptions options = given ? *given : preBannerShowOptions;
  PromotBanner* banner = currentPromotBannerItem.get();
  // An existing, ready banner with unchanged options is only displayed again; other cases store
  // the options and load.
  if (banner && manager_.IsPromotBannerReady() &&
      CompareShowOptions(options, preBannerShowOptions)) {
    PromotItem::Display(currentPromotBannerItem, PromotBanner::kTypeName);
    banner->SetToTargetLayout(options.Size, options.Position);
  } else {
    preBannerShowOptions = options;
    PromotBanner::Load(currentPromotBannerItem, options.Size, options.Position);
  }
  // Checked last, because both branches above may have made the banner visible. The wish stays
  // set, so a later unlock can show it.
  if (CheckIsLockBanner() || !manager_.enablePromot())
    PromotItem::Hide(currentPromotBannerItem.get());
}

void PromotShowState::HideBannerAd() {
  isBannerWantShowNow = false;
  PromotItem::Hide(currentPromotBannerItem.get());
}

void PromotShowState::DestroyBannerAd() {
  isBannerWantShowNow = false;
  PromotItem::Destroy(currentPromotBannerItem);
}

void PromotShowState::LockBanner(SceneObject& item) {
  // An object is listed once however often it locks, so a single UnLockBanner releases it.
  if (std::find(lockBannerItems.begin(), lockBannerItems.end(), &item) != lockBannerItems.end())
    return;
  PromotItem::Hide(currentPromotBannerItem.get());
  lockBannerItems.emplace_back(&item);
}

void PromotShowState::UnLockBanner(SceneObject& item) {
  const auto at = std::find(lockBannerItems.begin(), lockBannerItems.end(), &item);
  if (at == lockBannerItems.end()) return;
  lockBannerItems.erase(at);
  // Other lockers may remain, and HideBannerAd may have withdrawn the wish meanwhile; either one
  // keeps the banner hidden.
  if (isBannerWantShowNow && !CheckIsLockBanner()) ShowBannerAd(nullptr);
}

bool PromotShowState::CheckIsLockBanner() {
  // Without this sweep, an object destroyed before it unlocked would block the banner for good.
  std::erase_if(lockBannerItems, [](const Ref<SceneObject>& item) { return !item; });
  return !lockBannerItems.empty();
}

bool PromotShowState::IsInShowingBanner() {
  return isBannerWantShowNow && manager_.IsPromotBannerReady() && !CheckIsLockBanner() &&
         currentPromotBannerItem;
}

void PromotShowState::ShowInterstitialAds() {
  const bool ready = manager_.IsPromotInterstitialReady();
  PromotDebug::Log(fmt::format("enablePromot{} --> IsPromotInterstitialReady:{}",
                               TrueFalse(manager_.enablePromot()), TrueFalse(ready)));
  if (ready && manager_.enablePromot())
    PromotItem::Display(currentPromotInterstital, PromotInterstital::kTypeName);
}

void PromotShowState::ShowFullScreenInterstitialAds() {
  const bool ready = manager_.IsPromotFullScreenInterstitialReady();
  PromotDebug::Log(fmt::format("enablePromot{} --> IsPromotFullScreenInterstitialReady:{}",
                               TrueFalse(manager_.enablePromot()), TrueFalse(ready)));
  if (ready && manager_.enablePromot())
    PromotItem::Display(currentPromotFullScreenInterstital, PromotFullScreenInterstital::kTypeName);
}

bool PromotShowState::OpenPromotMoreGames(bool isPublisher) {
  // Stays true for the window; only the store page can report failure.
  bool result = true;
  if (isPublisher) {
    result = PromotPlatform::OpenMarketPage(manager_.lists().promotFlag->account_url);
  } else {
    PromotItem::CheckAndCreate(currentPromotMoregames, true, PromotMoregames::kTypeName);
  }
  PromotDebug::Log(fmt::format("Open Promot MoreGames : isPublisher{} -> result :{}",
                               TrueFalse(isPublisher), TrueFalse(result)));
  return result;
}

void PromotShowState::Reset() {
  isBannerWantShowNow = false;
  preBannerShowOptions = {};
  // Lockers are forgotten too, so an object that still wants the banner hidden must lock again
  // after a reset.
  lockBannerItems.clear();
  PromotItem::Destroy(currentPromotBannerItem);
  PromotItem::Destroy(currentPromotInterstital);
  PromotItem::Destroy(currentPromotFullScreenInterstital);
  PromotItem::Destroy(currentPromotMoregames);
}

}  // namespace tipper
