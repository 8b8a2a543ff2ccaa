#include "game/promotion/tracking/promot_attribution.h"

#include <gtest/gtest.h>

#include "game/promotion/manager/promot_system_managers.h"
#include "game/promotion/promotion_types.h"
#include "platform/device.h"
#include "promotion_harness.h"
#include "support/log_capture.h"

namespace tipper {
namespace {

using testing_support::PromotionHarness;

class PromotAttributionTest : public testing::Test {
 protected:
  PromotAttributionTest() {
    RegisterPromotionTypes(h.engine().runtime().types());
    Device::Reset();
  }
  ~PromotAttributionTest() override { Device::Reset(); }

  PromotSystemManagers& Started() {
    PromotSystemManagers& manager = PromotSystemManagers::Instance();
    manager.Init("US", "en");
    h.FramesUntil([&] { return manager.lists().promotGames.size() == 3; });
    EXPECT_EQ(manager.lists().promotGames.size(), 3u);
    return manager;
  }
  int Hits(const char* path) const { return h.server.Hits(path); }
  std::string LastBody(const char* path) const {
    const std::vector<std::string> bodies = h.server.Bodies(path);
    return bodies.empty() ? std::string() : bodies.back();
  }

  PromotionHarness h;
};

TEST_F(PromotAttributionTest, RecordsAreStoredInTheirExactFormat) {
  PromotResponseGameInfo game;
  game.game_id = "g1";
  game.name = "Dig & Dump";
  game.url = "market://details?id=com.example.g1";
  PromotPlayerPrefs::AddInnerInstallOtherClickEvent(&game, "acc1", "", "");
  PromotPlayerPrefs::AddBroadcastFirstClickEvent("self", "b1");
  EXPECT_EQ(
      h.prefs.GetString(PromotPlayerPrefs::kInnerInstallOtherRecordDatas),
      R"([{"gameName":"Dig & Dump","gameId":"g1","gameUrl":"market://details?id=com.example.g1",)"
      R"("promot_account_id":"acc1","promot_game_id":"","promot_broadcast_id":"",)"
      R"("showBroadcast_game_id":"","hasSendInnerInstallOther":false,)"
      R"("hasSendInnerFirstClick":false}])");
  EXPECT_EQ(h.prefs.GetString(PromotPlayerPrefs::kBroadcastFirstClickRecordDatas),
            R"([{"gameName":"","gameId":"","gameUrl":"","promot_account_id":"",)"
            R"("promot_game_id":"","promot_broadcast_id":"b1","showBroadcast_game_id":"self",)"
            R"("hasSendInnerInstallOther":false,"hasSendInnerFirstClick":false}])");
}

TEST_F(PromotAttributionTest, SavedListsAndFlagsReadTolerantly) {
  h.prefs.SetString(PromotPlayerPrefs::kInnerFirstClickRecordDatas,
                    R"([null,{"gameName":null,"gameId":"g2","hasSendInnerFirstClick":"True"}])");
  const ClickRecordList read =
      PromotPlayerPrefs::GetListValue(PromotPlayerPrefs::kInnerFirstClickRecordDatas);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0]->gameId, "g2");
  EXPECT_EQ(read[0]->gameName, "");
  EXPECT_TRUE(read[0]->hasSendInnerFirstClick);
  {
    LogCapture log;
    h.prefs.SetString(PromotPlayerPrefs::kInnerInstallOtherRecordDatas, "{broken");
    EXPECT_TRUE(PromotPlayerPrefs::GetInnerInstallOtherRecordData().empty());
    EXPECT_FALSE(log.errors.empty());
  }
  struct Case {
    const char* stored;
    bool value;
  };
  for (const Case& c : {Case{"True", true}, Case{" true ", true}, Case{"FALSE", false},
                        Case{"yes", false}, Case{"", false}}) {
    h.prefs.SetString("PromotSystem.Flag", c.stored);
    EXPECT_EQ(PromotPlayerPrefs::GetBool("PromotSystem.Flag", true), c.value) << c.stored;
  }
  EXPECT_TRUE(PromotPlayerPrefs::GetBool("PromotSystem.Absent", true));
}

TEST_F(PromotAttributionTest, ClicksReportFirstOnceEachEveryTimeAndTheInstallTheyCaused) {
  PromotSystemManagers& manager = Started();
  const GamePtr game = manager.lists().promotGames[1];
  const PromotEventBodyPromotIDs ids{game->game_id, {game->game_id + "-0"}};
  manager.statistics().AddClickEvent(ids, game.get());
  manager.statistics().AddClickEvent(ids, game.get());
  EXPECT_EQ(manager.attribution().waitForSendFirstClickDatas().size(), 1u);
  EXPECT_EQ(manager.attribution().waitForSendEachClickDatas().size(), 2u);
  h.FramesUntil([&] {
    return Hits("/statistic/game/innerfirstclick") == 1 &&
           Hits("/statistic/game/inneratclick") == 2 &&
           manager.attribution().waitForSendEachClickDatas().empty();
  });
  EXPECT_EQ(Hits("/statistic/game/innerfirstclick"), 1);
  EXPECT_EQ(Hits("/statistic/game/inneratclick"), 2);
  // A game of the ordinary lists is credited to the running game's account.
  const std::string expected = "\"game_id\":\"" + game->game_id +
                               "\",\"promot_account_id\":\"acc1\",\"promot_game_id\":\"\","
                               "\"promot_broadcast_id\":\"\"";
  EXPECT_NE(LastBody("/statistic/game/innerfirstclick").find(expected), std::string::npos)
      << LastBody("/statistic/game/innerfirstclick");
  h.FramesUntil([&] {
    return PromotPlayerPrefs::CheckHasRecordInnerFirstClickEvent(game->game_id)
        ->hasSendInnerFirstClick;
  });
  EXPECT_NE(h.prefs.GetString(PromotPlayerPrefs::kInnerFirstClickRecordDatas)
                .find("\"hasSendInnerFirstClick\":true"),
            std::string::npos);

  // Not installed: nothing to report. Installed: reported once and remembered.
  manager.attribution().CheckSendInnerInstallOtherEvent();
  h.Frames(10);
  EXPECT_EQ(Hits("/statistic/game/innerinstall"), 0);
  Device::SetPackageInstalled("com.example." + game->game_id, true);
  manager.attribution().CheckSendInnerInstallOtherEvent();
  h.FramesUntil([&] {
    return PromotPlayerPrefs::CheckHasRecordInnerInstallOtherClickEvent(game->game_id)
        ->hasSendInnerInstallOther;
  });
  EXPECT_EQ(Hits("/statistic/game/innerinstall"), 1);
  manager.attribution().CheckSendInnerInstallOtherEvent();
  h.Frames(10);
  EXPECT_EQ(Hits("/statistic/game/innerinstall"), 1);
}

TEST_F(PromotAttributionTest, ABroadcastClickIsCreditedToTheRunningGame) {
  PromotSystemManagers& manager = Started();
  PromotResponseBroadcastInfo news;
  news.id = "b2";
  manager.attribution().SendBroadcastClickEvent(news);
  h.FramesUntil([&] { return Hits("/statistic/game/inneratclick") == 1; });
  EXPECT_NE(
      LastBody("/statistic/game/innerfirstclick")
          .find(
              R"("game_id":"self","promot_account_id":"","promot_game_id":"","promot_broadcast_id":"b2")"),
      std::string::npos)
      << LastBody("/statistic/game/innerfirstclick");
  ASSERT_NE(PromotPlayerPrefs::CheckHasRecordBroadcastFirstClickEvent("b2"), nullptr);
}

TEST_F(PromotAttributionTest, ReinitialisingFreesTheReportSlots) {
  PromotSystemManagers& manager = Started();
  const GamePtr game = manager.lists().promotGames[0];
  manager.statistics().AddClickEvent({game->game_id, {game->game_id + "-0"}}, game.get());
  h.Frames(1);  // the first-click report is in flight
  manager.Init(true);
  manager.statistics().AddClickEvent({game->game_id, {game->game_id + "-0"}}, game.get());
  h.FramesUntil([&] { return Hits("/statistic/game/inneratclick") >= 1; });
  EXPECT_GE(Hits("/statistic/game/inneratclick"), 1);
}

}  // namespace
}  // namespace tipper
