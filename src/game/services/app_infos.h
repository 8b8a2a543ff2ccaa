#pragma once

#include <string>

#include "engine/core/component.h"

namespace tipper {

/// The game's own store identity and the flag that stops every rate-me
/// prompt. Held by the services facade; the addresses ship empty.
class AppInfos : public Component {
 public:
  static void Describe(Type<AppInfos>& type);

  static constexpr const char* kStoreDetailsPrefix = "market://details?id=";

  bool IsRatemeDisabled() const;
  void SetRatemeDisabled(bool disabled);
  void ResetRateme();
  /// Stores the never-prompt-again flag and opens the game's store page.
  void ShowGameRatePage();
  std::string GetGameMarketUrl();
  std::string GetBundleIdentifier() const;
  static std::string GetCurrentSceneName();

  std::string appMarkDetailUrl;
  std::string AndroidBundleID;
  std::string iOSAppID;
  std::string ratemePrefsKey = "ratemeDisabled";
  /// The application's identifier, from which the store address is derived.
  std::string bundleIdentifier = "com.tipper.game";
  /// The name the rate-me questions use.
  std::string productName = "Tipper";
};

/// The publisher's store page and social links, held by the facade.
class PublisherInfos : public Component {
 public:
  static void Describe(Type<PublisherInfos>& type);

  static constexpr const char* kStoreSearchPrefix = "market://search?q=pub:";
  static constexpr const char* kDeveloperPagePath = "/store/apps/dev?id=";

  std::string PublisherPageAddress() const;
  void GoToPublisherPage();
  void OpenFacebookWebsite();
  void OpenTwitterWebsite();

  std::string publisherSupportEmail;
  std::string publisherMarkDetailUrl;
  std::string AndroidPublisherID;
  std::string AndroidPublisherName;
  std::string iOSPubliserID;
  std::string facebookWebsiteLink;
  std::string twitterWebsiteLink;
  /// The store's web address, before the developer-page path; empty ships.
  std::string storeWebAddress;
};

}  // namespace tipper
