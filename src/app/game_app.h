#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "engine/render/unused_assets.h"
#include "engine/scene/asset_check.h"
#include "engine/scene/engine.h"
#include "platform/advert_network.h"
#include "platform/analytics.h"
#include "platform/paths.h"
#include "platform/preferences.h"
#include "platform/window.h"

namespace tipper {

/// Registers every component type of the engine and the game.
void RegisterAllTypes(TypeRegistry& types);

struct GameOptions {
  /// Everything the game writes goes under this folder; else the XDG folders.
  std::optional<std::filesystem::path> home;
  uint64_t seed = 1;
  /// Authoring: start on an empty scene; play hooks do not run.
  bool edit = false;
  /// Folders whose files shadow those at the same path in assets/.
  std::vector<std::filesystem::path> overlays;
  /// The sound card, or a silent mix that still plays and ends every sound.
  AudioOutput sound = AudioOutput::kDevice;
};

/// The game put together: folders, preferences, the engine with every type
/// registered and every system installed. The game and the workbench share it.
/// With no window it runs headless; everything but drawing works the same.
class GameApp {
 public:
  /// `window`, when given, is open and current; systems that draw find it through window().
  explicit GameApp(GameOptions options, std::unique_ptr<Window> window = nullptr);
  ~GameApp();
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  Engine& engine() { return *engine_; }
  Preferences& preferences() { return *preferences_; }
  Input& input() { return *input_; }
  Renderer& renderer() { return *renderer_; }
  Physics& physics() { return *physics_; }
  /// Null when headless.
  Window* window() { return window_.get(); }
  /// The device's advert network: our own, local one.
  LocalAdvertNetwork& adverts() { return *adverts_; }
  FileAnalytics& analytics() { return *analytics_; }
  const Paths& paths() const { return paths_; }

  /// What the workbench's `check` runs: the scene module's checks and those
  /// each module adds here.
  const AssetCheck& checks() const { return checks_; }

  /// Opens the first scene of the build list (the splash), unless authoring.
  /// Whatever reads saved preferences at start-up belongs here or later, not in
  /// the constructor: the workbench writes preferences between the two.
  void Boot();
  /// One frame. While a full-screen advert card is up the game's frames stand
  /// still (no time passes for it) and only the card moves on.
  void Step(double realSeconds);
  /// Hands the window's waiting events to Input, and tells the window whether
  /// an input field wants typed text. Does nothing when headless.
  void PumpWindowEvents();

 private:
  GameOptions options_;
  Paths paths_;
  std::unique_ptr<Preferences> preferences_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<Audio> audio_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<UnusedAssets> unusedAssets_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<Physics> physics_;
  void ShowAdvertCard();

  std::unique_ptr<LocalAdvertNetwork> adverts_;
  Ref<SceneObject> advertCard_;
  std::unique_ptr<FileAnalytics> analytics_;
  std::vector<InputEvent> events_;
  AssetCheck checks_;
};

/// A model node's triangles as the renderer draws them: in the node's own
/// frame, or the whole model baked under its root. The ground's colliders read
/// their meshes through it.
std::shared_ptr<const MeshCollider::Triangles> ModelTriangles(std::string_view model,
                                                              std::string_view node);

/// The game as shipped: opens the window, starts at the splash and runs until
/// the window closes. With no display it prints why and returns 1.
int RunGame(int argc, char** argv);

}  // namespace tipper
