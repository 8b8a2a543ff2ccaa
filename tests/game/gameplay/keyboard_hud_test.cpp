#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/canvas/selectable.h"
#include "engine/scene/engine.h"
#include "engine/scene/templates.h"
#include "game/foundation/data/main.h"
#include "game/foundation/data/records.h"
#include "game/foundation/time/time_manager.h"
#include "game/gameplay/level/car_park_game_rule.h"
#include "game/gameplay/level/car_park_ui_ctrl.h"
#include "game/gameplay/machines/snow_clearer.h"
#include "game/gameplay/missions/tips.h"
#include "gameplay_harness.h"

namespace tipper {
namespace {

using testing_support::PlayingGame;

/// Level 1 as a keyboard player meets it: the opening tip up, the start curtain still fading.
class KeyboardHudTest : public testing::Test {
 protected:
  static constexpr int kFramesToBuild = 600;

  CarParkGameRule& StartLevelOne() {
    Main::Sington().GetUserData()->nowlevel.set(1);
    TimeManager::SetScale(1);  // as the loading scene leaves it
    game_.Load("ingame");
    // The opening tip freezes the game; a second later it may be dismissed.
    for (int i = 0; i < kFramesToBuild && TimeManager::scale() != 0; ++i) game_.Frames(1);
    if (TimeManager::scale() != 0) throw std::runtime_error("level 1 opened with no tip");
    game_.Seconds(PlacedTip::kReadSeconds + 0.1);
    CarParkGameRule* rule = CarParkGameRule::single();
    if (!rule || !rule->loaderSnowClearer || !rule->uiCtrl) {
      throw std::runtime_error("level 1 did not build");
    }
    return *rule;
  }
  void Tap(const std::string& key) {
    game_.Key(key, true);
    game_.Key(key, false);
  }

  PlayingGame game_;
};

TEST_F(KeyboardHudTest, ArmKeysWorkTheArmAsSoonAsTheTipIsDismissed) {
  CarParkGameRule& rule = StartLevelOne();
  CarParkUICtrl& hud = *rule.uiCtrl;
  ASSERT_FALSE(rule.loaderSnowClearer->inOpen) << "the blade starts up";
  ASSERT_EQ(hud.crankSlider->value(), 0) << "the arm's slider starts at the top, as the arm";
  Tap("Return");
  // The curtain is still lifting: it is only a look, and must not swallow the keys.
  struct Step {
    const char* key;
    float value;  ///< of the slider the key's button moves
  };
  for (const Step& step : {Step{"J", 1}, Step{"U", 0}, Step{"J", 1}}) {
    Tap(step.key);
    EXPECT_EQ(hud.crankSlider->value(), step.value) << step.key;
    EXPECT_EQ(rule.loaderSnowClearer->inOpen, step.value > 0) << step.key;
  }
  hud.ChangeToShovel();
  game_.Frames(1);
  for (const Step& step : {Step{"K", 1}, Step{"I", 0}}) {
    Tap(step.key);
    EXPECT_EQ(hud.shovelSlider->value(), step.value) << step.key;
  }
}

TEST_F(KeyboardHudTest, TheHornSoundsFromItsButtonAndItsKey) {
  StartLevelOne();
  Tap("Return");
  Audio::Get().TakePlayedSounds();
  Vec2 horn = game_.Centre("Hud/Controls/Horn");
  game_.Down(0, horn);
  game_.Up(0);
  Tap("H");
  std::vector<std::string> played = Audio::Get().TakePlayedSounds();
  EXPECT_EQ(std::count(played.begin(), played.end(), "Horn"), 2);
}

TEST_F(KeyboardHudTest, TheBucketTipWaitsForItsButtonAndItsPracticeBarTipsTheBucket) {
  CarParkGameRule& rule = StartLevelOne();
  CarParkUICtrl& hud = *rule.uiCtrl;
  Tap("Return");
  hud.ChangeToShovel();
  SceneObject* tip = Engine::Get().templates().Instantiate("LevelTip1_6");
  ASSERT_NE(tip, nullptr);
  auto* practice = tip->GetComponentInChildren<TipSlider>();
  ASSERT_NE(practice, nullptr);
  EXPECT_EQ(practice->targetSlider.get(), hud.shovelSlider.get());
  game_.Seconds(PlacedTip::kReadSeconds + 0.1);
  Vec2 body = game_.Centre("LevelTip1_6/Card/Body");
  game_.Down(0, body);  // a tap off its button keeps the tip up
  game_.Up(0);
  EXPECT_FALSE(tip->destroyQueued());
  EXPECT_EQ(TimeManager::scale(), 0);

  // Dragged to its right end, the bar tips the bucket and the tip goes.
  RectTransform& bar = static_cast<RectTransform&>(practice->transform());
  Rect area = bar.screenRect();
  game_.Down(0, {area.x + 4, area.center().y});
  game_.Move(0, {area.center().x, area.center().y});
  EXPECT_FLOAT_EQ(hud.shovelSlider->value(), practice->currentSlier->value());
  game_.Move(0, {area.x + area.width + 20, area.center().y});
  game_.Up(0);
  EXPECT_FALSE(FindObject("LevelTip1_6"));
  EXPECT_EQ(TimeManager::scale(), 1);
  EXPECT_EQ(hud.shovelSlider->value(), 1);
  EXPECT_EQ(hud.shovelSliderTargetValue, 100);
  EXPECT_FALSE(hud.ShovelDown->activeSelf());

  // Its button, or Enter, closes it without tipping.
  hud.OnShovelUp(false);
  Engine::Get().templates().Instantiate("LevelTip1_6");
  game_.Seconds(PlacedTip::kReadSeconds + 0.1);
  Tap("Return");
  EXPECT_FALSE(FindObject("LevelTip1_6"));
  EXPECT_EQ(hud.shovelSlider->value(), 0);
}

}  // namespace
}  // namespace tipper
