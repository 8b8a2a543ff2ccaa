/*
 * Checks date parsing, calendar arithmetic and the replaceable current time. Text is parsed into a
 * `DateTime`, moved by way of a count of seconds, and written back as text. The simulated time is
 * shared by all callers of `LocalNow`, so a test that sets it has to release it again.
 */
#include "platform/date_time.h"

#include <gtest/gtest.h>

#include <string>

namespace tipper {
namespace {

TEST(DateTimeTest, ReadsOnlyRealDatesAndTimes) {
  struct Case {
    const char* text;
    bool valid;
  };
  const Case cases[] = {
      {"2026-12-31T23:55:00", true},  {"2024-02-29 00:00:00", true},
      {"2023-02-29T00:00:00", false}, {"2026-04-31T12:00:00", false},
      {"2026-13-01T12:00:00", false}, {"2026-00-10T12:00:00", false},
      {"2026-01-01T24:00:00", false}, {"2026-01-01T12:60:00", false},
      {"2026-01-01T12:00:60", false}, {"2026-1-01T12:00:00", false},
      {"2026-01-01", false},          {"2026-01-01T12:00:00Z", false},
      {"abcd-01-01T12:00:00", false}, {"", false},
  };
  for (const Case& c : cases) {
    std::optional<DateTime> t = DateTime::Parse(c.text);
    EXPECT_EQ(t.has_value(), c.valid) << c.text;
    // A space is accepted as separator but written back as "T", so just the "T" texts can
    // round-trip. Testing `t` first also keeps index 10 from being read in the short, rejected
    // texts.
    if (t && c.text[10] == 'T') {
      EXPECT_EQ(t->ToText(), c.text);
    }
  }
}

TEST(DateTimeTest, MovesOnAcrossDaysMonthsAndYears) {
  struct Case {
    const char* start;
    double seconds;
    const char* after;
    int dayOfYear;
    int weekday;
  };
  // Weekdays count from Sunday as 0, so Friday 2027-01-01 is 5. The rows cover leap days, a step
  // backwards and the crossing into 1970.
  const Case cases[] = {
      {"2026-12-31T23:55:00", 300, "2027-01-01T00:00:00", 1, 5},
      {"2024-02-28T23:59:59", 1, "2024-02-29T00:00:00", 60, 4},
      {"2024-12-31T12:00:00", 0, "2024-12-31T12:00:00", 366, 2},
      {"2023-03-01T00:00:00", -1, "2023-02-28T23:59:59", 59, 2},
      {"1969-12-31T23:59:59", 1, "1970-01-01T00:00:00", 1, 4},
      {"2026-06-15T08:00:00", 86400.0 * 30, "2026-07-15T08:00:00", 196, 3},
  };
  for (const Case& c : cases) {
    DateTime t = DateTime::FromSeconds(DateTime::Parse(c.start)->ToSeconds() + c.seconds);
    EXPECT_EQ(t.ToText(), c.after) << c.start;
    EXPECT_EQ(t.dayOfYear(), c.dayOfYear) << c.after;
    EXPECT_EQ(t.weekday(), c.weekday) << c.after;
  }
  // Milliseconds carry into seconds instead of reading 1000.
  DateTime t = DateTime::FromSeconds(DateTime::Parse("2026-01-01T00:00:00")->ToSeconds() + 0.9996);
  // 0.9996 s is 999.6 ms, which rounds to 1000 and so becomes one whole second.
  EXPECT_EQ(t.second, 1);
  EXPECT_EQ(t.millisecond, 0);
}

TEST(DateTimeTest, ASimulatedNowFollowsItsClockUntilReleased) {
  double elapsed = 0;
  // The function holds `elapsed` by reference, so later changes to the variable move the simulated
  // time.
  SetSimulatedNow(*DateTime::Parse("2026-12-31T23:55:00"), [&] { return elapsed; });
  EXPECT_EQ(LocalNow().ToText(), "2026-12-31T23:55:00");
  elapsed = 299.5;
  // 299.5 s after 23:55:00 is 23:59:59.5; the text drops the half second, which remains in
  // `millisecond`.
  EXPECT_EQ(LocalNow().ToText(), "2026-12-31T23:59:59");
  EXPECT_EQ(LocalNow().millisecond, 500);
  // Has to come before `elapsed` goes out of scope, because the installed function still refers to
  // it.
  UseSystemNow();
  EXPECT_GE(LocalNow().year, 2024);
}

}  // namespace
}  // namespace tipper
