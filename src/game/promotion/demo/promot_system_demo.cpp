#include "game/promotion/demo/promot_system_demo.h"

#include <fmt/format.h>

#include <limits>

#include "engine/canvas/text.h"
#include "engine/core/runtime.h"
#include "game/foundation/data/main.h"
#include "game/foundation/data/records.h"
#include "game/promotion/manager/promot_system_managers.h"

namespace tipper {
void PromotSystemDemo::Describe(Type<PromotSystemDemo>& type) {
  type.Field("country", &PromotSystemDemo::country)
      .Field("language", &PromotSystemDemo::language)
      .Field("status", &PromotSystemDemo::status)
      .Field("statusInterval", &PromotSystemDemo::statusInterval)
      .Operation("Init", &PromotSystemDemo::Init)
      .Operation("ShowBannerAd", &PromotSystemDemo::ShowBannerAd)
      .Operation("ShowBottomBannerAd", &PromotSystemDemo::ShowBottomBannerAd)
      .Operation("HideBannerAd", &PromotSystemDemo::HideBannerAd)
      .Operation("ShowInterstitialAds", &PromotSystemDemo::ShowInterstitialAds)
      .Operation("OpenPromotMoreGames", &PromotSystemDemo::OpenPromotMoreGames)
      .Operation("AddCoins", &PromotSystemDemo::AddCoins)
      .Operation("ShowFullScreenInterstitialAds", &PromotSystemDemo::ShowFullScreenInterstitialAds);
}

void PromotSystemDemo::OnStart() {
  PromotSystemManagers& manager = PromotSystemManagers::Instance();
  if (!manager.hasSetCountryAndLang()) manager.Init(country, language);
}

void PromotSystemDemo::Init() { PromotSystemManagers::Instance().Init(true); }

void PromotSystemDemo::ShowBannerAd() {
  PromotSystemManagers::Instance().ShowBannerAd(
      PromotBannerShowOptions(PromotBannerPosition::Top, PromotBannerType::Banner));
}

void PromotSystemDemo::ShowBottomBannerAd() {
  PromotSystemManagers::Instance().ShowBannerAd(
      PromotBannerShowOptions(PromotBannerPosition::Botton, PromotBannerType::Banner));
}

void PromotSystemDemo::HideBannerAd() { PromotSystemManagers::Instance().HideBannerAd(); }

void PromotSystemDemo::ShowInterstitialAds() {
  PromotSystemManagers::Instance().ShowInterstitialAds();
}

void PromotSystemDemo::ShowFullScreenInterstitialAds() {
  PromotSystemManagers::Instance().ShowFullScreenInterstitialAds();
}

void PromotSystemDemo::OpenPromotMoreGames() {
  PromotSystemManagers::Instance().OpenPromotMoreGames(false);
}

void PromotSystemDemo::AddCoins(int value) {
  std::shared_ptr<UserDataRecord> player = Main::Sington().GetUserData();
  if (!player || value <= 0) return;
  const int coins = player->money;
  player->money = value > std::numeric_limits<int>::max() - coins ? std::numeric_limits<int>::max()
                                                                  : coins + value;
}

void PromotSystemDemo::OnFrame() {
  statusLeft_ -= Time::unscaledDeltaTime();
  if (!status || statusLeft_ > 0) return;
  statusLeft_ = statusInterval;
  PromotSystemManagers& manager = PromotSystemManagers::Instance();
  std::string ready;
  for (auto [name, isReady] :
       {std::pair{"banner", manager.IsPromotBannerReady()},
        std::pair{"interstitial", manager.IsPromotInterstitialReady()},
        std::pair{"full screen", manager.IsPromotFullScreenInterstitialReady()}}) {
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
