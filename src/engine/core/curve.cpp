/*
 * Evaluates animation curves and colour gradients from keys stored in any order. Each evaluation
 * scans the whole list for the keys around the time asked for, so nothing is sorted or cached and
 * keys can be edited freely between calls. Curves then blend with tangents, gradients linearly,
 * and both hold the end key's value outside the keys.
 */
#include "engine/core/curve.h"

#include <cmath>

namespace tipper {
namespace {

/// The keys either side of `time` in time order: `before` is the latest at or
/// before it, `after` the earliest after it; either may be missing.
template <class Key>
void Bracket(const std::vector<Key>& keys, float time, const Key*& before, const Key*& after) {
  before = nullptr;
  after = nullptr;
  for (const Key& key : keys) {
    if (key.time <= time) {
      // With keys at the same time the last in the list wins here, while the first wins for
      // `after`. A curve with two keys at time 1 therefore runs up to the first of them and
      // continues from the second, which makes a clean step.
      if (!before || key.time >= before->time) before = &key;
    } else if (!after || key.time < after->time) {
      after = &key;
    }
  }
}

/// The earliest key, for times before every key.
template <class Key>
const Key& Earliest(const std::vector<Key>& keys) {
  const Key* first = &keys.front();
  for (const Key& key : keys) {
    if (key.time < first->time) first = &key;
  }
  return *first;
}

// Needs a.time < b.time, which Bracket ensures since `after` is strictly later than `before`.
// Tangents are slopes per unit of time, so they are multiplied by the span to fit u, which runs
// 0..1. For keys (0, 0) and (2, 4) with slopes of 2, time 1 gives u = 0.5 and 0 + 0.5 + 2 - 0.5 =
// 2.
float Hermite(const Keyframe& a, const Keyframe& b, float time) {
  float span = b.time - a.time;
  if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
  float u = (time - a.time) / span;
  float u2 = u * u;
  float u3 = u2 * u;
  float h00 = 2 * u3 - 3 * u2 + 1;
  float h10 = u3 - 2 * u2 + u;
  float h01 = -2 * u3 + 3 * u2;
  float h11 = u3 - u2;
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace

void Keyframe::Describe(Struct<Keyframe>& s) {
  s.Field("time", &Keyframe::time)
      .Field("value", &Keyframe::value)
      .Field("inTangent", &Keyframe::inTangent)
      .Field("outTangent", &Keyframe::outTangent);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Equal times would divide by zero. The two keys then act as a step: v0 before t0, v1 from t0
  // on.
  float slope = t1 == t0 ? 0.0f : (v1 - v0) / (t1 - t0);
  return {{t0, v0, slope, slope}, {t1, v1, slope, slope}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return {{t0, v0, 0, 0}, {t1, v1, 0, 0}};
}

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  const Keyframe* before;
  const Keyframe* after;
  Bracket(keys, time, before, after);
  if (!before) return Earliest(keys).value;
  if (!after) return before->value;
  return Hermite(*before, *after, time);
}

void AnimationCurve::Describe(Struct<AnimationCurve>& s) { s.Field("keys", &AnimationCurve::keys); }

void GradientColorKey::Describe(Struct<GradientColorKey>& s) {
  s.Field("color", &GradientColorKey::color).Field("time", &GradientColorKey::time);
}

void GradientAlphaKey::Describe(Struct<GradientAlphaKey>& s) {
  s.Field("alpha", &GradientAlphaKey::alpha).Field("time", &GradientAlphaKey::time);
}

Color Gradient::Evaluate(float time) const {
  time = Maths::Clamp01(time);
  Color out = Color::White();
  if (!colorKeys.empty()) {
    const GradientColorKey* before;
    const GradientColorKey* after;
    Bracket(colorKeys, time, before, after);
    // Before the first key `before` and `after` become the same key. The test `before->time <
    // time` then fails, which holds that key's colour and avoids dividing by a zero span.
    if (!before) before = &Earliest(colorKeys);
    Color color = before->color;
    if (after && before->time < time) {
      // Keys at 0.2 and 0.6 and a time of 0.3 give a factor of 0.1 / 0.4 = 0.25.
      color = Maths::LerpUnclamped(before->color, after->color,
                                   (time - before->time) / (after->time - before->time));
    }
    out = {color.r, color.g, color.b, 1};
  }
  if (!alphaKeys.empty()) {
    const GradientAlphaKey* before;
    const GradientAlphaKey* after;
    Bracket(alphaKeys, time, before, after);
    if (!before) before = &Earliest(alphaKeys);
    out.a = before->alpha;
    if (after && before->time < time) {
      out.a = Maths::LerpUnclamped(before->alpha, after->alpha,
                                   (time - before->time) / (after->time - before->time));
    }
  }
  return out;
}

void Gradient::Describe(Struct<Gradient>& s) {
  s.Field("colorKeys", &Gradient::colorKeys).Field("alphaKeys", &Gradient::alphaKeys);
}

}  // namespace tipper
