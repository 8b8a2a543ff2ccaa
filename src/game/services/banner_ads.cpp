/*
 * Connects scene components to the SDK manager that runs the network banner: one component
 * requests and closes it, the other holds it back with locks. A banner component loads on start,
 * registers itself with the manager and unregisters when it closes. While it runs it also checks
 * each frame whether cash banners are still enabled; once they are not, it moves to the forced
 * house option, and nothing here moves it back.
 */
#include "game/services/banner_ads.h"

#include "engine/core/object.h"
#include "game/services/sdk_manager.h"

namespace tipper {

namespace {
// Shared by the banner components, so that after the first request a later one may show what is
// already loaded. Nothing here clears it.
AppStatic<bool> loadRequested;
}  // namespace

void BannerShowOptions::Describe(Struct<BannerShowOptions>& s) {
  s.Field("Position", &BannerShowOptions::Position).Field("Size", &BannerShowOptions::Size);
}

AdvertBannerSize BannerShowOptions::GetBannerSize() const {
  return Size == PromotBannerType::SmartBanner ? AdvertBannerSize::kSmart
                                               : AdvertBannerSize::kStandard;
}

void SDKBannerAdComponent::Describe(Type<SDKBannerAdComponent>& type) {
  type.Base<SDKComponent>()
      .Field("destroyToClose", &SDKBannerAdComponent::destroyToClose)
      .Field("promotBannerOption", &SDKBannerAdComponent::promotBannerOption)
      .Field("ShowOption", &SDKBannerAdComponent::ShowOption)
      .Operation("LoadBannerAd", &SDKBannerAdComponent::LoadBannerAd)
      .Operation("CloseBanner", &SDKBannerAdComponent::CloseBanner);
}

bool SDKBannerAdComponent::bannerLoadRequested() { return *loadRequested; }

// Ready means ready for this component's own position and size. Without a manager the answer is
// false.
bool SDKBannerAdComponent::isBannerAdReadyFlag() const {
  SDKManager* facade = SDKManager::Instance();
  return facade && facade->IsBannerAdReady(ShowOption);
}

void SDKBannerAdComponent::LoadBannerAd() {
  SDKManager* facade = SDKManager::Instance();
  if (!facade) return;
  // Decided before the registration below, so the manager receives the component with its option
  // already settled.
  if (promotBannerOption != PromotBannerOption::ForcePromotBanner &&
      !facade->CheckIfEnableCashAd_Banner()) {
    promotBannerOption = PromotBannerOption::ForcePromotBanner;
  }
  // Showing needs both an earlier request and a banner that matches ShowOption; otherwise a load
  // is asked for.
  if (*loadRequested && isBannerAdReadyFlag()) {
    facade->ShowBannerAd(&ShowOption);
  } else {
    *loadRequested = true;
    facade->LoadBannerAd(&ShowOption, false);
  }
  facade->AddSpecialPromotBannerOptionComponent(*this);
}

void SDKBannerAdComponent::CloseBanner() {
  SDKManager* facade = SDKManager::Instance();
  if (!facade) return;
  if (destroyToClose) {
    // The old banner goes first; destroying after the load would discard the one just requested.
    facade->DestroyBannerAd();
    facade->LoadBannerAd(&ShowOption, true);
  } else {
    facade->HideBannerAd();
  }
  facade->RemoveSpecialPromotBannerOptionComponent(*this);
}

void SDKBannerAdComponent::OnStart() { LoadBannerAd(); }

void SDKBannerAdComponent::OnFrame() {
  if (promotBannerOption == PromotBannerOption::ForcePromotBanner) return;
  SDKManager* facade = SDKManager::Instance();
  if (!facade || facade->CheckIfEnableCashAd_Banner()) return;
  // Close, change the option, then load: LoadBannerAd skips the cash check for the forced option
  // and registers the component again.
  CloseBanner();
  promotBannerOption = PromotBannerOption::ForcePromotBanner;
  LoadBannerAd();
}

void SDKBannerAdComponent::OnDisable() { CloseBanner(); }

void BannerToggler::Describe(Type<BannerToggler>& type) {
  type.Field("autoLockBanner", &BannerToggler::autoLockBanner)
      .Field("autoUnLockBanner", &BannerToggler::autoUnLockBanner)
      .Operation("LockBanner", static_cast<void (BannerToggler::*)()>(&BannerToggler::LockBanner))
      .Operation("UnLockBanner",
                 static_cast<void (BannerToggler::*)()>(&BannerToggler::UnLockBanner));
}

void BannerToggler::LockBanner() { SDKManager::LockBanner(object()); }
void BannerToggler::UnLockBanner() { SDKManager::UnLockBanner(object()); }
void BannerToggler::LockBanner(SceneObject& item) { SDKManager::LockBanner(item); }
void BannerToggler::UnLockBanner(SceneObject& item) { SDKManager::UnLockBanner(item); }

void BannerToggler::OnEnable() {
  // The two flags are independent: with just autoLockBanner set, disabling leaves the lock in
  // place until UnLockBanner is called.
  if (autoLockBanner) LockBanner();
}
void BannerToggler::OnDisable() {
  if (autoUnLockBanner) UnLockBanner();
}

}  // namespace tipper
