#include <gtest/gtest.h>

#include "game/foundation/time/time_manager.h"
#include "game/gameplay/missions/tips.h"
#include "mission_world.h"
#include "platform/input_event.h"
#include "support/log_capture.h"

namespace tipper {
namespace {

using testing_support::GameplayWorld;

class TipsTest : public testing::Test, public GameplayWorld {
 protected:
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
  SceneObject& card = *node.tip;
  Frames(1);
  EXPECT_TRUE(card.activeSelf());  // its own start hook leaves it alone
  node.MissionStart();
  EXPECT_FALSE(card.activeSelf());
  RunFor(0.3);
  EXPECT_TRUE(card.activeSelf());
  EXPECT_EQ(card.parent(), nullptr);  // shown on its own
  EXPECT_EQ(TimeManager::scale(), 0);

  Tap();
  EXPECT_TRUE(node.isActive);
  RunFor(1);
  Tap();
  EXPECT_FALSE(node.isActive);
  EXPECT_FALSE(card.activeSelf());
  EXPECT_EQ(card.parent(), &node.object());
  EXPECT_EQ(TimeManager::scale(), 1);
  EXPECT_TRUE(tree.child(1).GetComponent<MissionNode>()->isActive);
}

TEST_F(TipsTest, TipsWithNothingToShowOrNoVehicleInTheirAreaDoNotHoldTheGame) {
  LogCapture log;
  SceneObject& tree = Make("Mission/Empty", R"({"name": "Empty", "children": [
      {"name": "Blank", "components": {"TipNode": {"delayTime": 0}}},
      {"name": "Area", "components": {"TriggerTipNode": {"tip": "Card", "areaTrigger": "Box",
          "delayTime": 0}},
       "children": [{"name": "Card"}, {"name": "Box", "components": {"ParkTriger": {}}}]}]})");
  tree.child(0).GetComponent<TipNode>()->MissionStart();
  RunFor(0.2);
  EXPECT_TRUE(log.Contains("no tip object to show"));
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
  card.OnClickSendMessage();  // not readable yet
  RunFor(0.6);
  Tap();
  EXPECT_FALSE(tip.destroyQueued());
  card.OnClickSendMessage();
  EXPECT_TRUE(tip.destroyQueued());
  EXPECT_EQ(TimeManager::scale(), 1);
}

}  // namespace
}  // namespace tipper
