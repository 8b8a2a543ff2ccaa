/*
 * Checks the top bar against the daily panel it opens and the reward event it listens to. Both
 * tests load a menu scene first, because the bar comes with the scene.
 */
#include "game/progression/screens/top_bar.h"

#include <gtest/gtest.h>

#include "game/ui/controls/three_state_button.h"
#include "progression_harness.h"

namespace tipper {
namespace {

using namespace testing_support;
using Velmora::Widget::WidgetManager;
using Velmora::Widget::WidgetName;

TEST(TopBarTest, TheDailyButtonOpensAndClosesItsPanelAndItsDotFollowsTheAdvertReward) {
  ServicesGame game;
  OpenMenu(game);
  auto* bar = FindObjectOfType<TopBarW>();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->dailyButton->redPoint->object().activeSelf());
  bar->OnDailyClick();
  game.Seconds(1);
  ASSERT_TRUE(WidgetManager::Instance()->CheckTopWidget(WidgetName::DailyPanel));
  EXPECT_TRUE(bar->dailyButton->choosed);

  auto* daily = FindObjectOfType<DailyBonusControl>();
  ASSERT_NE(daily, nullptr);
  daily->FinishWatchAd();
  // The wait covers the claim and then the bar's own delay before it updates the dot; looking
  // sooner could still find it lit.
  game.Seconds(2.2 + TopBarW::kRedPointDelay);
  EXPECT_FALSE(bar->dailyButton->redPoint->object().activeSelf());

  bar->OnDailyClick();
  game.Seconds(1);
  EXPECT_FALSE(WidgetManager::Instance()->CheckWidget(WidgetName::DailyPanel));
  EXPECT_FALSE(bar->dailyButton->choosed);
}

TEST(TopBarTest, ABarGoneWithItsSceneHearsNoLaterClaim) {
  ServicesGame game;
  OpenMenu(game);
  ASSERT_NE(FindObjectOfType<TopBarW>(), nullptr);
  // Counted while the bar is alive. The number must be lower once its scene has gone, since a
  // listener left behind would be called on a destroyed bar by the Raise below.
  const size_t listening = DailyBonusControl::OnGetReward().listenerCount();
  OpenMenu(game, "ProgressionTest");  // a scene without a bar
  EXPECT_EQ(FindObjectOfType<TopBarW>(), nullptr);
  DailyBonusControl::OnGetReward().Raise();
  game.Frames(2);
  EXPECT_LT(DailyBonusControl::OnGetReward().listenerCount(), listening);
}

}  // namespace
}  // namespace tipper
