#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/type.h"

namespace tipper {

class SceneObject;
class Transform;
class Collider;
struct Collision;
class Runtime;
enum class HookKind;

namespace detail {
/// The registered description of a C++ component type; throws when the type was
/// never registered.
const TypeInfo& TypeOf(std::type_index type);
template <class T>
const TypeInfo& TypeOf() {
  return TypeOf(std::type_index(typeid(T)));
}
}  // namespace detail

/// Identifies a running routine, for StopRoutine.
struct RoutineId {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
};

/// Behaviour attached to a scene object. Derive, add a static Describe, register
/// the type, and override the hooks you need.
///
/// Lifetime: OnCreate and OnEnable run inside the call that creates the object
/// (fields already set); OnStart runs before the first frame hook and before any
/// delayed call, so a creator can set fields in between. Inactive objects get no
/// hooks until shown. Destroying waits for the end of the frame.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  SceneObject& object() const { return *object_; }
  /// False for a component not (yet) on an object, as a type's defaults.
  bool attached() const { return object_ != nullptr; }
  Transform& transform() const;
  const TypeInfo& type() const { return *type_; }
  const std::string& name() const;
  /// The object's path and this component's type, for log lines.
  std::string Path() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // ---- calls by name and routines, owned by this component ----

  /// Calls this component's operation `name` after `seconds` of game time.
  void Invoke(std::string_view name, float seconds);
  void InvokeRepeating(std::string_view name, float seconds, float period);
  void CancelInvoke();
  void CancelInvoke(std::string_view name);
  bool IsInvoking(std::string_view name) const;

  /// Starts a routine; its first step runs before this returns.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // ---- hooks; the engine calls them, game code does not ----
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  /// Once per frame. The base versions of the three per-frame hooks tell the
  /// engine a type has none, and it stops calling them.
  virtual void OnFrame();
  virtual void OnLateFrame();
  /// Once per physics step of 0.02 s of game time.
  virtual void OnPhysicsStep();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  /// Authoring: run when the component is added or reset in the workbench.
  virtual void OnReset() {}

  virtual void OnAppPause(bool /*paused*/) {}
  virtual void OnAppFocus(bool /*focused*/) {}
  virtual void OnAppQuit() {}

  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}

 private:
  friend class Runtime;
  friend class SceneObject;

  SceneObject* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  uint64_t sequence_ = 0;  ///< creation order, for hook order
  bool enabled_ = true;
  bool created_ = false;  ///< OnCreate has run
  bool live_ = false;     ///< OnEnable ran and OnDisable has not since
  bool started_ = false;  ///< OnStart has run
  bool startQueued_ = false;
  bool destroyQueued_ = false;
  bool inFrame_ = false, inLateFrame_ = false, inPhysics_ = false;
};

}  // namespace tipper
