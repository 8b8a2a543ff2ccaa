/*
 * Changes the remote advert switches while the game runs and checks that banners and rewarded
 * videos follow. The tests write to the promotion manager's live flags, so no server is needed.
 * Banners react over the next frames as the component takes or gives up ownership, while rewarded
 * readiness changes at the very next query.
 */
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "game/promotion/manager/promot_system_managers.h"
#include "game/services/banner_ads.h"
#include "game/services/sdk_manager.h"
#include "services_harness.h"

namespace tipper {
namespace {

using testing_support::ServicesGame;
using Option = SDKBannerAdComponent::PromotBannerOption;

PromotResponseBodyPromotFlag& Flag() {
  // Returns a reference, not a copy: assigning to a field changes the flags the running game
  // reads.
  return *PromotSystemManagers::Instance().lists().promotFlag;
}

TEST(RemoteSwitchTest, BannersSwitchedOffMakeTheComponentTheOwnerAndOnAgainBringThemBack) {
  ServicesGame game;
  game.Frames(1);
  SceneObject& holder = SceneObject::Create("Banner");
  auto& banner = holder.AddComponent<SDKBannerAdComponent>();
  banner.ShowOption = BannerShowOptions(NetworkBannerPosition::BOTTOM, PromotBannerType::Banner);
  // Lets the network finish loading, so the later disappearance can only come from the switch.
  game.Seconds(LocalAdvertNetwork::kBannerLoadSeconds + 0.2);
  ASSERT_TRUE(game.adverts().bannerVisible());
  EXPECT_EQ(banner.promotBannerOption, Option::None);

  // The switch is text, so it takes "false" rather than a bool.
  Flag().enable_cash_ad_banner = "false";
  game.Frames(2);
  // The component changed its own option; the test never set it.
  EXPECT_EQ(banner.promotBannerOption, Option::ForcePromotBanner);
  EXPECT_EQ(game.facade().specialPromotBannerOptionBanenr.get(), &holder);
  EXPECT_FALSE(game.adverts().bannerVisible());
  EXPECT_FALSE(game.facade().IsBannerAdReady(banner.ShowOption));

  // No house banner can fill in, so with paid banners allowed again the owner lets go.
  Flag().enable_cash_ad_banner = "true";
  game.Frames(2);
  EXPECT_TRUE(game.adverts().bannerVisible());

  // Disabling the holder hides the banner and also clears the facade's reference to the owner.
  holder.SetActive(false);
  game.Frames(1);
  EXPECT_FALSE(game.adverts().bannerVisible());
  EXPECT_FALSE(game.facade().specialPromotBannerOptionBanenr);
}

TEST(RemoteSwitchTest, RewardedVideosSwitchedOffAreNeverReady) {
  ServicesGame game;
  game.UntilRewardReady();
  EXPECT_TRUE(game.facade().IsRewardAdReady());
  Flag().enable_cash_ad_rewardedvideo = "false";
  // No frame runs between the assignment and the query, so the switch overrides a video that is
  // already loaded.
  EXPECT_FALSE(game.facade().IsRewardAdReady());
  Flag().enable_cash_ad_rewardedvideo = "";  // an empty switch counts as on
  EXPECT_TRUE(game.facade().IsRewardAdReady());
}

}  // namespace
}  // namespace tipper
