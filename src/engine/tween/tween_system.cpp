/*
 * Runs tweens, delayed calls and sequences from one pool of reused records. Update advances the
 * top-level records, Goto places one at a moment of its own timeline, and a sequence passes that
 * on to its children through MoveSequence, PlayTo and PlayChild. User callbacks run inside all
 * this and may end the very record being played, so the bool results mean "still alive", and on
 * false the caller has to stop using the record. Ended records are only marked by Drop; Sweep
 * recycles them once the pass is over.
 */
#include "engine/tween/tween_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace tipper {
namespace {

/// A time this close to an end counts as there, seconds: sums of frame times
/// fall a hair short of round numbers.
constexpr double kTimeEpsilon = 1e-6;
constexpr int kDefaultTweens = 200;
constexpr int kDefaultSequences = 50;
/// The smallest step by which a full pool grows.
constexpr size_t kMinGrowth = 16;

AppStatic<std::unique_ptr<TweenSystem>> current;

using Kind = TweenRecord::Kind;
using State = TweenRecord::State;

}  // namespace

TweenSystem::TweenSystem(Runtime& runtime) : runtime_(runtime) {
  SetCapacity(kDefaultTweens, kDefaultSequences);
}

TweenSystem::~TweenSystem() = default;

// Null when there is no runtime, so callers have to check.
TweenSystem* TweenSystem::Current() { return Runtime::Exists() ? current->get() : nullptr; }

TweenSystem& TweenSystem::Create(Runtime& runtime) {
  current = std::make_unique<TweenSystem>(runtime);
  return **current;
}

// ---- the pool ----

void TweenSystem::SetCapacity(int tweens, int sequences) {
  // The capacities size the pool and set the threshold of the warning; they are not a limit, since
  // Make grows a full pool. Both kinds share the records: the defaults give 200 + 50 = 250.
  tweenCapacity_ = std::max(tweens, 0);
  sequenceCapacity_ = std::max(sequences, 0);
  warned_ = false;
  Grow(static_cast<size_t>(tweenCapacity_) + static_cast<size_t>(sequenceCapacity_));
}

void TweenSystem::Grow(size_t records) {
  // The pool never shrinks.
  if (records <= records_.size()) return;
  // Every list of slots can then hold them all, so the frame never grows one.
  free_.reserve(records);
  active_.reserve(records);
  dead_.reserve(records);
  while (records_.size() < records) {
    auto record = std::make_unique<TweenRecord>();
    record->slot = static_cast<uint32_t>(records_.size());
    free_.push_back(record->slot);
    // Records are held by pointer, so a TweenRecord reference stays good when a callback makes
    // tweens and the vector grows.
    records_.push_back(std::move(record));
  }
  // The lowest slots go first.
  std::sort(free_.begin(), free_.end(), std::greater<>());
}

void TweenSystem::CheckCapacity() {
  // Warns once; SetCapacity arms the warning again.
  if (warned_) return;
  if (liveTweens_ > tweenCapacity_ || liveSequences_ > sequenceCapacity_) {
    warned_ = true;
    Log::Warning("more than {} tweens or {} sequences at once: raise the tween capacity",
                 tweenCapacity_, sequenceCapacity_);
  }
}

TweenRecord& TweenSystem::Make(Kind kind, Object& owner) {
  // At least doubles: 250 records become 500, and an empty pool gets 16.
  if (free_.empty()) Grow(records_.size() + std::max(records_.size(), kMinGrowth));
  uint32_t slot = free_.back();
  free_.pop_back();
  TweenRecord& record = *records_[slot];
  record.kind = kind;
  record.state = State::kLive;
  record.serial = ++serial_;
  // Advance compares this with the current frame, so a tween made before the update is not charged
  // with time that passed before it existed.
  record.bornFrame = runtime_.clock().frameCount();
  record.owner = Ref<Object>(&owner);
  active_.push_back(slot);
  ++(kind == Kind::kSequence ? liveSequences_ : liveTweens_);
  CheckCapacity();
  return record;
}

TweenRecord* TweenSystem::Find(uint32_t slot, uint32_t generation) {
  if (slot >= records_.size()) return nullptr;
  TweenRecord& record = *records_[slot];
  // Drop raises the generation, so a handle goes stale at once, although the record itself is
  // recycled later.
  if (record.generation != generation || record.state != State::kLive) return nullptr;
  return &record;
}

TweenRecord* TweenSystem::Find(const TweenHandle& handle) {
  return Find(handle.slot(), handle.generation());
}

// Ends a record and everything nested in it without calling onKill. The contents stay as they are
// until Sweep, because one of the record's own callbacks may be running right now. The state
// changes first, so a second call does nothing.
void TweenSystem::Drop(TweenRecord& record) {
  if (record.state != State::kLive) return;
  record.state = State::kDead;
  ++record.generation;
  dead_.push_back(record.slot);
  --(record.kind == Kind::kSequence ? liveSequences_ : liveTweens_);
  for (TweenElement& element : record.elements) {
    if (TweenRecord* child = Find(element.slot, element.generation)) Drop(*child);
  }
}

void TweenSystem::Sweep() {
  // Taken off the list before Free makes the slots available again, or a reused slot would be
  // listed twice. Nested records leave the list as well, because their sequence drives them.
  std::erase_if(active_, [this](uint32_t slot) {
    const TweenRecord& record = *records_[slot];
    return record.state != State::kLive || record.parent != TweenRecord::kNoParent;
  });
  // Index loop: freeing runs the destructors of captured values.
  for (size_t i = 0; i < dead_.size(); ++i) Free(*records_[dead_[i]]);
  dead_.clear();
  replaced_.clear();
}

void TweenSystem::Free(TweenRecord& record) {
  uint32_t slot = record.slot;
  uint32_t generation = record.generation;
  // Resetting the record destroys its callbacks and what they captured. The generation is carried
  // over so that old handles do not match the next user, and the slot is offered for reuse only
  // afterwards.
  record = TweenRecord();
  record.slot = slot;
  record.generation = generation;
  free_.push_back(slot);
}

void TweenSystem::Replace(TweenRecord& record, std::function<void()>& slot,
                          std::function<void()> fn) {
  if (record.calling > 0) replaced_.push_back(std::move(slot));
  slot = std::move(fn);
}

// ---- ending ----

void TweenSystem::Kill(TweenRecord& record, bool complete) {
  // The killing flag stops a callback that kills its own tween from starting the ending a second
  // time.
  if (record.state != State::kLive || record.killing) return;
  record.killing = true;
  if (complete && !record.finished) {
    // An endless loop completes at the end of the pass it is in.
    if (record.loops < 0) {
      // With a span of 2 and 5 seconds played, the tween is in pass 2, so loops becomes 3 and the
      // end is at 6. One that has not started gets a single pass.
      record.loops = record.started ? MomentAt(record, record.local - record.delay).pass + 1 : 1;
    }
    double end = TotalOf(record);
    record.local = std::max(record.local, end);
    // Going to the end applies the last value and fires onComplete. If a callback ended the record
    // on the way, nothing is left to do.
    if (!Goto(record, end)) return;
  }
  End(record);
}

void TweenSystem::Finish(TweenRecord& record) {
  if (record.killing) return;
  record.killing = true;
  End(record);
}

// Fires onKill for the nested records, the deepest first, but does not drop them; dropping the
// sequence does that. Returns false when one of the callbacks ended the sequence itself.
bool TweenSystem::EndChildren(TweenRecord& sequence) {
  uint32_t generation = sequence.generation;
  for (TweenElement& element : sequence.elements) {
    TweenRecord* child = Find(element.slot, element.generation);
    if (!child || child->killing) continue;
    child->killing = true;
    if (EndChildren(*child)) Fire(*child, child->onKill);
    if (!Alive(sequence, generation)) return false;
  }
  return true;
}

void TweenSystem::End(TweenRecord& record) {
  // Nested ones end with their sequence, first.
  if (!EndChildren(record)) return;
  // The record is still live during its own onKill, so its handle works there; Drop comes after.
  if (!Fire(record, record.onKill)) return;
  Drop(record);
}

// ---- callbacks ----

const Component* TweenSystem::ComponentOf(const TweenRecord& record) {
  // Gives Caught a component to name: the owner itself, or the transform when the owner is a scene
  // object. Null when the owner is gone or is something else.
  Object* owner = record.owner.get();
  if (auto* component = dynamic_cast<Component*>(owner)) return component;
  if (auto* object = dynamic_cast<SceneObject*>(owner)) return &object->transform();
  return nullptr;
}

// The state alone is not enough, since a record can be recycled for another tween; the generation
// has to be the one noted before the callback ran.
bool TweenSystem::Alive(const TweenRecord& record, uint32_t generation) const {
  return record.state == State::kLive && record.generation == generation;
}

template <class Fn>
bool TweenSystem::Guarded(TweenRecord& record, Fn&& fn) {
  // Noted before the call, because fn may end this record.
  uint32_t generation = record.generation;
  bool failed = false;
  ++record.calling;
  try {
    fn();
  } catch (const std::exception& e) {
    runtime_.Caught(ComponentOf(record), "tween", e.what());
    failed = true;
  } catch (...) {
    runtime_.Caught(ComponentOf(record), "tween", "unknown exception");
    failed = true;
  }
  --record.calling;
  // A tween that threw once would throw every frame: it ends here.
  if (failed && Alive(record, generation)) Drop(record);
  return Alive(record, generation);
}

bool TweenSystem::Fire(TweenRecord& record, const std::function<void()>& fn) {
  // A callback that was not set counts as success.
  if (!fn) return true;
  return Guarded(record, fn);
}

// ---- the frame ----

void TweenSystem::Update() {
  // A callback that calls Update gets no nested pass.
  if (updating_) return;
  updating_ = true;
  const Clock& clock = runtime_.clock();
  float game = clock.deltaTime();
  float real = clock.unscaledDeltaTime();
  long long frame = clock.frameCount();
  // Those made during the pass wait for the next frame.
  size_t count = active_.size();
  // Callbacks may append to active_ but nothing is removed before Sweep, so the index stays valid
  // where an iterator might not.
  for (size_t i = 0; i < count; ++i) {
    TweenRecord& record = *records_[active_[i]];
    if (record.state != State::kLive || record.parent != TweenRecord::kNoParent) continue;
    Advance(record, game, real, frame);
  }
  updating_ = false;
  Sweep();
}

void TweenSystem::Advance(TweenRecord& record, float game, float real, long long frame) {
  // When the owner or the object it is tied to has been destroyed, the tween ends silently,
  // without onComplete or onKill.
  if (!record.owner || (record.hasLife && !record.life)) {
    Drop(record);
    return;
  }
  // Made earlier in this frame: its time starts now.
  if (record.bornFrame != frame) record.local += record.unscaled ? real : game;
  // Runs even when no time was added, so a new tween without a delay starts and shows its first
  // value in the frame it was made.
  if (!Goto(record, record.local)) return;
  if (record.finished) Finish(record);
}

// ---- the timeline ----

float TweenSystem::SpanOf(const TweenRecord& record) const {
  switch (record.kind) {
    case Kind::kTween:
      return record.duration;
    case Kind::kSequence:
      // Children can still be added or changed before the start, so the length is worked out
      // afresh until then and fixed by Goto afterwards.
      return record.started ? record.length : LengthOf(record);
    case Kind::kCall:
      return 0;
  }
  return 0;
}

float TweenSystem::TotalOf(const TweenRecord& record) const {
  // The delay counts once, not per pass: 0.5 of delay and 3 loops of 2 seconds make 6.5. An
  // endless loop counts as one pass.
  return record.delay + SpanOf(record) * static_cast<float>(std::max(record.loops, 1));
}

float TweenSystem::LengthOf(const TweenRecord& sequence) const {
  // The cursor is the least length. It covers callbacks and the ends known at insertion; the loop
  // adds children made longer since then.
  float length = sequence.cursor;
  for (const TweenElement& element : sequence.elements) {
    if (element.generation == 0) continue;
    const TweenRecord& child = *records_[element.slot];
    if (child.generation == element.generation && child.state == State::kLive) {
      length = std::max(length, element.at + TotalOf(child));
    }
  }
  return length;
}

bool TweenSystem::Forward(const TweenRecord& record, int pass) const {
  return record.loopKind != LoopKind::kYoyo || pass % 2 == 0;
}

TweenSystem::Moment TweenSystem::MomentAt(const TweenRecord& record, double sinceDelay) const {
  float span = SpanOf(record);
  // Avoids dividing by zero below. A record without length is complete at once in its last pass,
  // or stays in pass 0 for ever when it is endless.
  if (span <= 0) {
    if (record.loops < 0) return {0, 0, false};
    return {record.loops - 1, 0, true};
  }
  // The end belongs to the last pass: 3 loops of 2 seconds at time 6 give pass 2 with 2 seconds in
  // it, not pass 3 at 0.
  if (record.loops >= 0 && sinceDelay + kTimeEpsilon >= static_cast<double>(record.loops) * span) {
    return {record.loops - 1, span, true};
  }
  // Time 5 with a span of 2 is pass 2, 1 second in.
  double passes = std::floor(sinceDelay / span);
  return {static_cast<int>(passes), static_cast<float>(sinceDelay - passes * span), false};
}

// Puts a record at a time of its own, counted from the start of the delay, and fires the callbacks
// that belong to the move. The time may go backwards when a sequence plays its children back.
// Returns false when the record ended on the way.
bool TweenSystem::Goto(TweenRecord& record, double local) {
  if (local + kTimeEpsilon < record.delay) {
    // Played back into its delay: it shows its start again.
    if (record.started && record.lastLocal > local) {
      Moment start{0, 0, false};
      if (record.kind == Kind::kTween && !ApplyTween(record, start)) return false;
      if (record.kind == Kind::kSequence && !MoveSequence(record, start)) return false;
    }
    record.lastLocal = local;
    record.finished = false;
    return true;
  }
  if (!record.started) {
    // Set before the callbacks and never cleared while the record lives, so Begin and onStart run
    // once, when the delay is over and before the first Apply.
    record.started = true;
    if (record.kind == Kind::kSequence) record.length = LengthOf(record);
    if (record.kind == Kind::kTween && record.value &&
        !Guarded(record, [&record] { record.value->Begin(record.relative); })) {
      return false;
    }
    if (!Fire(record, record.onStart)) return false;
  }
  Moment moment = MomentAt(record, local - record.delay);
  if (record.kind == Kind::kTween && !ApplyTween(record, moment)) return false;
  if (record.kind == Kind::kSequence && !MoveSequence(record, moment)) return false;
  record.lastLocal = local;
  if (record.kind != Kind::kCall && !Fire(record, record.onUpdate)) return false;
  if (!moment.complete) {
    record.finished = false;
    return true;
  }
  // Staying at the end does not complete it again; only a move back before the end clears the
  // flag.
  if (record.finished) return true;
  // Set before the callbacks below, so killing with completion from inside one of them does not
  // complete a second time.
  record.finished = true;
  if (record.kind == Kind::kCall && !Fire(record, record.action)) return false;
  return Fire(record, record.onComplete);
}

bool TweenSystem::ApplyTween(TweenRecord& record, const Moment& moment) {
  if (!record.value) return true;
  // Without a duration the tween is at its end straight away.
  float x = record.duration > 0 ? moment.within / record.duration : 1;
  bool forward = Forward(record, moment.pass);
  float t = forward ? x : 1 - x;
  float progress;
  if (record.useCurve) {
    // A curve decides its own end value; the exact landing below is for the eases, some of which
    // stop just short of 1.
    progress = record.curve.Evaluate(t);
  } else if (moment.complete) {
    progress = forward ? 1.0f : 0.0f;  // land exactly on the end
  } else {
    progress = EaseValue(record.ease, t);
  }
  // The number of passes already done, handed on only for incremental loops; the other kinds get
  // 0.
  int passesOn = record.loopKind == LoopKind::kIncremental ? moment.pass : 0;
  return Guarded(record, [&] { record.value->Apply(progress, passesOn); });
}

// ---- sequences ----

bool TweenSystem::Insert(TweenRecord& sequence, TweenRecord& child, float at) {
  if (sequence.kind != Kind::kSequence) {
    Log::Error("only a sequence takes tweens");
    return false;
  }
  // Goto stores the time in lastLocal, so a value from 0 up means it has been played, even if only
  // within its delay.
  if (sequence.lastLocal >= 0) {
    Log::Error("a sequence takes tweens only before it starts");
    return false;
  }
  if (child.parent != TweenRecord::kNoParent || child.lastLocal >= 0) {
    Log::Error("a tween already in a sequence or playing cannot join one");
    return false;
  }
  // Walks up through the parents. If A holds B, putting A into B meets A on the way and is
  // refused; a cycle would send the recursive length and drop functions round for ever.
  for (TweenRecord* s = &sequence; s;
       s = s->parent == TweenRecord::kNoParent ? nullptr : records_[s->parent].get()) {
    if (s == &child) {
      Log::Error("a sequence cannot contain itself");
      return false;
    }
  }
  if (child.loops < 0) {
    Log::Error("an endless tween plays once inside a sequence");
    // An endless child would leave the sequence without a definite end. It is changed to one pass
    // and still accepted.
    child.loops = 1;
  }
  at = std::max(at, 0.0f);
  // From here on Update skips the child, and the sequence plays it.
  child.parent = sequence.slot;
  AddElement(sequence, {at, child.slot, child.generation, {}, false});
  sequence.cursor = std::max(sequence.cursor, at + TotalOf(child));
  return true;
}

void TweenSystem::InsertCallback(TweenRecord& sequence, float at, std::function<void()> fn) {
  if (sequence.kind != Kind::kSequence || sequence.lastLocal >= 0) {
    Log::Error("a sequence takes callbacks only before it starts");
    return;
  }
  at = std::max(at, 0.0f);
  // Generation 0 marks an element as a callback, so a child's generation must not be 0.
  AddElement(sequence, {at, 0, 0, std::move(fn), false});
  sequence.cursor = std::max(sequence.cursor, at);
}

void TweenSystem::AddElement(TweenRecord& sequence, TweenElement element) {
  // Kept in order of start, the order of adding among equals.
  auto place = std::upper_bound(sequence.elements.begin(), sequence.elements.end(), element.at,
                                [](float at, const TweenElement& other) { return at < other.at; });
  // Records the start of the latest addition, which need not be the last in the sorted list. It is
  // read before the element is moved from.
  sequence.lastStart = element.at;
  sequence.elements.insert(place, std::move(element));
}

bool TweenSystem::MoveSequence(TweenRecord& record, const Moment& moment) {
  float span = record.length;
  if (!record.begun) {
    record.begun = true;
    record.pass = 0;
    record.playhead = 0;
  }
  // Passes are played out one by one, so a long frame skips no callbacks: from pass 0 to pass 2,
  // both earlier passes run to their ends before the playhead enters the third.
  while (record.pass < moment.pass) {
    if (!PlayTo(record, Forward(record, record.pass) ? span : 0, true)) return false;
    ++record.pass;
    if (record.loopKind != LoopKind::kYoyo) {
      if (!Rewind(record)) return false;
    } else if (Forward(record, record.pass)) {
      // Back at the start, going forward again: its callbacks come again.
      for (TweenElement& element : record.elements) element.passed = false;
    }
  }
  while (record.pass > moment.pass) {
    // Played backwards (nested in a sequence going back and forth).
    if (!PlayTo(record, Forward(record, record.pass) ? 0 : span, true)) return false;
    --record.pass;
    if (record.loopKind != LoopKind::kYoyo) {
      // The previous pass is entered at its end. This jump fires no sequence callbacks but marks
      // them as passed, so playing back over them fires them.
      if (!PlayTo(record, span, false)) return false;
    }
  }
  // A yoyo's odd passes run backwards: 0.5 into such a pass of length 2 puts the playhead at 1.5.
  float head = Forward(record, moment.pass) ? moment.within : span - moment.within;
  return PlayTo(record, head, true);
}

bool TweenSystem::Rewind(TweenRecord& record) {
  if (!PlayTo(record, 0, false)) return false;
  for (TweenElement& element : record.elements) {
    element.passed = false;
    // PlayChild skips a child that is not moved beyond lastLocal, so without this a child rewound
    // to 0 would not be shown at 0 when the next pass begins.
    if (TweenRecord* child = Find(element.slot, element.generation)) child->lastLocal = -1;
  }
  return true;
}

// Moves the playhead and plays what lies on the way, in order of start going forward and in
// reverse going back. The fire flag silences only the sequence's own callback elements; the
// children's callbacks still run.
bool TweenSystem::PlayTo(TweenRecord& record, float head, bool fire) {
  uint32_t generation = record.generation;
  bool forward = head >= record.playhead;
  size_t count = record.elements.size();
  for (size_t n = 0; n < count; ++n) {
    TweenElement& element = record.elements[forward ? n : count - 1 - n];
    if (element.generation == 0) {
      // A callback at 1 fires when the head goes from 0.9 to 1.2, and again when it returns to
      // 0.8. The passed flag keeps it from firing twice in the same direction.
      bool crossed = forward ? !element.passed && head + kTimeEpsilon >= element.at
                             : element.passed && head < element.at;
      if (!crossed) continue;
      element.passed = forward;
      if (fire && !Fire(record, element.callback)) return false;
    } else if (!forward || head + kTimeEpsilon >= element.at) {
      if (!PlayChild(record, element, std::max(head - element.at, 0.0f), forward)) return false;
    }
    if (!Alive(record, generation)) return false;
  }
  record.playhead = head;
  return true;
}

bool TweenSystem::PlayChild(TweenRecord& sequence, TweenElement& element, float local,
                            bool forward) {
  TweenRecord* child = Find(element.slot, element.generation);
  if (!child) return true;  // killed: the sequence goes on without it
  // A child whose target is gone is dropped by itself, and the sequence plays on.
  if (!child->owner || (child->hasLife && !child->life)) {
    Drop(*child);
    return true;
  }
  // A 2 second child placed at 1 gets 3 when the head is at 4 and is held at 2. It has then
  // reached its end, and the next line skips it in later frames.
  double clamped = std::min<double>(local, TotalOf(*child));
  if (forward ? clamped <= child->lastLocal : clamped >= child->lastLocal) return true;
  uint32_t generation = sequence.generation;
  // The result is ignored, because only the sequence's survival matters to the caller. A finished
  // child stays live here, so it can be played back or repeated.
  Goto(*child, clamped);
  return Alive(sequence, generation);
}

}  // namespace tipper
