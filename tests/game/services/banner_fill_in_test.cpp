// Which banner the facade shows each frame: the advert network's, or our own
// house banner in its place.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/object.h"
#include "game/promotion/manager/promot_system_managers.h"
#include "game/services/banner_ads.h"
#include "game/services/sdk_manager.h"
#include "services_harness.h"

namespace tipper {
namespace {

using testing_support::ServicesGame;
using Fill = LocalAdvertNetwork::Fill;
using Option = SDKBannerAdComponent::PromotBannerOption;

PromotSystemManagers& Promotion() { return PromotSystemManagers::Instance(); }

/// One promoted game whose banner media are in: the house banner is ready.
void MakeHouseBannerReady() {
  PromotSystemManagers& p = Promotion();
  p.lists().promotFlag->enable_promote_other = true;
  auto game = std::make_shared<PromotResponseGameInfoAndResource>();
  game->game_id = "house-1";
  game->name = "Our Other Game";
  p.lists().promotGames.push_back(game);
  p.ready().promotBannerResourceReadyGames.push_back(game);
}

bool HouseBannerShown() {
  PromotBanner* banner = Promotion().show().currentPromotBannerItem.get();
  return PromotSystemManagers::IsInShowingBanner() && banner && banner->object().activeSelf();
}

TEST(BannerFillInTest, TheHouseBannerTakesTheNetworksPlaceOnlyWhenItMay) {
  struct Case {
    const char* name;
    bool houseReady;
    Fill fill;           ///< whether the network has a banner to give
    bool paidBannersOn;  ///< the remote switch; off makes the component the owner
    bool locked;         ///< a panel that must not be covered holds banners back
    bool networkShown, houseShown;
  };
  const Case cases[] = {
      {"both ready", true, Fill::kOn, true, false, true, false},
      {"only the house banner, the network's still loading", true, Fill::kOff, true, false, false,
       true},
      {"only the network's", false, Fill::kOn, true, false, true, false},
      {"neither", false, Fill::kOff, true, false, false, false},
      {"paid banners off, house ready", true, Fill::kOn, false, false, false, true},
      {"paid banners off, nothing of ours", false, Fill::kOn, false, false, false, false},
      {"a lock held", true, Fill::kOn, true, true, false, false},
      {"a lock held, paid banners off", true, Fill::kOn, false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ServicesGame game;
    game.adverts().SetFill(c.fill);
    game.facade();  // the facade starts the promotion client afresh
    game.Frames(1);
    if (c.houseReady) MakeHouseBannerReady();
    if (!c.paidBannersOn) Promotion().lists().promotFlag->enable_cash_ad_banner = "false";
    SceneObject& panel = SceneObject::Create("Panel");
    if (c.locked) SDKManager::LockBanner(panel);
    SceneObject& holder = SceneObject::Create("Banner");
    auto& banner = holder.AddComponent<SDKBannerAdComponent>();
    banner.ShowOption = BannerShowOptions(NetworkBannerPosition::BOTTOM, PromotBannerType::Banner);
    game.Seconds(LocalAdvertNetwork::kBannerLoadSeconds + 0.5);

    EXPECT_EQ(game.adverts().bannerVisible(), c.networkShown);
    EXPECT_EQ(HouseBannerShown(), c.houseShown);
    if (c.houseShown) {
      const PromotBannerShowOptions& at = Promotion().show().preBannerShowOptions;
      EXPECT_EQ(at.Position, PromotBannerPosition::Botton) << "in the network banner's place";
      EXPECT_EQ(at.Size, PromotBannerType::Banner);
    }
  }
}

TEST(BannerFillInTest, AnOwnersNetworkBannerReturnsWhenTheHouseBannerGoes) {
  ServicesGame game;
  game.facade();
  game.Frames(1);
  MakeHouseBannerReady();
  SceneObject& holder = SceneObject::Create("Banner");
  auto& banner = holder.AddComponent<SDKBannerAdComponent>();
  banner.promotBannerOption = Option::ForcePromotBanner;
  game.Seconds(LocalAdvertNetwork::kBannerLoadSeconds + 0.5);
  ASSERT_EQ(game.facade().specialPromotBannerOptionBanenr.get(), &holder);
  EXPECT_FALSE(game.adverts().bannerVisible());
  EXPECT_TRUE(HouseBannerShown());

  Promotion().lists().promotGames.clear();
  Promotion().ready().promotBannerResourceReadyGames.clear();
  game.Frames(2);
  EXPECT_TRUE(game.adverts().bannerVisible());
  EXPECT_FALSE(HouseBannerShown());

  // The game's own panel over everything: neither banner until it goes.
  MakeHouseBannerReady();
  SceneObject& dialog = SceneObject::Create("Dialog");
  SDKManager::LockBanner(dialog);
  game.Frames(2);
  EXPECT_FALSE(game.adverts().bannerVisible());
  EXPECT_FALSE(HouseBannerShown());
  Destroy(dialog);
  game.Frames(2);
  EXPECT_TRUE(HouseBannerShown()) << "the owner's house banner is back";
  EXPECT_FALSE(game.adverts().bannerVisible());

  holder.SetActive(false);
  game.Frames(2);
  EXPECT_FALSE(game.adverts().bannerVisible());
  EXPECT_FALSE(HouseBannerShown()) << "nobody wants a banner now";

  // A screen that shows the house banner for itself keeps it.
  Promotion().ShowBannerAd();
  game.Frames(2);
  EXPECT_TRUE(HouseBannerShown());
}

}  // namespace
}  // namespace tipper
