/*
 * Drives TimeManager and TimeFreezer inside a running Game and compares the scale the manager
 * reports with the engine clock and the number of locks held. The manager answers with its new
 * state as soon as a call returns, while the clock catches up in a later frame, so cases step
 * frames between an action and its check. The fixture starts each test in the ingame scene with no
 * manager yet; the TimeFreezer tests build their own games.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "foundation_harness.h"
#include "game/foundation/time/time_freezer.h"
#include "game/foundation/time/time_manager.h"
#include "support/log_capture.h"

namespace tipper {
namespace {

using testing_support::FoundationFixtures;
using testing_support::Game;

class TimeControlTest : public testing::Test {
 protected:
  TimeControlTest() : game(FoundationFixtures()) { game.engine().scenes().LoadNow("ingame"); }

  float EngineScale() { return game.engine().runtime().clock().timeScale(); }

  Game game;
};

TEST_F(TimeControlTest, ARequestWhileFrozenTakesEffectTheFrameAfterTheLastLockGoes) {
  SceneObject& panel = SceneObject::Create("PausePanel");
  TimeManager::FreezeTime(panel);
  TimeManager::FreezeTime(panel);  // the same object holds one lock
  game.Frames(1);
  EXPECT_EQ(EngineScale(), 0);

  TimeManager::SetScale(0.5f);
  game.Frames(3);
  EXPECT_EQ(EngineScale(), 0);
  EXPECT_EQ(TimeManager::scale(), 0);
  EXPECT_TRUE(TimeManager::IsTimeFreeze());

  // Capturing starts here, so the comparison below proves that four frames after the release log
  // one line, not one each.
  LogCapture log;
  // One release undoes both calls above, since locks count objects and not calls.
  TimeManager::UnFreezeTime(panel);
  EXPECT_EQ(EngineScale(), 0);
  EXPECT_EQ(TimeManager::scale(), 0.5f);
  game.Frames(1);
  EXPECT_EQ(EngineScale(), 0.5f);
  game.Frames(3);
  EXPECT_EQ(log.lines, std::vector<std::string>{"Fix TimeSale :0.5"});
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.5f / 60);
}

TEST_F(TimeControlTest, ADestroyedLockIsPrunedAndTheClockResumesTheFrameAfter) {
  SceneObject& tip = SceneObject::Create("Tip");
  TimeManager::FreezeTime(tip);
  game.Frames(1);
  // Nothing calls UnFreezeTime for the tip; the manager has to notice that the holder is gone, or
  // time would stay stopped.
  Destroy(tip);
  std::vector<float> scales;
  std::vector<int> locks;
  for (int i = 0; i < 3; ++i) {
    game.Frames(1);
    scales.push_back(EngineScale());
    locks.push_back(TimeManager::Instance().lockTimeFreezeItemsCount());
  }
  // Destroyed at the end of the first frame, pruned in the second, resumed in the third.
  EXPECT_EQ(scales, (std::vector<float>{0, 0, 1}));
  EXPECT_EQ(locks, (std::vector<int>{1, 0, 0}));
}

TEST_F(TimeControlTest, TheEffectiveScaleIsZeroWhileLockedElseTheRequest) {
  struct Case {
    float requested;
    bool locked;
    float scale;
    bool frozen;
  };
  // A request of 0.0005 is reported unchanged yet counts as frozen, so the frozen test allows a
  // small margin above zero. A lock gives exactly 0 whatever was requested.
  const Case cases[] = {
      {1, false, 1, false}, {0.5f, false, 0.5f, false},
      {0, false, 0, true},  {0.0005f, false, 0.0005f, true},
      {1, true, 0, true},   {0.5f, true, 0, true},
  };
  SceneObject& holder = SceneObject::Create("Holder");
  for (const Case& c : cases) {
    TimeManager::SetScale(c.requested);
    if (c.locked) TimeManager::FreezeTime(holder);
    game.Frames(1);
    EXPECT_EQ(TimeManager::scale(), c.scale) << c.requested << c.locked;
    EXPECT_EQ(TimeManager::IsTimeFreeze(), c.frozen) << c.requested << c.locked;
    EXPECT_EQ(EngineScale(), c.scale) << c.requested << c.locked;
    TimeManager::UnFreezeTime(holder);
  }
}

TEST_F(TimeControlTest, OneManagerKeptAcrossLoadsAndALaterOneDestroysItself) {
  EXPECT_EQ(TimeManager::UnSafeInstance(), nullptr);
  SceneObject& stray = SceneObject::Create("Stray");
  TimeManager::UnFreezeTime(stray);  // no manager yet: none is made
  EXPECT_EQ(TimeManager::UnSafeInstance(), nullptr);

  // Instance() makes the manager on first use, while UnSafeInstance() only looks. Living in the
  // kept scene is what carries it through the load below.
  TimeManager& manager = TimeManager::Instance();
  EXPECT_EQ(manager.object().name(), "TimeManager");
  EXPECT_EQ(manager.object().scene(), &game.engine().runtime().keptScene());
  TimeManager::SetScale(0.5f);

  SceneObject& second = SceneObject::Create("Second");
  // The 3 marks the duplicate: if its value reached the clock, the 0.5 check below would fail.
  second.AddComponent<TimeManager>().preTimeScale = 3;
  Ref<SceneObject> secondRef(&second);
  game.Frames(2);
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(TimeManager::UnSafeInstance(), &manager);
  EXPECT_EQ(EngineScale(), 0.5f);

  Ref<TimeManager> kept(&manager);
  game.engine().scenes().LoadNow("Cover");
  EXPECT_TRUE(kept);
  EXPECT_EQ(&TimeManager::Instance(), &manager);
}

TEST_F(TimeControlTest, TheFirstManagerTakesTheClockAsItFindsIt) {
  // Set directly before a manager exists, so the first one has to adopt 0.25 rather than start
  // from 1.
  game.engine().runtime().clock().SetTimeScale(0.25f);
  EXPECT_EQ(TimeManager::scale(), 0.25f);
}

struct FreezerCase {
  const char* scene;
  std::vector<std::string> keywords;
  bool alwaysFreeze;
  bool alwaysUnFreeze;
  bool lockedWhileEnabled;
  bool lockedAfterDisable;
};

TEST(TimeFreezerTest, LocksByKeywordOfTheSceneOrAlways) {
  // Case is ignored and one matching keyword is enough. alwaysFreeze locks even in a scene that
  // matches nothing and keeps the lock after disabling, unless alwaysUnFreeze is set too;
  // alwaysUnFreeze alone takes no lock.
  const FreezerCase cases[] = {
      {"ingame", {"INGAME"}, false, false, true, false},
      {"ingame", {"Cover", "inGame"}, false, false, true, false},
      {"ingame", {"Cover"}, false, false, false, false},
      {"Cover", {"ingame"}, false, false, false, false},
      {"Cover", {""}, false, false, false, false},
      {"Cover", {"ingame"}, true, false, true, true},
      {"Cover", {}, true, true, true, false},
      {"ingame", {}, false, true, false, false},
  };
  for (const FreezerCase& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + (c.keywords.empty() ? "" : " " + c.keywords[0]) +
                 (c.alwaysFreeze ? " always" : "") + (c.alwaysUnFreeze ? " always-un" : ""));
    Game game(FoundationFixtures());
    game.engine().scenes().LoadNow(c.scene);
    SceneObject& holder = SceneObject::Create("Freezer");
    // Kept inactive until the fields are set, because the freezer decides when it is enabled.
    holder.SetActive(false);
    TimeFreezer& freezer = holder.AddComponent<TimeFreezer>();
    freezer.freezeTimeSceneKeywords = c.keywords;
    freezer.alwaysFreeze = c.alwaysFreeze;
    freezer.alwaysUnFreeze = c.alwaysUnFreeze;

    // A row that never locks may leave no manager, so null counts as unlocked and the lookup must
    // not create one.
    auto locked = [] {
      TimeManager* manager = TimeManager::UnSafeInstance();
      return manager && manager->lockTimeFreezeItemsCount() > 0;
    };
    holder.SetActive(true);
    EXPECT_EQ(locked(), c.lockedWhileEnabled);
    holder.SetActive(false);
    EXPECT_EQ(locked(), c.lockedAfterDisable);
  }
}

TEST(TimeFreezerTest, ButtonsTakeAndReleaseTheLockByName) {
  Game game(FoundationFixtures());
  SceneObject& button = SceneObject::Create("Button");
  button.AddComponent<TimeFreezer>();
  EXPECT_TRUE(button.SendMessage("FreezeTime"));
  EXPECT_TRUE(TimeManager::IsTimeFreeze());
  EXPECT_TRUE(button.SendMessage("UnFreezeTime"));
  EXPECT_EQ(TimeManager::Instance().lockTimeFreezeItemsCount(), 0);
}

}  // namespace
}  // namespace tipper
