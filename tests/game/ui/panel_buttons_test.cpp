/*
 * Runs the panel buttons and helpers inside a whole test game, with its panel database and
 * templates, instead of on bare objects. Buttons act on the shared WidgetManager stack, and the
 * tests read the stack to see what a click did. Components that follow the stack, such as conflict
 * detectors and button states, catch up as frames run, so a frame passes between a push and a
 * check on them. The last test runs the asset check over the same data.
 */
#include <gtest/gtest.h>

#include "engine/canvas/selectable.h"
#include "engine/core/runtime.h"
#include "engine/scene/asset_check.h"
#include "game/ui/controls/three_state_button.h"
#include "game/ui/panels/compositie_widget.h"
#include "game/ui/panels/panel_table_check.h"
#include "game/ui/panels/widget_buttons.h"
#include "game/ui/panels/widget_manager.h"
#include "game/ui/tweens/panel_tween.h"
#include "game/ui/tweens/ui_tween_list.h"
#include "ui_harness.h"

namespace tipper {
namespace {

using Velmora::Widget::CompositieWidget;
using Velmora::Widget::WidgetManager;
using Velmora::Widget::WidgetName;

// These ids are given by number, and the tab test depends on the test game's data having a panel
// of tabs under the first and its two tabs under the others.
constexpr auto kTabs = static_cast<WidgetName>(5);
constexpr auto kPaint = static_cast<WidgetName>(7);
constexpr auto kWheels = static_cast<WidgetName>(8);

class PanelButtonsTest : public testing::Test {
 protected:
  WidgetManager& stack() { return *WidgetManager::Instance(); }
  WidgetButton& Button(WidgetName id, float delay) {
    SceneObject& o = SceneObject::Create("ShopButton", FindObject("Canvas"));
    auto& button = o.AddComponent<WidgetButton>();
    button.widgetData.id = id;
    button.actionDelayTime = delay;
    return button;
  }

  // Each test gets a game of its own, so no panels carry over from one to the next.
  testing_support::UiGame game;
};

TEST_F(PanelButtonsTest, TheButtonPushesAfterItsDelayInRealTimeAndPopsWhenItsPanelIsOnTop) {
  // Game time is stopped, so a delay counted in scaled time would never end. The push is absent at
  // 0.2 s and present at 0.4 s, either side of the 0.3 s delay.
  game.engine().runtime().clock().SetTimeScale(0);
  WidgetButton& button = Button(WidgetName::ShopPanel, 0.3f);
  button.OnButtonClickWithDelay();
  game.Seconds(0.2);
  EXPECT_EQ(stack().nowStackSize(), 0);
  game.Seconds(0.2);
  EXPECT_TRUE(stack().CheckTopWidget(WidgetName::ShopPanel));
  // The same button now finds its own panel on top, so the click closes it.
  button.OnButtonClickWithDelay();
  game.Seconds(0.4);
  EXPECT_EQ(stack().nowStackSize(), 0);

  // A tap whose button goes before the delay ends does nothing.
  button.OnButtonClickWithDelay();
  Destroy(button.object());
  game.Seconds(0.5);
  EXPECT_EQ(stack().nowStackSize(), 0);
  EXPECT_EQ(game.engine().runtime().caughtCount(), 0);
}

TEST_F(PanelButtonsTest, ConflictsSwitchItemsWhileTheirPanelIsOnTopOrAnywhere) {
  for (bool requireTop : {true, false}) {
    // The first round leaves the shop and the dialog on the stack, which would switch the new item
    // off before its first check.
    stack().UnWindStack();
    SceneObject& o = SceneObject::Create("Coins");
    SceneObject& item = SceneObject::Create("Adder", &o);
    auto& detect = o.AddComponent<WidgetConflictDetect>();
    detect.conflictWidgets = {WidgetName::ShopPanel};
    detect.requireTopWidget = requireTop;
    detect.setActiveItems = {&item};
    game.Frames(1);
    EXPECT_TRUE(item.activeSelf());
    stack().Push(WidgetName::ShopPanel);
    game.Frames(1);
    EXPECT_FALSE(item.activeSelf());
    stack().Push(WidgetName::DailyPanel);  // a dialog over the shop
    game.Frames(1);
    // The shop is still on the stack but no longer on top. With requireTop that ends the conflict
    // and the item returns; without it the shop's presence alone keeps the item off.
    EXPECT_EQ(item.activeSelf(), requireTop);
    DestroyImmediate(o);
  }
}

TEST_F(PanelButtonsTest, ATabIdOpensItsPanelOfTabsOnThatTab) {
  WidgetButton& button = Button(kPaint, 0);
  button.widgetData.compositieId = kTabs;
  SceneObject& look = SceneObject::Create("Look", &button.object());
  auto& state = button.object().AddComponent<ThreeStateButton>();
  state.selectedObj = &look;
  button.widgetStateItem = &state;
  button.OnButtonClick();
  // The top entry of the stack is the panel of tabs, not the tab. CheckTopWidget still answers yes
  // for kPaint, because it also takes the tab now open into account.
  auto* tabs = dynamic_cast<CompositieWidget*>(stack().GetTopWidget());
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->m_id, kTabs);
  EXPECT_TRUE(stack().CheckTopWidget(kPaint));
  game.Frames(1);
  EXPECT_TRUE(look.activeSelf());

  // The element is copied so that the old tab's button and panel can still be checked after the
  // change.
  CompositieWidget::TabWidgetElement paint = *tabs->GetTabWidget(kPaint);
  tabs->ChangeToWidget(kWheels);
  EXPECT_TRUE(stack().CheckTopWidget(kWheels));
  EXPECT_FALSE(paint.tabButton->choosed);
  EXPECT_TRUE(tabs->GetTabWidget(kWheels)->tabButton->choosed);
  // The buttons and the stack's answer change at once, but the old tab's panel is given time to
  // hide before it is checked as inactive.
  game.Seconds(0.5);
  EXPECT_FALSE(paint.tabWidget->object().activeSelf());
  EXPECT_FALSE(look.activeSelf());

  // Switching the open tab off brings back the one shown before it, so the panel is not left
  // without a tab.
  tabs->ToggleTabWidget(tabs->GetTabWidget(kWheels)->tabWidget.get(), false);
  EXPECT_TRUE(stack().CheckTopWidget(kPaint));
}

TEST_F(PanelButtonsTest, ATriggerPlaysItsNamesOnItsOwnEventOnly) {
  SceneObject& banner = SceneObject::Create("Banner", FindObject("Canvas"));
  auto& tween = banner.AddComponent<Velmora::Widget::UITween>();
  tween.tweenType = UITweenType::uiScale;
  tween.tweenName = "Hint";
  SceneObject& o = SceneObject::Create("Trigger", FindObject("Canvas"));
  auto& trigger = o.AddComponent<Velmora::Widget::UITBtnTrigger>();
  trigger.type = Velmora::Widget::UITBtnTrigger::UITweenButtonEventType::OnDown;
  trigger.ids = {"", "Hint"};
  PointerEventData event;
  // A click and a release are sent first and must leave the tween alone, since the trigger listens
  // for OnDown.
  trigger.OnPointerClick(event);
  trigger.OnPointerUp(event);
  EXPECT_FALSE(tween.isShow);
  trigger.OnPointerDown(event);
  EXPECT_TRUE(tween.isShow);
}

TEST_F(PanelButtonsTest, TheCheckNamesPanelsThatCouldNeverBeMadeOrSwitchedOff) {
  AssetCheck check;
  check.Add(PanelTableChecker());
  std::vector<std::string> panelProblems;
  for (const std::string& problem : check.Run(game.engine())) {
    // The check reports on all the game's data, so only problems that mention panels or scenes are
    // kept. The comparison below is exact, in order and in number: one more faulty panel in the
    // test data would fail it.
    if (problem.find("Panels/") != std::string::npos ||
        problem.find("scene") != std::string::npos) {
      panelProblems.push_back(problem);
    }
  }
  EXPECT_EQ(panelProblems,
            (std::vector<std::string>{
                "Panels/Bare.json: Bare: a panel needs a tween of its own, or a hidden one is "
                "never switched off",
                "WidgetDatabase.json: database ModesSelectPanel: no template \"Panels/Missing\""}));
}

}  // namespace
}  // namespace tipper
