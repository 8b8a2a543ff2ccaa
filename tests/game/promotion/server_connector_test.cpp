/*
 * Starts ServerConnector requests as routines on a harness owner and runs frames until their
 * callbacks have filled an Outcome. That record of callbacks is then compared with what the
 * harness server counted and stored: hits per path, request bodies and bad signatures. The tests
 * cover a round trip through each listed endpoint, a refused signature, the guard shared by
 * overlapping requests, and servers that fail. Callbacks hold references to the Outcome, so each
 * Outcome has to outlive the routine that reports to it.
 */
#include "game/promotion/net/server_connector.h"

#include <gtest/gtest.h>

#include <optional>

#include "game/promotion/protocol/promot_debug.h"
#include "promotion_harness.h"
#include "support/log_capture.h"

namespace tipper {
namespace {

using testing_support::PromotionHarness;
using testing_support::PromotionServer;

/// What one request ended with.
struct Outcome {
  int successes = 0;
  std::vector<std::string> failures;
  // Any callback counts, including the notice a guarded request gives while it waits, so done()
  // can be true before the final answer has arrived.
  bool done() const { return successes + static_cast<int>(failures.size()) > 0; }
};

// T is deduced when keep is passed, as in Count(o, &flag). Without keep there is nothing to deduce
// from, so the caller names it, as in Count<Base>(o). Both the outcome and the pointer behind keep
// are written when the reply arrives, not when Count returns.
template <class T>
ServerConnector::Success<T> Count(Outcome& outcome, std::shared_ptr<T>* keep = nullptr) {
  return [&outcome, keep](std::shared_ptr<T> reply) {
    ++outcome.successes;
    if (keep) *keep = reply;
  };
}
// Texts are appended rather than overwritten, so a test can see a notice followed by an error, or
// the same failure reported twice.
inline ServerConnector::Fail Note(Outcome& outcome) {
  return [&outcome](const std::string& text) { outcome.failures.push_back(text); };
}

TEST(ServerConnectorTest, EveryEndpointRoundTripsSigned) {
  PromotionHarness h;
  using Base = PromotResponseBodyBaseMessage;
  // Four different values, so that two swapped fields would show up in the body: the install case
  // expects acc, g2 and b1 under their own keys, and the click cases expect g1 as game_id.
  const PromotEventBodyGameInnerInstallClick click{"g1", "acc", "g2", "b1"};
  PromotEventBodyPromotIDs shown{"g1", {"r1", "r2"}};
  std::shared_ptr<PromotResponseBodyOnPromotGames> promoted;
  std::shared_ptr<PromotResponseBodyUnPromotGames> page;
  std::shared_ptr<PromotResponseBodyPromotResources> resources;
  std::shared_ptr<PromotResponseBodyGameBroadcasts> broadcasts;
  std::shared_ptr<PromotResponseBodyPromotFlag> flag;
  struct Case {
    std::string_view path;
    // Takes the Outcome as a parameter because the table is built before the outcomes exist;
    // nothing is sent until the start loop calls it.
    std::function<Routine(Outcome&)> start;
    const char* body;  ///< part of the body sent
  };
  const Case cases[] = {
      {ServerConnector::getGamePromotFlagAPI,
       [&](Outcome& o) {
         // The platform travels as a quoted number: Android is expected as "0" here and IOS as "1"
         // in the game start case.
         return ServerConnector::RequestGamePromotFlag("a.b", PromotPlatformType::Android,
                                                       Count(o, &flag), Note(o));
       },
       R"({"bundle":"a.b","platform":"0"})"},
      {ServerConnector::getPromotGameListAPI,
       [&](Outcome& o) {
         // An empty type list must still be sent, as an empty array, rather than leaving the key
         // out.
         return ServerConnector::RequestPromotGameList("a.b", PromotPlatformType::Android,
                                                       Count(o, &promoted), Note(o), {});
       },
       R"("resource_type":[])"},
      {ServerConnector::getUnPromotGameListAPI,
       [&](Outcome& o) {
         // Page is passed as the integer 1 but expected in the body as the string "1".
         return ServerConnector::RequestUnPromotGameList("a.b", PromotPlatformType::Android, 1,
                                                         Count(o, &page), Note(o),
                                                         {PromotResourceType::Icon});
       },
       R"("resource_type":["0"],"page":"1")"},
      {ServerConnector::getGameResourceListAPI,
       [&](Outcome& o) {
         return ServerConnector::RequestGamePromotResources(
             Count(o, &resources), Note(o),
             {PromotRequestBodyGameIDResourceType("page1-0", {PromotResourceType::Icon})});
       },
       R"({"game_ids":[{"game_id":"page1-0","resource_type":["0"]}]})"},
      {ServerConnector::getGameBroadcastListApi,
       [&](Outcome& o) {
         return ServerConnector::RequestGameBroadcastList("self", "en", Count(o, &broadcasts),
                                                          Note(o));
       },
       R"({"game_id":"self","lang":"en"})"},
      {ServerConnector::sendResourceDisplayedEventApi,
       [&](Outcome& o) {
         return ServerConnector::SendDisplayedEvenst(Count<Base>(o), Note(o), {shown});
       },
       R"("info":[{"game_id":"g1","resource_ids":["r1","r2"]}])"},
      {ServerConnector::sendResourceClickEventApi,
       [&](Outcome& o) {
         // The fragment stops after the opening quote of the value, so it requires device_id to be
         // a string without fixing its content.
         return ServerConnector::SendClickEvenst(Count<Base>(o), Note(o), {shown});
       },
       R"("device_id":")"},
      {ServerConnector::sendGameStartEventApi,
       [&](Outcome& o) {
         return ServerConnector::SendGameStartEvent("a.b", PromotPlatformType::IOS, Count<Base>(o),
                                                    Note(o));
       },
       R"("platform":"1","device_id")"},
      {ServerConnector::sendGameInstalledEventApi,
       [&](Outcome& o) {
         return ServerConnector::SendGameInstalledEvent("self", "New Zealand", "en", Count<Base>(o),
                                                        Note(o));
       },
       R"("country":"New Zealand")"},
      {ServerConnector::sendGameInnerInstallOtherEventApi,
       [&](Outcome& o) {
         return ServerConnector::SendGameInnerInstallOtherEvent(click, Count<Base>(o), Note(o));
       },
       R"("promot_account_id":"acc","promot_game_id":"g2","promot_broadcast_id":"b1")"},
      {ServerConnector::sendGameInnerFirstClickEventApi,
       [&](Outcome& o) {
         return ServerConnector::SendGameInnerFirstClickEvent(click, Count<Base>(o), Note(o));
       },
       R"("game_id":"g1")"},
      {ServerConnector::sendGameInnerEachClickEventApi,
       [&](Outcome& o) {
         return ServerConnector::SendGameInnerEachClickEvent(click, Count<Base>(o), Note(o));
       },
       R"("game_id":"g1")"},
      {ServerConnector::sendBroadcastDisplayedEventApi,
       [&](Outcome& o) {
         return ServerConnector::SendBroadcastDisplayEvent("g1", "b1", Count<Base>(o), Note(o));
       },
       R"({"game_id":"g1","promot_broadcast_id":"b1"})"},
      {ServerConnector::sendGameFavoriteTagEventApi,
       [&](Outcome& o) {
         return ServerConnector::SendGameFavoriteTagEventEvent("g1", {"t1"}, Count<Base>(o),
                                                               Note(o));
       },
       R"({"game_id":"g1","tags":["t1"]})"},
  };
  // All at once: they run in parallel and each calls back once.
  std::vector<Outcome> outcomes(std::size(cases));
  // The vector already has its full size, so no element moves while the callbacks hold references
  // into it.
  for (size_t i = 0; i < std::size(cases); ++i) h.owner->StartRoutine(cases[i].start(outcomes[i]));
  h.FramesUntil([&] {
    return std::all_of(outcomes.begin(), outcomes.end(), [](const Outcome& o) { return o.done(); });
  });
  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string path(cases[i].path);
    EXPECT_EQ(outcomes[i].successes, 1) << path;
    // The page request overlaps the guarded flag request: notice, then its answer.
    std::erase(outcomes[i].failures, PromotDebug::WaitForLastOneRequest);
    // The streamed text is evaluated only when the expectation fails, so front() is never called
    // on an empty list.
    EXPECT_TRUE(outcomes[i].failures.empty()) << path << ": " << outcomes[i].failures.front();
    // An assertion rather than an expectation, because the next check indexes the first stored
    // body.
    ASSERT_EQ(h.server.Hits(path), 1) << path;
    EXPECT_NE(h.server.Bodies(path)[0].find(cases[i].body), std::string::npos)
        << path << " sent " << h.server.Bodies(path)[0];
  }
  EXPECT_EQ(h.server.badSignatures(), 0);
  // Stops the test before the dereferences below if any reply was not kept.
  ASSERT_TRUE(flag && promoted && page && resources && broadcasts);
  EXPECT_TRUE(flag->enable_promote_other);
  EXPECT_EQ(flag->game_id, "self");
  EXPECT_TRUE(flag->ExplainedValueFlag());
  ASSERT_EQ(promoted->inner_games.size(), 3u);
  EXPECT_EQ(promoted->inner_games[2]->name, "Dig & Dump");
  EXPECT_EQ(promoted->inner_games[0]->resources.size(), 4u);
  EXPECT_TRUE(promoted->ext_games.empty());
  EXPECT_EQ(page->games.size(), 4u);
  ASSERT_EQ(resources->results.size(), 1u);
  EXPECT_EQ(resources->results[0]->game_id, "page1-0");
  ASSERT_EQ(broadcasts->result.size(), 2u);
  EXPECT_EQ(broadcasts->result[1]->game->game_id, "game1");
}

TEST(ServerConnectorTest, WrongSecretIsRefusedByTheServer) {
  PromotionHarness h;
  // Starts from the current settings so that the secret is the only thing that differs.
  PromotServerSettings settings = ServerConnector::settings();
  settings.appSecretId = "11111111111111111111111111111111";
  ServerConnector::SetSettings(settings);
  Outcome outcome;
  LogCapture log;
  h.owner->StartRoutine(ServerConnector::SendGameStartEvent(
      "a.b", PromotPlatformType::Android, Count<PromotResponseBodyBaseMessage>(outcome),
      Note(outcome)));
  h.FramesUntil([&] { return outcome.done(); });
  EXPECT_EQ(h.server.badSignatures(), 1);
  ASSERT_EQ(outcome.failures.size(), 1u);
  EXPECT_EQ(outcome.failures[0], R"( www.Text {"code":"1002","msg":"bad sign"})");
  EXPECT_TRUE(log.Contains("Fail Request:\n json:("));
  // The failed request is logged with its json, but the secret used for signing must not appear in
  // that log.
  EXPECT_FALSE(log.Contains(settings.appSecretId));
}

TEST(ServerConnectorTest, GuardedRequestsOverlapWithANoticeAndFreeTheirFlag) {
  PromotionHarness h;
  Outcome first, second, nested;
  auto start = [&](Outcome& o) {
    return ServerConnector::RequestGamePromotFlag("a.b", PromotPlatformType::Android,
                                                  Count<PromotResponseBodyPromotFlag>(o), Note(o));
  };
  h.owner->StartRoutine(start(first));
  // No frame has run yet, so the guard must be taken inside StartRoutine itself. The notice for
  // the second request is likewise expected before the first frame.
  EXPECT_TRUE(ServerConnector::inActioning());
  h.owner->StartRoutine(start(second));
  ASSERT_EQ(second.failures.size(), 1u);
  EXPECT_EQ(second.failures[0], PromotDebug::WaitForLastOneRequest);
  // Waits on successes instead of done(), since the notice has already made second done.
  h.FramesUntil([&] { return first.successes && second.successes; });
  EXPECT_EQ(first.successes, 1);
  EXPECT_EQ(second.successes, 1);
  EXPECT_FALSE(ServerConnector::inActioning());

  // A guarded request started from a guarded one's callback keeps its flag.
  Outcome outer;
  // The outer request has to release the guard before it calls back, or nested would receive a
  // notice. It must also not clear the guard again while finishing, because by then the flag
  // belongs to nested.
  h.owner->StartRoutine(ServerConnector::RequestGamePromotFlag(
      "a.b", PromotPlatformType::Android,
      [&](std::shared_ptr<PromotResponseBodyPromotFlag>) {
        ++outer.successes;
        h.owner->StartRoutine(start(nested));
      },
      Note(outer)));
  h.FramesUntil([&] { return outer.done(); });
  // Gives the outer routine one more frame to finish, so a late release of the guard would be
  // caught by the check on inActioning().
  h.Frames(1);
  EXPECT_TRUE(nested.failures.empty());
  EXPECT_TRUE(ServerConnector::inActioning());
  h.FramesUntil([&] { return nested.done(); });
  EXPECT_FALSE(ServerConnector::inActioning());

  // Stopping a request abandons it: no callback, and the guard is free again.
  Outcome stopped;
  const RoutineId id = h.owner->StartRoutine(start(stopped));
  h.owner->StopRoutine(id);
  // Leaves time for a reply to come in, so a callback that survived the stop would be recorded.
  h.Frames(30);
  EXPECT_FALSE(ServerConnector::inActioning());
  EXPECT_FALSE(stopped.done());
}

TEST(ServerConnectorFaultTest, BadServersFailCleanlyAndPromptly) {
  struct Case {
    const char* what;
    PromotionServer::Mode mode;
    bool trust;
    bool stopServer;  ///< nothing listens on the port
    bool emptyHost;
    const char* failure;  ///< start of the failure text
  };
  const Case cases[] = {
      {"absent", PromotionServer::Mode::kNormal, true, true, false, "www.Error:"},
      {"silent", PromotionServer::Mode::kSilent, true, false, false, "www.Error:"},
      {"untrusted", PromotionServer::Mode::kNormal, false, false, false, "www.Error:"},
      {"garbage", PromotionServer::Mode::kGarbage, true, false, false, " www.Text <html>"},
      {"no host", PromotionServer::Mode::kNormal, true, false, true, "www.Error:no host name"},
  };
  for (const Case& c : cases) {
    PromotionServer::Options options;
    options.mode = c.mode;
    // Mode and trust are constructor arguments, so each row builds its own harness.
    PromotionHarness h(options, c.trust);
    if (c.stopServer) h.server.Stop();
    if (c.emptyHost) {
      PromotServerSettings settings = ServerConnector::settings();
      settings.host.clear();
      ServerConnector::SetSettings(settings);
    }
    Outcome outcome;
    h.owner->StartRoutine(ServerConnector::RequestGamePromotFlag(
        "a.b", PromotPlatformType::Android, Count<PromotResponseBodyPromotFlag>(outcome),
        Note(outcome)));
    // Unlike the waiting notice, an error is never delivered from within StartRoutine, not even
    // for the empty host, where no connection is needed to know the outcome.
    EXPECT_FALSE(outcome.done()) << c.what << ": nothing is answered inside the call";
    const int frames = h.FramesUntil([&] { return outcome.done(); });
    EXPECT_GE(frames, 1) << c.what;
    EXPECT_EQ(outcome.successes, 0) << c.what;
    ASSERT_EQ(outcome.failures.size(), 1u) << c.what;
    // rfind with position 0 can match only at the start, so a result of 0 means the text begins
    // with the expected prefix.
    EXPECT_EQ(outcome.failures[0].rfind(c.failure, 0), 0u) << c.what << ": " << outcome.failures[0];
    // A failed request must free the guard too, or later guarded requests would keep waiting.
    EXPECT_FALSE(ServerConnector::inActioning()) << c.what;
    if (c.emptyHost) {
      // With no host the request has to fail before it reaches the server, although that server is
      // running.
      EXPECT_EQ(h.server.Hits(std::string(ServerConnector::getGamePromotFlagAPI)), 0);
    }
  }
}

}  // namespace
}  // namespace tipper
