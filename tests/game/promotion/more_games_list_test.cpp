#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/audio/audio_types.h"
#include "engine/canvas/canvas_module.h"
#include "engine/input/input.h"
#include "engine/tween/tweens.h"
#include "engine/video/video_player.h"
#include "game/foundation/time/time_manager.h"
#include "game/promotion/manager/promot_system_managers.h"
#include "game/promotion/promotion_types.h"
#include "game/promotion/widgets/promot_more_games_list.h"
#include "game/services/more_games.h"
#include "game/services/services_types.h"
#include "game/ui/tweens/ui_tween.h"
#include "game/ui/ui_types.h"
#include "game/ui/widgets/flip_book.h"
#include "promotion_harness.h"
#include "support/log_capture.h"

// The more-games list against the test server: its start-up window, the
// splash's request and the server's refusals.

namespace tipper {
namespace {

using testing_support::PromotionHarness;

class MoreGamesListTest : public testing::Test {
 protected:
  MoreGamesListTest() {
    TypeRegistry& types = h.engine().runtime().types();
    RegisterCanvasTypes(types);
    RegisterAudioTypes(types);
    RegisterVideoTypes(types);
    RegisterUiTypes(types);
    RegisterPromotionTypes(types);
    RegisterServicesTypes(types);
    InstallCanvas(h.engine());
    InstallTweens(h.engine());
  }
  /// The client started, with its promoted games listed.
  PromotSystemManagers& Started() {
    PromotSystemManagers& manager = PromotSystemManagers::Instance();
    manager.Init("US", "en");
    h.FramesUntil([&] { return manager.hasLoadPromotGameList(); });
    EXPECT_TRUE(manager.hasLoadPromotGameList());
    return manager;
  }
  /// A request whose outcome is counted.
  void Request(PromotMoreGamesList& list, bool checkSwitch, bool checkSplash) {
    list.ShowAndCheckAfterTimeout([this] { ++successes; }, [this] { ++failures; }, checkSwitch,
                                  checkSplash);
  }

  PromotionHarness h;
  int successes = 0;
  int failures = 0;
};

TEST_F(MoreGamesListTest, TheSplashsListShowsOnceReadyFreezesTimeAndSucceedsOnClose) {
  PromotMoreGamesList& list = PromotMoreGamesList::Instance();
  list.InitWithCheckTimeout(10);
  EXPECT_FALSE(list.InShowingPromotMoregameList()) << "the window opens hidden";
  Started();
  h.FramesUntil([&] { return list.readyToShow(); });
  Request(list, true, true);
  // The splash's list waits a second of game time for a splash advert.
  h.Frames(30);
  EXPECT_FALSE(list.InShowingPromotMoregameList());
  h.Frames(60);
  ASSERT_TRUE(list.InShowingPromotMoregameList());
  EXPECT_TRUE(TimeManager::IsTimeFreeze());
  EXPECT_EQ(successes + failures, 0);

  list.CloseGameList();
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(failures, 0);
  EXPECT_FALSE(TimeManager::IsTimeFreeze());
  h.Frames(60);
  EXPECT_EQ(PromotMoreGamesList::UnSafeInstance(), nullptr) << "a ready list goes when closed";
  EXPECT_EQ(successes, 1) << "one callback, once";
}

TEST_F(MoreGamesListTest, AListTheServerRefusesIsNeverShownAndFails) {
  struct Case {
    const char* what;
    bool checkSwitch;
    bool checkSplash;
    const char* moreGamesSwitch;
    const char* positions;
  };
  const Case cases[] = {
      {"more-games switch off", true, false, "off", "1,2"},
      {"the splash position not allowed", false, true, "on", "2"},
  };
  PromotSystemManagers& manager = Started();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    successes = failures = 0;
    // The client asks the server again as it goes, so the answer is held here.
    auto serverSays = [&] {
      auto& flag = *manager.lists().promotFlag;
      flag.enable_moregame_interstitial = c.moreGamesSwitch;
      flag.enable_interstitial_pos = c.positions;
      flag.ExplainValues();
      flag.CheckAndFixNullError();
    };
    PromotMoreGamesList& list = PromotMoreGamesList::Instance();
    list.InitWithCheckTimeout(10);
    h.FramesUntil([&] { return list.readyToShow(); });
    Request(list, c.checkSwitch, c.checkSplash);
    for (int frame = 0; frame < 120; ++frame) {
      serverSays();
      h.Frames(1);
    }
    const PromotMoreGamesList* live = PromotMoreGamesList::UnSafeInstance();
    EXPECT_FALSE(live && live->InShowingPromotMoregameList());
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(failures, 1);
  }
}

TEST_F(MoreGamesListTest, ALaterRequestTakesOverAndTheBackKeyClosesEvenWhenItsCallbackThrows) {
  Input keys(h.engine());
  PromotMoreGamesList& list = PromotMoreGamesList::Instance();
  list.InitWithCheckTimeout(10);
  Started();
  h.FramesUntil([&] { return list.readyToShow(); });
  list.ShowAndCheckRightNow([this] { ++successes; }, [this] { ++failures; }, false);
  list.ShowAndCheckRightNow([] { throw std::runtime_error("boom"); }, [this] { ++failures; },
                            false);
  h.Frames(2);
  ASSERT_TRUE(list.InShowingPromotMoregameList());
  EXPECT_TRUE(TimeManager::IsTimeFreeze());

  // The list's template lets the back key close it.
  LogCapture log;
  keys.Push(KeyEvent{"Escape", true});
  h.Frames(1);
  EXPECT_TRUE(log.Contains(" Close Game List Success Callback Exception : boom"));
  EXPECT_EQ(successes + failures, 0) << "the first request's callbacks were dropped";
  EXPECT_FALSE(TimeManager::IsTimeFreeze());
  h.Frames(60);
  EXPECT_EQ(PromotMoreGamesList::UnSafeInstance(), nullptr);
}

TEST_F(MoreGamesListTest, WithNoGamesARequestFailsAtOnceOrWhenTheWindowEnds) {
  PromotMoreGamesList& list = PromotMoreGamesList::Instance();
  list.InitWithCheckTimeout(0);
  EXPECT_FALSE(list.object().activeSelf()) << "a zero window stays closed";

  list.ShowAndCheckRightNow([this] { ++successes; }, [this] { ++failures; }, false);
  EXPECT_EQ(failures, 1);

  list.InitWithCheckTimeout(1);
  Request(list, true, true);
  EXPECT_EQ(failures, 1) << "inside the window the request waits";
  h.Frames(30);
  EXPECT_EQ(failures, 1);
  h.Frames(45);
  EXPECT_EQ(failures, 2);
  EXPECT_EQ(successes, 0);
}

TEST_F(MoreGamesListTest, TheButtonsSparkleComesWithTheListAndPlaysAgainAfterEachWait) {
  SceneObject& button = SceneObject::Create("MoreGames");
  auto& shake = button.AddComponent<UITween>();
  shake.tweenName = "yojoShake";
  // As the button's template has it: the shake puts itself back once done.
  shake.showTime = 0.2f;
  shake.useTweenOverCall = true;
  shake.ShowOverNextIDToPlayer = "yojoShake";
  shake.showOverIsUseShow = false;
  int shakes = 0;
  bool shaking = false;
  // Runs frames, counting the shakes that begin.
  auto run = [&](int count) {
    for (int i = 0; i < count; ++i) {
      h.Frames(1);
      if (shake.isShow && !shaking) ++shakes;
      shaking = shake.isShow;
    }
  };
  SceneObject& sparkle = SceneObject::Create("Sparkle", &button);
  auto& frames = sparkle.AddComponent<UiAnimation>();
  frames.lSprites = {"ui/widgets/sparkle_0.png", "ui/widgets/sparkle_1.png"};
  frames.fSep = 0.05f;
  frames.aotoPlay = false;
  frames.loop = frames._loop = 0;  // one pass
  SceneObject& plain = SceneObject::Create("Plain", &button);
  auto& attention = button.AddComponent<MoreGameAnimation>();
  attention.hasObject = &sparkle;
  attention.noObject = &plain;
  attention.yoAnimation = &frames;
  attention.timeDuration = 1;
  h.Frames(3);
  EXPECT_FALSE(sparkle.activeSelf());
  EXPECT_TRUE(plain.activeSelf());

  Started();
  h.FramesUntil([&] { return sparkle.activeSelf(); });
  ASSERT_TRUE(sparkle.activeSelf());
  EXPECT_FALSE(plain.activeSelf());
  run(1);
  EXPECT_TRUE(attention.isPlaying) << "the first play comes at once";
  EXPECT_TRUE(frames.doPlay);
  run(20);  // two pictures of a twentieth of a second each, and the end
  EXPECT_FALSE(attention.isPlaying);
  EXPECT_EQ(shakes, 1);
  run(40);
  EXPECT_EQ(shakes, 1) << "the next play waits a whole second after the last ended";
  run(40);
  EXPECT_EQ(shakes, 2);

  // A flip book of several passes is not waited for: half a second is a play.
  frames.loop = frames._loop = 5;
  frames.fSep = 0.1f;
  for (int frame = 0; frame < 120 && !attention.isPlaying; ++frame) run(1);
  ASSERT_TRUE(attention.isPlaying);
  EXPECT_EQ(shakes, 2);
  run(35);
  EXPECT_EQ(shakes, 3);
  EXPECT_TRUE(frames.doPlay) << "its passes go on";
}

}  // namespace
}  // namespace tipper
