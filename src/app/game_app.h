#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/asset_check.h"
#include "engine/scene/engine.h"
#include "platform/paths.h"
#include "platform/preferences.h"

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
};

/// The game put together: folders, preferences, the engine with every type
/// registered and every system installed. The game and the workbench share it.
class GameApp {
 public:
  explicit GameApp(GameOptions options);
  ~GameApp();
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  Engine& engine() { return *engine_; }
  Preferences& preferences() { return *preferences_; }
  const Paths& paths() const { return paths_; }

  /// What the workbench's `check` runs: the scene module's checks and those
  /// each module adds here.
  const AssetCheck& checks() const { return checks_; }

  /// Opens the first scene of the build list (the splash), unless authoring.
  /// Whatever reads saved preferences at start-up belongs here or later, not in
  /// the constructor: the workbench writes preferences between the two.
  void Boot();
  void Step(double realSeconds) { engine_->Step(realSeconds); }

 private:
  GameOptions options_;
  Paths paths_;
  std::unique_ptr<Preferences> preferences_;
  std::unique_ptr<Engine> engine_;
  AssetCheck checks_;
};

/// The game as shipped: starts at the splash and runs until asked to quit.
int RunGame(int argc, char** argv);

}  // namespace tipper
