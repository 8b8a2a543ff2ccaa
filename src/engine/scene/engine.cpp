/*
 * Owns the game's subsystems and drives them one frame at a time. Step advances the clock, then
 * interleaves the registered systems, picked by phase, with the runtime's own hooks. Scene changes
 * wait until drawing and destruction are over, and only kCommit follows them.
 */
#include "engine/scene/engine.h"

#include <stdexcept>

#include "engine/core/clock.h"

namespace tipper {

namespace {
Engine* current = nullptr;

std::vector<std::filesystem::path> RootsOf(const Engine::Options& options) {
  if (!options.assetRoots.empty()) return options.assetRoots;
  return {Assets::PackagedRoot()};
}
}  // namespace

Engine::Engine(Options options)
    : runtime_(options.seed),
      assets_(RootsOf(options)),
      templates_(assets_),
      scenes_(assets_, templates_) {
  runtime_.SetPlaying(options.playing);
  // Set after the members are built, so their constructors cannot rely on Get() returning this
  // engine.
  current = this;
}

Engine::~Engine() { current = nullptr; }

Engine& Engine::Get() {
  if (!current) throw std::logic_error("no Engine exists");
  return *current;
}

bool Engine::Exists() { return current != nullptr; }

int Engine::AddSystem(Phase phase, std::function<void()> system) {
  int id = ++nextSystem_;
  systems_.push_back({id, phase, std::move(system)});
  return id;
}

void Engine::RemoveSystem(int id) {
  std::erase_if(systems_, [id](const System& s) { return s.id == id; });
}

void Engine::Run(Phase phase) {
  for (size_t i = 0; i < systems_.size(); ++i) {
    if (systems_[i].phase != phase) continue;
    // Copied because a system may add or remove systems while it runs, which can move or destroy
    // the stored function.
    std::function<void()> run = systems_[i].run;
    runtime_.Guard(nullptr, "system", run);
  }
}

void Engine::Step(double realSeconds) {
  frameSeconds_ = realSeconds;
  Clock& clock = runtime_.clock();
  clock.BeginFrame(realSeconds);

  Run(Phase::kInput);
  Run(Phase::kPointer);
  runtime_.RunStarts();
  if (runtime_.playing()) {
    // Catches up in fixed steps: with physics at 0 and game time at 0.05, steps end at 0.02 and
    // 0.04, and the remaining 0.01 waits for a later frame. The 1e-9 keeps rounding from
    // postponing a step that is just due.
    while (clock.physicsTime() + Clock::kPhysicsStep <= clock.time() + 1e-9) {
      runtime_.RunPhysicsHooks();
      Run(Phase::kPhysics);
      clock.AdvancePhysics();
    }
    runtime_.RunFrameHooks();
    runtime_.RunDelayedCalls();
    runtime_.RunRoutines();
  }
  Run(Phase::kAnimate);
  if (runtime_.playing()) runtime_.RunLateHooks();
  Run(Phase::kLayout);
  Run(Phase::kDraw);
  runtime_.RunEndOfFrameRoutines();
  runtime_.RunDestruction();
  scenes_.StepAsync();
  scenes_.ApplyPending();
  Run(Phase::kCommit);
}

}  // namespace tipper
