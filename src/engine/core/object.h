#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace tipper {

class Scene;

/// A node of a scene: a name, a tag, a layer, an active flag, a transform, its
/// components and its children. Its own flag, being active in the hierarchy and
/// a component being enabled are three different things.
class SceneObject final : public Object {
 public:
  /// Creates an object under `parent`, else as a root of `scene`, else of the
  /// active scene. Its components' OnCreate and OnEnable run as they are added.
  static SceneObject& Create(std::string name = "Object", SceneObject* parent = nullptr,
                             Scene* scene = nullptr);
  ~SceneObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  /// The tag of an object nobody tagged.
  static constexpr std::string_view kUntagged = "Untagged";
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  /// 0 to 31.
  int layer() const { return layer_; }
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() const { return *transform_; }
  SceneObject* parent() const { return parent_; }
  /// Keeps the world pose unless told otherwise.
  void SetParent(SceneObject* parent, bool keepWorldPose = true);
  const std::vector<SceneObject*>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  /// Throws std::out_of_range for a bad index.
  SceneObject& child(size_t index) const;
  int siblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  /// A descendant by a path of names, "Arm/Boom"; null when there is none.
  SceneObject* FindChild(std::string_view path) const;
  bool IsChildOf(const SceneObject& ancestor) const;
  SceneObject& root();

  const std::vector<Component*>& components() const { return components_; }
  template <class T>
  T& AddComponent();
  Component& AddComponent(const TypeInfo& type);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  /// Depth first, this object first; inactive subtrees only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  Component* GetComponent(const TypeInfo& type) const;

  /// Calls the operation `name` on every component that has one, with the
  /// arguments or without; inactive objects get nothing. Returns whether any
  /// component had it.
  bool SendMessage(std::string_view name, std::span<const Arg> args = {});
  bool SendMessage(std::string_view name, const Arg& arg) { return SendMessage(name, {&arg, 1}); }

  /// Names from the scene's root joined by "/".
  std::string Path() const;
  Scene* scene() const;
  bool destroyQueued() const { return destroyQueued_; }
  /// Prototypes (loaded templates) never run hooks.
  bool isPrototype() const;

  /// Bumped on the root whenever something in its tree may look different:
  /// activation, parenting, sibling order, components, transforms, and any
  /// component that calls MarkChanged. The canvas skips layout while it holds.
  uint64_t treeRevision() const;
  void MarkChanged();

  /// Walks this object and its descendants depth first.
  template <class Fn>
  void ForEachInTree(Fn&& fn, bool includeInactive = true);

 private:
  friend class Runtime;
  friend class Scene;
  explicit SceneObject(std::string name);
  void AttachComponent(Component* component, const TypeInfo& type);
  void RefreshActive(bool parentActive);
  template <class T>
  void Collect(std::vector<T*>& out, bool includeInactive, bool first) const;

  std::string name_;
  std::string tag_{kUntagged};
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyQueued_ = false;
  Transform* transform_ = nullptr;
  SceneObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  ///< roots only
  uint64_t revision_ = 0;   ///< roots only: see treeRevision
  std::vector<SceneObject*> children_;
  std::vector<Component*> components_;
};

/// A set of root objects loaded together. Scenes themselves are loaded by the
/// scene manager; this is just the container.
class Scene {
 public:
  Scene(std::string name, int buildIndex, bool prototype = false)
      : name_(std::move(name)), buildIndex_(buildIndex), prototype_(prototype) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  const std::vector<SceneObject*>& roots() const { return roots_; }
  /// Holds templates' prototypes: nothing in it ever runs.
  bool prototype() const { return prototype_; }

 private:
  friend class SceneObject;
  friend class Runtime;
  friend void KeepAcrossLoads(SceneObject& object);
  void AddRoot(SceneObject* object, int index = -1);
  void RemoveRoot(SceneObject* object);

  std::string name_;
  int buildIndex_;
  bool prototype_;
  std::vector<SceneObject*> roots_;
};

// ---- making and unmaking ----

/// Destroys at the end of the frame, disabling first.
void Destroy(SceneObject& object);
void Destroy(Component& component);
/// At once: for the workbench, editors and the engine's own tear-down.
void DestroyImmediate(SceneObject& object);
void DestroyImmediate(Component& component);
/// Copies an object and everything below it; references inside the copy go to
/// the copied objects. The copy's OnCreate and OnEnable run before this returns.
SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
/// Copies without running any hook (templates build their prototypes with it).
SceneObject& CopyTree(const SceneObject& original, SceneObject* parent, Scene* scene);
/// Copies several trees at once, so references between them go to the copies.
std::vector<SceneObject*> CopyTrees(std::span<const SceneObject* const> originals,
                                    SceneObject* parent, Scene* scene);
/// Lets a root object survive scene changes.
void KeepAcrossLoads(SceneObject& object);

// ---- finding: active objects of all loaded scenes and the kept ones ----

SceneObject* FindObject(std::string_view nameOrPath);
SceneObject* FindWithTag(std::string_view tag);
/// Components of a type given by name, base types included.
std::vector<Component*> FindComponents(const TypeInfo& type, bool includeInactive = false);
template <class T>
T* FindObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
/// Visits every object of every loaded scene (kept ones too), depth first.
void ForEachObject(const std::function<void(SceneObject&)>& fn, bool includeInactive);

// ---- template definitions ----

template <class T>
T& SceneObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>);
  return static_cast<T&>(AddComponent(detail::TypeOf<T>()));
}

template <class T>
T* SceneObject::GetComponent() const {
  for (Component* c : components_) {
    if (T* t = dynamic_cast<T*>(c)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
  std::vector<T*> out;
  for (Component* c : components_) {
    if (T* t = dynamic_cast<T*>(c)) out.push_back(t);
  }
  return out;
}

template <class T>
void SceneObject::Collect(std::vector<T*>& out, bool includeInactive, bool first) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (Component* c : components_) {
    if (T* t = dynamic_cast<T*>(c)) {
      out.push_back(t);
      if (first) return;
    }
  }
  for (SceneObject* child : children_) {
    child->Collect(out, includeInactive, first);
    if (first && !out.empty()) return;
  }
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  Collect(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  Collect(out, includeInactive, false);
  return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
  for (const SceneObject* o = this; o; o = o->parent_) {
    if (T* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class Fn>
void SceneObject::ForEachInTree(Fn&& fn, bool includeInactive) {
  if (!includeInactive && !activeInHierarchy_) return;
  fn(*this);
  // Copy: the callback may re-parent or create children.
  std::vector<SceneObject*> kids = children_;
  for (SceneObject* child : kids) child->ForEachInTree(fn, includeInactive);
}

template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return object_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return object_->GetComponentInParent<T>();
}

template <class T>
T* FindObjectOfType(bool includeInactive) {
  T* found = nullptr;
  ForEachObject(
      [&](SceneObject& o) {
        if (!found) found = o.GetComponent<T>();
      },
      includeInactive);
  return found;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
  std::vector<T*> found;
  ForEachObject(
      [&](SceneObject& o) {
        for (T* t : o.GetComponents<T>()) found.push_back(t);
      },
      includeInactive);
  return found;
}

}  // namespace tipper
