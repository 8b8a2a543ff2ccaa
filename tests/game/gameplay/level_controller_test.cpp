#include <gtest/gtest.h>

#include <string>

#include <glm/geometric.hpp>

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/render/model.h"
#include "game/foundation/data/main.h"
#include "game/foundation/data/records.h"
#include "game/foundation/flow/loading.h"
#include "game/foundation/messaging/notification_center.h"
#include "game/foundation/time/time_manager.h"
#include "game/gameplay/level/car_park_game_rule.h"
#include "game/gameplay/level/car_park_ui_ctrl.h"
#include "game/gameplay/level/level_result.h"
#include "game/gameplay/level/skip_level_button.h"
#include "game/gameplay/machines/snow_clearer.h"
#include "game/gameplay/vehicles/drivable_car.h"
#include "mission_world.h"
#include "support/log_capture.h"

namespace tipper {
namespace {

using testing_support::GameplayWorld;

constexpr const char* kVehicle = R"({"name": "%s", "components": {"Rigidbody": {"mass": 1000},
  "DrivableCar": {}}, "children": [{"name": "CameraTarget"}]})";

std::string Vehicle(const std::string& name) {
  std::string json = kVehicle;
  json.replace(json.find("%s"), 2, name);
  return json;
}

/// A level with plain vehicles, a HUD with its three panels and the controller.
class LevelControllerTest : public testing::Test, public GameplayWorld {
 protected:
  LevelControllerTest() {
    folder.Write("Bus/TestTruck", Vehicle("TestTruck"));
    folder.Write("Bus/TestLoader", Vehicle("TestLoader"));
    folder.Write("Level/Level1", R"({"name": "Level1"})");
    folder.Write("Level/Level40", R"({"name": "Level40"})");
    std::shared_ptr<UserDataRecord> user = Main::Sington().GetUserData();
    user->nowTruck.set("TestTruck");
    user->nowLoader.set("TestLoader");
    user->nowlevel.set(1);
  }

  CarParkGameRule& Start() {
    SceneObject& level = Make("TestIngame", R"({"name": "Ingame", "children": [
      {"name": "Rule", "components": {"CarParkGameRule": {"uiCtrl": "../Hud"}}},
      {"name": "Hud", "components": {"CarParkUICtrl": {"gameRule": "../Rule",
        "pause": "Pause", "win": "Win", "fail": "Fail"}},
       "children": [{"name": "Pause", "active": false}, {"name": "Win", "active": false},
                    {"name": "Fail", "active": false}]}]})");
    rule = level.FindChild("Rule")->GetComponent<CarParkGameRule>();
    hud = level.FindChild("Hud")->GetComponent<CarParkUICtrl>();
    TimeManager::SetScale(1);
    Frames(1);
    return *rule;
  }
  void Post(std::string_view name) {
    NotificationCenter::DefaultCenter().PostNotification(rule, name);
  }
  int Money() { return Main::Sington().GetUserData()->money.get(); }
  void RealSeconds(double seconds) {
    // Real time moves on at any time scale; frames of 1/50 s.
    Frames(static_cast<int>(seconds * 50 + 0.5));
  }

  CarParkGameRule* rule = nullptr;
  CarParkUICtrl* hud = nullptr;
};

TEST_F(LevelControllerTest, ALevelIsWonOncePaidOnceAndNeverFailedAfter) {
  CarParkGameRule& game = Start();
  ASSERT_TRUE(game.userCar && game.userLoader);
  EXPECT_TRUE(game.userLoader->canControl);
  EXPECT_FALSE(game.userCar->canControl);
  int before = Money();

  // Each collider of the goal may report it: the level is won once.
  Post("MissionComplete");
  Post("MissionComplete");
  game.time = 0;  // runs out during the slow motion
  RealSeconds(6);
  EXPECT_TRUE(game.hasWin);
  EXPECT_FALSE(game.isFail);
  EXPECT_FALSE(hud->isShowFail);
  EXPECT_TRUE(hud->win->activeSelf());
  EXPECT_FALSE(hud->fail->activeSelf());
  EXPECT_EQ(Money(), before + 0);  // no time left: no stars and no bonus, paid once
  game.CarDead();
  game.ShowPause();
  RealSeconds(5);
  EXPECT_FALSE(hud->fail->activeSelf());
  EXPECT_FALSE(hud->pause->activeSelf());
}

TEST_F(LevelControllerTest, AWinPaysItsStarsAndTimeBonusOnce) {
  CarParkGameRule& game = Start();
  int before = Money();
  game.time = 59.9f;  // level 1: thresholds 6, 15, 24 and 30 coins a star
  Post("MissionComplete");
  RealSeconds(3);
  Post("MissionComplete");
  RealSeconds(3);
  EXPECT_EQ(Money(), before + 3 * 30 + 5);
  EXPECT_EQ(Main::Sington().GetNowLevelData(1)->nowStars.get(), 3);
}

TEST_F(LevelControllerTest, OnceTheFailPanelIsUpThereIsNoWinPauseOrTip) {
  CarParkGameRule& game = Start();
  game.hasShowLevelOneTipList = {false, false, false, false, false};
  game.time = 0.01f;
  RealSeconds(2);
  ASSERT_TRUE(hud->fail->activeSelf());
  EXPECT_EQ(TimeManager::scale(), 0);
  Post("MissionComplete");
  game.ShowPause();
  game.ShowLevelTip(1, 5, 0);
  TimeManager::SetScale(1);
  RealSeconds(3);
  EXPECT_FALSE(game.hasWin);
  EXPECT_FALSE(hud->win->activeSelf());
  EXPECT_FALSE(hud->pause->activeSelf());
  EXPECT_FALSE(game.hasShowLevelOneTipList[4]);
}

TEST_F(LevelControllerTest, ReopeningThePauseCancelsItsDelayedHide) {
  CarParkGameRule& game = Start();
  game.ShowPause();
  ASSERT_TRUE(hud->pause->activeSelf());
  game.HidePause();
  RealSeconds(0.2);
  game.ShowPause();
  RealSeconds(1);
  EXPECT_TRUE(hud->pause->activeSelf());
  EXPECT_EQ(TimeManager::scale(), 0);
}

TEST_F(LevelControllerTest, NextLevelActsOnceAndNeverPassesTheLast) {
  struct Case {
    int level;
    int after;
    const char* scene;
  };
  for (Case c : {Case{1, 2, "Garage"}, Case{40, 40, "Cover"}}) {
    SCOPED_TRACE(c.level);
    Main::Sington().GetUserData()->nowlevel.set(c.level);
    CarParkGameRule& game = Start();
    game.OnNextLevel();
    game.OnNextLevel();  // a second tap under the curtain
    EXPECT_EQ(Main::Sington().GetUserData()->nowlevel.get(), c.after);
    EXPECT_EQ(Loading::loadName(), c.scene);
    Destroy(game.object().parent() ? *game.object().parent() : game.object());
    RealSeconds(4);
    engine().scenes().LoadNow("GameplayTest");
  }
}

TEST_F(LevelControllerTest, ASkippedLevelUnlocksTheNextAndStartsItThroughTheLoadingScene) {
  Start();
  Main& main = Main::Sington();
  ASSERT_TRUE(main.CanShowSkipLevelButton());
  auto& skip = SceneObject::Create("Skip").AddComponent<SkipLevelButton>();
  TimeManager::SetScale(0);
  skip.OnRewardAdCompleted();
  skip.OnRewardAdCompleted();  // one reward skips one level
  EXPECT_EQ(main.GetUserData()->nowlevel.get(), 2);
  EXPECT_TRUE(main.GetNowLevelData(2)->isunlcok.get());
  EXPECT_EQ(TimeManager::scale(), 1);
  RealSeconds(0.2);  // the change waits for real time to move, as it does once the card is gone
  EXPECT_EQ(Loading::loadName(), engine().scenes().activeSceneName());
}

TEST_F(LevelControllerTest, AMissingTemplateLogsAndGoesToTheGarage) {
  for (const char* missing : {"truck", "level"}) {
    SCOPED_TRACE(missing);
    LogCapture log;
    std::shared_ptr<UserDataRecord> user = Main::Sington().GetUserData();
    user->nowTruck.set(std::string(missing) == "truck" ? "NoSuchTruck" : "TestTruck");
    user->nowlevel.set(std::string(missing) == "level" ? 41 : 1);
    CarParkGameRule& game = Start();
    // The template store names the path, the controller what it gave up.
    EXPECT_EQ(log.errors.size(), 2u);
    EXPECT_TRUE(log.Contains("back to the garage"));
    EXPECT_EQ(Loading::loadName(), "Garage");
    EXPECT_FALSE(game.userLoader);
    RealSeconds(1);  // nothing runs on a level that was never built
    RealSeconds(4);
    engine().scenes().LoadNow("GameplayTest");
  }
}

TEST_F(LevelControllerTest, ParkingFreezesAndHandingBackControlThawsTheTruck) {
  CarParkGameRule& game = Start();
  Rigidbody* body = game.userCar->GetRigidbody();
  ASSERT_NE(body, nullptr);
  Post("ParkComplete");
  EXPECT_EQ(body->constraints(), kFreezeAll);
  EXPECT_FALSE(game.userLoader->canControl);
  game.ChangeToTruck();
  EXPECT_TRUE(game.userCar->canControl);
  EXPECT_EQ(body->constraints(), kFreezeNone);
}

TEST(LevelResultTest, EachStarIsItsOwnStrictThreshold) {
  struct Case {
    float time;
    float g[3];
    int best;
    int stars, newStars, starBonus, timeBonus;
    float overDelay;
  };
  const Case cases[] = {
      {24, {6, 15, 24}, 0, 2, 2, 60, 2, 1.6f},     // equal to a threshold earns nothing
      {0, {6, 15, 24}, 0, 0, 0, 0, 0, 1},          // no star still pays no bonus
      {59.9f, {6, 15, 24}, 0, 3, 3, 90, 5, 1.9f},  // the time bonus truncates 5.99
      {16, {30, 15, 40}, 0, 1, 1, 30, 1, 1.3f},    // thresholds in any order
      {30, {6, 15, 24}, 3, 3, 0, 0, 3, 1.9f},      // no more than the best: no star bonus
      {30, {6, 15, 40}, 1, 2, 1, 30, 3, 1.6f},     // only the new star pays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    LevelResult r = LevelResult::Score(c.time, c.g, c.best, 30);
    EXPECT_EQ(r.stars, c.stars);
    EXPECT_EQ(r.newStars, c.newStars);
    EXPECT_EQ(r.starBonus, c.starBonus);
    EXPECT_EQ(r.timeBonus, c.timeBonus);
    EXPECT_FLOAT_EQ(r.overDelay, c.overDelay);
  }
  EXPECT_TRUE(LevelResult::Score(16, {30, 15, 40}, 0, 30).star[1]);
}

TEST(LevelResultTest, TheTimeTextIsMinutesAndSeconds) {
  struct Case {
    float seconds;
    const char* text;
  };
  for (Case c : {Case{0, "00:00"}, Case{-0.3f, "00:00"}, Case{59.9f, "00:59"},
                 Case{125.7f, "02:05"}, Case{600, "10:00"}}) {
    EXPECT_EQ(GameTimeText(c.seconds), c.text) << c.seconds;
  }
}

}  // namespace
}  // namespace tipper

namespace tipper {
namespace {

/// The game scene with the map's ground read from its model, as the app does.
class IngameSceneTest : public testing::Test, public testing_support::GameplayWorld {
 protected:
  IngameSceneTest() { MeshCollider::SetMeshSource(ModelTriangles); }
  ~IngameSceneTest() override { MeshCollider::SetMeshSource(nullptr); }
};

TEST_F(IngameSceneTest, EachLevelBuildsOnTheVillageWithoutAnError) {
  for (int level : {1, 2}) {
    SCOPED_TRACE(level);
    Main::Sington().GetUserData()->nowlevel.set(level);
    LogCapture log;
    engine().scenes().LoadNow("ingame");
    RunFor(4);
    CarParkGameRule* rule = CarParkGameRule::single();
    ASSERT_NE(rule, nullptr);
    ASSERT_TRUE(rule->userCar && rule->userLoader && rule->levelObjectParent);
    EXPECT_EQ(rule->levelObjectParent->name(), "Level" + std::to_string(level));
    EXPECT_TRUE(rule->userLoader->canControl);
    // The blade answers to this controller: its spray follows the driven
    // vehicle, and level 1's snow tips come from it.
    ASSERT_TRUE(rule->loaderSnowClearer);
    EXPECT_EQ(rule->loaderSnowClearer->gameRule.get(), rule);
    // The vehicles stand on the ground at their places, apart.
    Vec3 loader = rule->userLoader->transform().position();
    Vec3 truck = rule->userCar->transform().position();
    EXPECT_GT(glm::length(loader - truck), rule->truckCloseDistance);
    EXPECT_GT(loader.y, -0.5f);
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    EXPECT_EQ(Runtime::Get().caughtCount(), 0);
  }
}

}  // namespace
}  // namespace tipper

namespace tipper {
namespace {

TEST_F(IngameSceneTest, TheClearedRoadIsFoundUnderTheBucketNotOnIt) {
  Main::Sington().GetUserData()->nowlevel.set(1);
  engine().scenes().LoadNow("ingame");
  RunFor(2);
  CarParkGameRule* rule = CarParkGameRule::single();
  ASSERT_TRUE(rule && rule->userLoader && rule->loaderSnowClearer);
  // The strip of cleared road is laid on the ground searched for below the
  // blade: the loader's own bucket, over it, is not the ground.
  SceneObject* bucket = rule->userLoader->object().FindChild("Body/Arm/Bucket/Cube 2");
  ASSERT_NE(bucket, nullptr);
  Vec3 under = bucket->transform().position();
  float road = rule->userLoader->transform().position().y;
  Vec3 found = rule->loaderSnowClearer->GetGroundPosition(under);
  EXPECT_LT(found.y, road + 0.3f) << "found at " << found.y << ", the road at " << road;
}

}  // namespace
}  // namespace tipper
