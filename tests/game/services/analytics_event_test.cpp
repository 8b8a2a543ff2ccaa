/*
 * Follows an analytics event from its template through counting and name clean-up to the list of
 * sent names. Counts are written to the preferences at once, but events from the first seconds of
 * a run are held back and sent later. TakeSent empties the list it returns, so each check sees
 * only what was sent since the previous one.
 */
#include "game/services/analytics_event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/engine.h"
#include "services_harness.h"
#include "support/log_capture.h"

namespace tipper {
namespace {

using testing_support::ServicesGame;

// Every {0} is replaced, and a template without one gets a space and the count at its end. Other
// braces pass through as they are, so "{}" with 1 becomes "{} 1".
TEST(AnalyticsNamesTest, CountedTemplatesReplaceTheSlotLiterally) {
  struct Case {
    const char* eventTemplate;
    int count;
    const char* name;
  };
  const Case cases[] = {
      {"exit page display times {0}", 3, "exit page display times 3"},
      {"plain", 2, "plain 2"},
      {"{0} and {0}", 4, "4 and 4"},
      // Braces that are not the slot are the event's own text, never a format.
      {"odd {1} {0} {", 7, "odd {1} 7 {"},
      {"{}", 1, "{} 1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AnalyticsEvent::FormatCounted(c.eventTemplate, c.count), c.name) << c.eventTemplate;
  }
}

// Outer blanks go, inner ones become underscores, and a name that does not start with a letter
// gets "Event_" in front. So "_x" turns into "Event__x" with two underscores, and a blank name
// stays empty.
TEST(AnalyticsNamesTest, NamesAreTrimmedJoinedAndStartWithALetter) {
  struct Case {
    const char* raw;
    const char* sent;
  };
  const Case cases[] = {
      {"  rating ok tap times 5 ", "rating_ok_tap_times_5"},
      {"3 stars", "Event_3_stars"},
      {"_x", "Event__x"},
      {" \t ", ""},
  };
  LogCapture log;
  for (const Case& c : cases) EXPECT_EQ(AnalyticsEvent::NormaliseName(c.raw), c.sent) << c.raw;
  EXPECT_EQ(log.errors.size(), 2u);
  // Empty parts are skipped along with their separator, so an optional part can be passed as ""
  // without changing the name.
  EXPECT_EQ(AnalyticsEvent::InfoBuilder({"Unlock", "", "Paint", "Clicked"}),
            AnalyticsEvent::InfoBuilder({"Unlock", "Paint", "Clicked"}));
  EXPECT_EQ(AnalyticsEvent::NormaliseName(AnalyticsEvent::InfoBuilder({"A", "B", ""})),
            AnalyticsEvent::NormaliseName(AnalyticsEvent::InfoBuilder({"A", "B"})));
}

TEST(AnalyticsEventTest, CountersAreStoredUnderTheTemplateAndEachUseIsSent) {
  ServicesGame game;
  game.Seconds(AnalyticsEvent::kEarlySeconds + 1);
  // Drops whatever start-up sent, so that the list below holds this test's events alone.
  game.app().analytics().TakeSent();

  AnalyticsEvent::LogEventCount("exit page display times {0}");
  AnalyticsEvent::LogEventCount("exit page display times {0}");
  AnalyticsEvent::LogEventCount("test reward", "tap times {0}");
  AnalyticsEvent::LogEventCount("", "tap times {0}");  // no key word: nothing at all
  AnalyticsEvent::LogEventCount("Free Coins");

  // The key keeps the unfilled {0}. Storing under the finished name would start a new counter on
  // every use, and the count would never pass 1.
  EXPECT_EQ(game.prefs().GetInt("exit page display times {0}"), 2);
  EXPECT_EQ(game.prefs().GetInt("test reward_tap times {0}"), 1);
  EXPECT_FALSE(game.prefs().HasKey("_tap times {0}"));
  EXPECT_EQ(game.app().analytics().TakeSent(),
            (std::vector<std::string>{"exit_page_display_times_1", "exit_page_display_times_2",
                                      "test_reward_tap_times_1", "Free_Coins_1"}));
}

TEST(AnalyticsEventTest, EventsOfTheFirstSecondsWaitButTheirCountIsKeptAtOnce) {
  ServicesGame game;
  game.Seconds(3);
  AnalyticsEvent::LogEventCount("splashscreen display times {0}");
  EXPECT_EQ(game.prefs().GetInt("splashscreen display times {0}"), 1);
  EXPECT_TRUE(game.app().analytics().TakeSent().empty());

  // Sent 10 - 3 + 1 seconds later, on real time.
  game.Seconds(7.8);
  EXPECT_TRUE(game.app().analytics().TakeSent().empty());
  // 7.8 + 0.4 = 8.2 s have now passed since the call, just beyond the 8 s wait; the check before
  // it stood just short of that.
  game.Seconds(0.4);
  EXPECT_EQ(game.app().analytics().TakeSent(),
            std::vector<std::string>{"splashscreen_display_times_1"});

  AnalyticsEvent::LogEventName("OpenTwitterWebsite");
  EXPECT_EQ(game.app().analytics().TakeSent(), std::vector<std::string>{"OpenTwitterWebsite"});
}

TEST(AnalyticsEventTest, TheFacadeStartsOneAnalyticsObjectThatOutlivesSceneLoads) {
  ServicesGame game;
  game.facade();
  game.Frames(1);
  AnalyticsSington* sington = AnalyticsSington::UnSafeSington();
  // UnSafeSington can return null, so it is tested before use. Sington then has to hand back this
  // same object and not make another.
  ASSERT_NE(sington, nullptr);
  EXPECT_EQ(sington->object().name(), "AnalyticsSington");
  EXPECT_TRUE(sington->analyticsInitialized);
  EXPECT_EQ(&AnalyticsSington::Sington(), sington);

  // An early event waits on that object, so a scene change does not lose it.
  AnalyticsEvent::LogEventName("early bird");
  game.app().engine().scenes().LoadScene("ServicesTest");
  game.Frames(3);
  // The same pointer and a single instance show that the object was carried across the load, not
  // rebuilt. A rebuilt one would have lost the waiting event.
  EXPECT_EQ(AnalyticsSington::UnSafeSington(), sington);
  EXPECT_EQ(FindObjectsOfType<AnalyticsSington>().size(), 1u);
  game.Seconds(AnalyticsEvent::kEarlySeconds + 1);
  EXPECT_EQ(game.app().analytics().TakeSent(), std::vector<std::string>{"early_bird"});
}

}  // namespace
}  // namespace tipper
