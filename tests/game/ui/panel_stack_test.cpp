/*
 * Covers the panel stack from push to destruction: which panels stay, which are pooled or
 * destroyed, who takes input, and how the back button uses the stack. A push or pop changes the
 * stack at once, while the panel's tween runs on for a few frames, so the tests check the stack
 * directly and the objects after a wait. Half a second is long enough for the tweens used here. A
 * new game for each test keeps the manager's stack and pool separate.
 */
#include <gtest/gtest.h>

#include "engine/canvas/canvas.h"
#include "engine/core/runtime.h"
#include "game/foundation/flow/change_scene.h"
#include "game/ui/panels/widget_buttons.h"
#include "game/ui/panels/widget_manager.h"
#include "game/ui/tweens/panel_tween.h"
#include "support/log_capture.h"
#include "ui_harness.h"

namespace tipper {
namespace {

using Velmora::Widget::Widget;
using Velmora::Widget::WidgetManager;
using Velmora::Widget::WidgetName;

// Alpha and Interactable read the panel's CanvasGroup, where fading and input blocking take
// effect, so they show what the player gets and not what the stack has recorded.
class PanelStackTest : public testing::Test {
 protected:
  WidgetManager& stack() { return *WidgetManager::Instance(); }
  float Alpha(Widget& w) { return w.GetComponent<CanvasGroup>()->alpha(); }
  bool Interactable(Widget& w) { return w.GetComponent<CanvasGroup>()->interactable(); }

  testing_support::UiGame game;
};

TEST_F(PanelStackTest, APushReplacingTheTopHidesItAndAPopDestroysAPanelOnceItsHideEnds) {
  Widget* settings = stack().Push(WidgetName::SettingPanel);
  ASSERT_NE(settings, nullptr);
  game.Seconds(0.5);
  EXPECT_EQ(Alpha(*settings), 1);

  // The third argument asks for the old top to leave, so the count stays at 1. Settings fades out
  // and is then only switched off: it remains in the pool for the next push.
  Widget* shop = stack().Push(WidgetName::ShopPanel, true, false);
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(stack().nowStackSize(), 1);
  EXPECT_EQ(stack().GetTopWidget(), shop);
  EXPECT_EQ(&shop->object().parent()->transform(), stack().m_parent.get());
  // The last sibling is drawn over the others, so a new panel must be placed there to cover the
  // old one.
  EXPECT_EQ(shop->object().siblingIndex(),
            static_cast<int>(shop->object().parent()->childCount()) - 1);
  EXPECT_TRUE(settings->object().activeSelf());  // still fading out
  game.Seconds(0.5);
  EXPECT_FALSE(settings->object().activeSelf());
  EXPECT_EQ(stack().GetPooledWidget(WidgetName::SettingPanel), settings);

  // A Ref turns empty when its object is destroyed, which a plain pointer cannot show. Here it
  // tells that the shop is alive 0.1 s into its hide and gone by 0.4 s.
  Ref<Widget> popped(shop);
  stack().Pop();
  EXPECT_EQ(stack().nowStackSize(), 0);
  game.Seconds(0.1);
  EXPECT_TRUE(popped) << "destroyed before its hide ended";
  game.Seconds(0.3);
  EXPECT_FALSE(popped);
  EXPECT_EQ(stack().GetPooledWidget(WidgetName::ShopPanel), nullptr);
}

TEST_F(PanelStackTest, TheOldTopStaysOrLeavesByTheDialogFlagsAndTakesTheInteractableFlagAsked) {
  struct Case {
    WidgetName below, above;
    bool lastActive, lastInteractive;
    bool belowStays;
  };
  // The old top leaves when the push asks for it, and also when a dialog is pushed over a dialog,
  // even though lastActive is true there. In either case it takes the interactable flag it was
  // given, whether it stays or not.
  const Case cases[] = {
      {WidgetName::DailyPanel, WidgetName::LevelSelectPanel, true, false,
       false},  // dialog on dialog
      {WidgetName::SettingPanel, WidgetName::DailyPanel, true, false, true},
      {WidgetName::DailyPanel, WidgetName::ShopPanel, true, true, true},
      {WidgetName::SettingPanel, WidgetName::ShopPanel, false, true, false},
  };
  for (const Case& c : cases) {
    // Clears the previous case's panels, so the expected count of 1 or 2 starts from an empty
    // stack.
    stack().UnWindStack();
    game.Frames(1);
    Widget* below = stack().Push(c.below);
    Widget* above = stack().Push(c.above, true, c.lastActive, c.lastInteractive);
    ASSERT_NE(above, nullptr);
    EXPECT_EQ(stack().nowStackSize(), c.belowStays ? 2 : 1) << static_cast<int>(c.above);
    EXPECT_EQ(stack().CheckWidget(c.below), c.belowStays);
    EXPECT_EQ(Interactable(*below), c.lastInteractive);
    game.Seconds(0.5);
    EXPECT_EQ(below->object().activeSelf(), c.belowStays);
  }
}

TEST_F(PanelStackTest, PushingTheTopAgainChangesNothingAndAPopShowsTheOneBelow) {
  Widget* settings = stack().Push(WidgetName::SettingPanel);
  int shows = 0;
  settings->OnShow.AddListener([&shows] { ++shows; });
  // Other flags are passed this time, yet the same panel comes back and OnShow stays silent, so a
  // repeated push does not replay its opening.
  EXPECT_EQ(stack().Push(WidgetName::SettingPanel, false, false, true, true, false), settings);
  EXPECT_EQ(shows, 0);

  Widget* shop = stack().Push(WidgetName::ShopPanel);
  EXPECT_FALSE(Interactable(*settings));
  game.Seconds(0.5);
  // Two tweens are told apart after the pop: settings is back in full at once and no longer
  // tweening, while the shop above it is still on its way out.
  stack().Pop();
  EXPECT_EQ(shows, 1);
  EXPECT_TRUE(Interactable(*settings));
  EXPECT_EQ(Alpha(*settings), 1);  // not a dialog: jumps to shown
  EXPECT_FALSE(settings->UITweens()->isTweening);
  EXPECT_TRUE(shop->UITweens()->isTweening);
}

TEST_F(PanelStackTest, AReusedPanelShownAgainDuringItsHideStaysOnTop) {
  Widget* settings = stack().Push(WidgetName::SettingPanel);
  game.Seconds(0.5);
  stack().Pop();
  // The second push comes while the hide is still running and must get the same object back. The
  // 0.6 s wait outlasts the first hide, whose end would otherwise switch off a panel that is on
  // top again.
  game.Seconds(0.1);
  EXPECT_EQ(stack().Push(WidgetName::SettingPanel), settings);
  game.Seconds(0.6);
  EXPECT_TRUE(settings->object().activeInHierarchy());
  EXPECT_TRUE(settings->IsActive());
  EXPECT_EQ(Alpha(*settings), 1);
  EXPECT_TRUE(stack().CheckTopWidget(WidgetName::SettingPanel));
}

TEST_F(PanelStackTest, DestroyedPanelsCountAsAbsentAtOnce) {
  Widget* shop = stack().Push(WidgetName::ShopPanel);
  // Destroy takes effect at the end of the frame, so the object still exists during the checks
  // that follow. The stack must count it as gone already, and the next push must build a new panel
  // instead of taking up the dying one.
  Destroy(shop->object());
  EXPECT_FALSE(stack().CheckTopWidget(WidgetName::ShopPanel));
  EXPECT_EQ(stack().GetTopWidget(), nullptr);
  EXPECT_EQ(stack().nowStackSize(), 0);
  Widget* again = stack().Push(WidgetName::ShopPanel);
  EXPECT_NE(again, shop);
  EXPECT_TRUE(stack().CheckTopWidget(WidgetName::ShopPanel));
  game.Frames(1);
  // When the old shop finally goes, its removal must not take the new one's place in the pool with
  // it.
  EXPECT_EQ(stack().GetPooledWidget(WidgetName::ShopPanel), again);
}

TEST_F(PanelStackTest, APushThatCannotBeMadeLogsAndLeavesTheOldTopAsItWas) {
  Widget* settings = stack().Push(WidgetName::SettingPanel);
  game.Seconds(0.5);
  // The first id is in the database but its template is missing; the second is given by number.
  // Either way the push must return null.
  const WidgetName unmade[] = {WidgetName::ModesSelectPanel, static_cast<WidgetName>(6)};
  for (WidgetName id : unmade) {
    LogCapture log;
    // This push asks for the old top to leave. The new panel has to be made before anything is
    // hidden, or a failed push would leave the player with no panel at all.
    EXPECT_EQ(stack().Push(id, true, false), nullptr);
    EXPECT_FALSE(log.errors.empty());
    EXPECT_EQ(stack().GetTopWidget(), settings);
    EXPECT_TRUE(Interactable(*settings));
    // A hide started by mistake would switch settings off only when it ended, so the test waits
    // that long before looking.
    game.Seconds(0.5);
    EXPECT_TRUE(settings->object().activeSelf());
  }
}

TEST_F(PanelStackTest, APanelWithoutItsOwnTweenGoesAtOnceAndOneWithItsOwnCanvasIsAParent) {
  Ref<Widget> bare(stack().Push(WidgetName::TopBar));
  stack().Pop();
  // There is no hide to wait for, so a single frame is enough for the panel to be destroyed.
  game.Frames(1);
  EXPECT_FALSE(bare);

  SceneObject* overlay = game.engine().templates().Instantiate("Panels/Overlay");
  ASSERT_NE(overlay, nullptr);
  auto& scaler = *overlay->GetComponent<CanvasScaler>();
  stack().additionParent.emplace_back(&scaler);
  Widget* shop = stack().Push(WidgetName::ShopPanel);
  EXPECT_EQ(shop->object().parent(), overlay);
  // An inactive parent would keep its panels invisible, so with the overlay off the next panel
  // goes to the manager's own parent.
  overlay->SetActive(false);
  Widget* settings = stack().Push(WidgetName::SettingPanel);
  EXPECT_EQ(&settings->object().parent()->transform(), stack().m_parent.get());
}

TEST_F(PanelStackTest, PushWidgetsStacksInOrderAndOnlyTheLastJumpsToShown) {
  const WidgetName ids[] = {WidgetName::SettingPanel, WidgetName::ShopPanel, WidgetName::TopBar};
  Widget* last = stack().PushWidgets(ids);
  ASSERT_EQ(stack().nowStackSize(), 3);
  // Index 0 is the top and higher numbers go down the stack, so the first id pushed ends at index
  // 2. An index past the bottom gives null.
  EXPECT_EQ(last, stack().GetWidget(0));
  EXPECT_EQ(stack().GetWidget(2)->m_id, WidgetName::SettingPanel);
  EXPECT_TRUE(stack().GetWidget(2)->UITweens()->isTweening);
  EXPECT_TRUE(stack().GetWidget(1)->UITweens()->isTweening);
  EXPECT_EQ(stack().GetWidget(5), nullptr);
  stack().PopAllWidgets();
  EXPECT_EQ(stack().nowStackSize(), 0);
}

TEST_F(PanelStackTest, TheStackPutAwayComesBackInOrderThroughTheBackButton) {
  stack().Push(WidgetName::SettingPanel);
  stack().Push(WidgetName::DailyPanel, true, true, false);
  WidgetPopAndCacheButton::CacheWidgets();
  EXPECT_EQ(stack().nowStackSize(), 0);
  // The cache runs from bottom to top, the order in which the panels must be pushed again, and
  // keeps the flags of each push. The dialog's false lastInteractive is what leaves settings
  // without input after the return below.
  ASSERT_EQ(WidgetPopAndCacheButton::cacheWidgetCount(), 2);
  EXPECT_EQ(WidgetPopAndCacheButton::cache()[0].id, WidgetName::SettingPanel);
  EXPECT_EQ(WidgetPopAndCacheButton::cache()[1].lastInteractive, false);
  // The stack is empty here, but panels put away still count as something to go back to.
  EXPECT_TRUE(MainBackButton::NeedBackButton(""));

  EXPECT_TRUE(MainBackButton::OnBackAction(nullptr, ""));
  EXPECT_EQ(WidgetPopAndCacheButton::cacheWidgetCount(), 0);
  ASSERT_EQ(stack().nowStackSize(), 2);
  EXPECT_EQ(stack().GetWidget(0)->m_id, WidgetName::DailyPanel);
  EXPECT_FALSE(Interactable(*stack().GetWidget(1)));
}

TEST_F(PanelStackTest, BackPopsElseChangesSceneOnceAndIgnoresQuickTaps) {
  stack().Push(WidgetName::ShopPanel);
  SceneObject& holder = SceneObject::Create("Back");
  auto& back = holder.AddComponent<MainBackButton>();
  // The button gets a frame to start up before it is clicked.
  game.Frames(1);
  LogCapture log;
  back.OnBackClick();
  // The first click has already popped the shop. If this one were not ignored, a double tap would
  // go two steps back.
  back.OnBackClick();  // within a second of real time
  EXPECT_EQ(log.Count("Ignore Double Click"), 1);
  EXPECT_EQ(stack().nowStackSize(), 0);

  // With no panel to pop and no scene to go to, the action reports that it did nothing. The
  // refused change to "Menu" still returns true, but the game ends up in "Cover".
  EXPECT_FALSE(MainBackButton::OnBackAction(nullptr, ""));
  EXPECT_TRUE(MainBackButton::OnBackAction(nullptr, "Cover"));
  EXPECT_TRUE(MainBackButton::OnBackAction(nullptr, "Menu"));  // refused: a change is under way
  game.Seconds(1.5);
  EXPECT_EQ(game.engine().scenes().activeSceneName(), "Cover");
  EXPECT_EQ(ChangeScene::lastSceneName(), "Menu");
  EXPECT_EQ(FindObject(ChangeScene::kObjectName), nullptr);
  EXPECT_EQ(game.engine().runtime().caughtCount(), 0);
}

TEST_F(PanelStackTest, AHideThatOutlivesItsSceneEndsQuietly) {
  stack().Push(WidgetName::ShopPanel);
  stack().Pop();
  // The scene goes while the shop's hide is still running. The half second after it covers the
  // moment the hide would have ended on a destroyed panel, and the runtime must have caught no
  // exception by then.
  game.engine().scenes().LoadNow("Cover");
  game.Seconds(0.5);
  EXPECT_EQ(game.engine().runtime().caughtCount(), 0);
  EXPECT_EQ(WidgetManager::Instance(), nullptr);
}

}  // namespace
}  // namespace tipper
