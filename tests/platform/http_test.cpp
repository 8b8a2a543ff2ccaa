/*
 * Checks the digest helpers against known vectors, then drives HttpClient against a
 * PromotionServer on the loopback address. A test queues a request with Send, and its callback
 * stores the result in a local that stays empty until PollUntilIdle has pumped the client. The
 * HttpTest fixture starts the server first, then gives the shared client the server's certificate
 * and patient limits. Tests that need an untrusting client or a silent server build their own.
 * PollUntilIdle does not report that it gave up, so a test asserts that its result arrived before
 * reading it.
 */
#include "platform/http.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "platform/digest.h"
#include "support/promotion_server/promotion_server.h"

namespace tipper {
namespace {

using testing_support::PromotionServer;

// A guard against a hang, not a timing: sanitizers make handshakes slow.
constexpr auto kGiveUp = std::chrono::seconds(60);
/// Handshakes under sanitizers take seconds; these tests are about outcomes.
constexpr HttpLimits kPatient{.connectTimeoutMs = 60'000, .totalTimeoutMs = 60'000};
constexpr auto kPollPause = std::chrono::milliseconds(2);

// Must be called while a test runs, because current_test_info() is null outside one. The test name
// and process id keep parallel runs apart; a folder already there under that name is reused, not
// emptied.
std::filesystem::path TestFolder() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  auto folder = std::filesystem::temp_directory_path() /
                (std::string("tipper-http-") + test->name() + "-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  return folder;
}

/// Polls as a frame loop would until every callback came, counting the polls.
int PollUntilIdle(HttpClient& client) {
  int polls = 0;
  const auto giveUp = std::chrono::steady_clock::now() + kGiveUp;
  while (client.pending() > 0 && std::chrono::steady_clock::now() < giveUp) {
    client.Poll();
    ++polls;
    // The pause ties the poll count to elapsed time: a 300 ms wait allows at most about 150 polls.
    std::this_thread::sleep_for(kPollPause);
  }
  return polls;
}

// The comparison is exact, so the helpers must return lower-case hex: 40 digits for SHA-1 and 32
// for MD5.
TEST(DigestTest, KnownVectors) {
  struct Case {
    const char* input;
    const char* sha1;
    const char* md5;
  };
  const Case cases[] = {
      {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d", "900150983cd24fb0d6963f7d28e17f72"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Sha1Hex(c.input), c.sha1) << c.input;
    EXPECT_EQ(Md5Hex(c.input), c.md5) << c.input;
  }
}

class HttpTest : public testing::Test {
 protected:
  HttpTest() : folder(TestFolder()), server(folder, {}) {
    // An ASSERT_ macro returns from its function with a value expression, which a constructor does
    // not allow, hence EXPECT_TRUE.
    EXPECT_TRUE(server.Start());
    client.SetExtraTrustFile(server.caFile());
    client.SetLimits(kPatient);
  }
  ~HttpTest() override { std::filesystem::remove_all(folder); }

  // Takes the port from the started server; `path` must bring its own leading slash.
  std::string Url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(server.port()) + path;
  }

  // Stays ahead of `server`: members are initialised in declaration order, and the server is built
  // from this path.
  std::filesystem::path folder;
  PromotionServer server;
  HttpClient client;
};

TEST_F(HttpTest, ParallelRepliesArriveInPollNeverInSend) {
  const auto names = server.MediaNames();
  // Sized before the first Send and never resized, since the callbacks write into its slots by
  // index.
  std::vector<std::optional<HttpResult>> results(3);
  for (size_t i = 0; i < results.size(); ++i) {
    client.Send({.url = Url("/media/" + names[i])},
                [&results, i](const HttpResult& result) { results[i] = result; });
  }
  // All three requests still pending and every slot empty shows that no Send ran its callback.
  EXPECT_EQ(client.pending(), 3u);
  for (const auto& result : results) EXPECT_FALSE(result);
  PollUntilIdle(client);
  for (size_t i = 0; i < results.size(); ++i) {
    ASSERT_TRUE(results[i]) << i;
    EXPECT_TRUE(results[i]->ok) << results[i]->error;
    EXPECT_EQ(results[i]->status, 200);
    EXPECT_EQ(results[i]->body, PromotionServer::MediaBytes(names[i]));
  }
}

// Zero status or an empty body in a row means "not checked", not "must be empty". An empty error
// text is found at position 0 of any string, so the redirect row only requires a failure.
TEST_F(HttpTest, FailuresNameTheirCauseAndKeepTheBody) {
  struct Case {
    const char* what;
    std::string url;
    HttpLimits limits;
    const char* error;  ///< part of the error text
    int status;
    const char* body;
  };
  HttpLimits tiny = kPatient;
  // The status line arrives before the body passes 16 bytes, so that row expects status 200
  // together with ok being false.
  tiny.maxReplyBytes = 16;
  const Case cases[] = {
      {"http error", Url("/status/503"), kPatient, "HTTP 503", 503, "status body"},
      {"empty host", "https://:8090/game", kPatient, "no host name", 0, ""},
      {"other scheme", "ftp://127.0.0.1/x", kPatient, "unsupported scheme", 0, ""},
      {"redirect off the web", Url("/redirect-to-file"), kPatient, "", 0, ""},
      {"too large", Url("/media/" + server.MediaNames()[0]), tiny, "larger than 16 bytes", 200, ""},
  };
  for (const Case& c : cases) {
    client.SetLimits(c.limits);
    std::optional<HttpResult> got;
    client.Send({.url = c.url}, [&](const HttpResult& result) { got = result; });
    PollUntilIdle(client);
    ASSERT_TRUE(got) << c.what;
    EXPECT_FALSE(got->ok) << c.what;
    EXPECT_NE(got->error.find(c.error), std::string::npos) << c.what << ": " << got->error;
    if (c.status) {
      EXPECT_EQ(got->status, c.status) << c.what;
    }
    if (*c.body) {
      EXPECT_EQ(got->body, c.body) << c.what;
    }
  }
}

TEST_F(HttpTest, CancelledRequestNeverCallsBack) {
  bool called = false;
  const auto id = client.Send({.url = Url("/media/" + server.MediaNames()[0])},
                              [&](const HttpResult&) { called = true; });
  // Cancel takes the request off the pending count at once, without waiting for a Poll.
  client.Cancel(id);
  client.Cancel(id + 100);  // unknown ids are ignored
  EXPECT_EQ(client.pending(), 0u);
  PollUntilIdle(client);
  EXPECT_FALSE(called);
}

// The handshake fails before any HTTP reply exists, so the status stays 0 and only the error text
// tells what happened.
TEST_F(HttpTest, CertificateMustBeTrusted) {
  HttpClient stranger;  // not given the server's certificate
  stranger.SetLimits(kPatient);
  std::optional<HttpResult> got;
  stranger.Send({.url = Url("/media/" + server.MediaNames()[0])},
                [&](const HttpResult& result) { got = result; });
  PollUntilIdle(stranger);
  ASSERT_TRUE(got);
  EXPECT_FALSE(got->ok);
  EXPECT_EQ(got->status, 0);
  EXPECT_FALSE(got->error.empty());
}

TEST_F(HttpTest, PostsBodyAndReadsLocalFiles) {
  std::optional<HttpResult> posted;
  client.Send({.method = "POST", .url = Url("/statistic/game/start?sign=x"), .body = "{\"a\":1}"},
              [&](const HttpResult& result) { posted = result; });
  const std::filesystem::path file = folder / "local.bin";
  // The temporary stream closes at the end of this statement, so the bytes are in the file before
  // the request for it is sent.
  std::ofstream(file, std::ios::binary) << "local bytes";
  std::optional<HttpResult> local;
  client.Send({.url = "file://" + file.string()}, [&](const HttpResult& r) { local = r; });
  PollUntilIdle(client);
  ASSERT_TRUE(posted && local);
  // The server files bodies under the path alone; the query `?sign=x` is not part of the key.
  EXPECT_EQ(server.Bodies("/statistic/game/start"), std::vector<std::string>{"{\"a\":1}"});
  EXPECT_TRUE(local->ok) << local->error;
  EXPECT_EQ(local->body, "local bytes");
}

TEST(HttpServerFaultTest, SilentServerTimesOutWhilePollsGoOn) {
  const auto folder = TestFolder();
  PromotionServer::Options options;
  options.mode = PromotionServer::Mode::kSilent;
  PromotionServer silent(folder, options);
  ASSERT_TRUE(silent.Start());
  HttpClient client;
  client.SetLimits({.connectTimeoutMs = 300, .totalTimeoutMs = 300});
  std::optional<HttpResult> got;
  client.Send({.url = "https://127.0.0.1:" + std::to_string(silent.port()) + "/game"},
              [&](const HttpResult& result) { got = result; });
  const int polls = PollUntilIdle(client);
  ASSERT_TRUE(got);
  EXPECT_FALSE(got->ok);
  // Leaves out the first letter to match both "Timed out" and "timed out".
  EXPECT_NE(got->error.find("imed out"), std::string::npos) << got->error;
  // The wait was spread over many polls: none of them sat on the socket.
  EXPECT_GT(polls, 10);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tipper
