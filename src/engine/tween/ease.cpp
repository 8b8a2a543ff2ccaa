/*
 * Holds the easing curves and one table that ties each to its enum value and its name in data.
 * EaseValue and EaseName go through EntryOf, which indexes the table by the enum's number, while
 * FindEase searches it by name. A compile-time check keeps the table in the enum's order, since
 * the indexing depends on it. The functions are pure and share nothing but the constants.
 */
#include "engine/tween/ease.h"

#include <array>
#include <cmath>

#include "engine/core/maths.h"

namespace tipper {
namespace {

using Maths::kPi;

constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;
// The square of kBounceSpan, 2.75 * 2.75, which makes the first arc reach exactly 1 at t = 1 /
// 2.75. The two have to change together.
constexpr float kBounceFactor = 7.5625f;
constexpr float kBounceSpan = 2.75f;
constexpr float kElasticPeriod = 0.3f;
// A quarter period makes the sine -1 where the wave begins: OutElastic is then 1 - 1 = 0 at t = 0.
constexpr float kElasticPhase = kElasticPeriod / 4;  ///< the amplitude equals the change
constexpr float kElasticRate = 2 * kPi / kElasticPeriod;

float Immediate(float) { return 1; }
float Linear(float t) { return Maths::Clamp01(t); }

float Spring(float t) {
  // Past 1 the base of the power would be negative and the result NaN. At t = 0.5 the curve is
  // already at about 1.05, and it comes back to 1 at the end.
  t = Maths::Clamp01(t);
  float wave = std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f);
  return (wave + t) * (1 + 1.2f * (1 - t));
}

float InQuad(float t) { return t * t; }
float OutQuad(float t) { return -t * (t - 2); }
float InOutQuad(float t) {
  // The in-out eases double t and join two halves at 0.5. Here t = 0.75 becomes 1.5, then 0.5, and
  // gives 0.875.
  t *= 2;
  if (t < 1) return 0.5f * t * t;
  t -= 1;
  return -0.5f * (t * (t - 2) - 1);
}

float InCubic(float t) { return t * t * t; }
float OutCubic(float t) {
  t -= 1;
  return t * t * t + 1;
}
float InOutCubic(float t) {
  t *= 2;
  if (t < 1) return 0.5f * t * t * t;
  // Shifted by 2, the second half runs from -1 to 0: t = 0.75 gives -0.5 and 0.5 * (-0.125 + 2) =
  // 0.9375.
  t -= 2;
  return 0.5f * (t * t * t + 2);
}

float InQuart(float t) { return t * t * t * t; }
float OutQuart(float t) {
  t -= 1;
  // An even power loses the sign of t - 1, so the curve is turned over by the minus; the cubic and
  // quintic forms add 1 instead.
  return -(t * t * t * t - 1);
}
float InOutQuart(float t) {
  t *= 2;
  if (t < 1) return 0.5f * t * t * t * t;
  t -= 2;
  return -0.5f * (t * t * t * t - 2);
}

float InQuint(float t) { return t * t * t * t * t; }
float OutQuint(float t) {
  t -= 1;
  return t * t * t * t * t + 1;
}
float InOutQuint(float t) {
  t *= 2;
  if (t < 1) return 0.5f * t * t * t * t * t;
  t -= 2;
  return 0.5f * (t * t * t * t * t + 2);
}

float InSine(float t) { return 1 - std::cos(t * kPi / 2); }
float OutSine(float t) { return std::sin(t * kPi / 2); }
float InOutSine(float t) { return -0.5f * (std::cos(kPi * t) - 1); }

float InExpo(float t) { return std::exp2(10 * (t - 1)); }
// At t = 1 this is 1 - 1/1024, about 0.999, so a caller that must land exactly sets the end value
// itself, as ApplyTween does.
float OutExpo(float t) { return 1 - std::exp2(-10 * t); }
float InOutExpo(float t) {
  float u = 2 * t;
  if (u < 1) return 0.5f * std::exp2(10 * (u - 1));
  return 0.5f * (2 - std::exp2(-10 * (u - 1)));
}

// Beyond 1 the root is of a negative number and gives NaN; the input is not clamped.
float InCirc(float t) { return -(std::sqrt(1 - t * t) - 1); }
float OutCirc(float t) {
  t -= 1;
  return std::sqrt(1 - t * t);
}
float InOutCirc(float t) {
  t *= 2;
  if (t < 1) return -0.5f * (std::sqrt(1 - t * t) - 1);
  t -= 2;
  return 0.5f * (std::sqrt(1 - t * t) + 1);
}

// Four pieces of one parabola, each moved so that it meets its neighbour at 1. The second has its
// low point of 0.75 at t = 1.5 / 2.75 and reaches 0.25 + 0.75 = 1 at t = 2 / 2.75.
float OutBounce(float t) {
  if (t < 1 / kBounceSpan) return kBounceFactor * t * t;
  if (t < 2 / kBounceSpan) {
    t -= 1.5f / kBounceSpan;
    return kBounceFactor * t * t + 0.75f;
  }
  if (t < 2.5f / kBounceSpan) {
    t -= 2.25f / kBounceSpan;
    return kBounceFactor * t * t + 0.9375f;
  }
  t -= 2.625f / kBounceSpan;
  return kBounceFactor * t * t + 0.984375f;
}
float InBounce(float t) { return 1 - OutBounce(1 - t); }
float InOutBounce(float t) {
  if (t < 0.5f) return InBounce(t * 2) * 0.5f;
  return OutBounce(t * 2 - 1) * 0.5f + 0.5f;
}

float InBack(float t) {
  const float s = kBackOvershoot;
  return t * t * ((s + 1) * t - s);
}
float OutBack(float t) {
  const float s = kBackOvershoot;
  t -= 1;
  return t * t * ((s + 1) * t + s) + 1;
}
float InOutBack(float t) {
  const float s = kBackInOutOvershoot;
  t *= 2;
  if (t < 1) return 0.5f * (t * t * ((s + 1) * t - s));
  t -= 2;
  return 0.5f * (t * t * ((s + 1) * t + s) + 2);
}

// The elastic eases land exactly on their ends.
float InElastic(float t) {
  // The formula would miss 0 by about 0.0005 at t = 0; OutElastic misses 1 by as much at t = 1.
  if (t == 0 || t == 1) return t;
  return -std::exp2(10 * (t - 1)) * std::sin((t - 1 - kElasticPhase) * kElasticRate);
}
float OutElastic(float t) {
  if (t == 0 || t == 1) return t;
  return 1 + std::exp2(-10 * t) * std::sin((t - kElasticPhase) * kElasticRate);
}
float InOutElastic(float t) {
  if (t == 0 || t == 1) return t;
  float w = 2 * t - 1;
  float wave = std::sin((w - kElasticPhase) * kElasticRate);
  // Both branches approach 0.5 at w = 0, where the wave is -1.
  if (w < 0) return -0.5f * std::exp2(10 * w) * wave;
  return 1 + 0.5f * std::exp2(-10 * w) * wave;
}

// Indexed by the enum's number, so a new ease goes at the same position here as in the enum.
constexpr EaseEntry kEases[] = {
    {"immediate", Ease::kImmediate, Immediate},
    {"linear", Ease::kLinear, Linear},
    {"spring", Ease::kSpring, Spring},
    {"easeInQuad", Ease::kInQuad, InQuad},
    {"easeOutQuad", Ease::kOutQuad, OutQuad},
    {"easeInOutQuad", Ease::kInOutQuad, InOutQuad},
    {"easeInCubic", Ease::kInCubic, InCubic},
    {"easeOutCubic", Ease::kOutCubic, OutCubic},
    {"easeInOutCubic", Ease::kInOutCubic, InOutCubic},
    {"easeInQuart", Ease::kInQuart, InQuart},
    {"easeOutQuart", Ease::kOutQuart, OutQuart},
    {"easeInOutQuart", Ease::kInOutQuart, InOutQuart},
    {"easeInQuint", Ease::kInQuint, InQuint},
    {"easeOutQuint", Ease::kOutQuint, OutQuint},
    {"easeInOutQuint", Ease::kInOutQuint, InOutQuint},
    {"easeInSine", Ease::kInSine, InSine},
    {"easeOutSine", Ease::kOutSine, OutSine},
    {"easeInOutSine", Ease::kInOutSine, InOutSine},
    {"easeInExpo", Ease::kInExpo, InExpo},
    {"easeOutExpo", Ease::kOutExpo, OutExpo},
    {"easeInOutExpo", Ease::kInOutExpo, InOutExpo},
    {"easeInCirc", Ease::kInCirc, InCirc},
    {"easeOutCirc", Ease::kOutCirc, OutCirc},
    {"easeInOutCirc", Ease::kInOutCirc, InOutCirc},
    {"easeInBounce", Ease::kInBounce, InBounce},
    {"easeOutBounce", Ease::kOutBounce, OutBounce},
    {"easeInOutBounce", Ease::kInOutBounce, InOutBounce},
    {"easeInBack", Ease::kInBack, InBack},
    {"easeOutBack", Ease::kOutBack, OutBack},
    {"easeInOutBack", Ease::kInOutBack, InOutBack},
    {"easeInElastic", Ease::kInElastic, InElastic},
    {"easeOutElastic", Ease::kOutElastic, OutElastic},
    {"easeInOutElastic", Ease::kInOutElastic, InOutElastic},
};
constexpr size_t kEaseCount = std::size(kEases);

constexpr bool InEnumOrder() {
  for (size_t i = 0; i < kEaseCount; ++i) {
    if (static_cast<size_t>(kEases[i].ease) != i) return false;
  }
  return true;
}
static_assert(InEnumOrder(), "the ease table follows the enum");

constexpr std::array<EnumName<Ease>, kEaseCount> kEaseNames = [] {
  std::array<EnumName<Ease>, kEaseCount> names{};
  for (size_t i = 0; i < kEaseCount; ++i) names[i] = {kEases[i].name, kEases[i].ease};
  return names;
}();

// A number beyond the table, from a bad cast for example, is treated as linear instead of reading
// past the end.
const EaseEntry& EntryOf(Ease ease) {
  size_t index = static_cast<size_t>(ease);
  return kEases[index < kEaseCount ? index : static_cast<size_t>(Ease::kLinear)];
}

}  // namespace

std::span<const EaseEntry> EaseTable() { return kEases; }

float EaseValue(Ease ease, float t) { return EntryOf(ease).function(t); }

const char* EaseName(Ease ease) { return EntryOf(ease).name; }

// The match is exact, including case; an unknown name gives nullopt and leaves the fallback to the
// caller.
std::optional<Ease> FindEase(std::string_view name) {
  for (const EaseEntry& entry : kEases) {
    if (name == entry.name) return entry.ease;
  }
  return std::nullopt;
}

// The argument's value is not used; its type selects this overload.
std::span<const EnumName<Ease>> EnumNames(Ease) { return kEaseNames; }

}  // namespace tipper
