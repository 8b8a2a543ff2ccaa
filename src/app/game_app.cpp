#include "app/game_app.h"

#include <chrono>
#include <csignal>
#include <thread>

#include "engine/core/log.h"
#include "game/foundation/foundation_types.h"
#include "platform/memory_preferences.h"

namespace tipper {

void RegisterAllTypes(TypeRegistry& types) { RegisterFoundationTypes(types); }

GameApp::GameApp(GameOptions options) : options_(std::move(options)) {
  paths_ = options_.home ? Paths::Under(*options_.home) : Paths::FromEnvironment();
  if (!paths_.Create()) Log::Error("cannot make the game's folders under {}", paths_.data.string());
  SetGamePaths(paths_);
  preferences_ = std::make_unique<MemoryPreferences>();
  SetPrefs(preferences_.get());

  Engine::Options engineOptions;
  for (const auto& overlay : options_.overlays) engineOptions.assetRoots.push_back(overlay);
  if (!engineOptions.assetRoots.empty()) engineOptions.assetRoots.push_back(Assets::PackagedRoot());
  engineOptions.seed = options_.seed;
  engineOptions.playing = !options_.edit;
  engine_ = std::make_unique<Engine>(std::move(engineOptions));
  RegisterAllTypes(engine_->runtime().types());
  engine_->AddSystem(Phase::kCommit, [this] { preferences_->Commit(); });
}

GameApp::~GameApp() {
  engine_->runtime().BroadcastAppQuit();
  engine_.reset();
  preferences_->Flush();
  SetPrefs(nullptr);
}

void GameApp::Boot() {
  if (options_.edit) return;
  engine_->scenes().LoadScene(0);
}

namespace {
volatile std::sig_atomic_t quitRequested = 0;
void OnSignal(int) { quitRequested = 1; }
}  // namespace

int RunGame(int argc, char** argv) {
  (void)argc;
  (void)argv;
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  GameApp app(GameOptions{});
  app.Boot();
  using Clock = std::chrono::steady_clock;
  constexpr auto kFrame = std::chrono::microseconds(16667);
  auto last = Clock::now();
  while (!quitRequested) {
    auto now = Clock::now();
    app.Step(std::chrono::duration<double>(now - last).count());
    last = now;
    std::this_thread::sleep_until(now + kFrame);
  }
  return 0;
}

}  // namespace tipper
