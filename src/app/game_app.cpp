/*
 * Puts the game together and runs its main loop. The GameApp constructor builds the services that
 * live outside the engine, then the engine, then the systems that hang on it, and the destructor
 * takes them down in an order of its own. RunGame opens the window, hands it to a GameApp and then
 * repeats the same round: pump events, step by the real time passed, sleep until the next frame is
 * due. Preferences, adverts and analytics are also published through global setters, so they must
 * outlive the engine code that may use them.
 */
#include "app/game_app.h"

#include <chrono>
#include <csignal>
#include <thread>

#include "engine/animation/register_animation_types.h"
#include "engine/audio/audio_types.h"
#include "engine/audio/sound_check.h"
#include "engine/canvas/canvas_module.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/material_check.h"
#include "engine/render/model.h"
#include "engine/render/model_check.h"
#include "engine/render/register_render_types.h"
#include "engine/scene/scene_types.h"
#include "engine/tween/tweens.h"
#include "engine/video/video_player.h"
#include "game/devtools/devtools_types.h"
#include "game/foundation/data/data_table_check.h"
#include "game/foundation/foundation_types.h"
#include "game/gameplay/gameplay_types.h"
#include "game/progression/progression_types.h"
#include "game/promotion/net/server_connector.h"
#include "game/promotion/net/server_settings_check.h"
#include "game/promotion/promotion_types.h"
#include "game/screenshots/screenshot_types.h"
#include "game/services/advert_card.h"
#include "game/services/services_types.h"
#include "game/ui/panels/panel_table_check.h"
#include "game/ui/ui_types.h"
#include "platform/preferences.h"
#include "platform/window_pacing.h"

namespace tipper {

void RegisterAllTypes(TypeRegistry& types) {
  RegisterSceneTypes(types);
  RegisterRenderTypes(types);
  RegisterAnimationTypes(types);
  RegisterCanvasTypes(types);
  RegisterAudioTypes(types);
  RegisterVideoTypes(types);
  RegisterPhysicsTypes(types);
  RegisterUiTypes(types);
  RegisterFoundationTypes(types);
  RegisterGameplayTypes(types);
  RegisterProgressionTypes(types);
  RegisterPromotionTypes(types);
  RegisterServicesTypes(types);
  RegisterProgressionTypes(types);
  RegisterScreenshotTypes(types);
  RegisterDevtoolsTypes(types);
}

// An empty node name picks the whole model. A model that does not load, an unknown node and a node
// without a mesh all give null.
std::shared_ptr<const MeshCollider::Triangles> ModelTriangles(std::string_view model,
                                                              std::string_view node) {
  std::shared_ptr<Model> loaded = Model::Load(model);
  if (!loaded) return nullptr;
  const Model::Node* found = node.empty() ? &loaded->whole() : loaded->FindNode(node);
  if (!found || !found->mesh) return nullptr;
  auto triangles = std::make_shared<MeshCollider::Triangles>();
  triangles->vertices = found->mesh->positions;
  // Copies index by index, so the two lists need not have the same integer type.
  triangles->indices.assign(found->mesh->indices.begin(), found->mesh->indices.end());
  return triangles;
}

GameApp::GameApp(GameOptions options, std::unique_ptr<Window> window)
    : options_(std::move(options)), window_(std::move(window)) {
  // The folders come first because the preferences and the analytics log are opened inside them.
  // If they cannot be made, that is logged and start-up goes on.
  paths_ = options_.home ? Paths::Under(*options_.home) : Paths::FromEnvironment();
  if (!paths_.Create()) Log::Error("cannot make the game's folders under {}", paths_.data.string());
  SetGamePaths(paths_);
  preferences_ = OpenPreferences(paths_.data / "preferences.db");
  // The setters take plain pointers while this object keeps ownership, which is why the destructor
  // sets them back to null.
  SetPrefs(preferences_.get());
  adverts_ = std::make_unique<LocalAdvertNetwork>();
  SetAdverts(adverts_.get());
  analytics_ = std::make_unique<FileAnalytics>(paths_.data / "analytics.log");
  SetAnalyticsOut(analytics_.get());

  Engine::Options engineOptions;
  for (const auto& overlay : options_.overlays) engineOptions.assetRoots.push_back(overlay);
  // Overlays come before the packaged files so that theirs are found first: overlays A and B give
  // A, B, packaged. Without overlays the list stays empty and the engine's own default applies.
  if (!engineOptions.assetRoots.empty()) engineOptions.assetRoots.push_back(Assets::PackagedRoot());
  engineOptions.seed = options_.seed;
  engineOptions.playing = !options_.edit;
  engine_ = std::make_unique<Engine>(std::move(engineOptions));
  // The types are registered before the systems below are installed and before Boot loads a scene.
  RegisterAllTypes(engine_->runtime().types());
  ServerConnector::SetSettings(PromotServerSettings::Load(engine_->assets()));
  InstallTweens(*engine_);
  audio_ = std::make_unique<Audio>(*engine_, Audio::Options{.output = options_.sound});
  input_ = std::make_unique<Input>(*engine_);
  InstallCanvas(*engine_);
  renderer_ = Renderer::Install(*engine_, {.gpu = window_ != nullptr});
  // The callback uses the window through this object. The window is declared ahead of the renderer
  // and the destructor resets the renderer explicitly, so the window is still there whenever it
  // presents.
  if (window_) renderer_->SetPresent([this] { window_->SwapBuffers(); });
  unusedAssets_ = std::make_unique<UnusedAssets>(*engine_);
  physics_ = std::make_unique<Physics>(*engine_);
  MeshCollider::SetMeshSource(ModelTriangles);
  // Gives Input the window's starting size before any event has been polled.
  if (window_) input_->Push(ResizeEvent{window_->drawableSize()});
  // Sound stops while the app is paused, as everything else does.
  engine_->AddSystem(Phase::kInput, [this] { audio_->SetAppPaused(input_->paused()); });
  engine_->AddSystem(Phase::kCommit, [this] { preferences_->Commit(); });
  // The advert card draws over every scene, so it lives across them; it is
  // made when the network first has something on screen.
  engine_->AddSystem(Phase::kInput, [this] { ShowAdvertCard(); });
  // The checks are only collected here; building the game does not run them.
  checks_.Add(DataTableChecker());
  checks_.Add(SoundLibraryChecker());
  checks_.Add(MaterialChecker());
  checks_.Add(ModelChecker());
  checks_.Add(PromotionSettingsChecker());
  checks_.Add(PanelTableChecker());
}

// The quit broadcast goes out while every system still exists. The systems built on the engine go
// next, then the engine, and the preferences are flushed after that so that late writes are saved
// too. The explicit resets matter: left to member order, adverts_ and analytics_ would be
// destroyed before the engine, as they are declared after it.
GameApp::~GameApp() {
  engine_->runtime().BroadcastAppQuit();
  unusedAssets_.reset();
  renderer_.reset();
  audio_.reset();
  physics_.reset();
  input_.reset();
  engine_.reset();
  preferences_->Flush();
  SetPrefs(nullptr);
  SetAdverts(nullptr);
  SetAnalyticsOut(nullptr);
}

// Runs in every input phase but makes the card once: after that advertCard_ is set and it returns
// at once.
void GameApp::ShowAdvertCard() {
  if (options_.edit || advertCard_) return;
  // A banner is enough to need the card object, although only a full-screen card stops the game in
  // Step.
  if (adverts_->card().kind == AdvertCardState::Kind::kNone && !adverts_->bannerVisible()) return;
  SceneObject* card = engine_->templates().Instantiate(AdvertCard::kTemplate);
  if (!card) {
    Log::Error("the advert card template {} is missing", AdvertCard::kTemplate);
    return;
  }
  KeepAcrossLoads(*card);
  advertCard_ = Ref<SceneObject>(card);
}

// The adverts always get real time, otherwise a card could never run out. They are updated before
// `covered` is read, so a card that ends in this update lets the game move in the same frame. A
// covered frame still steps the engine, by 0 seconds, so its systems go on running.
void GameApp::Step(double realSeconds) {
  adverts_->Update(realSeconds);
  bool covered = adverts_->card().kind != AdvertCardState::Kind::kNone;
  engine_->Step(covered ? 0 : realSeconds);
}

void GameApp::PumpWindowEvents() {
  if (!window_) return;
  // The list is a member so that its storage is reused from frame to frame.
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
// A signal handler may do very little; setting a flag of this type is allowed. The main loop reads
// it, so Ctrl+C leaves by the normal way out and the GameApp destructor still saves the
// preferences.
volatile std::sig_atomic_t quitRequested = 0;
void OnSignal(int) { quitRequested = 1; }

using SteadyClock = std::chrono::steady_clock;

// The steady clock does not jump when the system time is changed, so a step cannot turn negative.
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
  // The pacer and the log line above read the window here because the next line moves it into the
  // app and leaves this pointer null.
  FramePacer pacer(window->refreshRate(), window->vsync());
  GameApp app(GameOptions{}, std::move(window));
  app.Boot();

  const SteadyClock::time_point start = SteadyClock::now();
  // Taken after Boot, so the time spent loading is not counted in the first step.
  double last = SecondsSince(start);
  while (!quitRequested && !app.input().quitRequested()) {
    // Comes before the minimised check, since the event that restores the window arrives through
    // here.
    app.PumpWindowEvents();
    // A minimised game stands still, as a phone's paused app does; the window
    // is still asked for the event that restores it.
    if (app.input().paused() && app.window()->minimised()) {
      // Sleeping for one frame's period keeps the waiting loop from using a whole processor core.
      std::this_thread::sleep_for(std::chrono::duration<double>(pacer.period()));
      // Drops the time spent minimised. Without this, ten minutes in the background would arrive
      // as one step of 600 seconds.
      last = SecondsSince(start);
      continue;
    }
    double now = SecondsSince(start);
    app.Step(now - last);
    last = now;
    // The pacer works in seconds since `start`, so the result is added back to `start` to get a
    // clock time. If that moment has already passed, the sleep returns at once.
    double next = pacer.NextFrameAt(SecondsSince(start));
    std::this_thread::sleep_until(start + std::chrono::duration_cast<SteadyClock::duration>(
                                              std::chrono::duration<double>(next)));
  }
  return 0;
}

}  // namespace tipper
