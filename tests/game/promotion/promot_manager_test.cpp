#include "game/promotion/manager/promot_system_managers.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "game/promotion/net/server_connector.h"
#include "game/promotion/promotion_types.h"
#include "game/promotion/protocol/promot_debug.h"
#include "platform/device.h"
#include "promotion_harness.h"
#include "support/log_capture.h"

namespace tipper {
namespace {

using testing_support::PromotionHarness;
using testing_support::PromotionServer;

std::vector<std::string> Ids(const GameList& games) {
  std::vector<std::string> ids;
  for (const GamePtr& game : games) ids.push_back(game->game_id);
  return ids;
}

class PromotManagerTest : public testing::Test {
 protected:
  explicit PromotManagerTest(PromotionServer::Options options = {}) : h(options) {
    RegisterPromotionTypes(h.engine().runtime().types());
    Device::Reset();
  }
  ~PromotManagerTest() override { Device::Reset(); }
  int Hits(std::string_view path) const { return h.server.Hits(std::string(path)); }
  PromotionHarness h;
};

TEST_F(PromotManagerTest, SwitchesBeforeAnyFlag) {
  PromotSystemManagers& manager = PromotSystemManagers::Instance();
  EXPECT_EQ(&manager, &PromotSystemManagers::Instance());
  EXPECT_FALSE(manager.enablePromot());
  EXPECT_FALSE(manager.enableOfferWall());
  EXPECT_FALSE(manager.enableMoreGameInsterstitial());
  EXPECT_EQ(manager.promotGamesCount(), 0);
  EXPECT_TRUE(manager.enableCashAd_Banner());
  EXPECT_TRUE(manager.enableCashAd_Interstitial());
  EXPECT_TRUE(manager.enableCashAd_RewardVideo());
  EXPECT_TRUE(manager.CheckAllowInterstitialAd(InterstitialAdPosition::ExitDialog));
  EXPECT_EQ(manager.platform(), PromotPlatformType::Android);
}

TEST_F(PromotManagerTest, ATemplateChoosesThePlatformButNeverTheBundle) {
  std::filesystem::create_directories(h.folder.path() / "promotion");
  std::ofstream(h.folder.path() / "promotion/PromotSystemManagers.json")
      << R"({"name":"PromotSystemManagers","components":{"PromotSystemManagers":)"
      << R"({"_bundle":"com.other.game","_platform":2,"maxResourceLoading":1,)"
      << R"("autoFreshResourceTypeTimeInterval":3,"minSendEventOffsetTime":5}}})";
  PromotSystemManagers& manager = PromotSystemManagers::Instance();
  manager.Init("United States", "");
  h.FramesUntil([&] { return Hits("/game/promote/enable") > 0; });
  ASSERT_EQ(h.server.Bodies("/game/promote/enable").size(), 1u);
  const std::string body = h.server.Bodies("/game/promote/enable").front();
  EXPECT_NE(body.find(R"("platform":"2")"), std::string::npos) << body;
  EXPECT_NE(body.find(R"("bundle":"com.tipper.game")"), std::string::npos) << body;
  EXPECT_EQ(manager.country(), "UnitedStates");
  EXPECT_EQ(manager.lang(), "Unknown");
  // Settings of the parts behind the manager reach them.
  EXPECT_EQ(manager.media().maxResourceLoading, 1);
  EXPECT_EQ(manager.ready().autoFreshResourceTypeTimeInterval, 3);
  EXPECT_EQ(manager.statistics().minSendEventOffsetTime, 5);
  EXPECT_EQ(manager.attribution().minSendEventOffsetTime, 5);
}

TEST_F(PromotManagerTest, StoreIdIsQueriedWithoutItsTail) {
  PromotSystemManagers& manager = PromotSystemManagers::Instance();
  Device::SetPackageInstalled("com.example.game1", true);
  EXPECT_TRUE(manager.IsInstalled("market://details?id=com.example.game1&referrer=promo"));
  EXPECT_TRUE(manager.IsInstalled("market://details?id=com.example.game1"));
  EXPECT_FALSE(manager.IsInstalled("market://details?id=com.example.game2"));
  EXPECT_FALSE(manager.IsInstalled(""));
}

TEST_F(PromotManagerTest, ChainFillsTheListsAndReplacesInstalledGames) {
  Device::SetPackageInstalled("com.example.game2", true);
  PromotSystemManagers& manager = PromotSystemManagers::Instance();
  manager.Init("New Zealand", "English");
  std::vector<size_t> served;
  manager.GetPromotGameInfos(h.owner->object(),
                             [&](const GameList* games) { served.push_back(games->size()); });
  h.FramesUntil([&] {
    return Hits(ServerConnector::getGameResourceListAPI) == 1 &&
           Hits(ServerConnector::getGameBroadcastListApi) == 1 && manager.promotGamesCount() == 3;
  });
  EXPECT_TRUE(manager.enablePromot());
  EXPECT_EQ(h.server.badSignatures(), 0);
  for (auto path :
       {ServerConnector::getGamePromotFlagAPI, ServerConnector::sendGameStartEventApi,
        ServerConnector::sendGameInstalledEventApi, ServerConnector::getPromotGameListAPI}) {
    EXPECT_EQ(Hits(path), 1) << path;
  }
  EXPECT_NE(h.server.Bodies(std::string(ServerConnector::sendGameInstalledEventApi))[0].find(
                R"("country":"NewZealand","lang":"English")"),
            std::string::npos);
  // game2 is installed: page 1's first game takes its place.
  EXPECT_EQ(Ids(manager.lists().promotGames),
            (std::vector<std::string>{"game0", "game1", "page1-0"}));
  EXPECT_TRUE(manager.lists().promotGames_Installed.empty());
  EXPECT_EQ(Ids(manager.lists().unPromotGames),
            (std::vector<std::string>{"page1-1", "page1-2", "page1-3"}));
  EXPECT_EQ(manager.lists().unPromotGamesPageElementCount, 4);
  EXPECT_EQ(Ids(manager.lists().promotInterstitialGames), (std::vector<std::string>{"game0"}));
  // Served once, as soon as the list had games: before the replacement came.
  EXPECT_EQ(served, std::vector<size_t>{2});
  // Broadcasts sorted; the one with only a picture waits for it.
  const auto& broadcasts = manager.lists()._promotBroadcasts->result;
  ASSERT_EQ(broadcasts.size(), 2u);
  EXPECT_EQ(broadcasts[0]->id, "b1");
  auto first = manager.lists().GetPromotBroadcastInfo(nullptr, {});
  ASSERT_TRUE(first);
  h.FramesUntil([&] { return manager.lists().GetPromotBroadcastInfo(first, {}) != first; });
  auto second = manager.lists().GetPromotBroadcastInfo(first, {});
  ASSERT_TRUE(second);
  EXPECT_EQ(second->id, "b2");

  // The next page comes when asked for; past the last one, the end answers
  // with what there is and its marker.
  std::vector<std::vector<std::string>> pages;
  auto collect = [&](const GameList* games) {
    pages.push_back(games ? Ids(*games) : std::vector<std::string>{"end"});
  };
  manager.GetUnPromotGameInfos(h.owner->object(), collect, 3);
  h.FramesUntil([&] { return !pages.empty(); });
  EXPECT_EQ(pages,
            (std::vector<std::vector<std::string>>{{"page2-0", "page2-1", "page2-2", "page2-3"}}));
  pages.clear();
  manager.GetUnPromotGameInfos(h.owner->object(), collect, 5);
  h.FramesUntil([&] { return pages.size() == 2; });
  EXPECT_EQ(pages, (std::vector<std::vector<std::string>>{{"page2-2", "page2-3"}, {"end"}}));
  EXPECT_EQ(manager.lists().unPromotGamesCurrentPage, -1);

  // A second start sends no second install event.
  manager.Init(true);
  // The start event and the list travel in parallel: wait for both.
  h.FramesUntil([&] {
    return Hits(ServerConnector::getPromotGameListAPI) == 2 &&
           Hits(ServerConnector::sendGameStartEventApi) == 2;
  });
  EXPECT_EQ(Hits(ServerConnector::sendGameInstalledEventApi), 1);
  EXPECT_EQ(Hits(ServerConnector::sendGameStartEventApi), 2);
}

TEST_F(PromotManagerTest, ReinitialisingFreesTheGuardOfAbandonedRequests) {
  PromotSystemManagers& manager = PromotSystemManagers::Instance();
  LogCapture log;
  manager.Init("", "");
  EXPECT_TRUE(manager.inActioning());
  manager.Init(true);
  EXPECT_FALSE(log.Contains(PromotDebug::WaitForLastOneRequest));
  h.FramesUntil([&] { return manager.enablePromot(); });
  EXPECT_EQ(manager.country(), "Unknown");
  EXPECT_FALSE(log.Contains(PromotDebug::WaitForLastOneRequest));
}

class PromotManagerEmptyPagesTest : public PromotManagerTest {
 protected:
  PromotManagerEmptyPagesTest() : PromotManagerTest(NoPages()) {}
  static PromotionServer::Options NoPages() {
    PromotionServer::Options options;
    options.pageCount = 0;
    return options;
  }
};

TEST_F(PromotManagerEmptyPagesTest, EmptyFirstPageAnswersWaitingRequestsWithTheEnd) {
  PromotSystemManagers& manager = PromotSystemManagers::Instance();
  manager.Init("NZ", "English");
  std::vector<const GameList*> answers;
  std::vector<size_t> sizes;
  manager.GetUnPromotGameInfos(
      h.owner->object(),
      [&](const GameList* games) {
        answers.push_back(games);
        sizes.push_back(games ? games->size() : 0);
      },
      0);
  h.FramesUntil([&] { return answers.size() == 2; });
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(sizes[0], 0u);
  EXPECT_EQ(answers[1], nullptr);
  EXPECT_TRUE(manager.lists().HasReachUnPromotListEnd());
}

class PromotManagerFailedPagesTest : public PromotManagerTest {
 protected:
  PromotManagerFailedPagesTest() : PromotManagerTest(FailedPages()) {}
  static PromotionServer::Options FailedPages() {
    PromotionServer::Options options;
    options.pageCount = -1;
    return options;
  }
};

TEST_F(PromotManagerFailedPagesTest, AFailedFirstPageIsNoEndAndIsAskedForAgain) {
  PromotSystemManagers& manager = PromotSystemManagers::Instance();
  manager.Init("NZ", "English");
  std::vector<const GameList*> answers;
  RequestPtr waiting = manager.GetUnPromotGameInfos(
      h.owner->object(), [&](const GameList* games) { answers.push_back(games); }, 0);
  h.FramesUntil([&] { return waiting->state == PromotResourceInfoLoaderState::Failed; });
  EXPECT_EQ(waiting->state, PromotResourceInfoLoaderState::Failed);
  EXPECT_TRUE(answers.empty()) << "a failure is not the end marker";
  EXPECT_FALSE(manager.lists().HasReachUnPromotListEnd());
  EXPECT_EQ(manager.lists().unPromotGamesCurrentPage, 1);

  const int asked = Hits(ServerConnector::getUnPromotGameListAPI);
  manager.GetUnPromotGameInfos(
      h.owner->object(), [](const GameList*) {}, 0);
  h.FramesUntil([&] { return Hits(ServerConnector::getUnPromotGameListAPI) > asked; });
  const std::vector<std::string> bodies =
      h.server.Bodies(std::string(ServerConnector::getUnPromotGameListAPI));
  ASSERT_FALSE(bodies.empty());
  EXPECT_NE(bodies.back().find(R"("page":"1")"), std::string::npos) << bodies.back();
}

class PromotManagerGarbageTest : public PromotManagerTest {
 protected:
  PromotManagerGarbageTest() : PromotManagerTest(Garbage()) {}
  static PromotionServer::Options Garbage() {
    PromotionServer::Options options;
    options.mode = PromotionServer::Mode::kGarbage;
    return options;
  }
};

TEST_F(PromotManagerGarbageTest, FailedFlagIsRetriedOnceAndPromotionStaysOff) {
  PromotSystemManagers& manager = PromotSystemManagers::Instance();
  manager.Init("NZ", "English");
  h.FramesUntil(
      [&] { return Hits(ServerConnector::getGamePromotFlagAPI) == 2 && !manager.inActioning(); });
  h.Frames(30);
  EXPECT_EQ(Hits(ServerConnector::getGamePromotFlagAPI), 2);
  EXPECT_FALSE(manager.enablePromot());
  EXPECT_TRUE(manager.enableCashAd_Banner());
  EXPECT_EQ(Hits(ServerConnector::getPromotGameListAPI), 0);
}

}  // namespace
}  // namespace tipper

namespace tipper {
namespace {

TEST_F(PromotManagerTest, CardReportsGoInBatchesWithTheIdsTheyHadWhenQueued) {
  PromotSystemManagers& manager = PromotSystemManagers::Instance();
  PromotStatistics& statistics = manager.statistics();
  const std::string shows(ServerConnector::sendResourceDisplayedEventApi);
  PromotEventBodyPromotIDs card{"game0", {"game0-0"}};
  statistics.AddDisplayedEvent(card, true);
  card.game_id = "game1";
  card.resource_ids = {"game1-0", "game1-3"};
  statistics.AddDisplayedEvent(card, true);  // within the minute: queued
  card.resource_ids.push_back("changed later");
  h.FramesUntil([&] { return h.server.Hits(shows) == 1; });
  h.Frames(10);
  ASSERT_EQ(h.server.Hits(shows), 1);
  EXPECT_NE(
      h.server.Bodies(shows)[0].find(R"("info":[{"game_id":"game0","resource_ids":["game0-0"]}])"),
      std::string::npos);
  // Once the minute is well past, the frame's check sends the rest.
  h.Frames(static_cast<int>(2 * statistics.minSendEventOffsetTime * 60));
  h.FramesUntil([&] { return h.server.Hits(shows) == 2; });
  ASSERT_EQ(h.server.Hits(shows), 2);
  EXPECT_NE(
      h.server.Bodies(shows)[1].find(R"({"game_id":"game1","resource_ids":["game1-0","game1-3"]})"),
      std::string::npos);
  EXPECT_TRUE(statistics.queuedDisplays().empty());

  LogCapture log;
  statistics.AddDisplayedEvent({"game2", {}}, true);
  EXPECT_TRUE(log.Contains("game2 -> Null Promot Event Resource Ids of game2, "));
  EXPECT_TRUE(statistics.queuedDisplays().empty());
}

}  // namespace
}  // namespace tipper

namespace tipper {
namespace {

TEST_F(PromotManagerTest, ExpiredMediaAddressesAskForTheListsAtMostOncePerDelay) {
  PromotSystemManagers& manager = PromotSystemManagers::Instance();
  manager.Init("NZ", "English");
  h.FramesUntil([&] { return manager.promotGamesCount() == 3; });
  const int lists = Hits(ServerConnector::getPromotGameListAPI);
  ASSERT_EQ(lists, 1);
  manager.media().onExpiredUrls();
  manager.media().onExpiredUrls();  // within the delay: nothing more
  h.FramesUntil([&] { return Hits(ServerConnector::getPromotGameListAPI) == 2; });
  h.Frames(30);
  EXPECT_EQ(Hits(ServerConnector::getPromotGameListAPI), 2);
  // Re-asking keeps the flag: no second flag request.
  EXPECT_EQ(Hits(ServerConnector::getGamePromotFlagAPI), 1);
}

}  // namespace
}  // namespace tipper
