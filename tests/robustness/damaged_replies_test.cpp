#include <fstream>
#include <random>
#include <string>

#include <fmt/format.h>

#include "platform/device.h"
#include "platform/http.h"
#include "robustness/damage.h"
#include "robustness/robust_harness.h"
#include "support/promotion_server/promotion_server.h"

// The promotion server's answers and the media it sends arrive damaged, and
// the media already downloaded is damaged on the disk: the title comes, the
// windows that show promoted games open or stay away, and nothing reaches
// the safety net. Run at wall-clock pace, as the game talks to a server.

namespace tipper {
namespace {

namespace fs = std::filesystem;
using testing_support::PromotionServer;

constexpr unsigned kSeed = 8090;
constexpr int kDamagedServers = 3;
constexpr double kPromptly = 6;  ///< seconds to the title, a slow machine allowed for
constexpr const char* kListClose = "PromotMoreGamesList/Root/Window/Close";

class DamagedRepliesTest : public RobustTest {
 protected:
  ~DamagedRepliesTest() override {
    bench.reset();
    server.reset();
    Http().SetExtraTrustFile({});
    Device::Reset();
  }

  void Serve(PromotionServer::Options options) {
    server.reset();
    fs::create_directories(home.path() / "server");
    server = std::make_unique<PromotionServer>(home.path() / "server", std::move(options));
    ASSERT_TRUE(server->Start());
    std::ofstream(home.path() / "overlay" / "PromotionServer.json")
        << R"({"host":"127.0.0.1","port":)" << server->port()
        << R"(,"appKey":"7d2a0c58e4b16f3a9c05d7e2b8a4f160","appSecretId":"00000000000000000000000000000000"})";
  }
  void LaunchPaced() {
    WorkbenchOptions options;
    options.game.overlays = {home.path() / "overlay"};
    options.paced = true;
    options.trust = server->caFile();
    Http().SetExtraTrustFile({});
    Launch(options);
  }
  /// The title, its more-games window if it offers one, then the garage.
  void MeetThePromotion() {
    // A later start may open the list of games first, over the title.
    if (!Do("until scene Cover " + std::to_string(kPromptly), false)["ok"].AsBool()) {
      ASSERT_TRUE(UntilTouchable(kListClose, 1)) << "neither the title nor the list came";
      Do(fmt::format("tap {}", kListClose));
      Do("until scene Cover 3");
    }
    Wait(3);
    Do("tap Canvas/MoreGames/Button", false);
    Wait(1.5);
    Do("key Escape down");
    Do("key Escape up");
    Wait(0.5);
    Do("load Garage");
    Wait(2);
    EXPECT_EQ(Caught(), 0) << "the safety net caught a damaged answer";
    EXPECT_TRUE(Do("screen")["ok"].AsBool());
  }

  std::mt19937 random{kSeed};  ///< outlives the server, whose answers it damages
  std::unique_ptr<PromotionServer> server;
};

TEST_F(DamagedRepliesTest, DamagedAnswersAndMediaLeaveTheGameWhole) {
  fs::create_directories(home.path() / "overlay");
  for (int round = 0; round < kDamagedServers; ++round) {
    SCOPED_TRACE(fmt::format("server {}", round));
    fs::remove_all(home.path() / "data");
    fs::remove_all(home.path() / "cache");
    PromotionServer::Options options;
    options.damage = [this](std::string body) {
      // Half the answers arrive whole, so the game gets far enough to meet the rest.
      if (std::uniform_int_distribution<int>(0, 1)(random) == 0) return body;
      return Damaged(std::move(body), random);
    };
    Serve(options);
    LaunchPaced();
    MeetThePromotion();
    bench.reset();
  }
}

TEST_F(DamagedRepliesTest, DamagedMediaInTheCacheIsSetAsideOrFetchedAgain) {
  fs::create_directories(home.path() / "overlay");
  Serve({});
  LaunchPaced();
  MeetThePromotion();
  bench.reset();
  std::vector<fs::path> cached;
  for (const auto& entry : fs::recursive_directory_iterator(home.path() / "cache")) {
    if (entry.is_regular_file()) cached.push_back(entry.path());
  }
  ASSERT_FALSE(cached.empty()) << "nothing was downloaded";
  for (Damage damage : {Damage::kFlip, Damage::kTruncate, Damage::kSplice}) {
    SCOPED_TRACE(DamageName(damage));
    for (const fs::path& file : cached) WriteBytes(file, Damaged(ReadBytes(file), damage, random));
    LaunchPaced();
    MeetThePromotion();
    bench.reset();
  }
}

}  // namespace
}  // namespace tipper
