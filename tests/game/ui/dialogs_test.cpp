/*
 * Opens the game's message box, question window, tab button and hint toast in a test canvas and
 * presses their buttons from code. The message box answers through callbacks handed over with each
 * message, while the question window calls an operation by name on the object that asked. Both
 * keep one current instance that the next message reuses or replaces, so several tests check what
 * happens when an answer opens the next dialog. Destroyed windows go at the following frame, which
 * is why a frame is run before checking that one is gone.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/runtime.h"
#include "game/ui/controls/rect_transform_info_viewer.h"
#include "game/ui/controls/small_controls.h"
#include "game/ui/controls/three_state_button.h"
#include "game/ui/dialogs/final_position.h"
#include "game/ui/dialogs/info_windows_ctrl.h"
#include "game/ui/dialogs/message_box.h"
#include "support/log_capture.h"
#include "ui_harness.h"

namespace tipper {

/// Stands for a garage screen that asks questions and hears the answers.
class Asker : public Component {
 public:
  static void Describe(Type<Asker>& type) {
    // The question window finds its answer by these names. A name not listed here ends in a "no
    // receiver" log entry instead of a call.
    type.Operation("BuyCarYes", &Asker::BuyCarYes).Operation("AskAgain", &Asker::AskAgain);
  }
  void BuyCarYes() { answers += "yes;"; }
  void AskAgain() {
    answers += "again;";
    InfoWindowsCtrl::AddInfo(&object(), "Do you wanna upgrade this vehicle?", "BuyCarYes");
  }
  std::string answers;
};

namespace {

class DialogsTest : public testing::Test {
 protected:
  DialogsTest() {
    // The type has to be known to the runtime before the asker is created with it.
    game.engine().runtime().types().Register<Asker>("Asker");
    asker = &SceneObject::Create("Garage").AddComponent<Asker>();
  }
  static bool Shown(const Ref<Button>& b) { return b && b->object().activeSelf(); }
  // The question window hides its buttons by scale and leaves them active, so activeSelf would not
  // tell them apart here.
  static bool Scaled(const Ref<SceneObject>& o) { return o && o->transform().localScale().x == 1; }
  // A missing text gives "?", so a comparison fails readably instead of reaching through an empty
  // reference.
  static std::string Caption(const Ref<Text>& t) { return t ? t->text() : "?"; }

  testing_support::UiGame game;
  Asker* asker = nullptr;
};

TEST_F(DialogsTest, TheMessageBoxShowsOneButtonOrTwoAndTheNewestActionsWin) {
  MessageBox::ShowTip("Hold the brake.");
  MessageBox* box = MessageBox::Instance();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(Shown(box->okButton));
  EXPECT_FALSE(Shown(box->yesButton));
  EXPECT_FALSE(Shown(box->cancelButton));
  EXPECT_EQ(Caption(box->okButtonText), "OK");
  box->okButton->Press();  // no action: nothing happens, the box stays
  EXPECT_EQ(MessageBox::Instance(), box);

  std::string heard;
  // The empty caption for the second button turns the question into a single-button box, and the
  // OK button then carries the yes caption and action.
  MessageBox::ShowYesNoDialog(
      "Sure?", "Yes", [&] { heard += "a"; }, "", [&] { heard += "b"; });
  EXPECT_TRUE(Shown(box->okButton));
  EXPECT_EQ(Caption(box->okButtonText), "Yes");
  box->okButton->Press();
  EXPECT_EQ(heard, "a");

  // Overwritten by the options below before a button is pressed, so neither c nor d may be heard.
  MessageBox::ShowYesNoDialog(
      "Sure?", "Yes", [&] { heard += "c"; }, "No", [&] { heard += "d"; });
  MessageBox::ShowOptions(
      "Which?", "One", [&] { heard += "1"; }, "Two", [&] { heard += "2"; }, [&] { heard += "x"; });
  EXPECT_EQ(MessageBox::Instance(), box);
  EXPECT_FALSE(Shown(box->okButton));
  EXPECT_TRUE(Shown(box->cancelButton));
  // The three buttons answer 1, 2 and x in turn. Pressing one does not close the box, so the same
  // instance can take all three.
  box->yesButton->Press();
  box->noButton->Press();
  box->cancelButton->Press();
  EXPECT_EQ(heard, "a12x");
}

TEST_F(DialogsTest, AnActionMayShowTheBoxAgainAndAMessageAfterClosingGetsANewBox) {
  std::string heard;
  MessageBox::ShowYesNoDialog("Are you enjoying Tipper ?", "Yes",
                              [&] {
                                heard += "yes;";
                                // Shows the same box again from inside the action that is still
                                // running. The new actions must survive the return from this one,
                                // or the second press would not be heard as "rate;".
                                MessageBox::ShowYesNoDialog(
                                    "Would you like to rate us?", "Yes", [&] { heard += "rate;"; },
                                    "No", [&] { heard += "no;"; });
                              },
                              "No", {});
  MessageBox* box = MessageBox::Instance();
  box->yesButton->Press();
  box->yesButton->Press();
  EXPECT_EQ(heard, "yes;rate;");
  EXPECT_EQ(Caption(box->messageText), "Would you like to rate us?");

  box->ShowRatepanel("Tipper");
  // The rating panel takes the place of the message part inside the same box.
  EXPECT_FALSE(box->messageBoxRoot->activeSelf());
  EXPECT_TRUE(box->starRoot->activeSelf());
  EXPECT_NE(Caption(box->rateText).find("giving Tipper 5 stars"), std::string::npos);

  // Follows the closed box, whose object is still there until the next frame.
  Ref<MessageBox> old(box);
  box->CloseMessageBox();
  // Asked for in the same frame as the close, so the box on its way out must not be reused: the
  // message would vanish with it.
  MessageBox::ShowTip("Next");
  MessageBox* fresh = MessageBox::Instance();
  EXPECT_NE(fresh, old.get());
  EXPECT_EQ(Caption(fresh->messageText), "Next");
  game.Frames(1);
  EXPECT_FALSE(old);
  // The old box going away must not clear the instance that now names the new one.
  EXPECT_EQ(MessageBox::Instance(), fresh);
}

TEST_F(DialogsTest, TheQuestionWindowShowsTheButtonsOfItsCase) {
  struct Case {
    bool isTip, canWatchADs;
    float price;
    bool ok, yesNo, offer;
    const char* priceText;
  };
  // The video offer outranks the tip: the last row sets both flags and shows just the offer. The
  // price is written without needless zeros, so 250 gives "250" and 12.5 gives "12.5".
  const Case cases[] = {
      {true, false, 0, true, false, false, "0"},
      {false, false, 0, false, true, false, "0"},
      {false, true, 250, false, false, true, "250"},
      {true, true, 12.5f, false, false, true, "12.5"},
  };
  for (const Case& c : cases) {
    InfoWindowsCtrl* w = InfoWindowsCtrl::AddInfo(&asker->object(), "Q", "BuyCarYes", c.isTip, "",
                                                  c.canWatchADs, c.price);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Scaled(w->ok), c.ok);
    EXPECT_EQ(Scaled(w->yes), c.yesNo);
    EXPECT_EQ(Scaled(w->no), c.yesNo);
    EXPECT_EQ(Scaled(w->Buy), c.offer);
    EXPECT_EQ(Scaled(w->watchADs), c.offer);
    EXPECT_EQ(Scaled(w->close), c.offer);
    EXPECT_EQ(Caption(w->price), c.priceText);
    EXPECT_EQ(w->object().parent()->name(), "FWindow");
  }
}

TEST_F(DialogsTest, OneQuestionAtATimeAnsweredByNameOnTheAsker) {
  Ref<InfoWindowsCtrl> first(
      InfoWindowsCtrl::AddInfo(&asker->object(), "Do you wanna buy this vehicle?", "BuyCarYes"));
  InfoWindowsCtrl* second = InfoWindowsCtrl::AddInfo(&asker->object(), "Really?", "AskAgain");
  // The newer question takes over at once, although the first window lasts until the next frame.
  EXPECT_EQ(InfoWindowsCtrl::sington(), second);
  game.Frames(1);
  EXPECT_FALSE(first);

  second->OnYes();  // the answer opens the next question
  InfoWindowsCtrl* third = InfoWindowsCtrl::sington();
  ASSERT_NE(third, nullptr);
  // The window being answered closes around the new one, and its closing must leave the new
  // question as the current one.
  EXPECT_NE(third, second);
  third->OnYes();
  EXPECT_EQ(asker->answers, "again;yes;");
  // This answer opened nothing further, so no question is left as the current one.
  EXPECT_EQ(InfoWindowsCtrl::sington(), nullptr);

  LogCapture log;
  InfoWindowsCtrl* missing = InfoWindowsCtrl::AddInfo(&asker->object(), "Q", "Nobody");
  missing->OnYes();
  EXPECT_TRUE(log.Contains("no receiver"));
  InfoWindowsCtrl::AddInfo(&asker->object(), "Q", "BuyCarYes")->OnNo();  // no function: just closes
  EXPECT_EQ(asker->answers, "again;yes;");
  game.Frames(1);
  EXPECT_EQ(game.engine().runtime().caughtCount(), 0);
}

TEST_F(DialogsTest, TheWindowGoesUnderTheAnchorEnabledLast) {
  SceneObject& second = SceneObject::Create("Popup", FindObject("Canvas"));
  // The component is enabled as it is added, which makes this object the newest anchor.
  second.AddComponent<FinalPosition>().positionType = FinalPosition::PositionType::FWindow;
  EXPECT_EQ(&FinalPosition::GetFWindow()->object(), &second);
  // Switching the newest anchor off hands the place back to the one enabled before it.
  second.SetActive(false);
  EXPECT_EQ(FinalPosition::GetFWindow()->object().name(), "FWindow");
  // With no anchor left there is nowhere to put a window, so AddInfo returns null and logs an
  // error. Callers have to be ready for that null.
  FindObject("FWindow")->SetActive(false);
  LogCapture log;
  EXPECT_EQ(InfoWindowsCtrl::AddInfo(&asker->object(), "Q"), nullptr);
  EXPECT_FALSE(log.errors.empty());
}

TEST_F(DialogsTest, AChosenTabHidesItsDotAndLightingTwiceSwitchesOnce) {
  SceneObject& tab = SceneObject::Create("Tab");
  SceneObject& dot = SceneObject::Create(ThreeStateButton::kRedPointName, &tab);
  dot.AddComponent<UiImage>();
  SceneObject& selected = SceneObject::Create(ThreeStateButton::kSelectedName, &tab);
  auto& button = tab.AddComponent<ThreeStateButton>();
  button.redPoint = dot.GetComponent<UiImage>();
  button.selectedObj = &selected;
  button.SetChoosed(true);
  EXPECT_TRUE(selected.activeSelf());
  // Choosing a tab switches off the dot's image and leaves its object active, while SetLight works
  // on the object. The two can therefore change independently.
  EXPECT_FALSE(button.redPoint->enabled());
  EXPECT_TRUE(dot.activeSelf());
  button.SetChoosed(false);
  EXPECT_FALSE(selected.activeSelf());
  EXPECT_TRUE(button.redPoint->enabled());
  button.SetLight(false);
  // The revision moves when the tree changes, so an equal value shows that the second call did no
  // work at all.
  const uint64_t revision = tab.treeRevision();
  button.SetLight(false);
  EXPECT_EQ(tab.treeRevision(), revision);
  EXPECT_FALSE(dot.activeSelf());
}

TEST_F(DialogsTest, HintsQueueOnceAndTheNextWaitsForTheOneShown) {
  // The hints are queued before a toast exists, so the queue belongs to the type and not to an
  // instance. The repeated text is dropped, which leaves two entries.
  FreeModHit::ShowHit("Drive to the marker");
  FreeModHit::ShowHit("Drive to the marker");
  FreeModHit::ShowHit("Tip the load", 1);
  EXPECT_EQ(FreeModHit::showinfos().size(), 2u);
  SceneObject& toast = SceneObject::Create("Toast", FindObject("Canvas"));
  SceneObject& label = SceneObject::Create("Label", &toast);
  label.AddComponent<Text>();
  auto& hit = toast.AddComponent<FreeModHit>();
  game.Seconds(0.5);
  EXPECT_TRUE(hit.isShowing);
  EXPECT_EQ(label.GetComponent<Text>()->text(), "Drive to the marker");
  // At 2.3 seconds the first hint's time is up but the pause still runs, so the label keeps the
  // old text.
  game.Seconds(1.8);  // 2 s shown, then 0.5 s before the next
  EXPECT_EQ(label.GetComponent<Text>()->text(), "Drive to the marker");
  // At 2.9 seconds the pause, which ended at about 2.5, is over and the second hint has been put
  // up.
  game.Seconds(0.6);
  EXPECT_EQ(label.GetComponent<Text>()->text(), "Tip the load");
}

TEST_F(DialogsTest, TheAnchorPointOfAnEmptyParentIsItsMiddle) {
  struct Case {
    float position, parent, min, max, pivot, expected;
  };
  // In a parent of width 200 the offset becomes a share of that width added to the anchor: -100
  // from the middle gives 0.5 - 0.5 = 0, and 50 from the left edge gives 0.25. A width of 0 cannot
  // be divided by, so the first row expects the middle instead.
  const Case cases[] = {{0, 0, 0, 1, 0.5f, 0.5f},
                        {0, 200, 0.5f, 0.5f, 0.5f, 0.5f},
                        {-100, 200, 0.5f, 0.5f, 0.5f, 0},
                        {50, 200, 0, 0, 0, 0.25f}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(RectTransformInfoViewer::CaculateAnchorPosition(c.position, c.parent, c.min,
                                                                    c.max, c.pivot),
                    c.expected);
  }
}

}  // namespace
}  // namespace tipper
