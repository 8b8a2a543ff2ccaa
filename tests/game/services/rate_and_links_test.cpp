/*
 * Tests the rating prompt, store and publisher links, the exit dialog, once-only version actions
 * and the contact panel. Most tests drive the real dialogs in a headless game and then read saved
 * preferences or the addresses and clipboard texts recorded by Device. The Take calls hand over
 * what was recorded, so nothing leaves the test. Dialog steps are followed by a frame before their
 * result is checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas/selectable.h"
#include "engine/core/object.h"
#include "game/services/app_links.h"
#include "game/services/rateme.h"
#include "game/ui/dialogs/message_box.h"
#include "game/ui/panels/widget_manager.h"
#include "platform/device.h"
#include "services_harness.h"

namespace tipper {
namespace {

using testing_support::ServicesGame;

TEST(RatemeTest, TheThirdNewLevelBringsThePromptAndTheWinWaitsForTheAnswer) {
  ServicesGame game;
  game.Frames(1);
  RatemeLevelHandler* handler = RatemeLevelHandler::GetInstance();
  ASSERT_NE(handler, nullptr);
  int continued = 0;
  // Stands for the game going on after a win. The counter shows whether the handler called it at
  // once or held it back.
  auto next = [&] { ++continued; };

  handler->CompleteLevel("1", next);
  handler->CompleteLevel("2", next);
  EXPECT_EQ(continued, 2);
  // The third new level opens the prompt, so the count stays at 2 until the box is answered;
  // pressing No then brings it to 3.
  handler->CompleteLevel("3", next);
  game.Frames(1);
  EXPECT_EQ(continued, 2);
  MessageBox* box = MessageBox::Instance();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->yesButton->object().activeSelf());
  EXPECT_EQ(box->messageText->text(), "Are you enjoying Tipper ?");

  box->noButton->Press();
  game.Frames(1);
  EXPECT_EQ(continued, 3);
  // Completed levels are saved as one comma-separated list. Replaying "3" adds no entry, which
  // keeps PlayedLevelCount at 3.
  EXPECT_EQ(game.prefs().GetString(RatemeLevelHandler::nowLevelPrefsKey), "1,2,3");

  // A replay brings nothing more, and the win goes on at once.
  handler->CompleteLevel("3", next);
  EXPECT_EQ(continued, 4);
  EXPECT_EQ(RatemeLevelHandler::PlayedLevelCount(), 3);
}

TEST(RatemeTest, TheStarsOpenTheStorePageAndStopEveryLaterPrompt) {
  ServicesGame game;
  game.Frames(1);
  RatemeLevelHandler* handler = RatemeLevelHandler::GetInstance();
  handler->ShowRatemeDialog();
  MessageBox* box = MessageBox::Instance();
  // Yes doesn't open the store yet: it brings up the stars, and the click on those disables
  // further prompts.
  box->yesButton->Press();
  game.Frames(1);
  ASSERT_TRUE(box->starRoot->activeSelf());
  box->starRoot->GetComponent<StarHandler>()->StarClicked();
  game.Frames(1);
  EXPECT_TRUE(game.facade().IsRatemeDisabled());
  // The game's own page; with no store web address set nothing is really opened.
  EXPECT_TRUE(Device::TakeOpenedUrls().empty());
  // Four new levels are more than the three that brought the prompt in the test above, so the flag
  // would have been set by now if rating hadn't disabled it.
  for (const char* level : {"4", "5", "6", "7"}) handler->CompleteLevel(level, [] {});
  EXPECT_FALSE(handler->canShowDialgoNow);
}

TEST(LinksTest, PublisherAndAppAddressesFollowTheirSettings) {
  ServicesGame game;
  PublisherInfos publisher;
  // Settings are added from the weakest to the strongest. A name alone gives a market search, an
  // ID with a store web address gives the developer page, and a detail address overrides both.
  publisher.AndroidPublisherName = "Tipper Team";
  EXPECT_EQ(publisher.PublisherPageAddress(), "market://search?q=pub:Tipper Team");
  publisher.AndroidPublisherID = "42";
  publisher.storeWebAddress = "https://store.example";
  EXPECT_EQ(publisher.PublisherPageAddress(), "https://store.example/store/apps/dev?id=42");
  publisher.publisherMarkDetailUrl = "https://example.org/us";
  EXPECT_EQ(publisher.PublisherPageAddress(), "https://example.org/us");

  struct Case {
    const char* url;
    const char* opened;
  };
  // Only an address under the configured store's web address is turned into the market form,
  // keeping its id. Market addresses and foreign pages pass unchanged.
  const Case cases[] = {
      {"https://store.example/store/apps/details?id=x", "market://details?id=x"},
      {"market://details?id=y", "market://details?id=y"},
      {"https://example.org/", "https://example.org/"},
  };
  OpenApp app;
  app.storeWebAddress = "https://store.example";
  for (const Case& c : cases) {
    app.url = c.url;
    EXPECT_EQ(app.StoreAddress(), c.opened) << c.url;
  }
}

TEST(ExitGameTest, ShowingAndClosingIsCountedEachTime) {
  ServicesGame game;
  // Two rounds show that the counters add up across separate dialog instances, and that No removes
  // each dialog before the next is made.
  for (int i = 0; i < 2; ++i) {
    SceneObject* dialog = game.app().engine().templates().Instantiate("Services/ExitGame");
    ASSERT_NE(dialog, nullptr);
    game.Frames(1);
    dialog->GetComponent<ExitGame>()->No();
    game.Frames(1);
    EXPECT_FALSE(FindObject("ExitGame"));
  }
  // The "{0}" is part of the saved key as it stands, not a place to be filled in.
  EXPECT_EQ(game.prefs().GetInt("exit page display times {0}"), 2);
  EXPECT_EQ(game.prefs().GetInt("exit page close tap times {0}"), 2);
}

TEST(AppVersionActionTest, EachActionRunsOncePerInstallationEvenWhenItFails) {
  ServicesGame game;
  int runs = 0;
  std::vector<AppVersionAction::VersionAction> actions = {
      {"1.0", "1", [&] { ++runs; }},
      {"1.1", "2",
       [&] {
         // Counts before throwing, so a failed attempt is included in runs. The exception must not
         // escape CheckAndInvoke, or the test would end here.
         ++runs;
         throw std::runtime_error("no room");
       }},
  };
  AppVersionAction::VersionAction::CheckAndInvoke(actions);
  // The second pass runs neither action, leaving runs at 2. The failing one is also marked as
  // done, under a key built from its two strings, "1.1" and "2".
  AppVersionAction::VersionAction::CheckAndInvoke(actions);
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(game.prefs().GetInt("VersionAction (1.1:2)"), 1);
}

/// The contact panel a player opens from the settings, or null.
FillInfo* OpenContactFromSettings(ServicesGame& game) {
  using Velmora::Widget::WidgetManager;
  using Velmora::Widget::WidgetName;
  game.app().engine().scenes().LoadScene("Garage");
  game.Frames(3);
  WidgetManager* stack = WidgetManager::Instance();
  // Each step that finds nothing returns null, so the caller's assertion reports a broken path
  // instead of the helper crashing.
  if (!stack) return nullptr;
  Velmora::Widget::Widget* settings =
      stack->Push(WidgetName::SettingPanel, true, false, false, false, true);
  game.Frames(2);
  SceneObject* entry = settings ? settings->object().FindChild("Body/Content/Contact") : nullptr;
  if (!entry || !entry->GetComponent<Button>()) return nullptr;
  entry->GetComponent<Button>()->Press();
  game.Frames(2);
  // More than one FillInfo may be in the scene; the one with a contactText is the contact panel.
  for (FillInfo* panel : FindObjectsOfType<FillInfo>()) {
    if (panel->contactText) return panel;
  }
  return nullptr;
}

TEST(ContactPanelTest, TheSettingsOpenItAndWithoutAnAddressItSaysSoAndCopiesNothing) {
  ServicesGame game;
  FillInfo* panel = OpenContactFromSettings(game);
  ASSERT_NE(panel, nullptr) << "no contact entry in the settings";
  EXPECT_EQ(panel->contactText->text(), "") << "the address ships empty";
  EXPECT_FALSE(panel->copyButton->activeSelf());
  EXPECT_TRUE(panel->noAddress->activeSelf());
  // Calls the copy directly, past the hidden button, to show that the method itself copies nothing
  // when the address is empty.
  panel->CopyToBoard();
  EXPECT_TRUE(Device::TakeClipboard().empty());
  panel->ClosePanel();
  game.Frames(1);
  EXPECT_EQ(FindObject("InfoContact"), nullptr);

  // A build that sets the address offers to copy it.
  SceneObject* filled = game.app().engine().templates().Instantiate(FillInfo::kTemplate);
  ASSERT_NE(filled, nullptr);
  panel = filled->GetComponent<FillInfo>();
  // The address is set before the new panel's first frame. After that frame the copy button is up
  // and the notice is down.
  panel->contactText->SetText("help@example.org");
  game.Frames(1);
  EXPECT_TRUE(panel->copyButton->activeSelf());
  EXPECT_FALSE(panel->noAddress->activeSelf());
  panel->CopyToBoard();
  EXPECT_EQ(Device::TakeClipboard(), std::vector<std::string>{"help@example.org"});
}

}  // namespace
}  // namespace tipper
