#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace tipper {

class Object;

/// Shared between an object and the Refs that point at it. It outlives the
/// object while any Ref remains, and then reads as empty.
struct Anchor {
  Object* target = nullptr;
  uint32_t refs = 0;
};

/// Using an empty Ref throws this. The engine catches it at each hook and
/// callback, logs the object's path and goes on.
class EmptyRefError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

/// Base of everything a Ref can point at: scene objects and components.
class Object {
 public:
  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  Anchor* anchor() const { return anchor_; }

 private:
  Anchor* anchor_;
};

namespace detail {
void ReleaseAnchor(Anchor* anchor);
[[noreturn]] void ThrowEmptyRef();
}  // namespace detail

/// A weak handle: it tests false once its target is destroyed. Main thread only.
template <class T>
class Ref {
 public:
  using element_type = T;

  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  Ref(T* target) {        // NOLINT(google-explicit-constructor)
    if (target) Attach(static_cast<const Object*>(target)->anchor());
  }
  Ref(T& target) : Ref(&target) {}  // NOLINT(google-explicit-constructor)
  Ref(const Ref& other) { Attach(other.anchor_); }
  Ref(Ref&& other) noexcept : anchor_(other.anchor_) { other.anchor_ = nullptr; }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
      : Ref(other.get()) {}  // NOLINT(google-explicit-constructor)
  ~Ref() { Detach(); }

  Ref& operator=(const Ref& other) {
    if (other.anchor_ != anchor_) {
      Detach();
      Attach(other.anchor_);
    }
    return *this;
  }
  Ref& operator=(Ref&& other) noexcept {
    if (this != &other) {
      Detach();
      anchor_ = other.anchor_;
      other.anchor_ = nullptr;
    }
    return *this;
  }
  Ref& operator=(T* target) { return *this = Ref(target); }

  /// The target, or null when empty or destroyed.
  T* get() const { return anchor_ && anchor_->target ? static_cast<T*>(anchor_->target) : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return &Deref(); }
  T& operator*() const { return Deref(); }
  /// The target, or throws EmptyRefError.
  T& Deref() const {
    T* target = get();
    if (!target) detail::ThrowEmptyRef();
    return *target;
  }
  void Reset() { Detach(); }

  template <class U>
  bool operator==(const Ref<U>& other) const {
    return static_cast<const void*>(get()) == static_cast<const void*>(other.get());
  }
  bool operator==(const T* other) const { return get() == other; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  void Attach(Anchor* anchor) {
    anchor_ = anchor;
    if (anchor_) ++anchor_->refs;
  }
  void Detach() {
    if (anchor_) detail::ReleaseAnchor(anchor_);
    anchor_ = nullptr;
  }

  Anchor* anchor_ = nullptr;
};

/// Whether a raw pointer's target still lives is unknowable; a Ref's is known.
template <class T>
bool Alive(const Ref<T>& ref) {
  return ref.get() != nullptr;
}

}  // namespace tipper
