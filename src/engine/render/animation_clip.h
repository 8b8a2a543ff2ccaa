#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/maths.h"

namespace tipper {

/// One animated property of one node of a model, in our space (mirrored as
/// the model is).
struct AnimationChannel {
  enum class Property { kPosition, kRotation, kScale };

  std::string node;  ///< the node's name
  Property property = Property::kPosition;
  /// Holds each key until the next instead of blending towards it.
  bool step = false;
  std::vector<float> times;  ///< seconds, rising
  /// A position or scale in xyz, or a rotation as a quaternion's x, y, z, w.
  std::vector<Vec4> values;

  /// The value at `seconds`, held at the first and last keys beyond them.
  Vec4 Sample(float seconds) const;
};

/// A named animation of a model's nodes.
struct AnimationClip {
  std::string name;
  float duration = 0;  ///< seconds, up to the last key of any channel
  std::vector<AnimationChannel> channels;
};

}  // namespace tipper
