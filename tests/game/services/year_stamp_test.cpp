/*
 * Checks when a wait counted in seconds since the start of the year is over, and that a stamp
 * survives the trip through text while unusable text yields nothing.
 */
#include "game/services/year_stamp.h"

#include <gtest/gtest.h>

namespace tipper {
namespace {

constexpr double kDay = YearStamp::kSecondsPerDay;
constexpr double kWait = 600;

TEST(YearStampTest, AWaitIsOverWhenNothingOrMoreThanItsLengthIsLeft) {
  struct Case {
    const char* what;
    double end;
    double now;
    bool over;
  };
  // A wait is over when the time left is zero, negative or above its length. Across New Year 365
  // days and 420 seconds seem left, and a clock set back a day leaves 87000 seconds; both exceed
  // 600.
  const Case cases[] = {
      {"just begun", 100 * kDay + kWait, 100 * kDay, false},
      {"half way", 100 * kDay + kWait, 100 * kDay + kWait / 2, false},
      {"ended", 100 * kDay + kWait, 100 * kDay + kWait, true},
      {"long past", 100 * kDay + kWait, 200 * kDay, true},
      // Begun on the last evening of the year, looked at on the first morning.
      {"across New Year", 365 * kDay + kDay - 60 + kWait, 1 * kDay + 120, true},
      {"clock set back a day", 100 * kDay + kWait, 99 * kDay, true},
  };
  for (const Case& c : cases) EXPECT_EQ(YearStamp::WaitOver(c.end, c.now, kWait), c.over) << c.what;
}

TEST(YearStampTest, StampsReadBackAndUnreadableOnesAreNothing) {
  double stamp = 200 * kDay + 12345.5;
  ASSERT_TRUE(YearStamp::Parse(YearStamp::ToText(stamp)));
  EXPECT_EQ(*YearStamp::Parse(YearStamp::ToText(stamp)), stamp);
  // The words nan and inf are refused although common number parsers accept them, since no wait
  // could be measured against them.
  for (const char* bad : {"", "soon", "12x", "nan", "inf"}) {
    EXPECT_FALSE(YearStamp::Parse(bad)) << bad;
  }
}

}  // namespace
}  // namespace tipper
