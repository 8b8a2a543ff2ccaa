#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "engine/core/type.h"

namespace tipper {

/// How a tween's progress bends over time. The values are fixed: code and data
/// elsewhere map their own ease lists onto these by number and by name.
enum class Ease : uint8_t {
  kImmediate,  ///< at the end from the start
  kLinear,
  kSpring,  ///< overshoots and settles
  kInQuad,
  kOutQuad,
  kInOutQuad,
  kInCubic,
  kOutCubic,
  kInOutCubic,
  kInQuart,
  kOutQuart,
  kInOutQuart,
  kInQuint,
  kOutQuint,
  kInOutQuint,
  kInSine,
  kOutSine,
  kInOutSine,
  kInExpo,
  kOutExpo,
  kInOutExpo,
  kInCirc,
  kOutCirc,
  kInOutCirc,
  kInBounce,
  kOutBounce,
  kInOutBounce,
  kInBack,
  kOutBack,
  kInOutBack,
  kInElastic,
  kOutElastic,
  kInOutElastic,
};

/// Progress 0..1 in, eased progress out: 0 at the start and 1 at the end for a
/// change of 1. Only linear and spring clamp their input.
using EaseFunction = float (*)(float t);

struct EaseEntry {
  const char* name;  ///< as written in data: "linear", "easeOutQuad", ...
  Ease ease;
  EaseFunction function;
};

/// Every ease, in the order of the enum.
std::span<const EaseEntry> EaseTable();
/// The eased progress at t; start + (end - start) * EaseValue(...) for other ranges.
float EaseValue(Ease ease, float t);
const char* EaseName(Ease ease);
std::optional<Ease> FindEase(std::string_view name);

/// Lets a field of type Ease be written by name in scenes.
std::span<const EnumName<Ease>> EnumNames(Ease);

}  // namespace tipper
