#pragma once

#include <string>
#include <string_view>

#include "game/promotion/protocol/promot_messages.h"

namespace tipper {

/// Store links of the promoted games: the package or publisher id in them,
/// their rewriting into the form the device opens, and the installed check
/// with its cache of positive answers for the run.
class PromotPlatform {
 public:
  /// The prefixes of one store's links.
  struct PromotUrlKeys {
    PromotPlatformType platformType = PromotPlatformType::Unknown;
    std::string appUrlIdHeader;
    std::string publisherUrlIdHeader;
    std::string publisherBrowerUrlNameHeader;
    std::string publisherAppStoreUrlNameHeader;
    std::string appStoreUrlStart;
    std::string browerUrlStart;

    struct Id {
      bool isApp = false;
      bool isPublisherName = false;
      bool isPublisherId = false;
      std::string resultId;
    };
    /// False when the URL is empty or has none of the headers; `resultId` is
    /// then the whole URL (empty for an empty one).
    bool GetTargetId(std::string_view appOrPublisherUrl, Id& id) const;
    std::string GetTargetId(std::string_view appOrPublisherUrl) const;
    std::string CheckTargetUrl(std::string_view appOrPublisherUrl, bool requireBrowerUrl) const;
    std::string ToString() const;
  };

  static constexpr std::string_view kAndroidStoreWebHost = "store.tipper-games.example";
  static constexpr std::string_view kIosStoreHost = "apps.tipper-games.example";

  static const PromotUrlKeys* GetPromotUrlKeys(PromotPlatformType platformType);
  static PromotPlatformType GetTargetPromotPlatform();

  /// Rewrites `url` for the target platform and opens it; whether something was.
  static bool OpenMarketPage(std::string_view url);
  /// The opened URL, or empty text.
  static std::string OpenMarketPage(std::string_view url, PromotPlatformType platformType);
  static std::string CheckTargetUrl(std::string_view url, PromotPlatformType platformType,
                                    bool requireBrowerUrl = false);
  static std::string GetTargetId(std::string_view url, PromotPlatformType platformType);

  /// Whether the game behind a store URL is installed. The query takes the
  /// package id without what follows its first "&"; the id is only compared,
  /// never put into a path or a command. Positive answers are kept for the run.
  static bool IsInstalled(PromotPlatformType runtimePlatform, std::string_view gameUrl);
};

}  // namespace tipper
