#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/component.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/type.h"

namespace tipper {

class Scene;
class SceneObject;

enum class HookKind { kFrame, kLateFrame, kPhysicsStep };

/// The living game: its types, clocks, randomness, scenes and the lifecycle of
/// every object and component. One exists while the app runs; tests make their
/// own. Class-level state of game code resets when it ends (see AppStatic).
class Runtime {
 public:
  explicit Runtime(uint64_t seed = 1);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& Get();
  static bool Exists();

  TypeRegistry& types() { return types_; }
  Clock& clock() { return clock_; }
  Random& random() { return random_; }

  /// False while authoring: no play hook runs, only OnReset when a component is added.
  bool playing() const { return playing_; }
  void SetPlaying(bool playing) { playing_ = playing; }

  // ---- scenes (containers; loading is the scene manager's) ----
  Scene& CreateScene(std::string name, int buildIndex);
  /// The scene new objects go into.
  Scene* activeScene() const { return activeScene_; }
  void SetActiveScene(Scene* scene) { activeScene_ = scene; }
  /// Objects kept across scene loads live here.
  Scene& keptScene() { return *kept_; }
  /// A container for a template's or scene file's prototype: nothing in it runs.
  Scene& CreatePrototypeScene(std::string name);
  /// Loaded scenes, kept one last.
  std::vector<Scene*> scenes() const;
  /// Destroys a scene's objects at once (disabling first) and forgets it.
  void UnloadScene(Scene& scene);

  // ---- frame phases, in the order the frame loop calls them ----
  void RunStarts();
  void RunPhysicsHooks();
  void RunFrameHooks();
  void RunDelayedCalls();
  void RunRoutines();
  void RunLateHooks();
  void RunEndOfFrameRoutines();
  void RunDestruction();

  void BroadcastAppPause(bool paused);
  void BroadcastAppFocus(bool focused);
  void BroadcastAppQuit();

  /// Runs `fn` inside the safety net: an exception is logged with the
  /// component's path and the hook's name, and counted.
  template <class Fn>
  void Guard(const Component* component, const char* what, Fn&& fn) {
    try {
      fn();
    } catch (const std::exception& e) {
      Caught(component, what, e.what());
    } catch (...) {
      Caught(component, what, "unknown exception");
    }
  }
  void Caught(const Component* component, std::string_view what, std::string_view message);
  /// How many times the safety net caught something; a normal game never needs it.
  int caughtCount() const { return caught_; }

  /// Registers a reset for class-level state; run, newest first, when this ends.
  void AtEnd(std::function<void()> reset);

  // ---- used by objects and components ----
  void OnAttached(Component& component);
  void ActivateObject(SceneObject& object);
  void DeactivateObject(SceneObject& object);
  void SetComponentEnabled(Component& component, bool enabled);
  void QueueDestroy(SceneObject& object);
  void QueueDestroy(Component& component);
  void DestroyNow(SceneObject& object);
  void DestroyNow(Component& component);
  void StopHooks(Component& component);
  void StopHook(Component& component, HookKind kind);
  /// While building a tree, hooks wait; the outermost scope activates it.
  void BeginConstruction() { ++constructing_; }
  void EndConstruction() { --constructing_; }
  bool constructing() const { return constructing_ > 0; }

  void AddInvoke(Component& owner, std::string name, double delay, double period);
  void CancelInvokes(const Component& owner, std::string_view name);
  bool IsInvoking(const Component& owner, std::string_view name) const;
  RoutineId AddRoutine(Component& owner, Routine routine);
  void StopRoutine(RoutineId id);
  void StopRoutines(const Component& owner);
  uint64_t NextSequence() { return ++sequence_; }
  static uint64_t SequenceOf(const Component& component);

  /// Hook counts, for the workbench's stats.
  size_t frameHookCount() const { return frame_.live(); }
  size_t objectCount() const;

 private:
  /// Components to call each frame, in (type order, creation order). Safe to
  /// change while it is walked: additions wait for the next walk, removals
  /// leave a hole that is swept afterwards.
  class HookList {
   public:
    void Add(Component* component);
    void Remove(Component* component);
    template <class Fn>
    void Walk(Fn&& fn);
    size_t live() const { return live_; }

   private:
    void Insert(Component* component);
    std::vector<Component*> entries_;
    std::vector<Component*> pending_;
    int walking_ = 0;
    bool holes_ = false;
    size_t live_ = 0;
  };

  struct Invocation {
    Ref<Component> owner;
    std::string name;
    double due;
    double period;  ///< < 0 once
    long long frameAdded;
  };

  struct RunningRoutine {
    uint64_t id;
    Ref<Component> owner;
    Routine routine;
  };

  void Activate(Component& component);
  void Deactivate(Component& component);
  void Broadcast(const char* hook, const std::function<void(Component&)>& call);
  void Enrol(Component& component);
  void StepRoutines(bool endOfFrame);
  void InvokeNow(Component& component, const std::string& name);

  TypeRegistry types_;
  Clock clock_;
  Random random_;
  bool playing_ = true;
  int constructing_ = 0;
  uint64_t sequence_ = 0;
  int caught_ = 0;

  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> kept_;
  std::vector<std::unique_ptr<Scene>> prototypes_;
  Scene* activeScene_ = nullptr;

  HookList frame_, late_, physics_;
  std::vector<Ref<Component>> startQueue_;
  std::vector<Ref<SceneObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  std::vector<Invocation> invocations_;
  std::vector<RunningRoutine> routines_;
  uint64_t nextRoutineId_ = 0;
  std::vector<std::function<void()>> atEnd_;
};

/// Class-level state that resets when the app ends, so a test can start the
/// game again in one process:  static AppStatic<Ref<Main>> instance;
template <class T>
class AppStatic {
 public:
  constexpr AppStatic() = default;
  T& get() {
    if (!registered_ && Runtime::Exists()) {
      registered_ = true;
      Runtime::Get().AtEnd([this] {
        value_ = T{};
        registered_ = false;
      });
    }
    return value_;
  }
  T& operator*() { return get(); }
  T* operator->() { return &get(); }
  AppStatic& operator=(T value) {
    get() = std::move(value);
    return *this;
  }

 private:
  T value_{};
  bool registered_ = false;
};

namespace Time {
inline float deltaTime() { return Runtime::Get().clock().deltaTime(); }
inline float unscaledDeltaTime() { return Runtime::Get().clock().unscaledDeltaTime(); }
inline double time() { return Runtime::Get().clock().time(); }
inline double unscaledTime() { return Runtime::Get().clock().unscaledTime(); }
inline double realtimeSinceStartup() { return Runtime::Get().clock().realtimeSinceStartup(); }
inline float timeScale() { return Runtime::Get().clock().timeScale(); }
inline long long frameCount() { return Runtime::Get().clock().frameCount(); }
inline constexpr float fixedDeltaTime() { return Clock::kPhysicsStep; }
}  // namespace Time

}  // namespace tipper
