#include "game/promotion/manager/promot_system_managers.h"

#include <algorithm>

#include "engine/core/object.h"
#include "game/promotion/cache/promot_cache.h"
#include "game/promotion/net/server_connector.h"
#include "game/promotion/protocol/promot_debug.h"
#include "platform/device.h"

namespace tipper {
namespace {

constexpr const char* kApplicationId = "com.tipper.game";
constexpr std::string_view kStoreIdKey = "id=";

std::string WithoutSpaces(std::string_view text, std::string_view fallback) {
  std::string out(text.empty() ? fallback : text);
  std::erase(out, ' ');
  return out;
}

}  // namespace

AppStatic<Ref<PromotSystemManagers>> PromotSystemManagers::instance;

void PromotSystemManagers::Describe(Type<PromotSystemManagers>& type) {
  type.Field("_bundle", &PromotSystemManagers::_bundle)
      .Field("_country", &PromotSystemManagers::_country)
      .Field("_lang", &PromotSystemManagers::_lang)
      .Field("debugFlag", &PromotSystemManagers::debugFlag)
      .Field("_cullInstalledGames", &PromotSystemManagers::_cullInstalledGames)
      .Field("maxVideoCacheResourceCount", &PromotSystemManagers::maxVideoCacheResourceCount)
      .Field("maxImageCacheResourceCount", &PromotSystemManagers::maxImageCacheResourceCount)
      .Operation("ClampCacheResourceCount", &PromotSystemManagers::ClampCacheResourceCount);
}

PromotSystemManagers& PromotSystemManagers::Instance() {
  Ref<PromotSystemManagers>& current = *instance;
  if (current) return *current;
  for (PromotSystemManagers* found : FindObjectsOfType<PromotSystemManagers>()) {
    if (!current) current = found;
  }
  if (!current) {
    SceneObject& object = SceneObject::Create(kObjectName);
    PromotSystemManagers& manager = object.AddComponent<PromotSystemManagers>();
    if (!current) current = &manager;
    KeepAcrossLoads(object);
  }
  current->object().SetName(kObjectName);
  return *current;
}

PromotSystemManagers* PromotSystemManagers::UnSafeInstance() { return instance->get(); }

void PromotSystemManagers::OnCreate() {
  Ref<PromotSystemManagers>& current = *instance;
  if (!current) current = this;
  // The application's own identifier is sent unless code sets another.
  _bundle.clear();
  SetDebug();
}

void PromotSystemManagers::OnFrame() {
  Ref<PromotSystemManagers>& current = *instance;
  if (!current) current = this;
  statistics_.CheckAutoSendDelayEvents(Time::unscaledTime());
}

void PromotSystemManagers::SetDebug() { PromotDebug::SetDebug(debugFlag); }

void PromotSystemManagers::Init(std::string_view locationZone, std::string_view deviceLanguage) {
  PromotDebug::Log(
      fmt::format("PromotSystemManagers.Init. locationZone:({0}), deviceLanguage:({1}), "
                  "hasSetCountryAndLang:({2})",
                  locationZone, deviceLanguage, hasSetCountryAndLang_));
  hasSetCountryAndLang_ = true;
  _country = WithoutSpaces(locationZone, unknownCountryOrLang);
  _lang = WithoutSpaces(deviceLanguage, unknownCountryOrLang);
  Init(true);
}

void PromotSystemManagers::Init(bool forceClearAll) {
  StopAllRoutines();
  // The stopped requests held the guard and the download places: free them.
  ServerConnector::ResetActioning();
  if (forceClearAll) ClampCacheResourceCount();
  lists_.Clear(forceClearAll);
  media_.Reset(forceClearAll);
  statistics_.Clear();
  if (forceClearAll) {
    RequestPromotFlagFromServer();
  } else {
    lists_.RequestPromotListFromServer();
    lists_.RequestPromotBroadcastsFromServer();
  }
}

void PromotSystemManagers::RequestPromotFlagFromServer() {
  PromotDebug::PrintMessage("RequestPromotFlagFromServer:");
  StartRoutine(ServerConnector::RequestGamePromotFlag(
      bundle(), platform(),
      [this](std::shared_ptr<PromotResponseBodyPromotFlag> reply) {
        lists_.RequestPromotFlagSuccess(std::move(reply));
      },
      [this](const std::string& failInfo) { lists_.RequestPromotFlagFail(failInfo); }));
}

void PromotSystemManagers::ClampCacheResourceCount() {
  PromotCache::ClaimCachesDirFiles(maxVideoCacheResourceCount, maxImageCacheResourceCount);
}

bool PromotSystemManagers::enablePromot() const { return lists_.promotFlag->enable_promote_other; }

bool PromotSystemManagers::enableCashAd_Banner() const {
  return JsonCustom::StringForceToBool(lists_.promotFlag->enable_cash_ad_banner, true);
}

bool PromotSystemManagers::enableCashAd_Interstitial() const {
  return JsonCustom::StringForceToBool(lists_.promotFlag->enable_cash_ad_interstitial, true);
}

bool PromotSystemManagers::enableCashAd_RewardVideo() const {
  return JsonCustom::StringForceToBool(lists_.promotFlag->enable_cash_ad_rewardedvideo, true);
}

bool PromotSystemManagers::enableOfferWall() const {
  return enablePromot() && JsonCustom::StringForceToBool(lists_.promotFlag->enable_offerwall, true);
}

bool PromotSystemManagers::enableMoreGameInsterstitial() const {
  return enablePromot() &&
         JsonCustom::StringForceToBool(lists_.promotFlag->enable_moregame_interstitial, true);
}

bool PromotSystemManagers::CheckAllowInterstitialAd(InterstitialAdPosition position) const {
  return lists_.promotFlag->CheckAllowInterstitialAd(position);
}

int PromotSystemManagers::promotGamesCount() const {
  return enablePromot() ? static_cast<int>(lists_.promotGames.size()) : 0;
}

bool PromotSystemManagers::inActioning() const { return ServerConnector::inActioning(); }

std::string PromotSystemManagers::bundle() {
  if (_bundle.empty()) _bundle = kApplicationId;
  return _bundle;
}

PromotPlatformType PromotSystemManagers::platform() {
  // The desktop stands in for the phone the server knows.
  if (_platform == PromotPlatformType::Unknown) _platform = PromotPlatformType::Android;
  return _platform;
}

void PromotSystemManagers::SetCullInstallFlag(bool cullFlag) {
  PromotDebug::PrintMessage(fmt::format("Change cullInstalledGames from :{} -> To {}",
                                        _cullInstalledGames ? "True" : "False",
                                        cullFlag ? "True" : "False"));
  _cullInstalledGames = cullFlag;
}

bool PromotSystemManagers::IsInstalled(std::string_view gameUrl) const {
  const size_t at = gameUrl.find(kStoreIdKey);
  std::string_view id =
      at == std::string_view::npos ? gameUrl : gameUrl.substr(at + kStoreIdKey.size());
  id = id.substr(0, id.find('&'));
  return !id.empty() && Device::IsPackageInstalled(id);
}

}  // namespace tipper
