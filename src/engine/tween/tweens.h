#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/curve.h"
#include "engine/core/maths.h"
#include "engine/core/ref.h"
#include "engine/tween/ease.h"

// Tweens move a value to an end value over time; sequences play tweens one
// after another; delayed calls run a function later.
//
//   Tweens::MoveLocal(*this, door, Vec3(0, 2, 0), 0.5f)
//       .SetEase(Ease::kOutBack)
//       .SetUnscaled()
//       .OnComplete([this] { opened.Raise(); });
//
// Options are set after creation and nothing runs inside the creating call, not
// even at 0 s: a tween starts in the next tween update (later in the same frame
// when made before it). Its start value is read when its delay ends. Defaults:
// game time, out-quad, one pass. Tweens of one property coexist; the newest
// writes last. They run while their object is inactive. Every tween belongs to
// an owner and is dropped, without any callback, when the owner is destroyed,
// so a callback may capture `this`; a tween of an object's property is also
// dropped with that object. Killing is safe anywhere, callbacks included, and a
// handle to a finished tween is harmless.

namespace tipper {

class Engine;
class Transform;

/// How the passes of a looping tween follow each other.
enum class LoopKind : uint8_t {
  kRestart,      ///< each pass from the start again
  kYoyo,         ///< forward, then back
  kIncremental,  ///< each pass carries on from where the last ended
};
std::span<const EnumName<LoopKind>> EnumNames(LoopKind);

/// How a rotation tween gets to its end angles.
enum class RotateMode : uint8_t {
  kShortest,  ///< each Euler angle turns the shorter way round
  kFast,      ///< the shortest arc between the two orientations
  kFull,      ///< each Euler angle turns by the plain difference, past 360 if asked
  kAddLocal,  ///< the angles are added, about the object's own axes
};
std::span<const EnumName<RotateMode>> EnumNames(RotateMode);

/// A name, a number or an address that tweens are grouped by, to kill together.
class TweenId {
 public:
  TweenId() = default;
  TweenId(const char* text) : TweenId(std::string_view(text)) {}              // NOLINT
  TweenId(std::string_view text) : kind_(Kind::kText), text_(text) {}         // NOLINT
  TweenId(const std::string& text) : TweenId(std::string_view(text)) {}       // NOLINT
  TweenId(int number) : TweenId(static_cast<int64_t>(number)) {}              // NOLINT
  TweenId(int64_t number) : kind_(Kind::kNumber), number_(number) {}          // NOLINT
  TweenId(const void* address) : kind_(Kind::kAddress), address_(address) {}  // NOLINT

  bool empty() const { return kind_ == Kind::kNone; }
  bool operator==(const TweenId&) const = default;

 private:
  enum class Kind : uint8_t { kNone, kText, kNumber, kAddress };
  Kind kind_ = Kind::kNone;
  std::string text_;
  int64_t number_ = 0;
  const void* address_ = nullptr;
};

/// Names a tween, sequence or delayed call. A handle outlives what it names:
/// once that has ended, everything done through the handle does nothing.
class TweenHandle {
 public:
  TweenHandle() = default;
  /// Made by the tween system.
  TweenHandle(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}

  /// Waiting, running or looping: not completed and not killed.
  bool active() const;
  explicit operator bool() const { return active(); }
  /// Stops it; with `complete` it first jumps to its end and runs its completion.
  void Kill(bool complete = false) const;

  uint32_t slot() const { return slot_; }
  uint32_t generation() const { return generation_; }
  bool operator==(const TweenHandle&) const = default;

 private:
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;  ///< 0 names nothing
};

enum class TweenEvent : uint8_t {
  kStart,     ///< its delay has ended and its start value was read
  kUpdate,    ///< after each step that moved it
  kComplete,  ///< it reached its end (an endless loop never does)
  kKill,      ///< it ended: completed or killed, though not dropped with its owner
};

namespace detail {
void SetDelay(const TweenHandle& tween, float seconds);
void SetLoops(const TweenHandle& tween, int count, LoopKind kind);
void SetUnscaled(const TweenHandle& tween, bool unscaled);
void SetId(const TweenHandle& tween, TweenId id);
void SetTarget(const TweenHandle& tween, const void* target);
void SetTarget(const TweenHandle& tween, const Object& target);
void SetCallback(const TweenHandle& tween, TweenEvent event, std::function<void()> callback);
void SetEase(const TweenHandle& tween, Ease ease);
void SetEase(const TweenHandle& tween, const AnimationCurve& curve);
void SetRelative(const TweenHandle& tween, bool relative);
}  // namespace detail

/// The options every kind shares, chained: tween.SetDelay(1).SetUnscaled().
template <class Self>
class TweenOptions : public TweenHandle {
 public:
  using TweenHandle::TweenHandle;

  /// Seconds to wait before starting (on the tween's own clock).
  Self& SetDelay(float seconds) {
    detail::SetDelay(*this, seconds);
    return self();
  }
  /// Passes in all; -1 loops without end.
  Self& SetLoops(int count, LoopKind kind = LoopKind::kRestart) {
    detail::SetLoops(*this, count, kind);
    return self();
  }
  /// Real time instead of game time, so it runs at time scale 0.
  Self& SetUnscaled(bool unscaled = true) {
    detail::SetUnscaled(*this, unscaled);
    return self();
  }
  Self& SetId(TweenId id) {
    detail::SetId(*this, std::move(id));
    return self();
  }
  /// What KillTarget finds it by. Given an object (not an address), the tween
  /// is also dropped when that object is destroyed.
  Self& SetTarget(const void* target) {
    detail::SetTarget(*this, target);
    return self();
  }
  Self& SetTarget(const Object& target) {
    detail::SetTarget(*this, target);
    return self();
  }
  Self& OnStart(std::function<void()> fn) { return On(TweenEvent::kStart, std::move(fn)); }
  Self& OnUpdate(std::function<void()> fn) { return On(TweenEvent::kUpdate, std::move(fn)); }
  Self& OnComplete(std::function<void()> fn) { return On(TweenEvent::kComplete, std::move(fn)); }
  Self& OnKill(std::function<void()> fn) { return On(TweenEvent::kKill, std::move(fn)); }

 protected:
  Self& self() { return static_cast<Self&>(*this); }
  Self& On(TweenEvent event, std::function<void()> fn) {
    detail::SetCallback(*this, event, std::move(fn));
    return self();
  }
};

/// A tween of one value, or a delayed call.
class Tween final : public TweenOptions<Tween> {
 public:
  using TweenOptions::TweenOptions;

  Tween& SetEase(Ease ease) {
    detail::SetEase(*this, ease);
    return *this;
  }
  /// Eases by a curve of progress over time (0..1 each) instead.
  Tween& SetEase(const AnimationCurve& curve) {
    detail::SetEase(*this, curve);
    return *this;
  }
  /// The end value is an offset from the start value.
  Tween& SetRelative(bool relative = true) {
    detail::SetRelative(*this, relative);
    return *this;
  }
};

/// Tweens, intervals and callbacks on one timeline, played by the sequence's own
/// clock. Add to it before it starts; a tween's timing is read when it is
/// added, and a tween added to a sequence no longer plays on its own. A
/// callback runs whenever the playhead passes it. Its loops restart or go back
/// and forth.
class Sequence final : public TweenOptions<Sequence> {
 public:
  using TweenOptions::TweenOptions;

  /// At the end of everything so far.
  Sequence& Append(const TweenHandle& tween);
  /// Together with the last tween added.
  Sequence& Join(const TweenHandle& tween);
  /// At `seconds` from the sequence's start.
  Sequence& Insert(float seconds, const TweenHandle& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float seconds, std::function<void()> fn);
};

/// The values a tween can move.
template <class T>
concept Tweenable =
    std::is_same_v<T, float> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> ||
    std::is_same_v<T, Vec4> || std::is_same_v<T, Color> || std::is_same_v<T, Quat>;

namespace detail {
Tween MakeTween(Object& owner, std::function<float()> get, std::function<void(float)> set,
                float end, float seconds);
Tween MakeTween(Object& owner, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
                float seconds);
Tween MakeTween(Object& owner, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
                float seconds);
Tween MakeTween(Object& owner, std::function<Vec4()> get, std::function<void(Vec4)> set, Vec4 end,
                float seconds);
Tween MakeTween(Object& owner, std::function<Color()> get, std::function<void(Color)> set,
                Color end, float seconds);
Tween MakeTween(Object& owner, std::function<Quat()> get, std::function<void(Quat)> set, Quat end,
                float seconds);
}  // namespace detail

namespace Tweens {

/// Any value through a getter and a setter (a rotation turns the shortest arc).
/// Give the animated thing as the target so KillTarget finds the tween.
template <Tweenable T>
Tween To(Object& owner, std::type_identity_t<std::function<T()>> get,
         std::type_identity_t<std::function<void(T)>> set, T end, float seconds) {
  return detail::MakeTween(owner, std::move(get), std::move(set), end, seconds);
}

// Tweens of a transform; the transform is their target.
Tween Move(Object& owner, Transform& target, Vec3 end, float seconds);
Tween MoveLocal(Object& owner, Transform& target, Vec3 end, float seconds);
Tween Scale(Object& owner, Transform& target, Vec3 end, float seconds);
/// To world Euler angles, degrees.
Tween Rotate(Object& owner, Transform& target, Vec3 end, float seconds,
             RotateMode mode = RotateMode::kShortest);
Tween RotateLocal(Object& owner, Transform& target, Vec3 end, float seconds,
                  RotateMode mode = RotateMode::kShortest);

Sequence NewSequence(Object& owner);
/// Runs `fn` after `seconds` of game time (SetUnscaled for real time); never
/// inside this call, even at 0 s.
Tween DelayedCall(Object& owner, float seconds, std::function<void()> fn);

/// Killing returns how many it stopped; `complete` jumps each to its end first.
/// Tweens nested in a sequence end with it.
void Kill(const TweenHandle& tween, bool complete = false);
int KillTarget(const void* target, bool complete = false);
int KillId(const TweenId& id, bool complete = false);
/// Every tween, sequence and delayed call.
int KillAll(bool complete = false);

/// Room for this many tweens (delayed calls count as tweens) and sequences at
/// once before the pool has to grow.
void SetCapacity(int tweens, int sequences);
/// Tweens, sequences and delayed calls not yet ended, nested ones included.
int activeCount();

}  // namespace Tweens

/// Creates the tween system of this engine and runs it in the animation phase.
void InstallTweens(Engine& engine);

}  // namespace tipper
