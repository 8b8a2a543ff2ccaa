#pragma once

#include "engine/core/maths.h"

namespace tipper {

class Transform;

/// Where a limb's end should be, and how much each part of the wish counts.
struct TwoBoneGoal {
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
  float positionWeight = 0;  ///< 0 leaves the pose, 1 reaches the goal
  float rotationWeight = 0;  ///< 0 keeps the end's turn, 1 takes the goal's
  /// A point the middle joint bends towards (an elbow or a knee).
  Vec3 hint{0};
  float hintWeight = 0;
};

/// Turns `upper` and `lower` so that `end`, their grandchild, reaches the goal
/// as far as the limb's two lengths allow, bending in the plane of the hint;
/// then turns `end` towards the goal's rotation. World space throughout.
void SolveTwoBone(Transform& upper, Transform& lower, Transform& end, const TwoBoneGoal& goal);

}  // namespace tipper
