#include "app/game_app.h"

#include <chrono>
#include <csignal>
#include <thread>

#include "engine/audio/audio_types.h"
#include "engine/audio/sound_check.h"
#include "engine/canvas/canvas_module.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/render/register_render_types.h"
#include "engine/scene/scene_types.h"
#include "engine/tween/tweens.h"
#include "game/foundation/data/data_table_check.h"
#include "game/foundation/foundation_types.h"
#include "game/promotion/net/server_connector.h"
#include "game/promotion/net/server_settings_check.h"
#include "game/promotion/promotion_types.h"
#include "platform/preferences.h"
#include "platform/window_pacing.h"

namespace tipper {

void RegisterAllTypes(TypeRegistry& types) {
  RegisterSceneTypes(types);
  RegisterRenderTypes(types);
  RegisterCanvasTypes(types);
  RegisterAudioTypes(types);
  RegisterPhysicsTypes(types);
  RegisterFoundationTypes(types);
  RegisterPromotionTypes(types);
}

GameApp::GameApp(GameOptions options, std::unique_ptr<Window> window)
    : options_(std::move(options)), window_(std::move(window)) {
  paths_ = options_.home ? Paths::Under(*options_.home) : Paths::FromEnvironment();
  if (!paths_.Create()) Log::Error("cannot make the game's folders under {}", paths_.data.string());
  SetGamePaths(paths_);
  preferences_ = OpenPreferences(paths_.data / "preferences.db");
  SetPrefs(preferences_.get());

  Engine::Options engineOptions;
  for (const auto& overlay : options_.overlays) engineOptions.assetRoots.push_back(overlay);
  if (!engineOptions.assetRoots.empty()) engineOptions.assetRoots.push_back(Assets::PackagedRoot());
  engineOptions.seed = options_.seed;
  engineOptions.playing = !options_.edit;
  engine_ = std::make_unique<Engine>(std::move(engineOptions));
  RegisterAllTypes(engine_->runtime().types());
  ServerConnector::SetSettings(PromotServerSettings::Load(engine_->assets()));
  InstallTweens(*engine_);
  audio_ = std::make_unique<Audio>(*engine_, Audio::Options{.output = options_.sound});
  input_ = std::make_unique<Input>(*engine_);
  InstallCanvas(*engine_);
  renderer_ = Renderer::Install(*engine_, {.gpu = window_ != nullptr});
  if (window_) renderer_->SetPresent([this] { window_->SwapBuffers(); });
  physics_ = std::make_unique<Physics>(*engine_);
  if (window_) input_->Push(ResizeEvent{window_->drawableSize()});
  // Sound stops while the app is paused, as everything else does.
  engine_->AddSystem(Phase::kInput, [this] { audio_->SetAppPaused(input_->paused()); });
  engine_->AddSystem(Phase::kCommit, [this] { preferences_->Commit(); });
  checks_.Add(DataTableChecker());
  checks_.Add(SoundLibraryChecker());
  checks_.Add(PromotionSettingsChecker());
}

GameApp::~GameApp() {
  engine_->runtime().BroadcastAppQuit();
  renderer_.reset();
  audio_.reset();
  physics_.reset();
  input_.reset();
  engine_.reset();
  preferences_->Flush();
  SetPrefs(nullptr);
}

void GameApp::PumpWindowEvents() {
  if (!window_) return;
  events_.clear();
  window_->Poll(events_);
  for (InputEvent& event : events_) input_->Push(std::move(event));
  window_->SetTextInput(input_->textInputWanted());
}

void GameApp::Boot() {
  if (options_.edit) return;
  engine_->scenes().LoadScene(0);
}

namespace {
volatile std::sig_atomic_t quitRequested = 0;
void OnSignal(int) { quitRequested = 1; }

using SteadyClock = std::chrono::steady_clock;

double SecondsSince(SteadyClock::time_point start) {
  return std::chrono::duration<double>(SteadyClock::now() - start).count();
}
}  // namespace

int RunGame(int argc, char** argv) {
  (void)argc;
  (void)argv;
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  std::string error;
  std::unique_ptr<Window> window = Window::Open(WindowOptions{}, error);
  if (!window) {
    Log::Error("{}", error);
    return 1;
  }
  Log::Info("window of {}x{} pixels on {}, {}, vsync {}", window->drawableSize().x,
            window->drawableSize().y, window->driver(), window->glVersion(),
            window->vsync() ? "on" : "off");
  FramePacer pacer(window->refreshRate(), window->vsync());
  GameApp app(GameOptions{}, std::move(window));
  app.Boot();

  const SteadyClock::time_point start = SteadyClock::now();
  double last = SecondsSince(start);
  while (!quitRequested && !app.input().quitRequested()) {
    app.PumpWindowEvents();
    // A minimised game stands still, as a phone's paused app does; the window
    // is still asked for the event that restores it.
    if (app.input().paused() && app.window()->minimised()) {
      std::this_thread::sleep_for(std::chrono::duration<double>(pacer.period()));
      last = SecondsSince(start);
      continue;
    }
    double now = SecondsSince(start);
    app.Step(now - last);
    last = now;
    double next = pacer.NextFrameAt(SecondsSince(start));
    std::this_thread::sleep_until(start + std::chrono::duration_cast<SteadyClock::duration>(
                                              std::chrono::duration<double>(next)));
  }
  return 0;
}

}  // namespace tipper
