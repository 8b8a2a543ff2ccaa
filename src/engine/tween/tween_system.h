#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/ref.h"
#include "engine/tween/tween_values.h"
#include "engine/tween/tweens.h"

namespace tipper {

class Component;
class Runtime;

/// One entry of a sequence's timeline: a nested tween or sequence, or a callback.
struct TweenElement {
  float at = 0;  ///< seconds from the sequence's start
  uint32_t slot = 0;
  uint32_t generation = 0;  ///< 0 for a callback
  std::function<void()> callback;
  bool passed = false;  ///< a callback the playhead has gone past
};

/// Everything about one tween, sequence or delayed call. Records are pooled:
/// a handle names one by slot and generation.
struct TweenRecord {
  enum class Kind : uint8_t { kTween, kSequence, kCall };
  enum class State : uint8_t { kFree, kLive, kDead };
  static constexpr uint32_t kNoParent = std::numeric_limits<uint32_t>::max();

  Kind kind = Kind::kTween;
  State state = State::kFree;
  uint32_t slot = 0;
  uint32_t generation = 1;
  uint32_t parent = kNoParent;  ///< the sequence it plays in
  uint64_t serial = 0;          ///< order of making
  long long bornFrame = 0;

  Ref<Object> owner;
  Ref<Object> life;  ///< the object whose property it moves, when there is one
  bool hasLife = false;
  const void* target = nullptr;
  TweenId id;

  float duration = 0;  ///< seconds of one pass
  float delay = 0;
  int loops = 1;  ///< -1 without end
  LoopKind loopKind = LoopKind::kRestart;
  bool unscaled = false;
  bool relative = false;
  Ease ease = Ease::kOutQuad;
  bool useCurve = false;
  AnimationCurve curve;

  bool started = false;   ///< its delay ended
  bool finished = false;  ///< at its end (a nested one may be played back)
  bool killing = false;
  int calling = 0;        ///< callbacks of it running now
  double local = 0;       ///< seconds since it began waiting, its delay included
  double lastLocal = -1;  ///< the local time last played; -1 before it was reached

  std::unique_ptr<TweenValue> value;
  std::function<void()> onStart, onUpdate, onComplete, onKill;
  std::function<void()> action;  ///< a delayed call's function

  // Sequences.
  std::vector<TweenElement> elements;
  float cursor = 0;     ///< where Append puts the next element
  float lastStart = 0;  ///< where Join puts it
  float length = 0;     ///< one pass, fixed when the sequence starts
  bool begun = false;   ///< the playhead has been placed
  int pass = 0;         ///< the playhead's pass
  float playhead = 0;   ///< its position within the pass's timeline
};

/// Runs every tween once a frame, in the order they were made.
class TweenSystem {
 public:
  explicit TweenSystem(Runtime& runtime);
  ~TweenSystem();
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  /// The system of the running game; null before InstallTweens.
  static TweenSystem* Current();
  static TweenSystem& Create(Runtime& runtime);

  void Update();

  TweenRecord& Make(TweenRecord::Kind kind, Object& owner);
  /// The live record a handle names, or null.
  TweenRecord* Find(const TweenHandle& handle);
  TweenRecord* Find(uint32_t slot, uint32_t generation);

  void Kill(TweenRecord& record, bool complete);
  template <class Match>
  int KillWhere(Match&& match, bool complete);
  /// Replaces a callback; one running now is kept until the frame's sweep.
  void Replace(TweenRecord& record, std::function<void()>& slot, std::function<void()> fn);

  /// Puts `child` on `sequence`'s timeline at `at` seconds; false (logged) when
  /// it cannot go there.
  bool Insert(TweenRecord& sequence, TweenRecord& child, float at);
  void InsertCallback(TweenRecord& sequence, float at, std::function<void()> fn);

  void SetCapacity(int tweens, int sequences);
  int activeCount() const { return liveTweens_ + liveSequences_; }

 private:
  struct Moment {
    int pass;
    float within;  ///< seconds into the pass
    bool complete;
  };

  void Advance(TweenRecord& record, float gameSeconds, float realSeconds, long long frame);
  /// Plays `record` at `local` seconds; false once it died doing so.
  bool Goto(TweenRecord& record, double local);
  Moment MomentAt(const TweenRecord& record, double sinceDelay) const;
  float SpanOf(const TweenRecord& record) const;
  /// Delay and every pass: how long it takes inside a sequence.
  float TotalOf(const TweenRecord& record) const;
  float LengthOf(const TweenRecord& record) const;
  bool ApplyTween(TweenRecord& record, const Moment& moment);
  bool MoveSequence(TweenRecord& record, const Moment& moment);
  bool PlayTo(TweenRecord& record, float head, bool fire);
  bool Rewind(TweenRecord& record);
  bool PlayChild(TweenRecord& sequence, TweenElement& element, float local, bool forward);
  void AddElement(TweenRecord& sequence, TweenElement element);
  bool Forward(const TweenRecord& record, int pass) const;

  /// Runs a callback of `record`; false when the record died in it.
  bool Fire(TweenRecord& record, const std::function<void()>& fn);
  template <class Fn>
  bool Guarded(TweenRecord& record, Fn&& fn);
  bool Alive(const TweenRecord& record, uint32_t generation) const;
  void Finish(TweenRecord& record);
  /// Runs the kill callbacks of it and its nested ones, then drops them.
  void End(TweenRecord& record);
  bool EndChildren(TweenRecord& sequence);
  /// Ends it without another callback.
  void Drop(TweenRecord& record);
  void Sweep();
  void Free(TweenRecord& record);
  void Grow(size_t records);
  void CheckCapacity();
  static const Component* ComponentOf(const TweenRecord& record);

  Runtime& runtime_;
  std::vector<std::unique_ptr<TweenRecord>> records_;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> active_;  ///< top-level records, oldest first
  std::vector<uint32_t> dead_;    ///< to free at the next sweep
  std::vector<std::function<void()>> replaced_;
  bool updating_ = false;
  uint64_t serial_ = 0;
  int tweenCapacity_ = 0;
  int sequenceCapacity_ = 0;
  int liveTweens_ = 0;
  int liveSequences_ = 0;
  bool warned_ = false;
};

template <class Match>
int TweenSystem::KillWhere(Match&& match, bool complete) {
  int killed = 0;
  // Callbacks of the killed may make new tweens: those are left alone.
  uint64_t last = serial_;
  for (size_t i = 0; i < records_.size(); ++i) {
    TweenRecord& record = *records_[i];
    if (record.state != TweenRecord::State::kLive || record.serial > last) continue;
    if (!match(record)) continue;
    Kill(record, complete);
    ++killed;
  }
  return killed;
}

}  // namespace tipper
