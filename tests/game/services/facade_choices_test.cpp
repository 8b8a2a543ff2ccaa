/*
 * Checks the choices made when adverts of the game's own kind or promoted games are wanted: which
 * house kind is drawn, where the more-games buttons lead, and what old house advert components do.
 * The draw is tested as a plain function with given numbers. The other tests run a whole game and
 * read the effects from opened addresses, tap counters, object activity and the log.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/object.h"
#include "game/services/house_adverts.h"
#include "game/services/more_games.h"
#include "game/services/sdk_manager.h"
#include "services_harness.h"
#include "support/log_capture.h"

namespace tipper {
namespace {

using testing_support::ServicesGame;
using AdType = SDKManager::InterstitialAdsType;

TEST(HouseKindDrawTest, ADrawBelowFiftyOneSwitchesToTheOtherReadyHouseKind) {
  struct Case {
    AdType start;
    bool house, full;
    int draw;
    AdType result;
  };
  // Draws 50 and 51 mark the boundary: 50 switches, 51 keeps the kind. A low draw can't switch to
  // a kind that isn't ready, as with draw 10 from full screen, and a high draw doesn't hold on to
  // an unready kind when the other is ready, as with draw 90 from the ordinary one. With neither
  // ready the kind stays, and the network's own kind is left alone.
  const Case cases[] = {
      {AdType::InterstitialHouseAd, true, true, 50, AdType::FullScreenInterstitialHouseAd},
      {AdType::InterstitialHouseAd, true, true, 51, AdType::InterstitialHouseAd},
      {AdType::FullScreenInterstitialHouseAd, false, true, 10,
       AdType::FullScreenInterstitialHouseAd},
      {AdType::FullScreenInterstitialHouseAd, false, true, 90,
       AdType::FullScreenInterstitialHouseAd},
      {AdType::InterstitialHouseAd, false, true, 90, AdType::FullScreenInterstitialHouseAd},
      {AdType::InterstitialHouseAd, false, false, 10, AdType::InterstitialHouseAd},
      {AdType::InterstitialAd, true, true, 10, AdType::InterstitialAd},
  };
  for (const Case& c : cases) {
    AdType type = c.start;
    // The kind is rewritten in place, so each case works on a copy. Passing the draw in makes a
    // random choice repeatable.
    SDKManager::CheckRandomHouseAdType(type, c.house, c.full, c.draw);
    EXPECT_EQ(type, c.result) << static_cast<int>(c.start) << " " << c.house << c.full << " "
                              << c.draw;
  }
}

TEST(MoreGamesTest, WithNoPromotedGameTheButtonsGoToThePublisherPageAndCountTheirTaps) {
  ServicesGame game;
  game.Frames(1);
  SDKManager& facade = game.facade();
  facade.publisherInfos->AndroidPublisherID = "7";
  facade.publisherInfos->storeWebAddress = "https://store.example";
  Device::SetStoreWebAddress("https://store.example/app?id=");

  // Both calls open the publisher page, but only this one names a counter; the empty name in the
  // next leaves this count at 1.
  MoreGameButton::OpenMoreGames(false, MoreGameDialogType::SplashMoreGameList, "title more");
  MoreGameButton::OpenMoreGames(false, MoreGameDialogType::TapSperatorMoreGame, "");
  EXPECT_EQ(game.prefs().GetInt("title more tap times {0}"), 1);
  // Taking the addresses also empties the record, so the later size of 1 counts the panel's
  // opening alone.
  EXPECT_EQ(Device::TakeOpenedUrls(),
            (std::vector<std::string>{"https://store.example/store/apps/dev?id=7",
                                      "https://store.example/store/apps/dev?id=7"}));

  // The house panel falls back to the same page and stays hidden.
  SceneObject& panelObject = SceneObject::Create("HousePanel");
  auto& panel = panelObject.AddComponent<InterstitalHouseAdPanel>();
  panel.itemRoot = &SceneObject::Create("Root", &panelObject);
  game.Frames(1);
  // With no promoted game and the third argument true, Show opens the publisher page and counts
  // the tap under the given name. The later call passes false there and does open the panel.
  InterstitalHouseAdPanel::Show("house", nullptr, true, false);
  EXPECT_FALSE(panel.itemRoot->activeSelf());
  EXPECT_EQ(Device::TakeOpenedUrls().size(), 1u);
  EXPECT_EQ(game.prefs().GetInt("house tap times {0}"), 1);

  int closed = 0;
  InterstitalHouseAdPanel::Show(
      "", [&] { ++closed; }, false, false);
  EXPECT_TRUE(panel.itemRoot->activeSelf());
  // Closing hides the root and runs the callback given to Show exactly once.
  panel.CloseNewGamesPanel();
  EXPECT_FALSE(panel.itemRoot->activeSelf());
  EXPECT_EQ(closed, 1);
}

TEST(HouseAdvertLeftoversTest, AnOldHouseAdvertSwitchesItselfOffAndTheLoaderDoesNothing) {
  ServicesGame game;
  // The capture must begin before the component is added: the object switches itself off and logs
  // its error within AddComponent, before any frame runs.
  LogCapture log;
  SceneObject& old = SceneObject::Create("OldHouseAd");
  SceneObject& inside = SceneObject::Create("Picture", &old);
  old.AddComponent<houseadnew>();
  EXPECT_FALSE(old.activeSelf());
  EXPECT_FALSE(inside.activeInHierarchy());
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_NE(log.errors[0].find("OldHouseAd should be delete :"), std::string::npos);

  SceneObject& loader = SceneObject::Create("Loader");
  loader.AddComponent<LoadAD>();
  // Gives the loader frames in which to act. The unchanged object states and the single log entry
  // show that it did nothing.
  game.Frames(3);
  EXPECT_TRUE(loader.activeSelf());
  EXPECT_FALSE(old.activeSelf());
  EXPECT_EQ(log.errors.size(), 1u);
}

}  // namespace
}  // namespace tipper
