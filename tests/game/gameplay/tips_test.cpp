/*
 * Checks the cards that stop the game until the player has read them, the hints that take turns,
 * and the practice sliders that move the HUD's own. Objects are built from JSON templates in a
 * gameplay world, then frames and pointer events are fed in. A shown card sets the time scale to 0
 * and closing it sets it back to 1, so the tests read that scale to tell whether the game is held.
 * Reading time must pass while the scale is 0, or a card could never be closed.
 */
#include <gtest/gtest.h>

#include "engine/canvas/selectable.h"
#include "game/foundation/data/main.h"
#include "game/foundation/data/records.h"
#include "game/foundation/time/time_manager.h"
#include "game/gameplay/level/car_park_game_rule.h"
#include "game/gameplay/level/car_park_ui_ctrl.h"
#include "game/gameplay/missions/tips.h"
#include "game/ui/tweens/ui_tween.h"
#include "mission_world.h"
#include "platform/input_event.h"
#include "support/log_capture.h"

namespace tipper {
namespace {

using testing_support::GameplayWorld;

class TipsTest : public testing::Test, public GameplayWorld {
 protected:
  // Press and release go in separate frames, so that the game sees the pointer held down for one
  // frame and let go in the next.
  void Tap() {
    input().Push(PointerEvent{PointerAction::kDown, PointerSource::kMouse, 0, {10, 10}});
    Frames(1);
    input().Push(PointerEvent{PointerAction::kUp, PointerSource::kMouse, 0, {10, 10}});
    Frames(1);
  }
};

TEST_F(TipsTest, ATipNodeHoldsTheGameUntilATapAfterItsFirstSecond) {
  SceneObject& tree = Make("Mission/Tips", R"({"name": "Tips", "children": [
      {"name": "Read", "components": {"TipNode": {"tip": "Card", "delayTime": 0.2}},
       "children": [{"name": "Card"}]},
      {"name": "After", "components": {"MissionNode": {}}}]})");
  auto& node = *tree.child(0).GetComponent<TipNode>();
  // Keep a reference now: once shown, the card has no parent and can't be reached through the
  // tree.
  SceneObject& card = *node.tip;
  Frames(1);
  EXPECT_TRUE(card.activeSelf());  // its own start hook leaves it alone
  // Starting the node hides the card until its delay of 0.2 seconds is over.
  node.MissionStart();
  EXPECT_FALSE(card.activeSelf());
  RunFor(0.3);
  EXPECT_TRUE(card.activeSelf());
  EXPECT_EQ(card.parent(), nullptr);  // shown on its own
  EXPECT_EQ(TimeManager::scale(), 0);

  // The card has been up for about 0.1 seconds, so this tap is ignored and the node stays active.
  Tap();
  EXPECT_TRUE(node.isActive);
  RunFor(1);
  Tap();
  EXPECT_FALSE(node.isActive);
  EXPECT_FALSE(card.activeSelf());
  EXPECT_EQ(card.parent(), &node.object());
  EXPECT_EQ(TimeManager::scale(), 1);
  // Completing a node starts the next sibling, here a plain mission node.
  EXPECT_TRUE(tree.child(1).GetComponent<MissionNode>()->isActive);
}

TEST_F(TipsTest, TipsWithNothingToShowOrNoVehicleInTheirAreaDoNotHoldTheGame) {
  LogCapture log;
  // Both delays are 0, so the area is looked at as soon as its node starts. No vehicle exists in
  // this test, so the box is empty.
  SceneObject& tree = Make("Mission/Empty", R"({"name": "Empty", "children": [
      {"name": "Blank", "components": {"TipNode": {"delayTime": 0}}},
      {"name": "Area", "components": {"TriggerTipNode": {"tip": "Card", "areaTrigger": "Box",
          "delayTime": 0}},
       "children": [{"name": "Card"}, {"name": "Box", "components": {"ParkTriger": {}}}]}]})");
  tree.child(0).GetComponent<TipNode>()->MissionStart();
  RunFor(0.2);
  EXPECT_TRUE(log.Contains("no tip object to show"));
  // A node without a card must leave time running, because there would be nothing to tap to start
  // it again.
  EXPECT_EQ(TimeManager::scale(), 1);
  auto& area = *tree.child(1).GetComponent<TriggerTipNode>();
  EXPECT_TRUE(area.isActive);  // started by the blank tip's completion
  RunFor(1);
  EXPECT_FALSE(area.tip->activeSelf());
  EXPECT_TRUE(area.isActive);  // its area was empty on the first frame: it never shows
}

TEST_F(TipsTest, ATemplateTipWaitsForItsButtonWhenAskedAndPostsItsMessage) {
  SceneObject& tip = Make("LevelTipTest", R"({"components": {"Tip": {"requireClickButton": true,
      "clickSendMessage": "ChangeVehicle", "readTime": 0.5}}})");
  Tip& card = *tip.GetComponent<Tip>();
  EXPECT_EQ(TimeManager::scale(), 0);
  // The button obeys the reading time too: before 0.5 seconds the call does nothing.
  card.OnClickSendMessage();  // not readable yet
  RunFor(0.6);
  // The card is readable by now, but it asks for its button, so a tap elsewhere must not close it.
  Tap();
  EXPECT_FALSE(tip.destroyQueued());
  card.OnClickSendMessage();
  // The object is only queued for destruction, which is why it can still be queried here, while
  // the time scale is restored within the call itself.
  EXPECT_TRUE(tip.destroyQueued());
  EXPECT_EQ(TimeManager::scale(), 1);
}

TEST_F(TipsTest, APlacedTipShowsAfterItsDelayAndATapAfterASecondPutsItBack) {
  SceneObject& placed = *engine().templates().Instantiate("Mission/DelayTip");
  SceneObject& card = *placed.GetComponent<DelayShowTip>()->tip;
  // The checks at 0.9 and 1.1 seconds lie on either side of the one second delay.
  RunFor(0.9);  // a second of game time before it shows
  EXPECT_FALSE(card.activeSelf());
  RunFor(0.2);
  EXPECT_TRUE(card.activeSelf());
  EXPECT_EQ(card.parent(), nullptr);
  EXPECT_EQ(TimeManager::scale(), 0);
  Tap();  // not yet readable
  EXPECT_TRUE(card.activeSelf());
  RunFor(1);
  Tap();
  EXPECT_FALSE(card.activeSelf());
  // Closing puts the card back under its owner instead of destroying it, unlike the template tip
  // above.
  EXPECT_EQ(card.parent(), &placed);
  EXPECT_EQ(TimeManager::scale(), 1);
}

TEST_F(TipsTest, TwoHintsTakeTurnsEveryFourSecondsOfGameTime) {
  SceneObject& hints = Make("Hints", R"({"name": "Hints", "children": [
      {"name": "One", "components": {"RectTransform": {},
        "UITween": {"tweenType": "uiScale", "tweenName": "Tip1", "showTime": 0.1, "hideTime": 0.1}}},
      {"name": "Two", "components": {"RectTransform": {},
        "UITween": {"tweenType": "uiScale", "tweenName": "Tip2", "showTime": 0.1, "hideTime": 0.1}}},
      {"name": "Turns", "components": {"TipCtrl": {}}}]})");
  UITween& one = *hints.child(0).GetComponent<UITween>();
  UITween& two = *hints.child(1).GetComponent<UITween>();
  Frames(1);
  ASSERT_NE(one.isShow, two.isShow);  // it starts on either
  // Either hint may come first, so later checks compare with the one seen here.
  const bool firstOnOne = one.isShow;
  RunFor(4.1);
  EXPECT_EQ(one.isShow, !firstOnOne);
  EXPECT_EQ(two.isShow, firstOnOne);
  TimeManager::SetScale(0);
  RunFor(8);  // game time stands still
  EXPECT_EQ(one.isShow, !firstOnOne);
  TimeManager::SetScale(1);
  // Game time stood at about 4.1, so four more seconds pass the second change at 8 and bring the
  // first hint back.
  RunFor(4);
  EXPECT_EQ(one.isShow, firstOnOne);
  EXPECT_EQ(two.isShow, !firstOnOne);
}

/// A level with plain vehicles and a HUD that has the two arm sliders.
class TipSliderTest : public TipsTest {
 protected:
  TipSliderTest() {
    // The templates must be written before the rule is made, since the user record names them as
    // the current truck, loader and level.
    folder.Write("Bus/TestTruck", R"({"components": {"Rigidbody": {}, "DrivableCar": {}}})");
    folder.Write("Bus/TestLoader", R"({"components": {"Rigidbody": {}, "DrivableCar": {}}})");
    folder.Write("Level/Level1", R"({"name": "Level1"})");
    std::shared_ptr<UserDataRecord> user = Main::Sington().GetUserData();
    user->nowTruck.set("TestTruck");
    user->nowLoader.set("TestLoader");
    user->nowlevel.set(1);
    // The rule and the HUD refer to each other by relative path. The two sliders carry different
    // object names, "Slider" and "ShovelSlider", and a practice slider finds its partner by that
    // name.
    Make("TestIngame", R"({"name": "Ingame", "children": [
      {"name": "Rule", "components": {"CarParkGameRule": {"uiCtrl": "../Hud"}}},
      {"name": "Hud", "components": {"RectTransform": {}, "Canvas": {},
        "CarParkUICtrl": {"gameRule": "../Rule", "crankSlider": "Crank/Slider",
                          "shovelSlider": "Shovel/ShovelSlider"}},
       "children": [
        {"name": "Crank", "components": {"RectTransform": {}},
         "children": [{"name": "Slider", "components": {"RectTransform": {}, "Slider": {}}}]},
        {"name": "Shovel", "components": {"RectTransform": {}},
         "children": [{"name": "ShovelSlider", "components": {"RectTransform": {},
                                                               "Slider": {}}}]}]}]})");
    hud = FindObject("Ingame/Hud")->GetComponent<CarParkUICtrl>();
    // One frame lets the start hooks run before a test touches the HUD.
    Frames(1);
  }
  /// A tip card whose practice slider, named `name`, wants `required`.
  TipSlider& Practice(const std::string& name, float required) {
    // The template name differs for each slider, but the object is always called "PracticeTip",
    // because the event finds it by that path. Two such tips should therefore not be open at once.
    SceneObject& tip = Make("PracticeTip" + name, R"({"name": "PracticeTip", "components": {
        "RectTransform": {}, "Canvas": {}, "Tip": {}}, "children": [
        {"name": ")" + name + R"(", "components": {"RectTransform": {}, "Slider": {},
          "TipSlider": {"currentSlier": ".", "requireValue": )" +
                                                      std::to_string(required) +
                                                      R"(,
            "targetEvent": [{"target": "/PracticeTip", "call": "Tip.FinishTip"}]}}}]})");
    return *tip.child(0).GetComponent<TipSlider>();
  }
  CarParkUICtrl* hud = nullptr;
};

TEST_F(TipSliderTest, APracticeSliderDrivesTheHudSliderOfItsNameAndActsAtItsValue) {
  // The HUD slider already stands at the required 1, so the practice slider starts 0.01 short of
  // it, at 0.99. Otherwise the tip would be fulfilled before the player moved anything.
  hud->shovelSlider->SetValue(1);
  TipSlider& practice = Practice("ShovelSlider", 1);
  EXPECT_EQ(practice.targetSlider.get(), hud->shovelSlider.get());
  EXPECT_FLOAT_EQ(practice.currentSlier->value(), 0.99f);  // never starts where it must end
  practice.currentSlier->SetValue(0.4f);
  // The value reaches the HUD on the next frame, and only the slider of the same name moves.
  Frames(1);
  EXPECT_FLOAT_EQ(hud->shovelSlider->value(), 0.4f);
  EXPECT_FLOAT_EQ(hud->crankSlider->value(), 0);
  EXPECT_FALSE(practice.object().destroyQueued());
  practice.currentSlier->SetValue(1);
  Frames(1);
  EXPECT_FLOAT_EQ(hud->shovelSlider->value(), 1);
  EXPECT_FALSE(FindObject("PracticeTip"));  // its event closed the tip
  EXPECT_EQ(TimeManager::scale(), 1);

  // At the lower end the same step goes upward: 0 is required and the slider starts at 0.01.
  TipSlider& crank = Practice("Slider", 0);
  EXPECT_EQ(crank.targetSlider.get(), hud->crankSlider.get());
  EXPECT_FLOAT_EQ(crank.currentSlier->value(), 0.01f);
}

}  // namespace
}  // namespace tipper
