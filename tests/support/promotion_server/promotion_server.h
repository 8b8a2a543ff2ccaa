#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tipper::testing_support {

/// A promotion server for tests and for trying the widgets by hand: HTTPS on
/// 127.0.0.1 with a certificate made when it starts, all fourteen endpoints,
/// each request's signature checked by its own code, and made-up games with
/// small pictures and a short video.
class PromotionServer {
 public:
  enum class Mode {
    kNormal,   ///< answers every endpoint
    kGarbage,  ///< answers every request with bytes that are no reply
    kSilent,   ///< accepts connections and never answers (plain TCP)
  };
  static constexpr int kPreferredPort = 8090;
  static constexpr const char* kHost = "127.0.0.1";

  struct Options {
    std::string appKey = "7d2a0c58e4b16f3a9c05d7e2b8a4f160";
    std::string appSecretId = "00000000000000000000000000000000";
    Mode mode = Mode::kNormal;
    int promotedGames = 3;
    int pageSize = 4;   ///< games on each unpromoted page
    int pageCount = 2;  ///< pages with games; the next one is empty; below 0 every page fails
    /// Where interstitials may show: the splash, the level's start, its win and its fail.
    std::string interstitialPositions = "1,2,4,5";
    /// Whether the full-screen more-games list stands in for an interstitial.
    bool moreGamesAsInterstitial = true;
    /// Each answer's body, media too, passes through this before it leaves
    /// (one call at a time), so a test can damage what the game receives.
    std::function<std::string(std::string)> damage;
  };

  /// The certificate goes to `folder`/promotion-ca.pem.
  PromotionServer(std::filesystem::path folder, Options options);
  ~PromotionServer();
  PromotionServer(const PromotionServer&) = delete;
  PromotionServer& operator=(const PromotionServer&) = delete;

  /// Listens on the preferred port, else on any free one; false when neither works.
  bool Start(int preferredPort = kPreferredPort);
  void Stop();
  int port() const { return port_; }
  /// The certificate to trust (it is its own authority).
  const std::filesystem::path& caFile() const { return caFile_; }

  /// Requests seen per path, with their bodies, in arrival order.
  int Hits(const std::string& path) const;
  std::vector<std::string> Bodies(const std::string& path) const;
  int badSignatures() const;
  /// The media file names of the made-up games.
  std::vector<std::string> MediaNames() const;
  /// The made-up media: a PNG for pictures, a few bytes for a video.
  static std::string MediaBytes(const std::string& name);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::filesystem::path caFile_;
  int port_ = 0;
};

}  // namespace tipper::testing_support
