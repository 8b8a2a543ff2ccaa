// Runs the test promotion server until interrupted:
//   tipper-promotion-server [FOLDER] [PORT] [PROMOTED] [LIST]
// FOLDER receives promotion-ca.pem, the certificate to pass to --trust;
// PROMOTED is how many promoted games it serves (3); LIST "off" keeps the
// more-games list from standing in for the interstitials.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <thread>

#include "support/promotion_server/promotion_server.h"

namespace {
volatile std::sig_atomic_t interrupted = 0;
}

int main(int argc, char** argv) {
  using tipper::testing_support::PromotionServer;
  const std::filesystem::path folder = argc > 1 ? argv[1] : ".";
  const int port = argc > 2 ? std::atoi(argv[2]) : PromotionServer::kPreferredPort;
  std::signal(SIGINT, [](int) { interrupted = 1; });
  std::signal(SIGTERM, [](int) { interrupted = 1; });
  PromotionServer::Options options;
  if (argc > 3) options.promotedGames = std::max(1, std::atoi(argv[3]));
  if (argc > 4) options.moreGamesAsInterstitial = std::string_view(argv[4]) != "off";
  PromotionServer server(folder, options);
  if (!server.Start(port)) {
    std::fprintf(stderr, "cannot start the promotion server\n");
    return 1;
  }
  std::printf("promotion server on https://%s:%d, certificate %s\n", PromotionServer::kHost,
              server.port(), server.caFile().c_str());
  std::fflush(stdout);
  while (!interrupted) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  return 0;
}
