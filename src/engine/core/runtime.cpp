/*
 * Drives components through their life and runs the phases of a frame. Activate takes a component
 * through OnCreate and OnEnable to the start queue; RunStarts then calls OnStart and enrols it in
 * the lists that the physics, frame and late phases walk. Hooks may create, disable or destroy
 * things in the middle of a pass, so list changes are deferred, queues are swapped out first and
 * Refs show what has gone. Delayed calls and routines hold their owner by a Ref; emptying it
 * cancels the entry, which a later pass erases.
 */
#include "engine/core/runtime.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace tipper {
namespace {

Runtime* current = nullptr;

}  // namespace

// ---- HookList ----

void Runtime::HookList::Add(Component* component) {
  // Counts pending components too, so Remove has to lower it in both of its branches.
  ++live_;
  if (walking_ > 0) {
    // Inserting now would shift the entries under the running walk, which could then skip one or
    // call it twice.
    pending_.push_back(component);
  } else {
    Insert(component);
  }
}

void Runtime::HookList::Insert(Component* component) {
  // The comparison below dereferences each entry it meets, so the null holes must go before the
  // search.
  if (holes_) {
    std::erase(entries_, nullptr);
    holes_ = false;
  }
  // Type order first, then creation order.
  auto it = std::upper_bound(entries_.begin(), entries_.end(), component,
                             [](const Component* a, const Component* b) {
                               int oa = a->type().order();
                               int ob = b->type().order();
                               if (oa != ob) return oa < ob;
                               return Runtime::SequenceOf(*a) < Runtime::SequenceOf(*b);
                             });
  // With orders 0, 0, 10 in the list, a newer component of order 0 goes to index 2: after its
  // equals, before the 10.
  entries_.insert(it, component);
}

// Leaves a null hole instead of erasing, so indexes stay put for a walk in progress and the
// removed component is not called later in it.
void Runtime::HookList::Remove(Component* component) {
  auto it = std::find(entries_.begin(), entries_.end(), component);
  if (it != entries_.end()) {
    *it = nullptr;
    holes_ = true;
    --live_;
    return;
  }
  auto pending = std::find(pending_.begin(), pending_.end(), component);
  if (pending != pending_.end()) {
    pending_.erase(pending);
    --live_;
  }
}

template <class Fn>
void Runtime::HookList::Walk(Fn&& fn) {
  // A counter rather than a flag, since a hook may start another walk of this list; only the
  // outermost one tidies up.
  ++walking_;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (Component* c = entries_[i]) fn(c);
  }
  if (--walking_ == 0) {
    if (holes_) {
      std::erase(entries_, nullptr);
      holes_ = false;
    }
    if (!pending_.empty()) {
      std::vector<Component*> pending;
      pending.swap(pending_);
      for (Component* c : pending) Insert(c);
    }
  }
}

// ---- Runtime ----

Runtime::Runtime(uint64_t seed) : random_(seed) {
  current = this;
  kept_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
  scenes_.push_back(std::make_unique<Scene>("Untitled", -1));
  // The pointer stays good as scenes_ grows, because the vector moves the unique_ptrs and not the
  // scenes.
  activeScene_ = scenes_.back().get();
  types_.Register<Transform>("Transform");
}

Runtime::~Runtime() {
  // Objects go first, hooks and all, while the types still exist.
  for (auto& scene : scenes_) {
    // A copy, because DestroyNow takes each root out of the scene's own list.
    std::vector<SceneObject*> roots = scene->roots();
    for (SceneObject* root : roots) DestroyNow(*root);
  }
  std::vector<SceneObject*> kept = kept_->roots();
  for (SceneObject* root : kept) DestroyNow(*root);
  routines_.clear();
  invocations_.clear();
  startQueue_.clear();
  destroyObjects_.clear();
  destroyComponents_.clear();
  // Last registered runs first. These callbacks can still call Get(), as current is cleared only
  // at the very end.
  for (auto it = atEnd_.rbegin(); it != atEnd_.rend(); ++it) (*it)();
  atEnd_.clear();
  scenes_.clear();
  kept_.reset();
  current = nullptr;
}

Runtime& Runtime::Get() {
  if (!current) throw std::logic_error("no Runtime exists");
  return *current;
}

bool Runtime::Exists() { return current != nullptr; }

uint64_t Runtime::SequenceOf(const Component& component) { return component.sequence_; }

Scene& Runtime::CreateScene(std::string name, int buildIndex) {
  scenes_.push_back(std::make_unique<Scene>(std::move(name), buildIndex));
  return *scenes_.back();
}

Scene& Runtime::CreatePrototypeScene(std::string name) {
  prototypes_.push_back(std::make_unique<Scene>(std::move(name), -1, true));
  return *prototypes_.back();
}

std::vector<Scene*> Runtime::scenes() const {
  std::vector<Scene*> all;
  for (const auto& scene : scenes_) all.push_back(scene.get());
  // The kept scene comes last and is never in scenes_, so UnloadScene can empty it but not remove
  // it. Prototype scenes are left out.
  all.push_back(kept_.get());
  return all;
}

void Runtime::UnloadScene(Scene& scene) {
  std::vector<SceneObject*> roots = scene.roots();
  for (SceneObject* root : roots) DestroyNow(*root);
  // Must come before the erase, which frees the scene and leaves the parameter dangling.
  if (activeScene_ == &scene) activeScene_ = nullptr;
  std::erase_if(scenes_, [&](const auto& s) { return s.get() == &scene; });
  if (!activeScene_ && !scenes_.empty()) activeScene_ = scenes_.front().get();
  // The last scene has just gone; an empty one takes its place so that there is still an active
  // scene.
  if (!activeScene_) {
    scenes_.push_back(std::make_unique<Scene>("Untitled", -1));
    activeScene_ = scenes_.back().get();
  }
}

void Runtime::Caught(const Component* component, std::string_view what, std::string_view message) {
  ++caught_;
  Log::Error("caught in {} of {}: {}", what, component ? component->Path() : "(engine)", message);
}

void Runtime::AtEnd(std::function<void()> reset) { atEnd_.push_back(std::move(reset)); }

size_t Runtime::objectCount() const {
  size_t count = 0;
  ForEachObject([&](SceneObject&) { ++count; }, true);
  return count;
}

// ---- lifecycle ----

void Runtime::OnAttached(Component& component) {
  // Numbered even during construction, because HookList breaks ties between equal type orders by
  // this sequence.
  component.sequence_ = NextSequence();
  if (constructing_ > 0) return;
  if (component.object().activeInHierarchy()) Activate(component);
}

// Can be called repeatedly: each flag lets its step run only when due. OnCreate does not depend on
// enabled_, so a disabled component on an active object is still created, but gets no OnEnable or
// OnStart yet.
void Runtime::Activate(Component& c) {
  if (!playing_ || c.destroyQueued_ || c.object().isPrototype()) return;
  if (!c.object().activeInHierarchy()) return;
  Ref<Component> alive(&c);
  if (!c.created_) {
    // Set before the hook, so that an Activate call made from inside OnCreate does not run it
    // again.
    c.created_ = true;
    Guard(&c, "OnCreate", [&] { c.OnCreate(); });
    if (!alive || !c.object().activeInHierarchy()) return;
  }
  if (c.enabled_ && !c.live_) {
    c.live_ = true;
    Guard(&c, "OnEnable", [&] { c.OnEnable(); });
    // OnEnable may have destroyed the component or switched it off again; either way it must not
    // be queued or enrolled.
    if (!alive || !c.live_) return;
    // OnStart runs once in a lifetime. A component enabled again later goes straight back to its
    // hooks; a new one waits for RunStarts.
    if (c.started_) {
      Enrol(c);
    } else if (!c.startQueued_) {
      c.startQueued_ = true;
      startQueue_.emplace_back(&c);
    }
  }
}

void Runtime::Deactivate(Component& c) {
  if (!c.live_) return;
  // Cleared first, so a nested call returns at once. The hooks stop before OnDisable, which may
  // destroy the component, so nothing touches it afterwards.
  c.live_ = false;
  StopHooks(c);
  Guard(&c, "OnDisable", [&] { c.OnDisable(); });
}

// The in-list flags keep a component from being added twice, which would call its hook twice a
// frame.
void Runtime::Enrol(Component& c) {
  const TypeInfo& type = c.type();
  if (type.wantsFrame && !c.inFrame_) {
    c.inFrame_ = true;
    frame_.Add(&c);
  }
  if (type.wantsLateFrame && !c.inLateFrame_) {
    c.inLateFrame_ = true;
    late_.Add(&c);
  }
  if (type.wantsPhysicsStep && !c.inPhysics_) {
    c.inPhysics_ = true;
    physics_.Add(&c);
  }
}

void Runtime::StopHooks(Component& c) {
  StopHook(c, HookKind::kFrame);
  StopHook(c, HookKind::kLateFrame);
  StopHook(c, HookKind::kPhysicsStep);
}

void Runtime::StopHook(Component& c, HookKind kind) {
  bool* in = kind == HookKind::kFrame       ? &c.inFrame_
             : kind == HookKind::kLateFrame ? &c.inLateFrame_
                                            : &c.inPhysics_;
  // The flag is cleared along with the removal, so Enrol can add the component again later.
  if (!*in) return;
  *in = false;
  (kind == HookKind::kFrame ? frame_ : kind == HookKind::kLateFrame ? late_ : physics_).Remove(&c);
}

// Runs parents before children. The lists are copied as Refs because hooks may add, destroy or
// move things; a component added meanwhile is activated by OnAttached instead.
void Runtime::ActivateObject(SceneObject& object) {
  if (!object.activeInHierarchy()) return;
  Ref<SceneObject> alive(&object);
  std::vector<Ref<Component>> components(object.components().begin(), object.components().end());
  for (const Ref<Component>& c : components) {
    if (c) Activate(*c);
    // A hook may have destroyed the object or made it inactive, and then the rest must not be
    // activated.
    if (!alive || !object.activeInHierarchy()) return;
  }
  std::vector<Ref<SceneObject>> children(object.children().begin(), object.children().end());
  for (const Ref<SceneObject>& child : children) {
    // A child moved to another parent by an earlier hook is no longer this object's concern.
    if (child && child->parent() == &object) ActivateObject(*child);
    if (!alive || !object.activeInHierarchy()) return;
  }
}

void Runtime::DeactivateObject(SceneObject& object) {
  // Expects the object's state to have changed already: while it is still active in the hierarchy
  // this does nothing.
  if (object.activeInHierarchy()) return;
  std::vector<Ref<Component>> components(object.components().begin(), object.components().end());
  for (const Ref<Component>& c : components) {
    if (!c) continue;
    Deactivate(*c);
    // As objects go inactive their routines end.
    StopRoutines(*c);
  }
  std::vector<Ref<SceneObject>> children(object.children().begin(), object.children().end());
  for (const Ref<SceneObject>& child : children) {
    if (child && child->parent() == &object) DeactivateObject(*child);
  }
}

void Runtime::SetComponentEnabled(Component& c, bool enabled) {
  if (c.enabled_ == enabled) return;
  if (dynamic_cast<Transform*>(&c)) return;  // a transform is always on
  c.enabled_ = enabled;
  c.object().MarkChanged();
  // On an inactive object only the flag changes; ActivateObject reads it once the object becomes
  // active.
  if (!c.object().activeInHierarchy()) return;
  if (enabled) {
    Activate(c);
  } else {
    // Routines keep running here: they end when the object goes inactive, not when just the
    // component is disabled.
    Deactivate(c);
  }
}

void Runtime::QueueDestroy(SceneObject& object) {
  // The flag keeps a second request from queueing the object twice. It lives on until
  // RunDestruction.
  if (object.destroyQueued_) return;
  object.destroyQueued_ = true;
  destroyObjects_.emplace_back(&object);
}

void Runtime::QueueDestroy(Component& component) {
  if (component.destroyQueued_) return;
  if (dynamic_cast<Transform*>(&component)) {
    Log::Error("{}: a transform goes only with its object", component.Path());
    return;
  }
  // From here on Activate refuses the component, so it cannot be enabled again while it waits.
  component.destroyQueued_ = true;
  destroyComponents_.emplace_back(&component);
}

void Runtime::DestroyNow(SceneObject& object) {
  Ref<SceneObject> alive(&object);
  // Disable everything first, then tell everything it goes.
  std::vector<Ref<Component>> all;
  // Gathered as Refs before any hook runs, since a hook may destroy components that are still to
  // come.
  object.ForEachInTree([&](SceneObject& o) {
    o.destroyQueued_ = true;
    for (Component* c : o.components()) all.emplace_back(c);
  });
  for (const Ref<Component>& c : all) {
    if (c) {
      c->destroyQueued_ = true;
      Deactivate(*c);
    }
  }
  for (const Ref<Component>& c : all) {
    // A component whose OnCreate never ran, such as one on an object that was never active, gets
    // no OnDestroy either.
    if (c && c->created_) Guard(c.get(), "OnDestroy", [&] { c->OnDestroy(); });
  }
  // A hook may have destroyed this same object through a nested call; going on would delete it
  // twice.
  if (!alive) return;
  if (SceneObject* parent = object.parent()) {
    parent->MarkChanged();
    std::erase(parent->children_, &object);
  } else if (Scene* scene = object.scene_) {
    scene->RemoveRoot(&object);
  }
  object.parent_ = nullptr;
  delete &object;
}

void Runtime::DestroyNow(Component& component) {
  if (dynamic_cast<Transform*>(&component)) {
    Log::Error("{}: a transform goes only with its object", component.Path());
    return;
  }
  Ref<Component> alive(&component);
  component.destroyQueued_ = true;
  Deactivate(component);
  if (alive && component.created_) Guard(&component, "OnDestroy", [&] { component.OnDestroy(); });
  if (!alive) return;
  component.object().MarkChanged();
  std::erase(component.object().components_, &component);
  // Routines and delayed calls need no removal here: their owner Ref now reads empty, and their
  // next pass erases them.
  delete &component;
}

// ---- phases ----

void Runtime::RunStarts() {
  // Components made live by an OnStart land in the emptied queue and are started by the next turn
  // of this loop, within the same call.
  while (!startQueue_.empty()) {
    std::vector<Ref<Component>> queue;
    queue.swap(startQueue_);
    for (const Ref<Component>& ref : queue) {
      Component* c = ref.get();
      if (!c) continue;
      c->startQueued_ = false;
      // One disabled before its start is passed over with started_ still false, so enabling it
      // queues it again.
      if (!c->live_ || c->started_) continue;
      c->started_ = true;
      Guard(c, "OnStart", [&] { c->OnStart(); });
      // OnStart may have destroyed or disabled the component, so both are checked before it joins
      // the lists.
      if (ref && c->live_) Enrol(*c);
    }
  }
}

void Runtime::RunPhysicsHooks() {
  // Starting first means that a new component gets OnStart before its first hook, and in time for
  // this very walk.
  RunStarts();
  physics_.Walk([this](Component* c) { Guard(c, "OnPhysicsStep", [c] { c->OnPhysicsStep(); }); });
}

void Runtime::RunFrameHooks() {
  RunStarts();
  frame_.Walk([this](Component* c) { Guard(c, "OnFrame", [c] { c->OnFrame(); }); });
}

void Runtime::RunLateHooks() {
  // Picks up components created during OnFrame too, so one of those can get OnLateFrame before its
  // first OnFrame.
  RunStarts();
  late_.Walk([this](Component* c) { Guard(c, "OnLateFrame", [c] { c->OnLateFrame(); }); });
}

void Runtime::AddInvoke(Component& owner, std::string name, double delay, double period) {
  if (!owner.type().FindOperation(name)) {
    Log::Error("{}: Invoke of \"{}\": no such operation", owner.Path(), name);
    return;
  }
  // A negative period marks a call that runs once; zero or more repeats.
  invocations_.push_back({Ref<Component>(&owner), std::move(name), clock_.time() + delay, period,
                          clock_.frameCount()});
}

void Runtime::CancelInvokes(const Component& owner, std::string_view name) {
  for (Invocation& inv : invocations_) {
    // An empty name cancels all of the owner's calls. Entries are only emptied, because
    // RunDelayedCalls may be indexing the list right now.
    if (inv.owner.get() == &owner && (name.empty() || inv.name == name)) inv.owner.Reset();
  }
}

bool Runtime::IsInvoking(const Component& owner, std::string_view name) const {
  for (const Invocation& inv : invocations_) {
    if (inv.owner.get() == &owner && (name.empty() || inv.name == name)) return true;
  }
  return false;
}

void Runtime::InvokeNow(Component& component, const std::string& name) {
  const OperationInfo* op = component.type().FindOperation(name);
  if (!op) return;
  Guard(&component, name.c_str(), [&] { op->invoke(component, {}); });
}

void Runtime::RunDelayedCalls() {
  RunStarts();
  size_t count = invocations_.size();  // those added while this runs wait for the next frame
  for (size_t i = 0; i < count; ++i) {
    Component* owner = invocations_[i].owner.get();
    if (!owner || !clock_.Reached(invocations_[i].due)) continue;
    // Copied, because the operation may add invocations and so move the entries in memory.
    std::string name = invocations_[i].name;
    if (invocations_[i].period >= 0) {
      // Counted from the old due time, so lateness does not add up: due at 1.0 with period 0.5 and
      // run at 2.1, it is next due at 1.5 and runs again in the next pass. The minimum keeps due
      // moving when the period is 0.
      invocations_[i].due += std::max(invocations_[i].period, 1e-4);
    } else {
      // Emptied before the call, so inside it IsInvoking no longer counts this entry, and the
      // operation may schedule itself anew.
      invocations_[i].owner.Reset();
    }
    InvokeNow(*owner, name);
  }
  std::erase_if(invocations_, [](const Invocation& inv) { return !inv.owner; });
}

RoutineId Runtime::AddRoutine(Component& owner, Routine routine) {
  if (!routine.valid()) return {};
  uint64_t id = ++nextRoutineId_;
  Routine::Handle handle = routine.handle();
  // Stored before the first step, so a StopRoutines call made within that step finds it. The
  // handle is kept apart because the list may reallocate meanwhile.
  routines_.push_back({id, Ref<Component>(&owner), std::move(routine)});
  bool failed = false;
  Guard(&owner, "routine", [&] {
    detail::ResumeRoutine(handle);
    if (handle.promise().error) {
      failed = true;
      // The promise has stored the exception instead of letting it out of the resume; throwing it
      // again brings it to Guard.
      std::rethrow_exception(handle.promise().error);
    }
  });
  if (failed || handle.done()) {
    StopRoutine({id});
    return {};
  }
  return {id};
}

void Runtime::StopRoutine(RoutineId id) {
  for (RunningRoutine& r : routines_) {
    // Only marks the entry. Destroying the coroutine here could free a frame that is still
    // running, when a routine stops itself.
    if (r.id == id.value) r.owner.Reset();
  }
}

void Runtime::StopRoutines(const Component& owner) {
  for (RunningRoutine& r : routines_) {
    if (r.owner.get() == &owner) r.owner.Reset();
  }
}

namespace {

// Set by StepRoutines for the length of a pass, so Ready sees it at each level of nesting.
bool endOfFramePass = false;

/// Whether a routine may go on now; drives the nested routine it waits for.
bool Ready(Routine::promise_type& p) {
  Clock& clock = Runtime::Get().clock();
  const RoutineWait& w = p.wait;
  switch (w.kind) {
    case WaitKind::kNone:
      return true;
    case WaitKind::kEndOfFrame:
      return endOfFramePass;
    case WaitKind::kChild: {
      Routine::Handle child = p.child.handle();
      if (!child || child.done()) return true;
      // Goes down to the innermost waiting routine, then resumes each level whose own wait is
      // over.
      if (Ready(child.promise())) {
        // Cleared before resuming, because the resumed body stores its next wait in the same
        // place.
        child.promise().wait = {};
        child.resume();
      }
      // A failure in the nested routine passes to the one waiting for it, and so on up to
      // StepRoutines, which reports it.
      if (child.promise().error) {
        p.error = child.promise().error;
        return false;
      }
      // When the nested routine finishes in this step, its parent goes on in the same pass.
      return child.done();
    }
    default:
      break;
  }
  // A wait begun in frame 7 cannot end before frame 8, even for zero seconds. These kinds also
  // never end in the end-of-frame pass.
  if (endOfFramePass || clock.frameCount() <= w.frame) return false;
  switch (w.kind) {
    case WaitKind::kNextFrame:
      return true;
    case WaitKind::kGameSeconds:
      return clock.Reached(w.until);
    case WaitKind::kRealSeconds:
      return clock.ReachedUnscaled(w.until);
    case WaitKind::kUntil:
      // An empty condition counts as met; calling an empty std::function would throw.
      return !w.predicate || w.predicate();
    default:
      return false;
  }
}

}  // namespace

void Runtime::StepRoutines(bool endOfFrame) {
  endOfFramePass = endOfFrame;
  // Routines added during the pass have already run their first step in AddRoutine, so they wait
  // for the next pass.
  size_t count = routines_.size();
  for (size_t i = 0; i < count && i < routines_.size(); ++i) {
    Component* owner = routines_[i].owner.get();
    if (!owner) continue;
    if (!owner->object().activeInHierarchy()) {
      routines_[i].owner.Reset();
      continue;
    }
    Routine::Handle handle = routines_[i].routine.handle();
    bool finished = false;
    Guard(owner, "routine", [&] {
      Routine::promise_type& p = handle.promise();
      if (Ready(p)) {
        // Frees the finished nested routine before its parent resumes and perhaps awaits another.
        if (p.wait.kind == WaitKind::kChild) p.child = Routine();
        p.wait = {};
        handle.resume();
      }
      if (p.error) {
        finished = true;
        std::rethrow_exception(p.error);
      }
      finished = handle.done();
    });
    // Looked up by index again, since the resumed code may have added routines and moved the list.
    if (finished) routines_[i].owner.Reset();
  }
  endOfFramePass = false;
  std::erase_if(routines_, [](const RunningRoutine& r) { return !r.owner; });
}

void Runtime::RunRoutines() {
  RunStarts();
  StepRoutines(false);
}

// Unlike RunRoutines, this does not run pending starts first.
void Runtime::RunEndOfFrameRoutines() { StepRoutines(true); }

void Runtime::RunDestruction() {
  // Repeats because OnDestroy hooks may queue more. An entry already destroyed along the way reads
  // empty and is skipped.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    std::vector<Ref<Component>> components;
    components.swap(destroyComponents_);
    for (const Ref<Component>& c : components) {
      if (c) DestroyNow(*c);
    }
    std::vector<Ref<SceneObject>> objects;
    objects.swap(destroyObjects_);
    for (const Ref<SceneObject>& o : objects) {
      if (o) DestroyNow(*o);
    }
  }
}

// Needs no enrolment: each visited component is asked for its state, so even one still waiting for
// OnStart can get the call.
void Runtime::Broadcast(const char* hook, const std::function<void(Component&)>& call) {
  ForEachObject(
      [&](SceneObject& o) {
        for (Component* c : o.components()) {
          if (c->isActiveAndEnabled()) Guard(c, hook, [&] { call(*c); });
        }
      },
      false);
}

void Runtime::BroadcastAppPause(bool paused) {
  Broadcast("OnAppPause", [paused](Component& c) { c.OnAppPause(paused); });
}

void Runtime::BroadcastAppFocus(bool focused) {
  Broadcast("OnAppFocus", [focused](Component& c) { c.OnAppFocus(focused); });
}

void Runtime::BroadcastAppQuit() {
  Broadcast("OnAppQuit", [](Component& c) { c.OnAppQuit(); });
}

// ---- routine helpers ----

namespace detail {

long long CurrentFrame() { return Runtime::Get().clock().frameCount(); }
double CurrentGameTime() { return Runtime::Get().clock().time(); }
double CurrentRealTime() { return Runtime::Get().clock().unscaledTime(); }

void ResumeRoutine(Routine::Handle handle) {
  // Resuming an empty or finished coroutine is undefined behaviour, so both are ignored.
  if (handle && !handle.done()) handle.resume();
}

}  // namespace detail
}  // namespace tipper
