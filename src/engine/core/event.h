#pragma once

#include <functional>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/type.h"

namespace tipper {

class SceneObject;

/// One call wired in data. When its event is raised it calls an operation, or
/// sets a described field, on a target named by path or found by component type
/// in the loaded scenes at that moment:
///   {"target": "../Panel", "call": "Widget.Show"}
///   {"find": "CarParkGameRule", "call": "Pause"}
///   {"target": ".", "set": "Image.color", "value": [1, 0, 0, 1]}
/// A call without a type ("call": "ParkOK") reaches every component of the
/// target that has the operation. Without "args" the event's own arguments pass on.
struct WiredCall {
  Ref<SceneObject> target;
  std::string find;
  std::string component;
  std::string member;
  bool isSet = false;
  std::vector<Json> args;
  Json value;

  void Invoke(std::span<const Arg> eventArgs) const;
  /// "Widget.Show" and the like, for the workbench's screen listing.
  std::string Describe() const;
};

namespace detail {
template <class A>
Arg MakeArg(A&& value) {
  using D = std::remove_cvref_t<A>;
  if constexpr (std::is_arithmetic_v<D> || std::is_enum_v<D> || std::is_same_v<D, std::string> ||
                std::is_pointer_v<D> || std::is_same_v<D, Vec2> || std::is_same_v<D, Vec3> ||
                std::is_same_v<D, Color>) {
    return Arg(D(value));
  } else {
    return Arg(&value);
  }
}
}  // namespace detail

/// A list of things to do when something happens: listeners added in code and
/// calls wired in data. Safe to change while raised: a listener added during a
/// raise hears the next one; a removed one is not called again.
template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  Event() = default;
  // Copying an event copies its wired calls, not its code listeners.
  Event(const Event& other) : wired_(other.wired_) {}
  Event& operator=(const Event& other) {
    wired_ = other.wired_;
    return *this;
  }

  /// Listens until `owner` is destroyed or the listener is removed.
  int AddListener(Object& owner, Listener listener) {
    return Add(Ref<Object>(&owner), true, std::move(listener));
  }
  /// Listens until removed.
  int AddListener(Listener listener) { return Add({}, false, std::move(listener)); }
  void RemoveListener(int id) {
    for (Entry& e : listeners_) {
      if (e.id == id) e.removed = true;
    }
    Sweep();
  }
  size_t listenerCount() const {
    size_t n = 0;
    for (const Entry& e : listeners_) n += e.removed ? 0 : 1;
    return n;
  }

  void Raise(Args... args) {
    ++raising_;
    size_t count = listeners_.size();
    for (size_t i = 0; i < count; ++i) {
      if (listeners_[i].removed) continue;
      if (listeners_[i].owned && !listeners_[i].owner) {
        listeners_[i].removed = true;
        continue;
      }
      Listener fn = listeners_[i].fn;  // the listener may remove itself
      fn(args...);
    }
    if (!wired_.empty()) {
      std::vector<Arg> packed{detail::MakeArg(args)...};
      std::vector<WiredCall> wired = wired_;
      for (const WiredCall& call : wired) call.Invoke(packed);
    }
    --raising_;
    Sweep();
  }
  void operator()(Args... args) { Raise(args...); }

  std::vector<WiredCall>& wired() { return wired_; }
  const std::vector<WiredCall>& wired() const { return wired_; }

 private:
  struct Entry {
    int id;
    Ref<Object> owner;
    bool owned;
    bool removed;
    Listener fn;
  };
  int Add(Ref<Object> owner, bool owned, Listener listener) {
    int id = ++nextId_;
    listeners_.push_back({id, std::move(owner), owned, false, std::move(listener)});
    return id;
  }
  void Sweep() {
    if (raising_ == 0) std::erase_if(listeners_, [](const Entry& e) { return e.removed; });
  }

  std::vector<Entry> listeners_;
  std::vector<WiredCall> wired_;
  int nextId_ = 0;
  int raising_ = 0;
};

namespace detail {
/// Reading, writing and copying the wired calls of any event.
class WiredCallsKind {
 public:
  static void Read(const Json& in, std::vector<WiredCall>& calls, ReadContext& context);
  static Json Write(const std::vector<WiredCall>& calls, WriteContext& context);
  static void Copy(const std::vector<WiredCall>& from, std::vector<WiredCall>& to,
                   CopyContext& context);
};

template <class... Args>
class EventKind final : public TypedKind<Event<Args...>> {
 public:
  std::string name() const override { return "event"; }
  void ReadValue(const Json& in, Event<Args...>& value, ReadContext& context) const override {
    WiredCallsKind::Read(in, value.wired(), context);
  }
  Json WriteValue(const Event<Args...>& value, WriteContext& context) const override {
    return WiredCallsKind::Write(value.wired(), context);
  }
  void CopyValue(const Event<Args...>& from, Event<Args...>& to,
                 CopyContext& context) const override {
    WiredCallsKind::Copy(from.wired(), to.wired(), context);
  }
  bool EqualValue(const Event<Args...>& a, const Event<Args...>& b) const override {
    return a.wired().empty() && b.wired().empty();
  }
  const std::vector<WiredCall>* WiredCalls(const void* value) const override {
    return &static_cast<const Event<Args...>*>(value)->wired();
  }
};
}  // namespace detail

template <class... Args>
struct FieldKindFor<Event<Args...>> {
  static const FieldKind& Get() {
    static const detail::EventKind<Args...> kind;
    return kind;
  }
};

}  // namespace tipper
