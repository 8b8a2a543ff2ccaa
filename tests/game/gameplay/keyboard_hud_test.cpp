#include <gtest/gtest.h>

#include <string>

#include "engine/canvas/selectable.h"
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

}  // namespace
}  // namespace tipper
