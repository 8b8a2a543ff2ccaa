/*
 * Builds, links, copies, searches and tears down the tree of objects that makes up a scene. Nodes
 * own their children and components through raw pointers and a scene owns its roots, so a linked
 * object sits in one list: its parent's or a scene's. Structural changes bump a revision kept on
 * the root. Active state is cached per node and refreshed down the whole subtree before the
 * Runtime is told of a change. Copying first builds every object and component, then copies
 * fields, so references can be redirected to the copies.
 */
#include "engine/core/object.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace tipper {

// ---- SceneObject ----

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

// Does not unlink this object from its parent or scene, so whoever deletes it alone must do that
// first.
SceneObject::~SceneObject() {
  for (SceneObject* child : children_) {
    // Makes the child the top of its own tree, so walks up from it stop there and do not enter
    // this half-destroyed object.
    child->parent_ = nullptr;
    delete child;
  }
  for (Component* component : components_) delete component;
}

SceneObject& SceneObject::Create(std::string name, SceneObject* parent, Scene* scene) {
  Runtime& runtime = Runtime::Get();
  auto* object = new SceneObject(std::move(name));
  // Attached before linking, while the object is inactive and has no scene; MarkChanged therefore
  // lands on the object itself, and the parent is marked separately below.
  object->AttachComponent(detail::TypeOf<Transform>().Create(), detail::TypeOf<Transform>());
  if (parent) {
    object->parent_ = parent;
    parent->children_.push_back(object);
    object->RefreshActive(parent->activeInHierarchy_);
    parent->MarkChanged();
  } else {
    // The scene argument is ignored when there is a parent. With neither, an active scene must
    // exist.
    if (!scene) scene = runtime.activeScene();
    scene->AddRoot(object);
    object->RefreshActive(true);
  }
  return *object;
}

// Owner and type are set before the Runtime hears of the component. The transform is kept at the
// front of the list, an order that CopyShape relies on.
void SceneObject::AttachComponent(Component* component, const TypeInfo& type) {
  component->object_ = this;
  component->type_ = &type;
  if (auto* t = dynamic_cast<Transform*>(component)) {
    transform_ = t;
    components_.insert(components_.begin(), component);
  } else {
    components_.push_back(component);
  }
  MarkChanged();
  Runtime::Get().OnAttached(*component);
}

Component& SceneObject::AddComponent(const TypeInfo& type) {
  Component* component = type.Create();
  if (dynamic_cast<Transform*>(component)) {
    // One transform an object: a subtype (the canvas's rectangle) replaces the plain one.
    Transform* old = transform_;
    // Adding the type already present changes nothing: the fresh instance is dropped and the
    // existing one returned.
    if (old && &old->type() == &type) {
      delete component;
      return *old;
    }
    if (old) {
      // The local pose moves to the replacement before the old transform is deleted. Pointers to
      // the old one are invalid afterwards.
      std::erase(components_, old);
      transform_ = nullptr;
      auto* replacement = static_cast<Transform*>(component);
      replacement->localPosition_ = old->localPosition_;
      replacement->localRotation_ = old->localRotation_;
      replacement->localScale_ = old->localScale_;
      delete old;
    }
  }
  AttachComponent(component, type);
  return *component;
}

Component* SceneObject::GetComponent(const TypeInfo& type) const {
  for (Component* c : components_) {
    if (c->type().IsA(type)) return c;
  }
  return nullptr;
}

void SceneObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("{}: layer {} is outside 0 to 31", Path(), layer);
    return;
  }
  layer_ = layer;
}

// Only updates the cached flags; telling the Runtime is left to the callers, which compare the
// flag before and after.
void SceneObject::RefreshActive(bool parentActive) {
  activeInHierarchy_ = parentActive && activeSelf_;
  for (SceneObject* child : children_) child->RefreshActive(activeInHierarchy_);
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  bool before = activeInHierarchy_;
  activeSelf_ = active;
  MarkChanged();
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
  // Under an inactive parent only activeSelf_ changes, so the Runtime has nothing to do until the
  // parent is activated.
  if (before == activeInHierarchy_) return;
  Runtime& runtime = Runtime::Get();
  if (activeInHierarchy_) {
    runtime.ActivateObject(*this);
  } else {
    runtime.DeactivateObject(*this);
  }
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
  // Also keeps the sibling position when the parent is unchanged.
  if (parent == parent_) return;
  // Linking below itself would form a loop, and the upward walks in root() and scene() would never
  // end.
  if (parent && (parent == this || parent->IsChildOf(*this))) {
    Log::Error("{}: cannot be put under its own descendant {}", Path(), parent->Path());
    return;
  }
  // World pose and scene are both found through the parent chain, so they must be read before the
  // object is unlinked.
  Vec3 position = transform_->position();
  Quat rotation = transform_->rotation();
  Vec3 scale = transform_->lossyScale();
  Scene* oldScene = scene();
  // Marks the tree being left; the second call further down marks the tree being joined.
  MarkChanged();

  if (parent_) {
    std::erase(parent_->children_, this);
  } else if (scene_) {
    scene_->RemoveRoot(this);
  }
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(this);
  } else {
    // An object taken out of its parent becomes a root of the scene it was already in.
    Scene* target = oldScene ? oldScene : Runtime::Get().activeScene();
    target->AddRoot(this);
  }

  if (keepWorldPose) {
    Transform* p = parent ? &parent->transform() : nullptr;
    Vec3 parentScale = p ? p->lossyScale() : Vec3(1);
    // World rotation is parent times local, so the local one is the parent's inverse times world.
    // Scale is divided per axis: world 2 under a parent of 4 gives 0.5, and a parent axis of 0
    // gives 0.
    transform_->localPosition_ = p ? p->InverseTransformPoint(position) : position;
    transform_->localRotation_ = p ? glm::inverse(p->rotation()) * rotation : rotation;
    transform_->localScale_ =
        Vec3(Maths::SafeDivide(scale.x, parentScale.x), Maths::SafeDivide(scale.y, parentScale.y),
             Maths::SafeDivide(scale.z, parentScale.z));
  }
  transform_->dirty_ = false;
  transform_->MarkDirty();
  transform_->OnParentChanged(keepWorldPose);
  MarkChanged();

  bool before = activeInHierarchy_;
  RefreshActive(parent ? parent->activeInHierarchy_ : true);
  // Moving between two active parents, or two inactive ones, triggers neither call.
  if (before != activeInHierarchy_) {
    if (activeInHierarchy_) {
      Runtime::Get().ActivateObject(*this);
    } else {
      Runtime::Get().DeactivateObject(*this);
    }
  }
}

SceneObject& SceneObject::child(size_t index) const {
  if (index >= children_.size()) {
    throw std::out_of_range(Path() + ": no child " + std::to_string(index));
  }
  return *children_[index];
}

int SceneObject::siblingIndex() const {
  // An object without a parent must be in a scene here, since scene_ is dereferenced.
  const std::vector<SceneObject*>& siblings = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find(siblings.begin(), siblings.end(), this);
  return static_cast<int>(it - siblings.begin());
}

// The index counts positions after the object has been taken out: moving A to 1 in A, B, C gives
// B, A, C. Values out of range go to the nearest end.
void SceneObject::SetSiblingIndex(int index) {
  std::vector<SceneObject*>& siblings = parent_ ? parent_->children_ : scene_->roots_;
  std::erase(siblings, this);
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
  MarkChanged();
}

void SceneObject::SetAsLastSibling() {
  const std::vector<SceneObject*>& siblings = parent_ ? parent_->children_ : scene_->roots_;
  // The size is one more than the last valid place once the object is removed; the clamp turns it
  // into the end.
  SetSiblingIndex(static_cast<int>(siblings.size()));
}

// Accepts all that ResolvePath does: ".." climbs, a leading "/" starts at the scene's roots, and
// an empty path gives this object.
SceneObject* SceneObject::FindChild(std::string_view path) const {
  return detail::ResolvePath(const_cast<SceneObject*>(this), path);
}

// An object does not count as its own child.
bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
  for (const SceneObject* o = parent_; o; o = o->parent_) {
    if (o == &ancestor) return true;
  }
  return false;
}

// The counter belongs to the root, so two readings compare only while the object stays under the
// same root.
uint64_t SceneObject::treeRevision() const {
  const SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->revision_;
}

void SceneObject::MarkChanged() { ++root().revision_; }

SceneObject& SceneObject::root() {
  SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

Scene* SceneObject::scene() const {
  const SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->scene_;
}

bool SceneObject::isPrototype() const {
  Scene* s = scene();
  return s && s->prototype();
}

std::string SceneObject::Path() const {
  if (!parent_) return name_;
  return parent_->Path() + "/" + name_;
}

bool SceneObject::SendMessage(std::string_view name, std::span<const Arg> args) {
  if (!activeInHierarchy_) return false;
  // The handles are taken up front, so an operation may add or remove components without upsetting
  // the loop; a handle that reads null is skipped.
  std::vector<Ref<Component>> targets(components_.begin(), components_.end());
  bool found = false;
  Runtime& runtime = Runtime::Get();
  for (const Ref<Component>& ref : targets) {
    Component* component = ref.get();
    if (!component) continue;
    const OperationInfo* op = component->type().FindOperation(name);
    if (!op) continue;
    // Set before the call, so the result says that the operation exists, not that it succeeded.
    found = true;
    runtime.Guard(component, op->name.c_str(), [&] { op->invoke(*component, args); });
  }
  return found;
}

// ---- Scene ----

Scene::~Scene() {
  for (SceneObject* root : roots_) {
    // From here scene() gives null for everything in the tree being deleted.
    root->scene_ = nullptr;
    delete root;
  }
}

// Does not take the object out of an earlier list; the caller does that first. A negative or too
// large index appends.
void Scene::AddRoot(SceneObject* object, int index) {
  object->scene_ = this;
  object->parent_ = nullptr;
  if (index < 0 || index >= static_cast<int>(roots_.size())) {
    roots_.push_back(object);
  } else {
    roots_.insert(roots_.begin() + index, object);
  }
}

// Unlinks without deleting, so ownership passes to the caller.
void Scene::RemoveRoot(SceneObject* object) {
  std::erase(roots_, object);
  object->scene_ = nullptr;
}

// ---- making and unmaking ----

void Destroy(SceneObject& object) { Runtime::Get().QueueDestroy(object); }
void Destroy(Component& component) { Runtime::Get().QueueDestroy(component); }
void DestroyImmediate(SceneObject& object) { Runtime::Get().DestroyNow(object); }
void DestroyImmediate(Component& component) { Runtime::Get().DestroyNow(component); }

namespace {

SceneObject* CopyShape(const SceneObject& original, SceneObject* parent, Scene* scene,
                       CopyContext& context, std::vector<std::pair<Component*, Component*>>& pairs);

}  // namespace

SceneObject& CopyTree(const SceneObject& original, SceneObject* parent, Scene* scene) {
  const SceneObject* originals[] = {&original};
  return *CopyTrees(originals, parent, scene).front();
}

std::vector<SceneObject*> CopyTrees(std::span<const SceneObject* const> originals,
                                    SceneObject* parent, Scene* scene) {
  Runtime& runtime = Runtime::Get();
  runtime.BeginConstruction();
  CopyContext context;
  std::vector<std::pair<Component*, Component*>> pairs;
  std::vector<SceneObject*> copies;
  // Every shape is built before any field is copied, because a field may refer to an object later
  // in the tree or in another of the originals, and the map must already know its copy.
  for (const SceneObject* original : originals) {
    copies.push_back(CopyShape(*original, parent, scene, context, pairs));
  }
  const std::span<const FieldInfo> pose = detail::TypeOf<Transform>().ownFields();
  for (auto& [from, to] : pairs) {
    for (const FieldInfo* field : from->type().AllFields()) {
      // The pose was copied exactly; its described views (Euler angles, the
      // world pose) would add rounding and undo a new parent.
      if (field >= pose.data() && field < pose.data() + pose.size()) continue;
      field->Copy(from, to, context);
    }
  }
  runtime.EndConstruction();
  return copies;
}

SceneObject& Instantiate(const SceneObject& original, SceneObject* parent) {
  Runtime& runtime = Runtime::Get();
  SceneObject& copy = CopyTree(original, parent, parent ? nullptr : runtime.activeScene());
  // Activation waits until all fields are copied, so hooks see a finished object. While a
  // construction is still open it is left out here.
  if (!runtime.constructing() && copy.activeInHierarchy()) runtime.ActivateObject(copy);
  return copy;
}

// Moves the whole tree, even when given an object deep inside it.
void KeepAcrossLoads(SceneObject& object) {
  SceneObject& root = object.root();
  Scene& kept = Runtime::Get().keptScene();
  Scene* current = root.scene();
  if (current == &kept) return;
  if (current) current->RemoveRoot(&root);
  kept.AddRoot(&root);
}

namespace {

SceneObject* CopyShape(const SceneObject& original, SceneObject* parent, Scene* scene,
                       CopyContext& context,
                       std::vector<std::pair<Component*, Component*>>& pairs) {
  // Built by hand rather than through Create, so nothing activates.
  SceneObject& copy = SceneObject::Create(original.name(), parent, scene);
  copy.SetTag(original.tag());
  copy.SetLayer(original.layer());
  if (!original.activeSelf()) copy.SetActive(false);
  // Objects and components both go into the map, so references to either can be redirected when
  // fields are copied.
  context.map[&original] = &copy;
  for (Component* from : original.components()) {
    // The transform comes first; a subtype of it replaces the plain one.
    Component& to = copy.AddComponent(from->type());
    // The transform is asked for after AddComponent, which may just have replaced it.
    if (from == &original.transform()) copy.transform().CopyPose(original.transform());
    if (!from->enabled()) to.SetEnabled(false);
    context.map[from] = &to;
    pairs.emplace_back(from, &to);
  }
  for (SceneObject* child : original.children()) {
    CopyShape(*child, &copy, nullptr, context, pairs);
  }
  return &copy;
}

}  // namespace

// ---- finding ----

void ForEachObject(const std::function<void(SceneObject&)>& fn, bool includeInactive) {
  for (Scene* scene : Runtime::Get().scenes()) {
    // A copy, so the callback may add or move roots; it must not delete one still to be visited.
    std::vector<SceneObject*> roots = scene->roots();
    for (SceneObject* root : roots) root->ForEachInTree(fn, includeInactive);
  }
}

SceneObject* FindObject(std::string_view nameOrPath) {
  // A name with a slash is a path from a root, while a plain name matches at any depth. "/Crane"
  // therefore finds only a root.
  if (nameOrPath.find('/') != std::string_view::npos) {
    std::string_view path = nameOrPath;
    if (path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (Scene* scene : Runtime::Get().scenes()) {
      for (SceneObject* root : scene->roots()) {
        if (root->name() != first || !root->activeInHierarchy()) continue;
        if (slash == std::string_view::npos) return root;
        SceneObject* found = root->FindChild(path.substr(slash + 1));
        // If the rest of the path fails here, the search goes on, as another root may share the
        // name.
        if (found && found->activeInHierarchy()) return found;
      }
    }
    return nullptr;
  }
  SceneObject* found = nullptr;
  ForEachObject(
      [&](SceneObject& o) {
        // The walk cannot be stopped early, so this test keeps the first match.
        if (!found && o.name() == nameOrPath) found = &o;
      },
      false);
  return found;
}

SceneObject* FindWithTag(std::string_view tag) {
  SceneObject* found = nullptr;
  ForEachObject(
      [&](SceneObject& o) {
        if (!found && o.tag() == tag) found = &o;
      },
      false);
  return found;
}

std::vector<Component*> FindComponents(const TypeInfo& type, bool includeInactive) {
  std::vector<Component*> found;
  ForEachObject(
      [&](SceneObject& o) {
        for (Component* c : o.components()) {
          if (c->type().IsA(type)) found.push_back(c);
        }
      },
      includeInactive);
  return found;
}

// ---- paths ----

namespace detail {

// Starts at base, or at a root of base's own scene when the path begins with "/". Inactive objects
// count as well.
SceneObject* ResolvePath(SceneObject* base, std::string_view path) {
  if (!base) return nullptr;
  SceneObject* at = base;
  if (!path.empty() && path.front() == '/') {
    path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    Scene* scene = base->scene();
    at = nullptr;
    if (scene) {
      for (SceneObject* root : scene->roots()) {
        if (root->name() == first) {
          at = root;
          break;
        }
      }
    }
    if (!at) return nullptr;
    if (slash == std::string_view::npos) return at;
    path.remove_prefix(slash + 1);
  }
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    // Empty parts are skipped, so "Arm//Boom" and "Arm/Boom/" both lead to Boom.
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      at = at->parent();
      if (!at) return nullptr;
      continue;
    }
    SceneObject* next = nullptr;
    // The first child of that name is taken, with no return to a later one if the rest of the path
    // fails.
    for (SceneObject* child : at->children()) {
      if (child->name() == part) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
  }
  return at;
}

// Writes paths that ResolvePath can read: from Crane/Arm to Crane/Hook gives "../Hook". No target
// gives an empty string, which ResolvePath would read as base itself, so callers must tell the two
// apart.
std::string RelativePath(const SceneObject* base, const SceneObject* target) {
  if (!target) return "";
  if (!base) return "/" + target->Path();
  if (base == target) return ".";
  // Climb from base until we reach an ancestor of target (or target itself).
  std::string up;
  const SceneObject* common = base;
  while (common && common != target && !target->IsChildOf(*common)) {
    up += up.empty() ? ".." : "/..";
    common = common->parent();
  }
  // Climbing past the root means the two share no tree, so the path starts from a scene root.
  if (!common) return "/" + target->Path();
  // The target is an ancestor of base, and the climb alone reaches it.
  if (common == target) return up;
  std::string down;
  for (const SceneObject* o = target; o != common; o = o->parent()) {
    down.insert(0, down.empty() ? o->name() : o->name() + "/");
  }
  return up.empty() ? down : up + "/" + down;
}

Component* FindComponent(SceneObject& object, const std::function<bool(Component&)>& match) {
  for (Component* c : object.components()) {
    if (match(*c)) return c;
  }
  return nullptr;
}

SceneObject& OwnerOf(Component& component) { return component.object(); }

}  // namespace detail
}  // namespace tipper
