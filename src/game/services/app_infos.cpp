/*
 * Builds store and publisher addresses from described fields and opens them through the device. A
 * complete address set in a field takes precedence over one derived from identifiers. The rate-me
 * flag lives in the preferences and not in the component, so it outlasts the session.
 */
#include "game/services/app_infos.h"

#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "platform/device.h"
#include "platform/preferences.h"

namespace tipper {

void AppInfos::Describe(Type<AppInfos>& type) {
  type.Field("appMarkDetailUrl", &AppInfos::appMarkDetailUrl)
      .Field("AndroidBundleID", &AppInfos::AndroidBundleID)
      .Field("iOSAppID", &AppInfos::iOSAppID)
      .Field("ratemePrefsKey", &AppInfos::ratemePrefsKey)
      .Field("bundleIdentifier", &AppInfos::bundleIdentifier)
      .Field("productName", &AppInfos::productName)
      .Operation("ShowGameRatePage", &AppInfos::ShowGameRatePage)
      .Operation("ResetRateme", &AppInfos::ResetRateme);
}

// A missing entry reads as 0, so prompts are allowed until the flag is stored. The key is a field,
// and changing it leaves an earlier choice behind under the old key.
bool AppInfos::IsRatemeDisabled() const { return Prefs().GetInt(ratemePrefsKey, 0) == 1; }
void AppInfos::SetRatemeDisabled(bool disabled) {
  Prefs().SetInt(ratemePrefsKey, disabled ? 1 : 0);
}
void AppInfos::ResetRateme() { SetRatemeDisabled(false); }

void AppInfos::ShowGameRatePage() {
  // Stored before the page opens, so prompts stay off whatever becomes of the page or the rating.
  SetRatemeDisabled(true);
  Device::OpenUrl(GetGameMarketUrl());
}

// Not const, because the fallback overwrites AndroidBundleID with bundleIdentifier; a value set
// there by the template is lost. With "com.tipper.game" the result is the details prefix followed
// by that identifier.
std::string AppInfos::GetGameMarketUrl() {
  std::string address = appMarkDetailUrl;
  if (address.empty()) {
    AndroidBundleID = GetBundleIdentifier();
    address = kStoreDetailsPrefix + AndroidBundleID;
  }
  Log::Info("app Page:{}", address);
  return address;
}

std::string AppInfos::GetBundleIdentifier() const { return bundleIdentifier; }

// Returns an empty name while no engine exists, so it can be called outside a running game.
std::string AppInfos::GetCurrentSceneName() {
  return Engine::Exists() ? Engine::Get().scenes().activeSceneName() : "";
}

void PublisherInfos::Describe(Type<PublisherInfos>& type) {
  type.Field("publisherSupportEmail", &PublisherInfos::publisherSupportEmail)
      .Field("publisherMarkDetailUrl", &PublisherInfos::publisherMarkDetailUrl)
      .Field("AndroidPublisherID", &PublisherInfos::AndroidPublisherID)
      .Field("AndroidPublisherName", &PublisherInfos::AndroidPublisherName)
      .Field("iOSPubliserID", &PublisherInfos::iOSPubliserID)
      .Field("facebookWebsiteLink", &PublisherInfos::facebookWebsiteLink)
      .Field("twitterWebsiteLink", &PublisherInfos::twitterWebsiteLink)
      .Field("storeWebAddress", &PublisherInfos::storeWebAddress)
      .Operation("GoToPublisherPage", &PublisherInfos::GoToPublisherPage)
      .Operation("OpenFacebookWebsite", &PublisherInfos::OpenFacebookWebsite)
      .Operation("OpenTwitterWebsite", &PublisherInfos::OpenTwitterWebsite);
}

// Tries three sources in order: the complete address, then a store search by publisher name when
// there is no ID, then the developer page for the ID. storeWebAddress matters only in the last
// case.
std::string PublisherInfos::PublisherPageAddress() const {
  if (!publisherMarkDetailUrl.empty()) return publisherMarkDetailUrl;
  if (AndroidPublisherID.empty()) return kStoreSearchPrefix + AndroidPublisherName;
  return storeWebAddress + kDeveloperPagePath + AndroidPublisherID;
}

void PublisherInfos::GoToPublisherPage() {
  std::string address = PublisherPageAddress();
  Log::Info("Publisher Page:{}", address);
  Device::OpenUrl(address);
}

void PublisherInfos::OpenFacebookWebsite() { Device::OpenUrl(facebookWebsiteLink); }
void PublisherInfos::OpenTwitterWebsite() { Device::OpenUrl(twitterWebsiteLink); }

}  // namespace tipper
