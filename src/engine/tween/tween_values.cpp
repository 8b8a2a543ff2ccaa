/*
 * Works out and writes the value of a tween's property at a given progress. Begin fixes the start
 * and the end or change once, and Apply derives each value from those stored figures, so Begin has
 * to come first. One class goes through a getter and setter and leans on small arithmetic
 * templates specialised for Color and Quat; the other turns a Transform by Euler angles in one of
 * four ways. Factories hide both behind TweenValue.
 */
#include "engine/tween/tween_values.h"

#include "engine/core/transform.h"

namespace tipper {
namespace {

// Progress is not clamped, so a value outside 0 to 1 runs past an end: Mix(2, 10, 1.1) gives 10.8.
template <class T>
T Mix(T a, T b, float t) {
  return a + (b - a) * t;
}
template <>
Color Mix(Color a, Color b, float t) {
  return Maths::LerpUnclamped(a, b, t);
}
template <>
Quat Mix(Quat a, Quat b, float t) {
  return glm::slerp(a, b, t);
}

template <class T>
T Plus(T a, T b) {
  return a + b;
}
template <>
Color Plus(Color a, Color b) {
  return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
// The product applies b first and then a, so a relative end turns about the axes of the start
// rotation, not the outer ones.
template <>
Quat Plus(Quat a, Quat b) {
  return a * b;
}

template <class T>
T Minus(T a, T b) {
  return a - b;
}
template <>
Color Minus(Color a, Color b) {
  return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}

template <class T>
T Times(T a, float n) {
  return a * n;
}
template <>
Color Times(Color a, float n) {
  return {a.r * n, a.g * n, a.b * n, a.a * n};
}

/// The rotation `turn` applied `count` times.
Quat Repeated(Quat turn, int count) {
  float angle = glm::angle(turn);
  // A turn this small has no dependable axis, so it counts as none. Otherwise the angle is
  // multiplied: a quarter turn with count 3 becomes 270 degrees about the same axis.
  if (angle < Maths::kEpsilon) return Quat(1, 0, 0, 0);
  return glm::angleAxis(angle * static_cast<float>(count), glm::axis(turn));
}

template <Tweenable T>
class PropertyValue final : public TweenValue {
 public:
  PropertyValue(std::function<T()> get, std::function<void(T)> set, T end)
      : get_(std::move(get)), set_(std::move(set)), given_(end) {}

  void Begin(bool relative) override {
    start_ = get_();
    end_ = relative ? Plus(start_, given_) : given_;
  }

  void Apply(float progress, int passesOn) override {
    T value = Mix(start_, end_, progress);
    if (passesOn != 0) {
      if constexpr (std::is_same_v<T, Quat>) {
        // The turn from start to end is taken in the outer frame and multiplied on the left, so
        // progress 0 with one pass on lands on end_, where the pass before stopped.
        value = Repeated(end_ * glm::inverse(start_), passesOn) * value;
      } else {
        // Start 2, end 5, progress 0.5 and two passes on give 3.5 + 3 * 2 = 9.5.
        value = Plus(value, Times(Minus(end_, start_), static_cast<float>(passesOn)));
      }
    }
    set_(value);
  }

 private:
  std::function<T()> get_;
  std::function<void(T)> set_;
  T given_;
  T start_{};
  T end_{};
};

class RotationValue final : public TweenValue {
 public:
  RotationValue(Ref<Transform> target, bool local, RotateMode mode, Vec3 end)
      : target_(std::move(target)), local_(local), mode_(mode), given_(end) {}

  void Begin(bool relative) override {
    Transform* t = target_.get();
    if (!t) return;
    startRotation_ = local_ ? t->localRotation() : t->rotation();
    startAngles_ = Maths::ToEuler(startRotation_);
    switch (mode_) {
      case RotateMode::kFast:
        endRotation_ = relative ? startRotation_ * Maths::Euler(given_) : Maths::Euler(given_);
        break;
      case RotateMode::kShortest:
        // Only the source of the change differs between this mode and kFull: DeltaAngle per axis
        // here, a plain subtraction there. kFull from 350 to 10 thus turns by -340.
        change_ = relative ? given_
                           : Vec3(Maths::DeltaAngle(startAngles_.x, given_.x),
                                  Maths::DeltaAngle(startAngles_.y, given_.y),
                                  Maths::DeltaAngle(startAngles_.z, given_.z));
        break;
      case RotateMode::kFull:
        change_ = relative ? given_ : given_ - startAngles_;
        break;
      // Neither `relative` nor the local or world choice matters in this mode: the angles are
      // added to the local rotation.
      case RotateMode::kAddLocal:
        change_ = given_;
        added_ = Quat(1, 0, 0, 0);
        break;
    }
  }

  void Apply(float progress, int passesOn) override {
    Transform* t = target_.get();
    if (!t) return;
    // Whole passes and progress add up: 0.25 with two passes on is 2.25, so a change of 90 degrees
    // stands at 202.5.
    float along = progress + static_cast<float>(passesOn);
    switch (mode_) {
      case RotateMode::kFast: {
        Quat rotation = glm::slerp(startRotation_, endRotation_, progress);
        if (passesOn != 0) {
          rotation = Repeated(endRotation_ * glm::inverse(startRotation_), passesOn) * rotation;
        }
        Write(*t, rotation);
        break;
      }
      case RotateMode::kShortest:
      case RotateMode::kFull:
        Write(*t, Maths::Euler(startAngles_ + change_ * along));
        break;
      case RotateMode::kAddLocal: {
        // Take back what this tween added so far and add the new amount, about
        // the object's own axes, so other changes to the rotation stay.
        Quat added = Maths::Euler(change_ * along);
        t->SetLocalRotation(t->localRotation() * glm::inverse(added_) * added);
        // Kept for the next step: going from progress 0.5 to 1 of a 90 degree change takes back 45
        // and adds 90.
        added_ = added;
        break;
      }
    }
  }

 private:
  void Write(Transform& t, Quat rotation) const {
    if (local_) {
      t.SetLocalRotation(rotation);
    } else {
      t.SetRotation(rotation);
    }
  }

  Ref<Transform> target_;
  bool local_;
  RotateMode mode_;
  Vec3 given_;
  Quat startRotation_{1, 0, 0, 0};
  Quat endRotation_{1, 0, 0, 0};
  Vec3 startAngles_{0};
  Vec3 change_{0};
  Quat added_{1, 0, 0, 0};
};

}  // namespace

template <Tweenable T>
std::unique_ptr<TweenValue> MakePropertyValue(std::function<T()> get, std::function<void(T)> set,
                                              T end) {
  return std::make_unique<PropertyValue<T>>(std::move(get), std::move(set), end);
}

// The template's body is in this file alone, so other files can link only the types instantiated
// here.
template std::unique_ptr<TweenValue> MakePropertyValue(std::function<float()>,
                                                       std::function<void(float)>, float);
template std::unique_ptr<TweenValue> MakePropertyValue(std::function<Vec2()>,
                                                       std::function<void(Vec2)>, Vec2);
template std::unique_ptr<TweenValue> MakePropertyValue(std::function<Vec3()>,
                                                       std::function<void(Vec3)>, Vec3);
template std::unique_ptr<TweenValue> MakePropertyValue(std::function<Vec4()>,
                                                       std::function<void(Vec4)>, Vec4);
template std::unique_ptr<TweenValue> MakePropertyValue(std::function<Color()>,
                                                       std::function<void(Color)>, Color);
template std::unique_ptr<TweenValue> MakePropertyValue(std::function<Quat()>,
                                                       std::function<void(Quat)>, Quat);

std::unique_ptr<TweenValue> MakeRotationValue(Ref<Transform> target, bool local, RotateMode mode,
                                              Vec3 end) {
  return std::make_unique<RotationValue>(std::move(target), local, mode, end);
}

}  // namespace tipper
