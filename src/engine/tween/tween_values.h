#pragma once

#include <functional>
#include <memory>

#include "engine/core/maths.h"
#include "engine/core/ref.h"
#include "engine/tween/tweens.h"

namespace tipper {

class Transform;

/// The property a tween moves: it reads its start value when the tween starts
/// and writes the value at each step.
class TweenValue {
 public:
  virtual ~TweenValue() = default;
  /// Reads the start value; with `relative` the end given is an offset from it.
  virtual void Begin(bool relative) = 0;
  /// Writes the value at eased progress `progress` of a pass, `passesOn` whole
  /// changes further on (incremental loops).
  virtual void Apply(float progress, int passesOn) = 0;
};

template <Tweenable T>
std::unique_ptr<TweenValue> MakePropertyValue(std::function<T()> get, std::function<void(T)> set,
                                              T end);

/// Euler angles in degrees, of the local or the world rotation.
std::unique_ptr<TweenValue> MakeRotationValue(Ref<Transform> target, bool local, RotateMode mode,
                                              Vec3 end);

}  // namespace tipper
