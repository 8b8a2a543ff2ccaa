#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/scene/assets.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/templates.h"

namespace tipper {

/// Where a system plugs into the frame. The order of one frame:
///   input; kPointer (taps and drags reach the UI); starts; physics steps of 0.02 s of game time
///   (hooks, then kPhysics); frame hooks; delayed calls; routines; kAnimate (tweens); late hooks;
///   kLayout; kDraw; end-of-frame routines; destruction; scene changes; kCommit.
enum class Phase { kInput, kPointer, kPhysics, kAnimate, kLayout, kDraw, kCommit, kCount };

/// The running game around a Runtime: assets, templates, scenes and the frame loop.
class Engine {
 public:
  struct Options {
    std::vector<std::filesystem::path> assetRoots;  ///< empty: the packaged assets
    uint64_t seed = 1;
    bool playing = true;  ///< false while authoring
  };

  explicit Engine(Options options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Get();
  static bool Exists();

  Runtime& runtime() { return runtime_; }
  Assets& assets() { return assets_; }
  Templates& templates() { return templates_; }
  SceneManager& scenes() { return scenes_; }

  /// Systems run in the order added within their phase.
  int AddSystem(Phase phase, std::function<void()> system);
  void RemoveSystem(int id);

  /// Runs one frame that took `realSeconds` of real time.
  void Step(double realSeconds);

  /// The duration of the frame being run, for systems that measure it.
  double frameSeconds() const { return frameSeconds_; }

 private:
  struct System {
    int id;
    Phase phase;
    std::function<void()> run;
  };
  void Run(Phase phase);

  Runtime runtime_;
  Assets assets_;
  Templates templates_;
  SceneManager scenes_;
  std::vector<System> systems_;
  int nextSystem_ = 0;
  double frameSeconds_ = 0;
};

}  // namespace tipper
