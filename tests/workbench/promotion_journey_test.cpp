#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/object.h"
#include "game/progression/economy/coins.h"
#include "game/promotion/manager/promot_system_managers.h"
#include "platform/device.h"
#include "platform/http.h"
#include "support/promotion_server/promotion_server.h"
#include "workbench/workbench.h"

// The whole game against a promotion server on this machine, at wall-clock
// pace, as a player meets the promotion: the title's buttons and news, the
// windows they open, the garage's card, the adverts around a level and the
// banner under its result; and, whatever the server does wrong, the title.

namespace tipper {
namespace {

namespace fs = std::filesystem;
using testing_support::PromotionServer;

/// Seconds in which the title must come on every launch, server or none.
constexpr double kPromptly = 4;
/// A card is reported once it has been seen this long, and a little more.
constexpr const char* kSeen = "wait 2.5";
constexpr const char* kShown = "/statistic/resource/show";
constexpr const char* kClicked = "/statistic/resource/click";

class PromotionJourneyTest : public testing::Test {
 protected:
  PromotionJourneyTest()
      : root(fs::temp_directory_path() /
             ("tipper-promotion-journey-" +
              std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
              std::to_string(::getpid()))) {
    fs::remove_all(root);
    fs::create_directories(root / "overlay");
    fs::create_directories(root / "server");
  }
  ~PromotionJourneyTest() override {
    bench.reset();
    server.reset();
    Http().SetExtraTrustFile({});
    Device::Reset();  // what the package query answers, for the next test
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }

  void Serve(PromotionServer::Options options) {
    server = std::make_unique<PromotionServer>(root / "server", options);
    ASSERT_TRUE(server->Start());
    PointAt(server->port());
  }
  /// The game's server settings, as a maker's overlay gives them.
  void PointAt(int port) {
    std::ofstream(root / "overlay" / "PromotionServer.json")
        << R"({"host":"127.0.0.1","port":)" << port
        << R"(,"appKey":"7d2a0c58e4b16f3a9c05d7e2b8a4f160","appSecretId":"00000000000000000000000000000000"})";
  }
  /// A start of the game on the same home folder, with the server's
  /// certificate trusted or not.
  void Launch(bool trust = true) {
    bench.reset();
    WorkbenchOptions options;
    options.game.home = root / "home";
    options.game.overlays = {root / "overlay"};
    options.paced = true;
    Http().SetExtraTrustFile({});
    if (trust && server) options.trust = server->caFile();
    bench = std::make_unique<Workbench>(options);
    // A device whose store has a web page, so store links open.
    Device::SetStoreWebAddress("https://store.example/app?id=");
  }
  /// Every display and click goes out at once instead of once a minute.
  void ReportAtOnce() {
    Do("wait 0.1");
    PromotSystemManagers::Instance().statistics().minSendEventOffsetTime = 0;
  }

  Json Do(std::string_view line) {
    std::optional<Reply> reply = bench->Execute(line);
    std::optional<Json> parsed = Json::Parse(reply ? reply->Line() : "null");
    EXPECT_TRUE(parsed && (*parsed)["ok"].AsBool())
        << line << ": " << (reply ? reply->Line() : "no reply");
    return parsed ? *parsed : Json();
  }
  bool Listed(const char* list, const char* key, std::string_view wanted) {
    Json items = Do("screen")[list];
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i][key].AsString().find(wanted) != std::string::npos) return true;
    }
    return false;
  }
  bool Sees(std::string_view text) { return Listed("texts", "text", text); }
  bool CanTap(std::string_view path) { return Listed("controls", "path", path); }
  /// Runs the game until `seen` holds, for at most `seconds`.
  bool Until(const std::function<bool()>& seen, double seconds) {
    for (double waited = 0; waited < seconds; waited += 0.25) {
      if (seen()) return true;
      Do("wait 0.25");
    }
    return seen();
  }
  /// Whether a display goes out while what is on screen stays seen.
  bool ReportsADisplay() {
    const int before = server->Hits(kShown);
    Do(kSeen);
    return server->Hits(kShown) > before;
  }
  int Downloads(const std::string& media) const { return server->Hits("/media/" + media); }
  /// The store pages the game asked the system to open since last asked.
  std::string Opened() { return Do("outbox")["urls"].Dump(); }

  fs::path root;
  std::unique_ptr<PromotionServer> server;
  std::unique_ptr<Workbench> bench;
};

TEST_F(PromotionJourneyTest, EachWidgetShowsItsMediaWhereAPlayerMeetsItAndReportsWhatIsSeen) {
  // The list stays out of the interstitials' way, so those show between levels.
  Serve({.moreGamesAsInterstitial = false});
  Launch();
  ReportAtOnce();
  Do("until scene Cover " + std::to_string(kPromptly));

  // The title: more games (with a promoted game's icon), free coins, the news.
  ASSERT_TRUE(Until([&] { return CanTap("Canvas/MoreGames/Button"); }, 6));
  EXPECT_TRUE(CanTap("Canvas/OfferWall/Button"));
  EXPECT_TRUE(Until([&] { return Sees("New track!"); }, 3));
  EXPECT_TRUE(Until([&] { return server->Hits(kShown) > 0; }, 2)) << "the title's icon";
  EXPECT_TRUE(Until([&] { return server->Hits("/statistic/game/broadcast/show") > 0; }, 2));

  Do("tap Canvas/MoreGames/Button");
  ASSERT_TRUE(Until([&] { return Sees("Our picks"); }, 2));
  EXPECT_TRUE(Sees("Crane Climb"));
  EXPECT_TRUE(ReportsADisplay()) << "the window's cards are reported";
  Opened();
  const int clicks = server->Hits(kClicked);
  Do("tap PromotMoregames/Window/Pages/PicksPage/View/Content/Card/Get");
  EXPECT_NE(Opened().find("com.example.game0"), std::string::npos);
  EXPECT_TRUE(Until([&] { return server->Hits(kClicked) > clicks; }, 2));
  Do("tap PromotMoregames/Window/Close");

  // The garage: a promoted game's card.
  Do("load Garage");
  ASSERT_TRUE(Until([&] { return CanTap("Canvas/Promotion/GameCard"); }, 4));
  EXPECT_TRUE(Sees("TRY ALSO"));
  EXPECT_TRUE(ReportsADisplay()) << "the garage's card is reported";

  // A level: an interstitial as it starts and at its end, the banner under its result.
  Do("load ingame");
  auto anInterstitial = [&] {
    return CanTap("PromotInterstital/Dialog/Close") ||
           CanTap("PromotFullScreenInterstital/Content/Close");
  };
  // Either kind may come; the full-screen one plays the game's video.
  auto closeIt = [&] {
    if (CanTap("PromotInterstital/Dialog/Close")) {
      Do("tap PromotInterstital/Dialog/Close");
      return;
    }
    const Json video = Do("get PromotFullScreenInterstital/Content/VideoSlot VideoPlayer url");
    EXPECT_NE(video["value"].AsString().find("4_game"), std::string::npos) << video.Dump();
    Do("tap PromotFullScreenInterstital/Content/Close");
  };
  ASSERT_TRUE(Until(anInterstitial, 5));
  closeIt();
  Do("call Rule CarParkGameRule MissionComplete");
  ASSERT_TRUE(Until(anInterstitial, 4));
  closeIt();
  ASSERT_TRUE(Until([&] { return CanTap("PromotBanner/Card/Get"); }, 2));
  EXPECT_TRUE(ReportsADisplay()) << "the banner is reported";
  Do("load Garage");
  EXPECT_TRUE(Until([&] { return !CanTap("PromotBanner/Card/Get"); }, 2))
      << "the banner goes with the result";

  // Free coins in the garage: install a game from the offer wall, come back, claim.
  ASSERT_TRUE(Until([&] { return CanTap("Canvas/Promotion/OfferWall/Button"); }, 6));
  Do("tap Canvas/Promotion/OfferWall/Button");
  ASSERT_TRUE(Until([&] { return Sees("Install a game, earn coins"); }, 2));
  Do("tap PromotOfferWallList/Window/List/View/Content/Card");
  Do("tap PromotOfferWallList/Window/Close");
  Do("installed com.example.game0 on");
  SceneObject* claim = bench->Find("Canvas/Promotion/OfferWall/Button/Claim");
  ASSERT_NE(claim, nullptr);
  EXPECT_TRUE(Until([&] { return claim->activeInHierarchy(); }, 2)) << "a reward waits";
  const int coins = CoinPurse::Balance();
  Do("tap Canvas/Promotion/OfferWall/Button/Claim");
  EXPECT_EQ(CoinPurse::Balance(), coins + 20) << "the game's reward, once";
  EXPECT_TRUE(Until([&] { return !claim->activeInHierarchy(); }, 1));
  EXPECT_TRUE(CanTap("Canvas/Promotion/OfferWall/Button")) << "back to the offer wall's door";
  EXPECT_EQ(server->badSignatures(), 0);
}

TEST_F(PromotionJourneyTest, ASecondLaunchShowsTheListAtItsStartAndDownloadsNothingAgain) {
  Serve({});
  Launch();
  Do("until scene Cover " + std::to_string(kPromptly));
  ASSERT_TRUE(Until([&] { return CanTap("Canvas/MoreGames/Button"); }, 6));
  Do("wait 3");
  EXPECT_GT(Downloads("game0-0.png"), 0);

  Launch();
  ASSERT_TRUE(Until([&] { return CanTap("PromotMoreGamesList/Root/Window/Close"); }, kPromptly));
  EXPECT_TRUE(Sees("Crane Climb"));
  Do("tap PromotMoreGamesList/Root/Window/Close");
  Do("until scene Cover 2");
  EXPECT_TRUE(Until([&] { return CanTap("Canvas/MoreGames/Button"); }, 3));
  Do("wait 3");
  std::vector<std::string> media = server->MediaNames();
  media.push_back("broadcast-1.png");
  for (const std::string& name : media) {
    EXPECT_LE(Downloads(name), 1) << name << " comes from the cache the second time";
  }
}

TEST_F(PromotionJourneyTest, TheTitleComesPromptlyWhateverTheServerDoesWrong) {
  enum class Fault { kAbsent, kSilent, kUntrusted, kGarbage };
  for (Fault fault : {Fault::kAbsent, Fault::kSilent, Fault::kUntrusted, Fault::kGarbage}) {
    SCOPED_TRACE(static_cast<int>(fault));
    bench.reset();
    fs::remove_all(root / "home");
    PromotionServer::Options options;
    if (fault == Fault::kSilent) options.mode = PromotionServer::Mode::kSilent;
    if (fault == Fault::kGarbage) options.mode = PromotionServer::Mode::kGarbage;
    Serve(options);
    if (fault == Fault::kAbsent) server->Stop();
    for (int launch = 0; launch < 2; ++launch) {
      SCOPED_TRACE(launch == 0 ? "first launch" : "second launch");
      Launch(fault != Fault::kUntrusted);
      Do("until scene Cover " + std::to_string(kPromptly));
      EXPECT_TRUE(CanTap("Canvas/Play"));
      EXPECT_FALSE(CanTap("Canvas/MoreGames/Button")) << "nothing is offered";
      EXPECT_EQ(Do("screen")["timeScale"].AsNumber(), 1.0);
    }
  }
}

}  // namespace
}  // namespace tipper
