#pragma once

#include <string>

#include "engine/core/type.h"

namespace tipper {

/// The braking, reversing and stopping rules an autopilot keeps for one target point.
struct AiPointCondition {
  static void Describe(Struct<AiPointCondition>& s);
  bool operator==(const AiPointCondition&) const = default;

  bool brakeEnable = true;  ///< may hand-brake near the point; stops dead on arrival
  bool backwardEnable = false;
  float backwardMinAngleOffset = 90;  ///< degrees of bearing beyond which the point is behind
  float maxMotorInput = 1;
  float brakeDistacne = 1;      ///< metres within which the hand brake may be set
  float stopMaxSpeed = 1;       ///< m/s: arrival needs a slower body
  float actionMinSpeed = 1;     ///< m/s above which it coasts or brakes near the point
  float speedDownDistacne = 1;  ///< metres within which the slow-down rules apply
  float stopMaxDistance = 1;    ///< metres: arrival needs this close; no reversing within it

  std::string ToString() const;
};

}  // namespace tipper
