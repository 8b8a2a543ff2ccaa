#pragma once

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/scene/assets.h"
#include "engine/scene/engine.h"
#include "game/foundation/foundation_types.h"
#include "game/promotion/net/server_connector.h"
#include "platform/http.h"
#include "platform/memory_preferences.h"
#include "platform/paths.h"
#include "support/promotion_server/promotion_server.h"
#include "support/temp_folder.h"

namespace tipper::testing_support {

/// Owns request routines in tests.
class RequestOwner : public Component {
 public:
  static void Describe(Type<RequestOwner>& /*type*/) {}
};

using testing_support::TempFolder;

/// A running engine pointed at a test promotion server (or at a port where a
/// fault waits), with the server's certificate trusted as --trust would.
class PromotionHarness {
 public:
  static constexpr auto kGiveUp = std::chrono::seconds(15);
  static constexpr auto kFramePause = std::chrono::milliseconds(2);

  explicit PromotionHarness(PromotionServer::Options options = {}, bool trust = true)
      // The packaged assets behind the test's own folder: the promotion windows' templates.
      : server(folder.path(), options),
        engine_({.assetRoots = {folder.path(), Assets::PackagedRoot()}}) {
    SetPrefs(&prefs);
    SetGamePaths(Paths::Under(folder.path() / "home"));
    GamePaths().Create();
    RegisterFoundationTypes(engine_.runtime().types());
    engine_.runtime().types().Register<RequestOwner>("RequestOwner");
    EXPECT_TRUE(server.Start());
    Http().SetExtraTrustFile(trust ? server.caFile() : std::filesystem::path());
    // Shorter than the game's, so the silent server's case ends soon; long
    // enough for a dozen handshakes at once on a busy machine under the sanitizers.
    Http().SetLimits({.connectTimeoutMs = 8000, .totalTimeoutMs = 10000});
    PromotServerSettings settings;
    settings.host = PromotionServer::kHost;
    settings.port = server.port();
    settings.appKey = options.appKey;
    settings.appSecretId = options.appSecretId;
    ServerConnector::SetSettings(settings);
    owner = &SceneObject::Create("Requests").AddComponent<RequestOwner>();
  }
  ~PromotionHarness() {
    Http().SetExtraTrustFile({});
    Http().SetLimits({});
    SetPrefs(nullptr);
  }
  PromotionHarness(const PromotionHarness&) = delete;
  PromotionHarness& operator=(const PromotionHarness&) = delete;

  Engine& engine() { return engine_; }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine_.Step(1.0 / 60);
  }
  /// Runs frames until `done` holds (or a generous wall-clock guard passes);
  /// returns the frames run.
  int FramesUntil(const std::function<bool()>& done) {
    int frames = 0;
    const auto giveUp = std::chrono::steady_clock::now() + kGiveUp;
    while (!done() && std::chrono::steady_clock::now() < giveUp) {
      engine_.Step(1.0 / 60);
      ++frames;
      std::this_thread::sleep_for(kFramePause);
    }
    return frames;
  }

  TempFolder folder;
  PromotionServer server;
  MemoryPreferences prefs;
  RequestOwner* owner = nullptr;

 private:
  Engine engine_;
};

}  // namespace tipper::testing_support
