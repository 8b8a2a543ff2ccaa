/*
 * Turns calls on handles into changes to pooled records. A maker asks the tween system for a
 * record, fills it in and hands back its slot and generation; later calls look the record up
 * afresh, and a handle whose record has ended is mostly ignored. Sequence building picks the time
 * at which a child or callback goes and leaves the placing to the system. Nothing plays here:
 * InstallTweens creates the system and hooks its Update into the engine's animate phase, and until
 * then makers log an error and return an empty handle.
 */
#include "engine/tween/tweens.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/scene/engine.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tween_values.h"

namespace tipper {
namespace {

using Kind = TweenRecord::Kind;

constexpr EnumName<LoopKind> kLoopNames[] = {
    {"restart", LoopKind::kRestart},
    {"yoyo", LoopKind::kYoyo},
    {"incremental", LoopKind::kIncremental},
};

constexpr EnumName<RotateMode> kRotateNames[] = {
    {"shortest", RotateMode::kShortest},
    {"fast", RotateMode::kFast},
    {"full", RotateMode::kFull},
    {"addLocal", RotateMode::kAddLocal},
};

// For calls that cannot work without the system, so its absence is logged. Kills and queries ask
// TweenSystem::Current() instead and quietly do nothing.
TweenSystem* System() {
  TweenSystem* system = TweenSystem::Current();
  if (!system) Log::Error("no tween system: the app installs one with InstallTweens");
  return system;
}

/// The live record a handle names, or null; a finished one is no error.
TweenRecord* Live(const TweenHandle& handle) {
  if (handle.generation() == 0) return nullptr;
  TweenSystem* system = TweenSystem::Current();
  return system ? system->Find(handle) : nullptr;
}

template <Tweenable T>
Tween ValueTween(Object& owner, std::function<T()> get, std::function<void(T)> set, T end,
                 float seconds) {
  TweenSystem* system = System();
  if (!system) return {};
  // Checked before Make, so a refused call leaves no half-filled record behind.
  if (!get || !set) {
    Log::Error("a tween needs a getter and a setter");
    return {};
  }
  TweenRecord& record = system->Make(Kind::kTween, owner);
  record.duration = std::max(seconds, 0.0f);
  // The getter is not called yet; PropertyValue reads the start in Begin, so the tween sets out
  // from the value found then.
  record.value = MakePropertyValue<T>(std::move(get), std::move(set), end);
  return {record.slot, record.generation};
}

Tween RotationTween(Object& owner, Transform& target, bool local, Vec3 end, float seconds,
                    RotateMode mode) {
  TweenSystem* system = System();
  if (!system) return {};
  TweenRecord& record = system->Make(Kind::kTween, owner);
  record.duration = std::max(seconds, 0.0f);
  record.value = MakeRotationValue(Ref<Transform>(&target), local, mode, end);
  return Tween(record.slot, record.generation).SetTarget(target);
}

enum class Place { kEnd, kWithLast, kAt };

void AddToSequence(const TweenHandle& sequence, const TweenHandle& tween, Place place, float at) {
  TweenRecord* s = Live(sequence);
  if (!s) return;
  TweenRecord* child = Live(tween);
  // A dead sequence is passed over in silence, but a dead child is logged, since the timeline will
  // lack that part.
  if (!child) {
    Log::Error("a sequence was given a tween that has ended");
    return;
  }
  // With cursor at 3 and lastStart at 1, Append places the child at 3, Join at 1, and Insert(0.5)
  // at 0.5.
  float when = place == Place::kEnd ? s->cursor : place == Place::kWithLast ? s->lastStart : at;
  TweenSystem::Current()->Insert(*s, *child, when);
}

}  // namespace

std::span<const EnumName<LoopKind>> EnumNames(LoopKind) { return kLoopNames; }
std::span<const EnumName<RotateMode>> EnumNames(RotateMode) { return kRotateNames; }

// ---- handles ----

bool TweenHandle::active() const { return Live(*this) != nullptr; }

void TweenHandle::Kill(bool complete) const {
  if (TweenRecord* record = Live(*this)) TweenSystem::Current()->Kill(*record, complete);
}

namespace detail {

// For a delayed call this is the same field as its wait, so setting it replaces the seconds given
// to DelayedCall.
void SetDelay(const TweenHandle& tween, float seconds) {
  if (TweenRecord* record = Live(tween)) record->delay = std::max(seconds, 0.0f);
}

void SetLoops(const TweenHandle& tween, int count, LoopKind kind) {
  TweenRecord* record = Live(tween);
  if (!record) return;
  if (record->kind == Kind::kSequence && kind == LoopKind::kIncremental) {
    Log::Error("a sequence cannot loop incrementally; it restarts");
    kind = LoopKind::kRestart;
  }
  // Looks at the parent as it is now, so this covers loops set after nesting. An endless child
  // would leave the sequence without a finite length.
  if (count < 0 && record->parent != TweenRecord::kNoParent) {
    Log::Error("an endless tween plays once inside a sequence");
    count = 1;
  }
  // Endless is stored only as -1, and otherwise at least one pass is kept: -5 becomes -1, 0
  // becomes 1, 3 stays 3.
  record->loops = count < 0 ? -1 : std::max(count, 1);
  record->loopKind = kind;
}

void SetUnscaled(const TweenHandle& tween, bool unscaled) {
  if (TweenRecord* record = Live(tween)) record->unscaled = unscaled;
}

void SetId(const TweenHandle& tween, TweenId id) {
  if (TweenRecord* record = Live(tween)) record->id = std::move(id);
}

// Stores the bare address for KillTarget to compare. Unlike the overload below it ties the tween
// to no object's life, and it leaves a life set earlier as it was.
void SetTarget(const TweenHandle& tween, const void* target) {
  if (TweenRecord* record = Live(tween)) record->target = target;
}

void SetTarget(const TweenHandle& tween, const Object& target) {
  TweenRecord* record = Live(tween);
  if (!record) return;
  // The whole object's address, as a pointer to it converts to.
  record->target = dynamic_cast<const void*>(&target);
  record->life = Ref<Object>(const_cast<Object*>(&target));
  // Lets a Ref that has gone null be told from one that was never set.
  record->hasLife = true;
}

void SetCallback(const TweenHandle& tween, TweenEvent event, std::function<void()> callback) {
  TweenRecord* record = Live(tween);
  if (!record) return;
  // Each case must set this, as it is dereferenced below; a new TweenEvent needs its own case.
  std::function<void()>* slot = nullptr;
  switch (event) {
    case TweenEvent::kStart:
      slot = &record->onStart;
      break;
    case TweenEvent::kUpdate:
      slot = &record->onUpdate;
      break;
    case TweenEvent::kComplete:
      slot = &record->onComplete;
      break;
    case TweenEvent::kKill:
      slot = &record->onKill;
      break;
  }
  // Not assigned directly: the callback being replaced may be the one calling this, and
  // overwriting it would destroy a function while it runs.
  TweenSystem::Current()->Replace(*record, *slot, std::move(callback));
}

void SetEase(const TweenHandle& tween, Ease ease) {
  TweenRecord* record = Live(tween);
  if (!record) return;
  record->ease = ease;
  record->useCurve = false;
}

void SetEase(const TweenHandle& tween, const AnimationCurve& curve) {
  TweenRecord* record = Live(tween);
  if (!record) return;
  record->curve = curve;
  record->useCurve = true;
}

void SetRelative(const TweenHandle& tween, bool relative) {
  if (TweenRecord* record = Live(tween)) record->relative = relative;
}

// These overloads fix the types the ValueTween template serves. One for a new type also needs a
// matching MakePropertyValue instantiation in tween_values.cpp, or it will not link.
Tween MakeTween(Object& owner, std::function<float()> get, std::function<void(float)> set,
                float end, float seconds) {
  return ValueTween(owner, std::move(get), std::move(set), end, seconds);
}
Tween MakeTween(Object& owner, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
                float seconds) {
  return ValueTween(owner, std::move(get), std::move(set), end, seconds);
}
Tween MakeTween(Object& owner, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
                float seconds) {
  return ValueTween(owner, std::move(get), std::move(set), end, seconds);
}
Tween MakeTween(Object& owner, std::function<Vec4()> get, std::function<void(Vec4)> set, Vec4 end,
                float seconds) {
  return ValueTween(owner, std::move(get), std::move(set), end, seconds);
}
Tween MakeTween(Object& owner, std::function<Color()> get, std::function<void(Color)> set,
                Color end, float seconds) {
  return ValueTween(owner, std::move(get), std::move(set), end, seconds);
}
Tween MakeTween(Object& owner, std::function<Quat()> get, std::function<void(Quat)> set, Quat end,
                float seconds) {
  return ValueTween(owner, std::move(get), std::move(set), end, seconds);
}

}  // namespace detail

// ---- sequences ----

Sequence& Sequence::Append(const TweenHandle& tween) {
  AddToSequence(*this, tween, Place::kEnd, 0);
  return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
  AddToSequence(*this, tween, Place::kWithLast, 0);
  return *this;
}

Sequence& Sequence::Insert(float seconds, const TweenHandle& tween) {
  AddToSequence(*this, tween, Place::kAt, seconds);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  TweenRecord* record = Live(*this);
  if (!record) return *this;
  // lastLocal is -1 until the sequence is first played, so 0 or more means the timeline is in use
  // and must not shift.
  if (record->lastLocal >= 0) {
    Log::Error("a sequence takes intervals only before it starts");
  } else {
    // Only the cursor moves: with 2 there, an interval of 0.5 sends the next Append to 2.5, while
    // a Join still goes to lastStart.
    record->cursor += std::max(seconds, 0.0f);
  }
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (TweenRecord* record = Live(*this)) {
    TweenSystem::Current()->InsertCallback(*record, record->cursor, std::move(fn));
  }
  return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> fn) {
  if (TweenRecord* record = Live(*this)) {
    TweenSystem::Current()->InsertCallback(*record, seconds, std::move(fn));
  }
  return *this;
}

// ---- making and killing ----

namespace Tweens {

Tween Move(Object& owner, Transform& target, Vec3 end, float seconds) {
  // Captured by value in both closures, as they run on later frames when this local is gone.
  Ref<Transform> t(&target);
  return To<Vec3>(
             owner, [t] { return t->position(); }, [t](Vec3 v) { t->SetPosition(v); }, end, seconds)
      .SetTarget(target);
}

Tween MoveLocal(Object& owner, Transform& target, Vec3 end, float seconds) {
  Ref<Transform> t(&target);
  return To<Vec3>(
             owner, [t] { return t->localPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); },
             end, seconds)
      .SetTarget(target);
}

Tween Scale(Object& owner, Transform& target, Vec3 end, float seconds) {
  Ref<Transform> t(&target);
  return To<Vec3>(
             owner, [t] { return t->localScale(); }, [t](Vec3 v) { t->SetLocalScale(v); }, end,
             seconds)
      .SetTarget(target);
}

// For kAddLocal the world flag changes nothing, as that mode writes the local rotation.
Tween Rotate(Object& owner, Transform& target, Vec3 end, float seconds, RotateMode mode) {
  return RotationTween(owner, target, false, end, seconds, mode);
}

Tween RotateLocal(Object& owner, Transform& target, Vec3 end, float seconds, RotateMode mode) {
  return RotationTween(owner, target, true, end, seconds, mode);
}

Sequence NewSequence(Object& owner) {
  TweenSystem* system = System();
  if (!system) return {};
  TweenRecord& record = system->Make(Kind::kSequence, owner);
  return {record.slot, record.generation};
}

Tween DelayedCall(Object& owner, float seconds, std::function<void()> fn) {
  TweenSystem* system = System();
  if (!system) return {};
  TweenRecord& record = system->Make(Kind::kCall, owner);
  // The wait is held as the delay; duration stays 0 and there is no value to move.
  record.delay = std::max(seconds, 0.0f);
  record.action = std::move(fn);
  return {record.slot, record.generation};
}

void Kill(const TweenHandle& tween, bool complete) { tween.Kill(complete); }

int KillTarget(const void* target, bool complete) {
  TweenSystem* system = TweenSystem::Current();
  // Records without a target hold null, so a null argument would match them all.
  if (!system || !target) return 0;
  return system->KillWhere([target](const TweenRecord& r) { return r.target == target; }, complete);
}

int KillId(const TweenId& id, bool complete) {
  TweenSystem* system = TweenSystem::Current();
  if (!system || id.empty()) return 0;
  return system->KillWhere([&id](const TweenRecord& r) { return r.id == id; }, complete);
}

// The count is of top-level records: a sequence with three tweens in it adds one.
int KillAll(bool complete) {
  TweenSystem* system = TweenSystem::Current();
  if (!system) return 0;
  // Nested ones go with their sequences.
  return system->KillWhere([](const TweenRecord& r) { return r.parent == TweenRecord::kNoParent; },
                           complete);
}

void SetCapacity(int tweens, int sequences) {
  if (TweenSystem* system = System()) system->SetCapacity(tweens, sequences);
}

int activeCount() {
  TweenSystem* system = TweenSystem::Current();
  return system ? system->activeCount() : 0;
}

}  // namespace Tweens

void InstallTweens(Engine& engine) {
  // A repeat call keeps the first system and adds no second Update.
  if (TweenSystem::Current()) {
    Log::Error("the tween system is installed already");
    return;
  }
  TweenSystem& system = TweenSystem::Create(engine.runtime());
  // The closure holds a reference only, so the system must outlive the engine's use of this
  // callback.
  engine.AddSystem(Phase::kAnimate, [&system] { system.Update(); });
}

}  // namespace tipper
