#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace tipper {

// A routine is a coroutine that runs across frames, owned by a component and
// dropped with it:
//
//   Routine Loading::Fill() {
//     while (progress < 1) { bar->fill = progress; co_await NextFrame(); }
//     co_await Seconds(1);       // game time
//     co_await RealSeconds(0.5); // unaffected by the time scale
//   }
//   StartRoutine(Fill());
//
// Its first step runs at once, inside StartRoutine. Coroutine traps: take
// parameters by value (references dangle once the caller returns), and name an
// aggregate before awaiting it.

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  Handle handle() const { return handle_; }

 private:
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

enum class WaitKind { kNone, kNextFrame, kGameSeconds, kRealSeconds, kUntil, kEndOfFrame, kChild };

struct RoutineWait {
  WaitKind kind = WaitKind::kNone;
  double until = 0;
  long long frame = 0;
  std::function<bool()> predicate;
};

struct Routine::promise_type {
  // An explicit constructor: without one the promise would be built from the
  // coroutine's arguments.
  promise_type() {}  // NOLINT(modernize-use-equals-default)
  Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception() { error = std::current_exception(); }

  RoutineWait wait;
  Routine child;
  std::exception_ptr error;
};

namespace detail {
long long CurrentFrame();
double CurrentGameTime();
double CurrentRealTime();
/// Runs one step of a routine (and of the nested ones it waits for).
void ResumeRoutine(Routine::Handle handle);
}  // namespace detail

/// Resumes on the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    h.promise().wait = {WaitKind::kNextFrame, 0, detail::CurrentFrame(), {}};
  }
  void await_resume() const noexcept {}
};

/// Resumes after this many seconds of game time.
struct Seconds {
  explicit Seconds(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    h.promise().wait = {
        WaitKind::kGameSeconds, detail::CurrentGameTime() + seconds, detail::CurrentFrame(), {}};
  }
  void await_resume() const noexcept {}
};

/// Resumes after this many seconds of real time, whatever the time scale.
struct RealSeconds {
  explicit RealSeconds(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    h.promise().wait = {
        WaitKind::kRealSeconds, detail::CurrentRealTime() + seconds, detail::CurrentFrame(), {}};
  }
  void await_resume() const noexcept {}
};

/// Resumes in the first routine pass where the condition holds (checked from the
/// next frame on).
struct Until {
  explicit Until(std::function<bool()> condition) : condition(std::move(condition)) {}
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) {
    h.promise().wait = {WaitKind::kUntil, 0, detail::CurrentFrame(), std::move(condition)};
  }
  void await_resume() const noexcept {}
};

/// Resumes after this frame is drawn.
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    h.promise().wait = {WaitKind::kEndOfFrame, 0, detail::CurrentFrame(), {}};
  }
  void await_resume() const noexcept {}
};

/// `co_await Other()` runs the nested routine to its end first.
struct RoutineAwaiter {
  Routine routine;
  bool await_ready() {
    if (!routine.valid()) return true;
    detail::ResumeRoutine(routine.handle());
    return routine.done() && !routine.handle().promise().error;
  }
  void await_suspend(Routine::Handle h) {
    h.promise().wait = {WaitKind::kChild, 0, detail::CurrentFrame(), {}};
    h.promise().child = std::move(routine);
  }
  void await_resume() const noexcept {}
};
inline RoutineAwaiter operator co_await(Routine&& routine) { return {std::move(routine)}; }

}  // namespace tipper
