#pragma once

#include "engine/core/maths.h"

namespace tipper {

/// Where a vehicle stands and how fast it rolls, as the driver reads it.
struct Pose {
  Vec3 position{0, 0, 0};
  Vec3 forward{0, 0, 1};  ///< horizontal unit vector
  float speed = 0;        ///< m/s along `forward`; negative rolling back
};

/// Where the driver wants the vehicle to go now.
struct Heading {
  Vec3 point{0, 0, 0};
  float cruise = 7;  ///< m/s wanted far from the point
  float arrive = 2;  ///< m/s wanted at the point; 0 stops on it
  bool reverse = false;
};

/// The pedals and arrows a player would hold this frame.
struct Pedals {
  bool gas = false;
  bool brake = false;  ///< also reverses from a standstill
  bool handBrake = false;
  bool left = false;
  bool right = false;
};

/// Speed and steering toward a point, as a careful player drives: slow for
/// sharp turns and near the point, the arrows held while the nose is off line.
Pedals Steer(const Pose& pose, const Heading& heading);

/// Degrees from the vehicle's nose (or tail, reversing) to the point; positive
/// to the right.
float BearingTo(const Pose& pose, Vec3 point, bool reverse = false);

/// Distance in x and z.
float FlatDistance(Vec3 a, Vec3 b);

}  // namespace tipper
