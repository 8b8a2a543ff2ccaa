/*
 * Turns store links into the form a platform opens and tells whether the game behind a link is
 * installed. A fixed table holds one row of link prefixes for Android and one for IOS; the static
 * methods pick a row by platform and hand the link to it. The row looks for a known prefix, takes
 * the text behind it as the id and joins that id to the start and prefix of the wanted form. Links
 * without a known prefix, and links for platforms without a row, pass through the rewriting
 * unchanged. The installed check uses the same id extraction and remembers the links it found
 * installed.
 */
#include "game/promotion/store/promot_platform.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <vector>

#include <fmt/format.h>

#include "engine/core/runtime.h"
#include "game/promotion/manager/promot_system_managers.h"
#include "game/promotion/protocol/promot_debug.h"
#include "platform/device.h"

namespace tipper {
namespace {

using Keys = PromotPlatform::PromotUrlKeys;

// Built on the first call and then kept, so the row pointers that GetPromotUrlKeys hands out stay
// valid. The rows are filled by position and must follow the field order of PromotUrlKeys. An
// empty prefix, as in the two publisher name fields of IOS, matches no link.
const std::vector<Keys>& UrlKeys() {
  static const std::vector<Keys> keys = [] {
    const std::string androidWeb =
        "https://" + std::string(PromotPlatform::kAndroidStoreWebHost) + "/store/apps/";
    const std::string iosHost = std::string(PromotPlatform::kIosStoreHost);
    return std::vector<Keys>{
        {PromotPlatformType::Android,
         "details?id=", "dev?id=", "developer?id=", "search?q=pub:", "market://", androidWeb},
        {PromotPlatformType::IOS, "app/id", "developer/id", "", "", "itms://" + iosHost + "/",
         "https://" + iosHost + "/"},
    };
  }();
  return keys;
}

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

/// The text after the last occurrence of `header`, ignoring case.
bool ContainHeaderAndTrim(std::string_view url, std::string& resultId, bool& flag,
                          std::string_view header) {
  if (header.empty()) return false;
  // Upper changes the text byte for byte, so a position found in the upper-case copy also fits
  // `url`, and the id is cut from there with its own case kept.
  const size_t at = Upper(url).rfind(Upper(header));
  if (at == std::string::npos) return false;
  flag = true;
  resultId = std::string(url.substr(at + header.size()));
  return true;
}

const char* PlatformName(PromotPlatformType type) {
  switch (type) {
    case PromotPlatformType::Android:
      return "Android";
    case PromotPlatformType::IOS:
      return "IOS";
    case PromotPlatformType::Android_TapTap:
      return "Android_TapTap";
    case PromotPlatformType::Unknown:
      break;
  }
  return "Unknown";
}

AppStatic<std::map<PromotPlatformType, std::vector<std::string>>> cacheInstalledInfos;

}  // namespace

bool Keys::GetTargetId(std::string_view url, Id& id) const {
  id = {};
  if (url.empty()) {
    PromotDebug::LogError("Empty appOrPublisherUrl");
    return false;
  }
  const std::pair<const std::string*, bool Id::*> tries[] = {
      {&appUrlIdHeader, &Id::isApp},
      {&publisherBrowerUrlNameHeader, &Id::isPublisherName},
      {&publisherAppStoreUrlNameHeader, &Id::isPublisherName},
      {&publisherUrlIdHeader, &Id::isPublisherId},
  };
  for (const auto& [header, flag] : tries) {
    if (id.resultId.empty()) ContainHeaderAndTrim(url, id.resultId, id.*flag, *header);
  }
  if (!id.resultId.empty()) return true;
  PromotDebug::Log(fmt::format("Unknown Type Url:  {} --> with : {}", url, ToString()));
  id.resultId = std::string(url);
  return false;
}

std::string Keys::GetTargetId(std::string_view url) const {
  Id id;
  GetTargetId(url, id);
  return id.resultId;
}

std::string Keys::CheckTargetUrl(std::string_view url, bool requireBrowerUrl) const {
  Id id;
  if (!GetTargetId(url, id)) return std::string(url);
  const bool web =
      requireBrowerUrl || (id.isPublisherId && platformType == PromotPlatformType::Android);
  const std::string& start = web ? browerUrlStart : appStoreUrlStart;
  const std::string& header = id.isApp           ? appUrlIdHeader
                              : id.isPublisherId ? publisherUrlIdHeader
                              : requireBrowerUrl ? publisherBrowerUrlNameHeader
                                                 : publisherAppStoreUrlNameHeader;
  return start + header + id.resultId;
}

std::string Keys::ToString() const {
  return fmt::format("[{0}, {1}, {2}, {3}, {4}]", PlatformName(platformType), appUrlIdHeader,
                     publisherUrlIdHeader, publisherAppStoreUrlNameHeader, appStoreUrlStart);
}

const Keys* PromotPlatform::GetPromotUrlKeys(PromotPlatformType platformType) {
  for (const Keys& keys : UrlKeys()) {
    if (keys.platformType == platformType) return &keys;
  }
  PromotDebug::Log(fmt::format("Didn't find {} url keys configure", PlatformName(platformType)));
  return nullptr;
}

PromotPlatformType PromotPlatform::GetTargetPromotPlatform() {
  return PromotSystemManagers::Instance().platform();
}

bool PromotPlatform::OpenMarketPage(std::string_view url) {
  return !OpenMarketPage(url, GetTargetPromotPlatform()).empty();
}

std::string PromotPlatform::OpenMarketPage(std::string_view url, PromotPlatformType platformType) {
  std::string target = CheckTargetUrl(url, platformType);
  // Only an empty `url` leads here, since an unrecognised link comes back as it was.
  if (target.empty()) return target;
  PromotDebug::Log(target);
  // The opener takes web, mail and store schemes only; anything else opens nothing.
  Device::OpenUrl(target);
  return target;
}

std::string PromotPlatform::CheckTargetUrl(std::string_view url, PromotPlatformType platformType,
                                           bool requireBrowerUrl) {
  const Keys* keys = GetPromotUrlKeys(platformType);
  return keys ? keys->CheckTargetUrl(url, requireBrowerUrl) : std::string(url);
}

std::string PromotPlatform::GetTargetId(std::string_view url, PromotPlatformType platformType) {
  const Keys* keys = GetPromotUrlKeys(platformType);
  return keys ? keys->GetTargetId(url) : std::string();
}

bool PromotPlatform::IsInstalled(PromotPlatformType runtimePlatform, std::string_view gameUrl) {
  std::vector<std::string>& cached = (*cacheInstalledInfos)[runtimePlatform];
  // The cache compares the exact link text, so two different links to one game are kept apart. A
  // link that isn't cached is checked anew on each call, so a game installed later is still
  // noticed.
  if (std::find(cached.begin(), cached.end(), gameUrl) != cached.end()) return true;
  if (runtimePlatform != PromotPlatformType::Android) {
    PromotDebug::LogError(fmt::format("didn't integrate IsInstalled method of Platform:({0})",
                                      PlatformName(runtimePlatform)));
    return false;
  }
  // `id` has to stay a named string because `package` is a view into it. "com.a.b&x=1" gives
  // "com.a.b"; without an "&" the whole id is used.
  const std::string id = GetTargetId(gameUrl, PromotPlatformType::Android);
  // Store links carry further parameters after the id; the query wants the id alone.
  const std::string_view package = std::string_view(id).substr(0, id.find('&'));
  if (package.empty()) {
    PromotDebug::LogError("Empty Bundle");
    return false;
  }
  if (!Device::IsPackageInstalled(package)) return false;
  PromotDebug::Log(std::string(package) + " has Installed");
  cached.emplace_back(gameUrl);
  return true;
}

}  // namespace tipper
