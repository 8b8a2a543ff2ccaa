#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/runtime.h"
#include "platform/date_time.h"
#include "support/expected_errors.h"
#include "support/temp_folder.h"
#include "support/workbench_reply.h"
#include "workbench/workbench.h"

// The whole campaign in one run, from an empty save, as a player plays it:
// the title, the garage, the level grid, every level won by the test driver,
// each next map bought with the coins earned on the way, and the title again
// after the fortieth. Only taps, keys and the driver's fingers: the save is
// read, never written.

namespace tipper {
namespace {

constexpr const char* kDate = "2026-06-15T09:00:00";
constexpr int kLevels = 40;
constexpr int kLevelsAMap = 10;

constexpr const char* kGaragePlay = "Canvas/Play";
constexpr const char* kDailyClaim = "Canvas/DailyPanel/Body/Content/Claim";
constexpr const char* kDailyClose = "Canvas/DailyPanel/Body/Close";
constexpr const char* kGridCells = "Canvas/LevelSelectPanel/Body/Content/Viewport/Pages/";
constexpr const char* kGridNextPage = "Canvas/LevelSelectPanel/Body/Content/Next";
constexpr const char* kWinNext = "Hud/Win/Frame/Buttons/Next";
constexpr const char* kRateMeNo = "MessageBox/Frame/MessageBody/Buttons/No";
constexpr const char* kMapNext = "Canvas/Next";

class CampaignTest : public testing::Test {
 protected:
  CampaignTest() {
    WorkbenchOptions options;
    options.fps = 30;
    options.game.home = home.path();
    options.game.sound = AudioOutput::kSilent;
    options.date = DateTime::Parse(kDate);
    bench = std::make_unique<Workbench>(options);
  }
  ~CampaignTest() override { bench.reset(); }

  Json Do(std::string_view line) { return testing_support::Ask(*bench, line); }
  void Tap(std::string_view path) { Do("tap \"" + std::string(path) + "\""); }
  void Wait(double seconds) { Do("wait " + std::to_string(seconds)); }
  int Pref(const std::string& key) { return Do("pref " + key)["value"].AsInt(); }

  /// The control at `path`, or one under it showing `text`; "" when the
  /// player cannot touch it now.
  std::string Touchable(std::string_view path, std::string_view text = {}) {
    Json controls = Do("screen")["controls"];
    for (size_t i = 0; i < controls.size(); ++i) {
      std::string at = controls[i]["path"].AsString();
      if (text.empty() ? at == path
                       : at.starts_with(path) && controls[i]["text"].AsString() == text) {
        return at;
      }
    }
    return "";
  }
  /// Waits, a quarter second at a time, until the control is there to touch.
  std::string UntilTouchable(std::string_view path, double seconds, std::string_view text = {}) {
    for (double waited = 0; waited < seconds; waited += 0.25) {
      if (std::string at = Touchable(path, text); !at.empty()) return at;
      Wait(0.25);
    }
    return Touchable(path, text);
  }

  /// From the garage, the level's cell on the grid, and the level opens.
  void OpenLevel(int level) {
    ASSERT_FALSE(UntilTouchable(kGaragePlay, 3).empty()) << "no Play in the garage";
    Tap(kGaragePlay);
    std::string cell = UntilTouchable(kGridCells, 3, std::to_string(level));
    // A grid page holds a map; the arrow turns to the next one.
    for (int page = 1; cell.empty() && page < kLevels / kLevelsAMap; ++page) {
      Tap(kGridNextPage);
      cell = UntilTouchable(kGridCells, 2, std::to_string(level));
    }
    ASSERT_FALSE(cell.empty()) << "level " << level << " is not on the grid";
    Tap(cell);
    Do("until scene ingame 30");
  }

  /// On the map screen, the next map is bought with coins on its card (or,
  /// when owned already, chosen), and the garage opens.
  void BuyTheNextMap(int map) {
    const std::string card = "Canvas/Maps/Card_" + std::to_string(map);
    ASSERT_FALSE(UntilTouchable(card, 3).empty()) << "no card for map " << map + 1;
    const int before = Pref("UserData_money");
    if (!Touchable(card + "/Ways/Coin").empty()) {
      Tap(card + "/Ways/Coin");
      Wait(1);
      EXPECT_LT(Pref("UserData_money"), before) << "map " << map + 1 << " was not paid for";
    } else {
      Tap(card);
      Wait(1);
    }
    const std::string key = "scene" + std::to_string(map + 1);
    ASSERT_EQ(Pref(key + "_isunlcok"), 1)
        << "map " << map + 1 << " is still locked with " << before << " coins";
    ASSERT_EQ(Do("pref UserData_nowScene")["value"].AsString(), key);
    ASSERT_FALSE(UntilTouchable(kMapNext, 2).empty());
    Tap(kMapNext);
    Do("until scene Garage 30");
  }

  testing_support::TempFolder home;
  std::unique_ptr<Workbench> bench;
};

TEST_F(CampaignTest, AnEmptySavePlaysEveryLevelThroughTheMenusBackToTheTitle) {
  Do("adverts off");
  // Each level draws its luck as it does opened first, as the driver knows it.
  Do("seed 1 scenes");
  Do("until scene Cover 10");
  Tap("Canvas/Play");
  Do("until scene Garage 30");
  // The first visit of the day opens the daily bonus by itself.
  ASSERT_FALSE(UntilTouchable(kDailyClaim, 4).empty()) << "no daily bonus on the first visit";
  Tap(kDailyClaim);
  Wait(2.5);
  Tap(kDailyClose);
  Wait(1);

  for (int level = 1; level <= kLevels; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    ASSERT_NO_FATAL_FAILURE(OpenLevel(level));
    Json reply = Do("drive");
    ASSERT_EQ(reply["result"].AsString(), "win") << reply.Dump();
    EXPECT_EQ(bench->engine().runtime().caughtCount(), 0);
    std::vector<std::string> errors =
        testing_support::UnexpectedErrors(bench->outbox().TakeErrors());
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_GE(Pref("UserData_money"), 0);

    // Every few levels the game asks whether the player enjoys it, while the
    // win panel grows in or just after; a player answers it. The panel grows
    // in under the finger too (a finger lifted after the button has moved
    // from under it taps nothing), so a player reads the panel for a second.
    double standing = 0;
    for (double waited = 0; waited < 12 && standing < 1; waited += 0.25) {
      if (!Touchable(kRateMeNo).empty()) Tap(kRateMeNo);
      standing = Touchable(kWinNext).empty() ? 0 : standing + 0.25;
      Wait(0.25);
    }
    ASSERT_FALSE(Touchable(kWinNext).empty()) << "no Next on the win panel";
    Tap(kWinNext);
    if (level == kLevels) break;
    if (level % kLevelsAMap == 0) {
      // The end of a map: the map screen, with the next one to buy.
      Do("until scene SceneSelect 30");
      ASSERT_NO_FATAL_FAILURE(BuyTheNextMap(level / kLevelsAMap));
    } else {
      Do("until scene Garage 30");
    }
  }

  Do("until scene Cover 30");
  std::vector<std::string> errors = testing_support::UnexpectedErrors(bench->outbox().TakeErrors());
  EXPECT_TRUE(errors.empty()) << errors.front();
  for (int level = 1; level <= kLevels; ++level) {
    EXPECT_GT(Pref("level" + std::to_string(level) + "_nowStars"), 0) << "level " << level;
  }
  EXPECT_GE(Pref("UserData_money"), 0);
}

}  // namespace
}  // namespace tipper
