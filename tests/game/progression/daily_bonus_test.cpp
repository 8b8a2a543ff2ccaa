/*
 * Claims rewards on the daily bonus panel, in a game whose clock and preferences the test
 * controls, and compares the player's coins with the amounts on the cells' labels. A claim is
 * normally paid once its floating text has flown, so tests either wait kPastAnimation or act
 * inside that window. The day is kept as a zero-based index in the DayNumber preference, which
 * opening the panel updates. Because expected sums are read from the labels, new reward amounts
 * need no change here.
 */
#include "game/progression/screens/daily_bonus.h"

#include <gtest/gtest.h>

#include "engine/canvas/rect_transform.h"
#include "platform/preferences.h"
#include "progression_harness.h"

namespace tipper {
namespace {

using namespace testing_support;

constexpr double kDay = 86400;
constexpr double kPastAnimation = 2.2;  // seconds: a reward's floating text has flown

CoinItem* Cell(DailyBonusControl& control, int index) {
  // The cast gives null for a cell that is not a CoinItem; the tests here count on coin cells.
  return dynamic_cast<CoinItem*>(control.dayList[static_cast<size_t>(index)].get());
}

TEST(DailyBonusTest, EachRewardIsPaidOnceADayHoweverOftenItIsPressedOrThePanelOpens) {
  ServicesGame game;
  OpenMenu(game);
  const int start = PlayerCoins();
  DailyBonusControl* daily = OpenDaily(game);
  ASSERT_NE(daily, nullptr);
  // The default of -1 tells a missing entry from a stored day 0.
  EXPECT_EQ(game.prefs().GetInt("DayNumber", -1), 0);
  const int normal = LabelAmount(Cell(*daily, 0)->nomalReward.get());
  const int advert = LabelAmount(Cell(*daily, 0)->ADReward.get());

  daily->OnClickGetRewards();
  // Five frames leave the first claim still waiting to be paid, so the next two calls both fall
  // inside it.
  game.Frames(5);
  daily->OnClickGetRewards();      // inside the animation
  daily->GetRewards(true, false);  // the same claim by another way in
  game.Seconds(kPastAnimation);
  EXPECT_EQ(PlayerCoins(), start + normal);

  // The advert's reward is separate from the normal one: it is still paid after the normal claim,
  // but also only once.
  daily->FinishWatchAd();
  daily->FinishWatchAd();  // a second advert inside the animation
  game.Seconds(kPastAnimation);
  EXPECT_EQ(PlayerCoins(), start + normal + advert);

  // A new panel remembers nothing of the old one, so whatever stops a second payment has to be
  // kept outside the panel.
  CloseTop(game);
  daily = OpenDaily(game);
  ASSERT_NE(daily, nullptr);
  daily->OnClickGetRewards();
  daily->FinishWatchAd();
  game.Seconds(kPastAnimation);
  EXPECT_EQ(PlayerCoins(), start + normal + advert) << "a new panel on the same day pays nothing";
  EXPECT_EQ(game.prefs().GetInt("DayNumber", -1), 0);
}

TEST(DailyBonusTest, EveryCellPaysWhatItsLabelsSay) {
  ServicesGame game;
  OpenMenu(game);
  for (int day = 0; day < 7; ++day) {
    DailyBonusControl* daily = OpenDaily(game);
    ASSERT_NE(daily, nullptr);
    ASSERT_EQ(daily->TodayIndex(), day);
    // Read anew each day, since the coins of the earlier days have piled up.
    const int before = PlayerCoins();
    const int normal = LabelAmount(Cell(*daily, day)->nomalReward.get());
    const int advert = LabelAmount(Cell(*daily, day)->ADReward.get());
    EXPECT_GT(normal, 0);
    daily->OnClickGetRewards();
    game.Seconds(kPastAnimation);
    EXPECT_EQ(PlayerCoins(), before + normal) << "day " << day;
    daily->FinishWatchAd();
    game.Seconds(kPastAnimation);
    EXPECT_EQ(PlayerCoins(), before + normal + advert) << "day " << day;
    CloseTop(game);
    // Moved only after the claim is paid and the panel closed, so the next opening finds exactly
    // one day gone and steps the index by one.
    game.MoveClock(kDay);
  }
}

TEST(DailyBonusTest, TheRowMovesOnOnceADayAndStartsAgainAfterAGapOrAtNewYear) {
  struct Case {
    const char* what;
    DateTime start;
    double later;  // seconds between the claim and the next visits
    int expectedIndex;
  };
  // Two days on means a missed day, so the row starts again at 0. New Year is just one day later
  // and yet starts again too, unlike the plain next day, which gives 1.
  const Case cases[] = {
      {"next day", {.year = 2026, .month = 6, .day = 15, .hour = 12}, kDay, 1},
      {"two days on", {.year = 2026, .month = 6, .day = 15, .hour = 12}, 2 * kDay, 0},
      {"31 December to 1 January", {.year = 2026, .month = 12, .day = 31, .hour = 12}, kDay, 0},
  };
  for (const Case& c : cases) {
    ServicesGame game(c.start);
    OpenMenu(game);
    DailyBonusControl* daily = OpenDaily(game);
    ASSERT_NE(daily, nullptr) << c.what;
    daily->OnClickGetRewards();
    game.Seconds(kPastAnimation);
    CloseTop(game);
    game.MoveClock(c.later);
    // Opening the panel again on the same day must not move the index a second time.
    for (int visit = 0; visit < 3; ++visit) {
      ASSERT_NE(OpenDaily(game), nullptr) << c.what;
      EXPECT_EQ(game.prefs().GetInt("DayNumber", -1), c.expectedIndex)
          << c.what << ", visit " << visit;
      CloseTop(game);
    }
  }
}

TEST(DailyBonusTest, AWaitingRewardIsSettledOnceWhenThePanelGoesOrTheAppPauses) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*leave)(ServicesGame&);
  };
  const Case cases[] = {
      {"panel closed", [](ServicesGame& g) { CloseTop(g); }},
      {"scene change", [](ServicesGame& g) { g.app().engine().scenes().LoadScene("Shop"); }},
      {"paused", [](ServicesGame& g) { g.app().engine().runtime().BroadcastAppPause(true); }},
  };
  for (const Case& c : cases) {
    ServicesGame game;
    OpenMenu(game);
    const int start = PlayerCoins();
    DailyBonusControl* daily = OpenDaily(game);
    ASSERT_NE(daily, nullptr);
    const int normal = LabelAmount(Cell(*daily, 0)->nomalReward.get());
    daily->OnClickGetRewards();
    game.Frames(3);
    EXPECT_EQ(PlayerCoins(), start) << c.what << ": paid when the text has flown";
    c.leave(game);
    game.Seconds(0.5);  // long enough for a panel's hide, well inside the text's flight
    EXPECT_EQ(PlayerCoins(), start + normal) << c.what;
    // Runs past the time at which the text would have landed, to show that a claim settled early
    // is not paid again at its usual moment.
    game.Seconds(kPastAnimation);
    EXPECT_EQ(PlayerCoins(), start + normal) << c.what;
  }
}

TEST(DailyBonusTest, AStoredDayOutsideTheRowIsBounded) {
  for (int stored : {-5, 99}) {
    ServicesGame game;
    OpenMenu(game);
    DailyBonusControl* daily = OpenDaily(game);
    ASSERT_NE(daily, nullptr);
    // Written after opening, because opening the panel stores a day of its own and could replace
    // this one.
    game.prefs().SetInt("DayNumber", stored);
    // A negative day goes to the first cell and 99 to the last, and the claim below must pay that
    // cell's amount.
    const int expected = stored < 0 ? 0 : static_cast<int>(daily->dayList.size()) - 1;
    EXPECT_EQ(daily->TodayIndex(), expected);
    const int start = PlayerCoins();
    daily->OnClickGetRewards();
    game.Seconds(kPastAnimation);
    EXPECT_EQ(PlayerCoins(), start + LabelAmount(Cell(*daily, expected)->nomalReward.get()));
  }
}

TEST(DailyBonusTest, ALongRowScrollsTodaysCellToTheLeftEdge) {
  struct Case {
    int today, lined;  // today's index, the cell lined up
  };
  // On day 0 the cell lined up is 2 and not today's own; on days 4 and 6 it is today's.
  const Case cases[] = {{0, 2}, {4, 4}, {6, 6}};
  for (const Case& c : cases) {
    ServicesGame game;
    OpenMenu(game);
    DailyBonusControl* daily = OpenDaily(game);
    ASSERT_NE(daily, nullptr);
    auto* mover = daily->GetComponent<DayLayoutMove>();
    ASSERT_NE(mover, nullptr);
    // These fields and the stored day are set after the panel opens, which works because the row
    // is lined up only after kFreshDelay.
    mover->showNumber = 5;
    mover->offset_XX = 12;
    game.prefs().SetInt("DayNumber", c.today);
    // Both positions are taken before the row moves, as the move changes the root's x.
    const float startX = mover->LayoutRoot->anchoredPosition().x;
    const float cellX = daily->dayList[static_cast<size_t>(c.lined)]
                            ->GetComponent<RectTransform>()
                            ->anchoredPosition()
                            .x;
    // The panel lines the row up by itself shortly after it opens.
    game.Seconds(DayLayoutMove::kFreshDelay + DayLayoutMove::kMoveSeconds + 0.2);
    // The root shifts until the chosen cell stands at the offset: with a start of 0 and a cell at
    // 300 it would end at 12 + 0 - 300 = -288.
    EXPECT_FLOAT_EQ(mover->LayoutRoot->anchoredPosition().x, 12 + startX - cellX) << c.today;
  }
}

}  // namespace
}  // namespace tipper
