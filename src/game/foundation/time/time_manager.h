#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/runtime.h"

namespace tipper {

class SceneObject;

/// The one owner of the game's time scale, kept across scene loads. Code asks
/// for a scale (1 normal, 0.5 slow motion, 0 paused); independently, objects
/// hold freeze locks, and while any lock is held the clock stands at 0 whatever
/// was asked for. Nothing else writes the engine's time scale.
class TimeManager : public Component {
 public:
  static void Describe(Type<TimeManager>& type);

  static constexpr const char* kObjectName = "TimeManager";
  /// The manager's root object survives scene loads.
  static constexpr bool dontDestroyOnLoad = true;
  /// At or below this the game counts as frozen.
  static constexpr float kFrozenScale = 0.001f;

  /// 0 while a lock is held, else the scale last asked for.
  static float scale();
  /// Records the scale; applies it at once unless a lock is held.
  static void SetScale(float value);
  static bool IsTimeFreeze();
  /// Adds a lock for the object (once however often it is asked).
  static void FreezeTime(SceneObject& item);
  /// Releases the object's lock; nothing when there is no manager yet.
  static void UnFreezeTime(SceneObject& item);

  /// The manager: the live one, else the first found in the loaded scenes
  /// (the others destroyed), else a new object "TimeManager".
  static TimeManager& Instance() { return GetInstance(); }
  static TimeManager& GetInstance();
  /// The manager or null, never making one.
  static TimeManager* UnSafeInstance();

  int lockTimeFreezeItemsCount() const { return static_cast<int>(lockTimeFreezeItems.size()); }
  bool WillBeDestroyed() const { return willDestroy; }
  void AddLockTimeFreezeItem(SceneObject& item);
  void RemoveLockTimeFreezeItem(SceneObject& item);

  /// Once: takes the engine's current scale as the one asked for.
  void Init();

  float preTimeScale = 1;
  std::vector<Ref<SceneObject>> lockTimeFreezeItems;
  bool initialised = false;
  bool willDestroy = false;

 private:
  void OnCreate() override;
  void OnFrame() override;

  static AppStatic<Ref<TimeManager>> instance;
};

}  // namespace tipper
