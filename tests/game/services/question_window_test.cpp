/*
 * Opens the question window for an item and follows each of its two outcomes. With a rewarded
 * advert available, watching it sends the asker its answer and closes the window. Without one, the
 * same button puts a notice in the window's place and the asker hears nothing. Answers reach the
 * asker by operation name, so the Asker type has to be registered and described first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/services/watch_ad_buttons.h"
#include "game/ui/dialogs/final_position.h"
#include "game/ui/dialogs/info_windows_ctrl.h"
#include "services_harness.h"

namespace tipper {
namespace {

using testing_support::ServicesGame;

/// An item that asks the question window and hears its answers.
class Asker : public Component {
 public:
  static void Describe(Type<Asker>& type) {
    // These strings must match the names the tests pass to AddInfo, since the window is given only
    // names and the asker's object, not function pointers.
    type.Operation("BuyYes", &Asker::BuyYes).Operation("SuccedWatchADs", &Asker::SuccedWatchADs);
  }
  void BuyYes() { answers.push_back("buy"); }
  void SuccedWatchADs() { answers.push_back("watched"); }
  std::vector<std::string> answers;
};

// Visibility is read from the scale, not the active state: a button counts as shown only at an x
// scale of exactly 1.
bool Shown(const Ref<SceneObject>& button) { return button->transform().localScale().x == 1; }

// The setting a question needs: the registered asker type, an anchor marked FWindow under which
// the window is placed, and the asker itself. Build it after the game and before AddInfo.
struct Window {
  explicit Window(ServicesGame& game) {
    game.app().engine().runtime().types().Register<Asker>("Asker");
    SceneObject::Create("Anchor").AddComponent<FinalPosition>().positionType =
        FinalPosition::PositionType::FWindow;
    asker = &SceneObject::Create("PaintCell").AddComponent<Asker>();
  }
  Asker* asker = nullptr;
};

TEST(QuestionWindowTest, TheUnlockFormPaysOutAfterTheAdvertAndCloses) {
  ServicesGame game;
  Window window(game);
  game.UntilRewardReady();
  InfoWindowsCtrl* open =
      InfoWindowsCtrl::AddInfo(&window.asker->object(), "Do you wanna unlock this PAINT?", "BuyYes",
                               false, "", true, 300, "SuccedWatchADs");
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->object().parent()->name(), "Anchor");
  // Giving a price and a watch operation selects the unlock form, with Buy and the advert button
  // in place of ok and yes.
  EXPECT_FALSE(Shown(open->ok));
  EXPECT_FALSE(Shown(open->yes));
  EXPECT_TRUE(Shown(open->Buy));
  EXPECT_TRUE(Shown(open->watchADs));
  EXPECT_EQ(open->price->text(), "300");
  game.Frames(2);

  open->watchADsToUnlock->OnClickWatchVideo();
  EXPECT_EQ(game.adverts().card().kind, AdvertCardState::Kind::kRewarded);
  // The single answer shows that watching counts as "watched" and never also as "buy".
  game.WatchCardToTheEnd();
  EXPECT_EQ(window.asker->answers, std::vector<std::string>{"watched"});
  EXPECT_FALSE(InfoWindowsCtrl::sington());
}

TEST(QuestionWindowTest, WithNoAdvertTheButtonReplacesTheWindowWithTheNotice) {
  ServicesGame game;
  Window window(game);
  game.adverts().SetFill(LocalAdvertNetwork::Fill::kOff);
  InfoWindowsCtrl* first =
      InfoWindowsCtrl::AddInfo(&window.asker->object(), "Do you wanna unlock this TYRE?", "BuyYes",
                               false, "", true, 200, "SuccedWatchADs");
  ASSERT_NE(first, nullptr);
  game.Frames(2);
  // A Ref turns empty once its window is destroyed, whereas the raw pointer would dangle. It
  // proves the question itself has gone, although sington() now gives another window.
  Ref<InfoWindowsCtrl> question(first);
  first->watchADsToUnlock->OnClickWatchVideo();
  game.Frames(1);
  EXPECT_FALSE(question);
  InfoWindowsCtrl* notice = InfoWindowsCtrl::sington();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->info->text(), kNoAdvertNotice);
  EXPECT_TRUE(Shown(notice->ok));
  EXPECT_FALSE(Shown(notice->yes));
  EXPECT_FALSE(Shown(notice->Buy));
  // The notice is dismissed through OnYes even though ok is the visible button. It passes nothing
  // on to the item that asked the first question.
  notice->OnYes();
  game.Frames(1);
  EXPECT_FALSE(InfoWindowsCtrl::sington());
  EXPECT_TRUE(window.asker->answers.empty());
}

}  // namespace
}  // namespace tipper
