#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/object.h"
#include "game/services/watch_ad_buttons.h"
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
    reward.keyWord = "Test";
    reward.analyticsKeyWord = "test reward";
    reward.watchTimes = watchTimes;
    reward.watchAdButton = &SceneObject::Create("Watch", &root).AddComponent<Button>();
    reward.waitAdButton = &SceneObject::Create("Wait", &root).AddComponent<Button>();
    reward.noAdButton = &SceneObject::Create("NoAd", &root).AddComponent<Button>();
    reward.text = &SceneObject::Create("Countdown", &root).AddComponent<Text>();
    reward.OnReward.AddListener([this] { ++rewards; });
    component = &reward;
  }
  bool Shows(Ref<Button>& button) const { return button->object().activeSelf(); }
  /// Asks for a video, watches it through and waits out the repeat guard.
  void Watch(ServicesGame& game) {
    game.UntilRewardReady();
    component->OnWatchVideo();
    game.WatchCardToTheEnd();
    game.Seconds(WatchAdGetReward::kRepeatGuardSeconds);
  }

  WatchAdGetReward* component = nullptr;
  int rewards = 0;
};

TEST(WatchAdGetRewardTest, ThreeRewardsThenATenMinuteWaitThatEnds) {
  ServicesGame game;
  LimitedButton button;
  game.UntilRewardReady();
  game.Frames(1);
  EXPECT_TRUE(button.Shows(button.component->watchAdButton));
  EXPECT_FALSE(button.Shows(button.component->waitAdButton));

  button.Watch(game);
  button.Watch(game);
  EXPECT_EQ(button.rewards, 2);
  EXPECT_FALSE(button.component->wait);

  button.Watch(game);
  EXPECT_EQ(button.rewards, 3);
  EXPECT_TRUE(button.component->wait);
  EXPECT_TRUE(button.Shows(button.component->waitAdButton));
  EXPECT_FALSE(button.Shows(button.component->watchAdButton));
  EXPECT_FALSE(button.Shows(button.component->noAdButton));
  EXPECT_EQ(button.component->text->text().substr(0, 3), "09:");
  EXPECT_EQ(game.prefs().GetInt("TestCanWatch"), 0);
  EXPECT_EQ(game.prefs().GetInt("TestCanWatchTimes"), 0);

  game.Seconds(WatchAdGetReward{}.waitTime);
  EXPECT_FALSE(button.component->wait);
  EXPECT_TRUE(button.Shows(button.component->watchAdButton));
  EXPECT_EQ(game.prefs().GetInt("TestCanWatch"), 1);
  EXPECT_EQ(game.prefs().GetInt("test reward success times {0}"), 3);
}

TEST(WatchAdGetRewardTest, AWaitResumesAfterARestartAndABadStampIsNoWait) {
  struct Case {
    const char* what;
    double endFromNow;  ///< seconds; NaN for an unreadable stamp
    bool waiting;
    const char* shown;
  };
  const Case cases[] = {
      {"five minutes left", 300, true, "04:59"},
      {"more left than the wait lasts", 10 * YearStamp::kSecondsPerDay, false, ""},
      {"already over", -5, false, ""},
      {"unreadable", std::numeric_limits<double>::quiet_NaN(), false, ""},
  };
  for (const Case& c : cases) {
    ServicesGame game;
    game.prefs().SetInt("TestCanWatch", 0);
    game.prefs().SetString("TestLastReTime",
                           std::isnan(c.endFromNow)
                               ? "half past nine"
                               : YearStamp::ToText(YearStamp::Now() + c.endFromNow));
    LimitedButton button;
    game.Frames(1);
    EXPECT_EQ(button.component->wait, c.waiting) << c.what;
    EXPECT_EQ(button.component->text->text(), c.shown) << c.what;
    EXPECT_EQ(game.prefs().GetInt("TestCanWatch"), c.waiting ? 0 : 1) << c.what;
  }
}

TEST(WatchAdGetRewardTest, AWaitBegunOnNewYearsEveIsOverByTheNewYearNotMonthsLater) {
  ServicesGame game({.year = 2026, .month = 12, .day = 31, .hour = 23, .minute = 55});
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
  button.component->OnRewardAdCompleted();
  button.component->OnRewardAdCompleted();
  EXPECT_EQ(button.rewards, 1);
  EXPECT_EQ(game.prefs().GetInt("test reward success times {0}"), 2);
  game.Seconds(WatchAdGetReward::kRepeatGuardSeconds + 0.1);
  button.component->OnRewardAdCompleted();
  EXPECT_EQ(button.rewards, 2);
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
  game.app().engine().runtime().types().Register<Requester>("Requester");
  auto& first = SceneObject::Create("First").AddComponent<Requester>();
  LogCapture log;

  // Nothing loaded yet: ignored, never paid.
  game.facade().WatchRewardAd(first);
  EXPECT_TRUE(log.Contains("ignore WatchRewardAd action while reward ad didn't ready yet."));

  game.UntilRewardReady();
  game.facade().WatchRewardAd(first);
  game.WatchCardToTheEnd();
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
  Destroy(second.object());
  int caught = game.app().engine().runtime().caughtCount();
  game.WatchCardToTheEnd();
  EXPECT_TRUE(log.Contains("Null Error rewardResultMessTarget"));
  EXPECT_EQ(game.app().engine().runtime().caughtCount(), caught);
  EXPECT_EQ(first.rewards, 1);
}

}  // namespace
}  // namespace tipper
