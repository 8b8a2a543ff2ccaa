#pragma once

#include <initializer_list>
#include <vector>

#include "engine/core/maths.h"
#include "engine/core/type.h"

namespace tipper {

/// One key of an animation curve. Tangents are slopes (value per unit of time);
/// an infinite one holds the key's value until the next key.
struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;

  static void Describe(Struct<Keyframe>& s);
  bool operator==(const Keyframe&) const = default;
};

/// A value over time through its keys, smooth between them (cubic Hermite) and
/// level outside them. An empty curve is 0 everywhere. In data:
///   {"keys": [{"time": 0, "value": 0, "outTangent": 2}, {"time": 1, "value": 1}]}
class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys) : keys(keys) {}

  /// A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  /// Flat at both ends, S-shaped between.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  float Evaluate(float time) const;
  bool empty() const { return keys.empty(); }

  static void Describe(Struct<AnimationCurve>& s);
  bool operator==(const AnimationCurve&) const = default;

  /// Keys in any order; they are taken in time order.
  std::vector<Keyframe> keys;
};

struct GradientColorKey {
  Color color = Color::White();  ///< its alpha is not used; alpha keys give it
  float time = 0;                ///< 0..1

  static void Describe(Struct<GradientColorKey>& s);
  bool operator==(const GradientColorKey&) const = default;
};

struct GradientAlphaKey {
  float alpha = 1;
  float time = 0;  ///< 0..1

  static void Describe(Struct<GradientAlphaKey>& s);
  bool operator==(const GradientAlphaKey&) const = default;
};

/// Colours along 0..1, blended linearly between keys; colour and alpha have keys
/// of their own. The default is plain opaque white.
class Gradient {
 public:
  /// `time` is clamped to 0..1. No colour keys give white, no alpha keys 1.
  Color Evaluate(float time) const;

  static void Describe(Struct<Gradient>& s);
  bool operator==(const Gradient&) const = default;

  std::vector<GradientColorKey> colorKeys{{Color::White(), 0}, {Color::White(), 1}};
  std::vector<GradientAlphaKey> alphaKeys{{1, 0}, {1, 1}};
};

}  // namespace tipper
