/*
 * Settles the clock's time scale from two inputs kept on one manager: the scale last asked for and
 * the list of objects holding freeze locks. The static calls reach the manager and edit these
 * inputs; OnFrame then brings the clock in line, at 0 while the list has entries and at the wanted
 * scale otherwise. Only SetScale with no lock held writes the clock without waiting for that hook.
 */
#include "game/foundation/time/time_manager.h"

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace tipper {

AppStatic<Ref<TimeManager>> TimeManager::instance;

void TimeManager::Describe(Type<TimeManager>& type) {
  type.Field("preTimeScale", &TimeManager::preTimeScale);
}

float TimeManager::scale() {
  TimeManager& manager = GetInstance();
  // The answer changes as soon as a lock is added or removed, while the clock follows at the next
  // OnFrame.
  return manager.lockTimeFreezeItems.empty() ? manager.preTimeScale : 0.0f;
}

void TimeManager::SetScale(float value) {
  TimeManager& manager = GetInstance();
  // The clock has no negative scale; asking for one must not differ from it for ever.
  value = std::max(value, 0.0f);
  manager.preTimeScale = value;
  Clock& clock = Runtime::Get().clock();
  if (manager.lockTimeFreezeItems.empty() && clock.timeScale() != value) clock.SetTimeScale(value);
}

bool TimeManager::IsTimeFreeze() { return scale() <= kFrozenScale; }

void TimeManager::FreezeTime(SceneObject& item) { GetInstance().AddLockTimeFreezeItem(item); }

void TimeManager::UnFreezeTime(SceneObject& item) {
  // Uses the lookup that creates nothing, so a release during teardown does not bring up a new
  // manager.
  if (TimeManager* manager = UnSafeInstance()) manager->RemoveLockTimeFreezeItem(item);
}

TimeManager& TimeManager::GetInstance() {
  Ref<TimeManager>& current = *instance;
  if (current) return *current;
  for (TimeManager* found : FindObjectsOfType<TimeManager>()) {
    if (found->willDestroy) continue;
    if (!current) {
      current = found;
    } else {
      Destroy(found->object());
    }
  }
  if (!current) {
    SceneObject& object = SceneObject::Create(kObjectName);
    // OnCreate makes it the instance; while authoring no hook runs, so here too.
    TimeManager& manager = object.AddComponent<TimeManager>();
    if (!current) current = &manager;
    if (dontDestroyOnLoad) KeepAcrossLoads(object);
    manager.Init();
  }
  return *current;
}

TimeManager* TimeManager::UnSafeInstance() { return instance->get(); }

void TimeManager::AddLockTimeFreezeItem(SceneObject& item) {
  for (const Ref<SceneObject>& held : lockTimeFreezeItems) {
    if (held == &item) return;
  }
  lockTimeFreezeItems.emplace_back(&item);
}

void TimeManager::RemoveLockTimeFreezeItem(SceneObject& item) {
  std::erase_if(lockTimeFreezeItems, [&](const Ref<SceneObject>& held) { return held == &item; });
}

void TimeManager::Init() {
  if (initialised) return;
  initialised = true;
  // Read only once: a later call could find the clock at 0 under a lock and would record that as
  // the wanted scale.
  preTimeScale = Runtime::Get().clock().timeScale();
  object().SetName(kObjectName);
}

void TimeManager::OnCreate() {
  Ref<TimeManager>& current = *instance;
  if (current && current.get() != this) {
    // A later duplicate never touches the clock.
    willDestroy = true;
    Destroy(object());
    return;
  }
  if (!current) {
    current = this;
    Init();
  }
  if (dontDestroyOnLoad) KeepAcrossLoads(current->object());
}

void TimeManager::OnFrame() {
  if (willDestroy) return;
  Clock& clock = Runtime::Get().clock();
  if (!lockTimeFreezeItems.empty()) {
    // The clock is stopped before dead holders are pruned, so when the last holder was destroyed
    // this frame still stands at 0 and the next one restores preTimeScale.
    clock.SetTimeScale(0);
    std::erase_if(lockTimeFreezeItems, [](const Ref<SceneObject>& held) { return !held; });
    return;
  }
  if (clock.timeScale() != preTimeScale) {
    clock.SetTimeScale(preTimeScale);
    Log::Info("Fix TimeSale :{}", preTimeScale);
  }
}

}  // namespace tipper
