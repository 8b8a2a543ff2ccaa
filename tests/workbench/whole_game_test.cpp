#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "platform/date_time.h"
#include "support/temp_folder.h"
#include "workbench/workbench.h"

// The game played as a new player plays it, through the workbench: taps on
// the buttons a player sees, keys a player holds, and what the screen then
// shows. Nothing is called behind the player's back; the device is only
// asked what a device knows (its preferences, its adverts, its outbox).

namespace tipper {
namespace {

constexpr const char* kDate = "2026-06-15T09:00:00";
constexpr double kLevelSeconds = 300;  ///< longer than any early level's clock

// Paths a player's finger finds on the screens.
constexpr const char* kGaragePlay = "Canvas/Play";
constexpr const char* kCoins = "Canvas/TopBar/CoinBox/Amount";
constexpr const char* kDailyClaim = "Canvas/DailyPanel/Body/Content/Claim";
constexpr const char* kDailyClose = "Canvas/DailyPanel/Body/Close";
constexpr const char* kFirstLevel = "Canvas/LevelSelectPanel/Body/Content/Viewport/Pages/Level_0";
constexpr const char* kSecondLevel = "Canvas/LevelSelectPanel/Body/Content/Viewport/Pages/Level_1";
constexpr const char* kUpgrade = "Canvas/Strip/UpgradeBanner/UpgradeButtons/Upgrade";
constexpr const char* kUpgradePrice = "Canvas/Strip/UpgradeBanner/UpgradeButtons/Price/Amount";
constexpr const char* kVehicleLevel = "Canvas/Stats/Level";
constexpr const char* kYes = "FWindow/Anchor/Dialog/Frame/Buttons/Yes";
constexpr const char* kDialogText = "FWindow/Anchor/Dialog/Frame/Info";
constexpr const char* kShopAdvert = "Canvas/ShopPanel/Body/Content/Advert/WatchAd";
constexpr const char* kShopClose = "Canvas/ShopPanel/Body/Close";
constexpr const char* kCardClose = "AdvertCard/Card/Frame/Close";

class WholeGameTest : public testing::Test {
 protected:
  ~WholeGameTest() override { bench.reset(); }

  /// A start of the game on the same home folder, as a phone starts it.
  void Launch() {
    bench.reset();
    WorkbenchOptions options;
    options.game.home = home.path();
    options.game.sound = AudioOutput::kSilent;
    options.date = DateTime::Parse(kDate);
    bench = std::make_unique<Workbench>(options);
  }

  Json Do(std::string_view line) {
    std::optional<Reply> reply = bench->Execute(line);
    std::optional<Json> parsed = Json::Parse(reply ? reply->Line() : "null");
    EXPECT_TRUE(parsed && (*parsed)["ok"].AsBool())
        << line << ": " << (reply ? reply->Line() : "no reply");
    return parsed ? *parsed : Json();
  }
  void Tap(std::string_view path) { Do("tap \"" + std::string(path) + "\""); }
  void Wait(double seconds) { Do("wait " + std::to_string(seconds)); }

  /// The text shown at `path`, or "" when it is not on the screen.
  std::string TextAt(std::string_view path) {
    Json texts = Do("screen")["texts"];
    for (size_t i = 0; i < texts.size(); ++i) {
      if (texts[i]["path"].AsString() == path) return texts[i]["text"].AsString();
    }
    return "";
  }
  bool Showing(std::string_view text) {
    Json texts = Do("screen")["texts"];
    for (size_t i = 0; i < texts.size(); ++i) {
      if (texts[i]["text"].AsString().find(text) != std::string::npos) return true;
    }
    return false;
  }
  /// A control the player can touch now.
  bool CanTouch(std::string_view path) {
    Json controls = Do("screen")["controls"];
    for (size_t i = 0; i < controls.size(); ++i) {
      if (controls[i]["path"].AsString() == path) return true;
    }
    return false;
  }
  /// Waits, a frame at a time, until the control is there to touch.
  bool UntilTouchable(std::string_view path, double seconds) {
    for (double waited = 0; waited < seconds; waited += 0.25) {
      if (CanTouch(path)) return true;
      Wait(0.25);
    }
    return CanTouch(path);
  }
  /// A number as the screen writes it: "1,200", "+100", "x3".
  static int Number(std::string_view text) {
    std::string digits;
    for (char c : text) {
      if (c >= '0' && c <= '9') digits += c;
    }
    return digits.empty() ? -1 : std::stoi(digits);
  }
  int Coins() { return Number(TextAt(kCoins)); }

  void ToTheGarage() {
    Do("until scene Cover 10");
    Tap("Canvas/Play");
    Do("until scene Garage 30");
    ASSERT_TRUE(UntilTouchable(kGaragePlay, 2)) << "the garage fades in";
  }
  void OpenLevel(std::string_view cell) {
    ASSERT_TRUE(UntilTouchable(kGaragePlay, 2));
    Tap(kGaragePlay);
    ASSERT_TRUE(UntilTouchable(cell, 2));
    Tap(cell);
    Do("until scene ingame 30");
  }

  /// Plays the level on the screen to its end, through the test driver's
  /// fingers on the HUD, and says how it ended: "win", "fail" or "playing".
  std::string PlayLevel() {
    return Do("drive " + std::to_string(kLevelSeconds))["result"].AsString();
  }

  testing_support::TempFolder home;
  std::unique_ptr<Workbench> bench;
};

TEST_F(WholeGameTest, ANewPlayerPlaysTheLoopAndARestartKeepsEverything) {
  Launch();
  ToTheGarage();
  EXPECT_EQ(Coins(), 800);

  // The first visit of the day opens the daily bonus by itself.
  ASSERT_TRUE(UntilTouchable(kDailyClaim, 4)) << "no daily bonus on the first visit";
  const int daily = Number(TextAt("Canvas/DailyPanel/Body/Content/Day1/Normal/Amount"));
  EXPECT_GT(daily, 0);
  Tap(kDailyClaim);
  Wait(2.5);  // the coins fly, then land
  EXPECT_EQ(Coins(), 800 + daily);
  Tap(kDailyClose);
  Wait(1);

  // Level 1, won; its coins reach the garage.
  int coins = Coins();
  OpenLevel(kFirstLevel);
  ASSERT_EQ(PlayLevel(), "win");
  Wait(2);  // the sums count up
  const int won = Number(TextAt("Hud/Win/Frame/Sum/Total"));
  EXPECT_GT(won, 0);
  Tap("Hud/Win/Frame/Buttons/Garage");
  Do("until scene Garage 30");
  Wait(1);
  EXPECT_EQ(Coins(), coins + won);
  EXPECT_FALSE(CanTouch(kDailyClaim)) << "one daily opening a day";

  // An upgrade of the loader.
  coins = Coins();
  Tap("Canvas/UpgradeTab");
  Wait(0.5);
  const int upgrade = Number(TextAt(kUpgradePrice));
  ASSERT_GT(upgrade, 0);
  Tap(kUpgrade);
  Tap(kYes);
  Wait(0.5);
  EXPECT_EQ(TextAt(kVehicleLevel), "Level 1 / 5");
  EXPECT_EQ(Coins(), coins - upgrade);

  // A paint: a locked one is previewed and bought.
  coins = Coins();
  Tap("Canvas/PaintTab");
  Wait(0.5);
  const std::string paintCell = "Canvas/Strip/PaintBanner/Paints/Container/Cell 1";
  const int paint = Number(TextAt(paintCell + "/Price"));
  ASSERT_GT(paint, 0);
  Tap(paintCell);
  Wait(1);
  ASSERT_TRUE(UntilTouchable("Canvas/ItemOffer/Body/Buy", 2)) << "no offer for a locked paint";
  Tap("Canvas/ItemOffer/Body/Buy");
  Wait(0.5);
  EXPECT_EQ(Coins(), coins - paint);
  EXPECT_EQ(Do("pref loader1_Paint2_isunlcok")["value"].AsInt(), 1);

  // A rewarded advert in the shop, watched to its end.
  coins = Coins();
  Tap("Canvas/TopBar/CoinBox/Add");
  ASSERT_TRUE(UntilTouchable(kShopAdvert, 10)) << "no advert offered in the shop";
  Tap(kShopAdvert);
  ASSERT_TRUE(UntilTouchable(kCardClose, 2)) << "no advert card";
  Wait(5.5);
  Tap(kCardClose);
  Wait(2.5);
  EXPECT_EQ(Coins(), coins + 1000);
  Tap(kShopClose);
  Wait(1);

  // The next level opens from the garage.
  coins = Coins();
  OpenLevel(kSecondLevel);
  Wait(1);
  EXPECT_TRUE(Showing("LEVEL2"));

  // A restart keeps it all, and the daily bonus waits for tomorrow.
  Launch();
  ToTheGarage();
  Wait(3);
  EXPECT_EQ(Coins(), coins);
  EXPECT_FALSE(CanTouch(kDailyClaim));
  EXPECT_EQ(TextAt(kVehicleLevel), "Level 1 / 5");
  EXPECT_EQ(Do("pref loader1_Paint2_isunlcok")["value"].AsInt(), 1);
  Tap(kGaragePlay);
  ASSERT_TRUE(UntilTouchable(kSecondLevel, 2));
  EXPECT_EQ(Do("pref UserData_nowlevel")["value"].AsInt(), 2);
}

TEST_F(WholeGameTest, TheExactPriceIsEnoughAndOneCoinLessIsNot) {
  struct Case {
    int short_;  ///< coins below the price
    bool upgraded;
  };
  for (Case c : {Case{1, false}, Case{0, true}}) {
    SCOPED_TRACE(c.short_);
    std::filesystem::remove_all(home.path());
    std::filesystem::create_directories(home.path());
    Launch();
    // Loader 1's first upgrade costs 180 (the garage shows it, checked below).
    Do("pref UserData_money " + std::to_string(180 - c.short_));
    ToTheGarage();
    Tap("Canvas/UpgradeTab");
    Wait(0.5);
    ASSERT_EQ(Number(TextAt(kUpgradePrice)), 180);
    Tap(kUpgrade);
    Tap(kYes);
    Wait(0.5);
    EXPECT_EQ(TextAt(kVehicleLevel), c.upgraded ? "Level 1 / 5" : "Level 0 / 5");
    EXPECT_EQ(Coins(), c.upgraded ? 0 : 180 - c.short_);
    EXPECT_EQ(TextAt(kDialogText).find("Not enough cash!") == 0, !c.upgraded);
  }
}

TEST_F(WholeGameTest, WithAdvertsOffEveryScreenStillWorks) {
  Launch();
  Do("adverts off");
  ToTheGarage();
  ASSERT_TRUE(UntilTouchable(kDailyClaim, 4));
  Do("outbox");  // what start-up said
  Tap("Canvas/DailyPanel/Body/Content/WatchAd");
  Wait(1);
  EXPECT_FALSE(CanTouch(kCardClose)) << "no card without adverts";
  EXPECT_TRUE(Showing("No Ad Available!"));
  Tap("FWindow/Anchor/Dialog/Frame/Buttons/OK");
  Wait(0.5);
  Tap(kDailyClaim);
  Wait(2.5);
  Tap(kDailyClose);
  Wait(1);
  for (const char* tab : {"Canvas/PaintTab", "Canvas/TyresTab", "Canvas/UpgradeTab"}) {
    SCOPED_TRACE(tab);
    Tap(tab);
    Wait(0.5);
    EXPECT_TRUE(CanTouch(kGaragePlay));
  }
  Tap("Canvas/TopBar/CoinBox/Add");
  Wait(1);
  EXPECT_FALSE(CanTouch(kShopAdvert)) << "the shop offers no advert it has not got";
  EXPECT_TRUE(CanTouch(kShopClose));
  Tap(kShopClose);
  Wait(1);
  Tap("Canvas/Back");
  Do("until scene SceneSelect 10");
  Wait(1);
  Tap("Canvas/Next");
  Do("until scene Garage 30");
  OpenLevel(kFirstLevel);
  EXPECT_EQ(PlayLevel(), "win");
  Json outbox = Do("outbox");
  EXPECT_EQ(outbox["errors"].size(), 0u) << outbox.Dump();
}

TEST_F(WholeGameTest, AFailedLevelIsSkippedForARewardedAdvertAndTheNextOneStarts) {
  constexpr const char* kSkip = "Hud/Fail/Frame/SkipLevel/Skip";
  Launch();
  Do("adverts on");
  Do("until scene Cover 10");
  Do("load ingame");
  Do("until text \"Tap or press Enter\" 10");
  Wait(1.2);
  Do("key Return down");
  Do("key Return up");
  Do("set Rule CarParkGameRule time 0");
  ASSERT_TRUE(UntilTouchable(kSkip, 4)) << "the fail panel offers the skip";
  Tap(kSkip);
  ASSERT_TRUE(UntilTouchable(kCardClose, 8));
  Wait(5.5);  // the whole rewarded card
  Tap(kCardClose);
  Do("until scene Loading 10");
  Do("until scene ingame 30");
  Do("until text LEVEL2 5");
  EXPECT_EQ(Do("pref level2_isunlcok")["value"].AsInt(), 1);
}

}  // namespace
}  // namespace tipper
