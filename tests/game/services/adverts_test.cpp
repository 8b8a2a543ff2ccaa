/*
 * Checks adverts from the simulated network up to the game's banner and interstitial calls, by
 * moving time forward by hand. Loads and shows are requested first and take effect on later
 * updates, so the tests advance by the network's own load times before looking. Banner visibility
 * depends on three things together: a loaded banner, a standing wish to show it, and no remaining
 * locks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/services/analytics_event.h"
#include "game/services/network_ads_managers.h"
#include "platform/advert_network.h"
#include "services_harness.h"

namespace tipper {
namespace {

using testing_support::ServicesGame;
using Kind = AdvertEvent::Kind;

TEST(LocalAdvertNetworkTest, EventsComeOnALaterUpdateWithARealNetworksTimings) {
  LocalAdvertNetwork network;
  std::vector<Kind> events;
  network.onEvent = [&](const AdvertEvent& event) { events.push_back(event.kind); };
  network.Initialise("key", {"rewardedvideo", "interstitial", "banner"});
  network.LoadInterstitial();
  // Rewarded videos start loading on Initialise without a request, while the interstitial needed
  // its own call. After the rewarded time alone the interstitial is still pending, so its load
  // must be the longer one.
  network.Update(LocalAdvertNetwork::kRewardedLoadSeconds);
  EXPECT_TRUE(network.IsRewardedVideoAvailable());
  EXPECT_FALSE(network.IsInterstitialReady());
  network.Update(LocalAdvertNetwork::kInterstitialLoadSeconds);
  EXPECT_TRUE(network.IsInterstitialReady());

  events.clear();
  network.ShowRewardedVideo();
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(network.card().kind, AdvertCardState::Kind::kRewarded);
  // One second short of the full card time earns nothing, and the next second completes it. The
  // zero-length update gives an event queued by the previous one its chance to arrive; the count
  // must be exactly 1, so the reward is never paid twice.
  network.Update(LocalAdvertNetwork::kRewardedCardSeconds - 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), Kind::kRewardedVideoRewarded), 0);
  network.Update(1);
  network.Update(0);
  EXPECT_EQ(std::count(events.begin(), events.end(), Kind::kRewardedVideoRewarded), 1);

  // Off: what it held is gone and loads fail after a few seconds.
  network.CloseCard();
  network.SetFill(LocalAdvertNetwork::Fill::kOff);
  EXPECT_FALSE(network.IsInterstitialReady());
  events.clear();
  network.LoadInterstitial();
  network.Update(LocalAdvertNetwork::kFailureSeconds);
  network.Update(0);
  EXPECT_EQ(std::count(events.begin(), events.end(), Kind::kInterstitialLoadFailed), 1);
  EXPECT_FALSE(network.IsRewardedVideoAvailable());
}

TEST(NetworkBannerTest, LocksHideTheBannerUntilTheLastGoesEvenByDestruction) {
  ServicesGame game;
  BannerShowOptions bottom(NetworkBannerPosition::BOTTOM, PromotBannerType::Banner);
  game.facade().ShowBannerAd(&bottom);
  game.Seconds(LocalAdvertNetwork::kBannerLoadSeconds + 0.1);
  ASSERT_TRUE(game.adverts().bannerVisible());
  EXPECT_EQ(game.adverts().bannerEdge(), AdvertBannerEdge::kBottom);

  SceneObject& panel = SceneObject::Create("Panel");
  SceneObject& tip = SceneObject::Create("Tip");
  SDKManager::LockBanner(panel);
  // Locks are held per object, not counted: locking the panel twice leaves two entries in total,
  // panel and tip. One unlock therefore frees the panel completely.
  SDKManager::LockBanner(panel);
  SDKManager::LockBanner(tip);
  EXPECT_EQ(NetworkAdsManagers::Instance()->lockBannerItems.size(), 2u);
  EXPECT_FALSE(game.adverts().bannerVisible());

  SDKManager::UnLockBanner(panel);
  game.Frames(1);
  EXPECT_FALSE(game.adverts().bannerVisible());
  Destroy(tip);
  // Nothing unlocks the tip explicitly. Its destruction is noticed while frames run, so the banner
  // returns only after them.
  game.Frames(2);
  EXPECT_TRUE(game.adverts().bannerVisible());

  // A banner nobody wants any more stays hidden when its last lock goes.
  SceneObject& other = SceneObject::Create("Other");
  SDKManager::LockBanner(other);
  game.facade().HideBannerAd();
  Destroy(other);
  game.Frames(2);
  EXPECT_FALSE(game.adverts().bannerVisible());
}

TEST(NetworkBannerTest, TheSameOptionsShowTheLoadedBannerAndOthersReload) {
  ServicesGame game;
  BannerShowOptions top;
  game.facade().ShowBannerAd(&top);
  game.Seconds(LocalAdvertNetwork::kBannerLoadSeconds + 0.1);
  ASSERT_TRUE(NetworkAdsManagers::IsBannerAdReady(top));
  game.facade().HideBannerAd();
  game.facade().ShowBannerAd(&top);
  // No time passes between the two calls, so the banner must be the one already loaded. Different
  // options hide it and cost a full load time again.
  EXPECT_TRUE(game.adverts().bannerVisible());

  BannerShowOptions bottom(NetworkBannerPosition::BOTTOM, PromotBannerType::SmartBanner);
  game.facade().ShowBannerAd(&bottom);
  EXPECT_FALSE(game.adverts().bannerVisible());
  game.Seconds(LocalAdvertNetwork::kBannerLoadSeconds + 0.1);
  EXPECT_TRUE(game.adverts().bannerVisible());
  EXPECT_EQ(game.adverts().bannerEdge(), AdvertBannerEdge::kBottom);
}

TEST(InterstitialTest, ShownOnlyWhenLoadedAndTheCardStopsTheGamesClock) {
  ServicesGame game;
  // Waiting out the early period makes analytics events go out at once, so an empty list below
  // really means that nothing was logged.
  game.Seconds(AnalyticsEvent::kEarlySeconds + 1);
  SDKManager::ShowInterstitialAdWithoutAdPosition(false, "GameComplete");
  EXPECT_EQ(game.adverts().card().kind, AdvertCardState::Kind::kNone);
  EXPECT_TRUE(game.app().analytics().TakeSent().empty());

  game.adverts().SetFill(LocalAdvertNetwork::Fill::kFast);
  game.Seconds(LocalAdvertNetwork::kFastLoadSeconds + 0.1);
  SDKManager::ShowInterstitialAdWithoutAdPosition(false, "GameComplete");
  EXPECT_EQ(game.adverts().card().kind, AdvertCardState::Kind::kInterstitial);
  // The number is 1 although this is the second attempt: a request with no loaded advert is not
  // counted.
  EXPECT_EQ(game.app().analytics().TakeSent(),
            std::vector<std::string>{"GameComplete_interstitial_popup_times_1"});

  double before = Time::time();
  game.Seconds(1);
  // Exact equality is intended, as the game's clock must not move at all while the card is up.
  EXPECT_EQ(Time::time(), before);
  game.adverts().CloseCard();
  game.Frames(2);
  EXPECT_GT(Time::time(), before);
}

}  // namespace
}  // namespace tipper
