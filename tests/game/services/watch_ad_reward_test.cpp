/*
 * Drives the reward buttons and the video requests behind them through a simulated game, advancing
 * its clock by hand. Each test builds a ServicesGame first and the scene objects after it, because
 * creating objects and adding components relies on a running game. A paid reward takes the path of
 * waiting until a video is ready, asking for it, playing the card to its end and receiving the
 * completion. Results are read from the button looks, the reward counters and the saved prefs,
 * which carry a wait over a restart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/canvas/pointer_events.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/object.h"
#include "engine/scene/engine.h"
#include "game/foundation/data/main.h"
#include "game/foundation/flow/loading.h"
#include "game/foundation/time/time_manager.h"
#include "game/services/watch_ad_buttons.h"
#include "game/services/watch_ads_to_skip_level.h"
#include "game/services/year_stamp.h"
#include "services_harness.h"
#include "support/log_capture.h"

namespace tipper {
namespace {

using testing_support::ServicesGame;

/// A limited reward button as a scene holds one, with its three looks.
struct LimitedButton {
  explicit LimitedButton(int watchTimes = 3) {
    SceneObject& root = SceneObject::Create("Reward");
    auto& reward = root.AddComponent<WatchAdGetReward>();
    // Starts the names of the saved entries: with "Test" the state lands in TestCanWatch,
    // TestCanWatchTimes and TestLastReTime, which the tests read and write directly.
    reward.keyWord = "Test";
    // Starts the name of the success counter, saved as "test reward success times {0}" with the
    // braces left in the key as they stand.
    reward.analyticsKeyWord = "test reward";
    reward.watchTimes = watchTimes;
    reward.watchAdButton = &SceneObject::Create("Watch", &root).AddComponent<Button>();
    reward.waitAdButton = &SceneObject::Create("Wait", &root).AddComponent<Button>();
    reward.noAdButton = &SceneObject::Create("NoAd", &root).AddComponent<Button>();
    reward.text = &SceneObject::Create("Countdown", &root).AddComponent<Text>();
    // The listener holds the address of this helper, so the helper must stay where it was built
    // for as long as rewards can arrive.
    reward.OnReward.AddListener([this] { ++rewards; });
    component = &reward;
  }
  bool Shows(Ref<Button>& button) const { return button->object().activeSelf(); }
  /// Asks for a video, watches it through and waits out the repeat guard.
  void Watch(ServicesGame& game) {
    game.UntilRewardReady();
    component->OnWatchVideo();
    game.WatchCardToTheEnd();
    // Without this pause a completion that follows at once would be counted but not paid, and
    // back-to-back calls would come out one reward short.
    game.Seconds(WatchAdGetReward::kRepeatGuardSeconds);
  }

  WatchAdGetReward* component = nullptr;
  int rewards = 0;
};

TEST(WatchAdGetRewardTest, ThreeRewardsThenATenMinuteWaitThatEnds) {
  ServicesGame game;
  LimitedButton button;
  game.UntilRewardReady();
  // The looks are checked after one more frame, so the component has had a turn to react to the
  // video becoming ready.
  game.Frames(1);
  EXPECT_TRUE(button.Shows(button.component->watchAdButton));
  EXPECT_FALSE(button.Shows(button.component->waitAdButton));

  button.Watch(game);
  button.Watch(game);
  // Two of the three allowed rewards are used, so the button must still offer a video.
  EXPECT_EQ(button.rewards, 2);
  EXPECT_FALSE(button.component->wait);

  button.Watch(game);
  EXPECT_EQ(button.rewards, 3);
  EXPECT_TRUE(button.component->wait);
  EXPECT_TRUE(button.Shows(button.component->waitAdButton));
  EXPECT_FALSE(button.Shows(button.component->watchAdButton));
  EXPECT_FALSE(button.Shows(button.component->noAdButton));
  // Watch has already let the repeat guard run after the third reward, so the countdown is below
  // ten minutes. The seconds are left out of the comparison because they depend on how many frames
  // have passed.
  EXPECT_EQ(button.component->text->text().substr(0, 3), "09:");
  // A zero here is the saved mark of a running wait, the same state the restart test sets up by
  // hand.
  EXPECT_EQ(game.prefs().GetInt("TestCanWatch"), 0);
  EXPECT_EQ(game.prefs().GetInt("TestCanWatchTimes"), 0);

  // A default-built component supplies the standard wait length. Part of the wait has already gone
  // by, so the full length is sure to pass its end.
  game.Seconds(WatchAdGetReward{}.waitTime);
  EXPECT_FALSE(button.component->wait);
  EXPECT_TRUE(button.Shows(button.component->watchAdButton));
  EXPECT_EQ(game.prefs().GetInt("TestCanWatch"), 1);
  // The success count runs on through the wait and is not reset when the button opens again.
  EXPECT_EQ(game.prefs().GetInt("test reward success times {0}"), 3);
}

TEST(WatchAdGetRewardTest, AWaitResumesAfterARestartAndABadStampIsNoWait) {
  struct Case {
    const char* what;
    double endFromNow;  ///< seconds; NaN for an unreadable stamp
    bool waiting;
    const char* shown;
  };
  // With 300 seconds left, one frame brings the remainder just under five minutes, and it shows as
  // 04:59 because the text rounds down. Ten days left is more than the wait itself can last, so
  // that stamp counts as over, just like one five seconds past or one that is not a number.
  const Case cases[] = {
      {"five minutes left", 300, true, "04:59"},
      {"more left than the wait lasts", 10 * YearStamp::kSecondsPerDay, false, ""},
      {"already over", -5, false, ""},
      {"unreadable", std::numeric_limits<double>::quiet_NaN(), false, ""},
  };
  for (const Case& c : cases) {
    ServicesGame game;
    // The prefs are filled before the button exists, since a restarted game also finds them
    // already there.
    game.prefs().SetInt("TestCanWatch", 0);
    // NaN in the table selects a text that cannot be parsed. The other rows store a stamp relative
    // to the game's present time, so they hold on whatever date the test runs.
    game.prefs().SetString("TestLastReTime",
                           std::isnan(c.endFromNow)
                               ? "half past nine"
                               : YearStamp::ToText(YearStamp::Now() + c.endFromNow));
    LimitedButton button;
    game.Frames(1);
    EXPECT_EQ(button.component->wait, c.waiting) << c.what;
    EXPECT_EQ(button.component->text->text(), c.shown) << c.what;
    // A wait found to be over is also written back as 1, so the next start does not meet it again.
    EXPECT_EQ(game.prefs().GetInt("TestCanWatch"), c.waiting ? 0 : 1) << c.what;
  }
}

TEST(WatchAdGetRewardTest, AWaitBegunOnNewYearsEveIsOverByTheNewYearNotMonthsLater) {
  // Begun at about 23:55 on day 365, the wait gets an end stamp about five minutes past that day's
  // end. Just after midnight the present stamp is back at day 1, so nearly a year seems to be
  // left. That exceeds ten minutes and counts as over, a few minutes before the true end.
  ServicesGame game({.year = 2026, .month = 12, .day = 31, .hour = 23, .minute = 55});
  // With one reward allowed, the first video already starts the wait.
  LimitedButton button(1);
  button.Watch(game);
  ASSERT_TRUE(button.component->wait);
  game.Seconds(3 * 60);  // 23:58
  EXPECT_TRUE(button.component->wait);
  game.Seconds(3 * 60);  // past midnight the stamp's day of the year starts again
  EXPECT_FALSE(button.component->wait);
  EXPECT_TRUE(button.Shows(button.component->watchAdButton));
}

TEST(WatchAdGetRewardTest, ASecondCompletionWithinHalfASecondIsCountedButNotPaid) {
  ServicesGame game;
  LimitedButton button;
  game.Frames(1);
  // The completion is called directly, without a video, so both calls fall at the same moment. The
  // first pays and starts the guard; the second raises the success count alone.
  button.component->OnRewardAdCompleted();
  button.component->OnRewardAdCompleted();
  EXPECT_EQ(button.rewards, 1);
  EXPECT_EQ(game.prefs().GetInt("test reward success times {0}"), 2);
  // The extra tenth of a second keeps the check off the exact edge of the guard.
  game.Seconds(WatchAdGetReward::kRepeatGuardSeconds + 0.1);
  button.component->OnRewardAdCompleted();
  EXPECT_EQ(button.rewards, 2);
}

TEST(WatchAdGetRewardTest, OnlyTheWatchButtonBreathesAndAPressGrowsIt) {
  ServicesGame game;
  LimitedButton button;
  game.UntilRewardReady();
  game.Frames(1);
  SceneObject& watch = button.component->watchAdButton->object();
  auto* effect = watch.GetComponent<WatchAdGetRewardButtonEffect>();
  ASSERT_NE(effect, nullptr);
  // The other two buttons carry the effect as well, so what sets them apart is the IsAnimate flag
  // and not a missing component.
  for (Ref<Button>* quiet : {&button.component->waitAdButton, &button.component->noAdButton}) {
    auto* still = (*quiet)->GetComponent<WatchAdGetRewardButtonEffect>();
    ASSERT_NE(still, nullptr);
    EXPECT_FALSE(still->IsAnimate);
  }

  // Up to 1.1 in half a second and back down, never below 1.
  float low = 2, high = 0;
  // Sixty frames cover one full breath. The limits start outside the expected range, so the first
  // sample replaces both.
  for (int frame = 0; frame < 60; ++frame) {
    game.Frames(1);
    low = std::min(low, watch.transform().localScale().x);
    high = std::max(high, watch.transform().localScale().x);
  }
  EXPECT_GE(low, 1.0f);
  EXPECT_NEAR(high, 1.1f, 0.01f);
  EXPECT_LT(watch.transform().localScale().x, high - 0.05f) << "and back down within a second";

  PointerEventData press;
  static_cast<PointerDownHandler&>(*effect).OnPointerDown(press);
  game.Seconds(0.3);
  // The press grows the button from the breathing value it had reached, not from 1: at a nowValue
  // of 1.05 the target is 1.155.
  EXPECT_NEAR(watch.transform().localScale().x, effect->nowValue * 1.1f, 0.02f);
  static_cast<PointerUpHandler&>(*effect).OnPointerUp(press);

  // Paused, the game's time stands still and so does the button.
  game.app().engine().runtime().clock().SetTimeScale(0);
  // Sampled once the clock is stopped, so an exact comparison is fair: frames still run during the
  // next half second, but game time does not advance.
  const float paused = watch.transform().localScale().x;
  game.Seconds(0.5);
  EXPECT_EQ(watch.transform().localScale().x, paused);
  game.app().engine().runtime().clock().SetTimeScale(1);
}

TEST(WatchADsToSkipLevelTest, AWatchedVideoSkipsToTheNextLevelOrEndsOnTheCover) {
  struct Case {
    int level;
    int after;
    const char* loads;
  };
  // Level 3 moves on to 4 and loads the same scene again. Level 40 has no next level, so the
  // number stays and the cover is loaded.
  const Case cases[] = {{3, 4, "ServicesTest"}, {40, 40, "Cover"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    ServicesGame game;
    game.app().engine().scenes().LoadScene("ServicesTest");
    game.Frames(3);
    Main& main = Main::Sington();
    main.GetUserData()->nowlevel = c.level;
    SceneObject& root = SceneObject::Create("Skip");
    auto& button = root.AddComponent<RewardWatchAdButton>();
    auto& skip = root.AddComponent<WatchADsToSkipLevel>();
    skip.watchADToSkipLevel = &button;
    game.UntilRewardReady();
    game.Frames(1);
    ASSERT_TRUE(button.adStateFlag);
    // Time is stopped beforehand so that a scale of 1 at the end shows the skip itself set the
    // game running again.
    TimeManager::SetScale(0);

    button.OnClickWatchVideo();  // the skip asks for the video for its button
    game.WatchCardToTheEnd();
    EXPECT_EQ(main.GetUserData()->nowlevel.get(), c.after);
    EXPECT_EQ(Loading::loadName(), c.loads);
    // On the last level no new level opens, so the unlock and the time scale are checked just for
    // the row that moves on.
    if (c.after != c.level) {
      EXPECT_TRUE(main.GetNowLevelData(c.after)->isunlcok.get());
      EXPECT_EQ(TimeManager::scale(), 1.0f);
    }
  }
}

/// Counts the rewards it is handed.
class Requester : public SDKComponent {
 public:
  static void Describe(Type<Requester>&) {}
  void OnRewardAdCompleted() override { ++rewards; }
  int rewards = 0;
};

TEST(SDKManagerRewardTest, OnlyALiveRequesterOfAShownVideoIsPaid) {
  ServicesGame game;
  // The type is registered before the first AddComponent that uses it.
  game.app().engine().runtime().types().Register<Requester>("Requester");
  auto& first = SceneObject::Create("First").AddComponent<Requester>();
  LogCapture log;

  // Nothing loaded yet: ignored, never paid.
  game.facade().WatchRewardAd(first);
  EXPECT_TRUE(log.Contains("ignore WatchRewardAd action while reward ad didn't ready yet."));

  game.UntilRewardReady();
  game.facade().WatchRewardAd(first);
  game.WatchCardToTheEnd();
  // Exactly one also shows that the early, ignored request was not kept and paid together with
  // this one.
  EXPECT_EQ(first.rewards, 1);

  // Closed early: no reward.
  game.UntilRewardReady();
  game.facade().WatchRewardAd(first);
  game.Seconds(1);
  game.adverts().CloseCard();
  game.Seconds(1);
  EXPECT_EQ(first.rewards, 1);

  // The requester goes while its video plays: logged, nobody paid, nothing thrown.
  auto& second = SceneObject::Create("Second").AddComponent<Requester>();
  game.UntilRewardReady();
  game.facade().WatchRewardAd(second);
  // Destroyed after the request was accepted and before the card ends, so the completion finds its
  // target gone.
  Destroy(second.object());
  // Taken before the card ends, so the later comparison covers just the errors caught while the
  // reward is delivered.
  int caught = game.app().engine().runtime().caughtCount();
  game.WatchCardToTheEnd();
  EXPECT_TRUE(log.Contains("Null Error rewardResultMessTarget"));
  EXPECT_EQ(game.app().engine().runtime().caughtCount(), caught);
  // The reward must not fall back to the requester of an earlier video.
  EXPECT_EQ(first.rewards, 1);
}

}  // namespace
}  // namespace tipper
