/*
 * Checks the coin purse, the unlock panel, the map screen, the level grid and the shop's advert
 * reward, from plain functions up to loaded scenes. The purchase tests set a balance, trigger the
 * payment, then look at both the thing bought and the coins left, so a refusal that still charged
 * would show. UnlockTypePanel reports success through a callback, which the panel tests count. The
 * shop keeps its waiting state in preferences, so its test can write a state there and reopen the
 * scene to see how it is read.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/canvas/text.h"
#include "engine/core/object.h"
#include "game/foundation/data/data_table_extensions.h"
#include "game/progression/economy/coins.h"
#include "game/progression/screens/level_select.h"
#include "game/progression/screens/map_screens.h"
#include "game/progression/screens/top_bar.h"
#include "game/progression/unlock_type_panel.h"
#include "game/services/year_stamp.h"
#include "game/ui/lists/page_select.h"
#include "platform/preferences.h"
#include "progression_harness.h"

namespace tipper {
namespace {

using namespace testing_support;

TEST(CoinsTest, TheExactPriceIsEnoughAndOneCoinLessIsNot) {
  ServicesGame game;
  game.Frames(1);
  struct Case {
    int have, price;
    bool paid;
  };
  // The last two rows are the edges: a price of 0 succeeds with an empty purse, and a price of -1
  // is refused, as paying it would raise 10 coins to 11.
  const Case cases[] = {{500, 500, true}, {499, 500, false}, {0, 0, true}, {10, -1, false}};
  for (const Case& c : cases) {
    SetCoins(c.have);
    EXPECT_EQ(CoinPurse::Purchase(c.price), c.paid) << c.have << " for " << c.price;
    EXPECT_EQ(PlayerCoins(), c.paid ? c.have - c.price : c.have) << c.have << " for " << c.price;
  }
  SetCoins(0);
  CoinPurse::Add(-50);
  EXPECT_EQ(PlayerCoins(), 0) << "a negative reward is refused";
}

// An empty key offers every way, yet it doesn't count as coin-only; that answer needs coins to be
// the single way offered.
TEST(UnlockTypePanelTest, WaysOfAKey) {
  struct Case {
    const char* key;
    bool coin, watch, gift, onlyCoin;
  };
  const Case cases[] = {
      {"", true, true, true, false},       {"CoinAndWatchAd", true, true, false, false},
      {"Coin", true, false, false, true},  {"WatchAd", false, true, false, false},
      {"Gift", false, false, true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UnlockTypePanel::CoinUnlockAvailable(c.key), c.coin) << c.key;
    EXPECT_EQ(UnlockTypePanel::WatchUnlockAvailable(c.key), c.watch) << c.key;
    EXPECT_EQ(UnlockTypePanel::GiftUnlockAvailable(c.key), c.gift) << c.key;
    EXPECT_EQ(UnlockTypePanel::OnlyCoinUnlockAvailable(c.key), c.onlyCoin) << c.key;
  }
}

// The price is 1000 throughout, so 1000 coins buy and 999 don't. The 5000-coin rows can afford it
// and must still be refused, because the key offers no coins or the thing is already unlocked.
TEST(UnlockTypePanelTest, PaysThePriceOnlyForAWayItsKeyOffersWhileTheThingIsLocked) {
  struct Case {
    const char* key;
    bool locked;
    int have;
    bool unlocked;
  };
  const Case cases[] = {
      {"Coin", true, 1000, true},           {"Coin", true, 999, false},
      {"CoinAndWatchAd", true, 1000, true}, {"Gift", true, 5000, false},
      {"WatchAd", true, 5000, false},       {"Coin", false, 5000, false},
  };
  ServicesGame game;
  OpenMenu(game);
  for (const Case& c : cases) {
    SceneObject& holder = SceneObject::Create("Unlock");
    auto& panel = holder.AddComponent<UnlockTypePanel>();
    auto& price = SceneObject::Create("Price", &holder).AddComponent<Text>();
    panel.coinPriceText = &price;
    int successes = 0;
    SetCoins(c.have);
    // The callback counts instead of unlocking, so a second call for one payment would show up as
    // 2.
    panel.SetUnlockData(c.key, c.locked, 1000, [&successes] { ++successes; });
    panel.UnLockByCashBuy();
    EXPECT_EQ(successes, c.unlocked ? 1 : 0) << c.key << " with " << c.have;
    EXPECT_EQ(PlayerCoins(), c.unlocked ? c.have - 1000 : c.have) << c.key << " with " << c.have;
    EXPECT_EQ(price.text(), UnlockTypePanel::CoinUnlockAvailable(c.key) ? "1,000" : "") << c.key;
    // The callback refers to this iteration's counter, so the panel is destroyed before the
    // counter goes out of scope.
    DestroyImmediate(holder);
  }
}

// The panel is given a second thing while the advert for the first is still running. The reward
// must go to the callback that was set when the advert was requested, not to the one set when it
// ends.
TEST(UnlockTypePanelTest, AnAdvertUnlocksTheThingItWasAskedForOnceEvenIfThePanelMovedOn) {
  ServicesGame game;
  OpenMenu(game);
  game.UntilRewardReady();
  SceneObject& holder = SceneObject::Create("Unlock");
  auto& panel = holder.AddComponent<UnlockTypePanel>();
  int first = 0, second = 0;
  panel.SetUnlockData("WatchAd", true, 0, [&first] { ++first; });
  panel.UnLockByWatchAd();
  panel.SetUnlockData("WatchAd", true, 0, [&second] { ++second; });
  game.WatchCardToTheEnd();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  // The request has already been answered, so another completion must reach neither callback.
  panel.OnRewardAdCompleted();  // a late duplicate answer
  EXPECT_EQ(first + second, 1);
}

// Buys the second map through the panel on its own button. One coin short leaves the record locked
// and the coins untouched; the exact price unlocks it, makes it the current map and moves the
// outline over from the first button.
TEST(MapScreenTest, BuyingAMapWithTheExactPriceOpensAndChoosesIt) {
  ServicesGame game;
  OpenMenu(game);
  SceneSelect* screen = SceneSelect::single();
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->sceneButtons.size(), 4u);
  SceneButton& quarry = *screen->sceneButtons[1];
  ASSERT_FALSE(quarry.data->isunlcok.get());
  const int price = quarry.data->money;

  SetCoins(price - 1);
  quarry.unlockPanel->UnLockByCashBuy();
  EXPECT_FALSE(DataTableExtensions::TryGetCustom<SceneDataRecord>("scene2")->isunlcok.get());
  EXPECT_EQ(PlayerCoins(), price - 1);

  SetCoins(price);
  quarry.unlockPanel->UnLockByCashBuy();
  game.Frames(2);
  EXPECT_TRUE(DataTableExtensions::TryGetCustom<SceneDataRecord>("scene2")->isunlcok.get());
  EXPECT_EQ(PlayerCoins(), 0);
  EXPECT_EQ(Main::Sington().GetUserData()->nowScene.get(), "scene2");
  // Pages count from zero, so scene2 is page 1.
  EXPECT_EQ(quarry.levelSelct->nowPage, 1) << "the level pages turn to the chosen map";
  EXPECT_TRUE(quarry.outLine->object().activeSelf());
  EXPECT_FALSE(screen->sceneButtons[0]->outLine->object().activeSelf());
}

// Paying exactly the panel's price must unlock all maps and leave nothing to offer, so the offer
// hides itself.
TEST(MapScreenTest, TheUnlockAllOfferIsFreeUnlessPricedAndHidesWhenNothingIsLocked) {
  ServicesGame game;
  OpenMenu(game);
  SceneObject* offer = FindObject("UnlockAll");
  ASSERT_NE(offer, nullptr);
  auto* panel = offer->GetComponent<UnlockTypePanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(offer->activeSelf());
  SetCoins(panel->coin);
  panel->UnLockByCashBuy();
  game.Frames(2);
  EXPECT_EQ(PlayerCoins(), 0);
  for (const auto& map : DataTableExtensions::GetDataList<SceneDataRecord>()) {
    EXPECT_TRUE(map->isunlcok.get()) << map->Key();
  }
  EXPECT_FALSE(offer->activeSelf());

  // A panel that was never given a price charges nothing: with an empty purse the purchase still
  // succeeds, exactly once.
  UnlockTypePanel unpriced;
  int successes = 0;
  unpriced.SetUnlockSuccessCallback([&successes] { ++successes; });
  SetCoins(0);
  unpriced.UnLockByCashBuy();
  EXPECT_EQ(successes, 1) << "no coin set: free";
}

// Item positions take an index from zero, while GetLevelPage takes a level number from one. With
// ten items to a page, index 10 opens the second page, and level 10 is still on page 0 while level
// 11 is on page 1.
TEST(LevelGridTest, LaysPagesOutAndBoundsItsNumbers) {
  ServicesGame game;
  game.Frames(1);
  SceneObject& root = SceneObject::Create("Grid");
  auto& maker = root.AddComponent<LevelListMaker>();
  SceneObject& item = SceneObject::Create("Item", &root);
  item.AddComponent<RectTransform>();
  maker.copyLevel = &item;
  maker.positionOffset = Vec2(7, 3);
  auto& list = maker.MakeList(40);
  ASSERT_EQ(list.size(), 40u);
  EXPECT_EQ(maker.ItemPosition(10), Vec2(1280 + 7, 3));
  // Index 15 is the sixth item of its page. It returns to the page's left edge at 1287 and sits
  // one row on, from 3 to 13.
  EXPECT_EQ(maker.ItemPosition(15), Vec2(1280 + 7, 13));
  EXPECT_EQ(maker.GetLevelPage(10), 0);
  EXPECT_EQ(maker.GetLevelPage(11), 1);
  // Level 0 doesn't exist and is held at the first page instead of giving a negative one.
  EXPECT_EQ(maker.GetLevelPage(0), 0);
  EXPECT_EQ(LevelSelect::LevelNumber("level12"), 12);
  // Names without a usable number give 0, which is no real level, and must not throw.
  EXPECT_EQ(LevelSelect::LevelNumber("level"), 0);
  EXPECT_EQ(LevelSelect::LevelNumber("levelx"), 0);
}

TEST(LevelGridTest, ShowsStarsAndLocksAndTurnsPagesWithinTheGrid) {
  ServicesGame game;
  // The stars are stored before the scene opens, so the grid finds them when it fills its icons.
  Main::Sington().GetNowLevelData(1)->nowStars = 2;
  OpenMenu(game, "Garage");
  Velmora::Widget::WidgetManager::Instance()->Push(Velmora::Widget::WidgetName::LevelSelectPanel);
  game.Frames(3);
  auto* grid = FindObjectOfType<LevelSelect>();
  ASSERT_NE(grid, nullptr);
  auto* first = FindObject("Level_0")->GetComponent<LevelIcon>();
  auto* second = FindObject("Level_1")->GetComponent<LevelIcon>();
  EXPECT_FALSE(first->islock);
  EXPECT_TRUE(first->stars[0]->enabled() && first->stars[1]->enabled());
  EXPECT_FALSE(first->stars[2]->enabled());
  // Two stars on the first level don't open the second by themselves; its lock is kept apart from
  // the stars.
  EXPECT_TRUE(second->islock);
  // Ten turns are more than the grid has pages, so it must stop at page 3 going forward and at 0
  // going back.
  for (int i = 0; i < 10; ++i) grid->NextPage();
  EXPECT_EQ(grid->pageSelect->nowPage, 3);
  for (int i = 0; i < 10; ++i) grid->PrevPage();
  EXPECT_EQ(grid->pageSelect->nowPage, 0);
}

// Three rewards pay out and start the wait, which must outlast half its length. A stored time that
// lies in the future or can't be read must end the wait, or the player might never get another
// advert.
TEST(ShopAdvertTest, ThreeRewardsThenAWaitThatAClockSetBackOrABadStampEnds) {
  ServicesGame game;
  OpenMenu(game, "Shop");
  auto* shop = FindObjectOfType<ShopWacthAd>();
  ASSERT_NE(shop, nullptr);
  SetCoins(0);
  for (int i = 0; i < 3; ++i) shop->OnRewardAdCompleted();
  EXPECT_EQ(PlayerCoins(), 3 * shop->coinCount);
  // The fallback values here differ from the expected ones, so a key that was never written fails
  // the check instead of passing by default.
  EXPECT_EQ(game.prefs().GetInt(ShopWacthAd::kCanWatchKey, 1), 0);
  EXPECT_EQ(game.prefs().GetInt(ShopWacthAd::kTimesKey, -1), 0);
  game.Frames(1);
  EXPECT_EQ(shop->text->text(), "10");
  game.Seconds(ShopWacthAd::kWaitSeconds / 2);
  EXPECT_TRUE(shop->wait);

  struct Case {
    const char* what;
    std::string stamp;
  };
  const Case cases[] = {
      {"clock set back", YearStamp::ToText(YearStamp::Now() + 10 * ShopWacthAd::kWaitSeconds)},
      {"unreadable", "soon"},
  };
  for (const Case& c : cases) {
    game.prefs().SetInt(ShopWacthAd::kCanWatchKey, 0);
    game.prefs().SetString(ShopWacthAd::kLastTimeKey, c.stamp);
    // Reopening the scene makes a new shop read the preferences just written, as it would after a
    // restart.
    OpenMenu(game, "Shop");
    game.Frames(2);
    EXPECT_EQ(game.prefs().GetInt(ShopWacthAd::kCanWatchKey, 0), 1) << c.what;
    EXPECT_FALSE(FindObjectOfType<ShopWacthAd>()->wait) << c.what;
  }
}

}  // namespace
}  // namespace tipper
