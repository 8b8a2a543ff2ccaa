#pragma once

#include "engine/core/component.h"
#include "engine/core/maths.h"

namespace tipper {

class RoadPoint;

/// A scenery car rolling from road point to road point at a fixed speed.
class AICar : public Component {
 public:
  static void Describe(Type<AICar>& type);

  static constexpr float kTurnRate = 100;     ///< degrees a second
  static constexpr float kReachDistance = 3;  ///< metres from a point that count as there
  static constexpr float kSpeed = 10;         ///< metres a second
  static constexpr float kDownForce = 10000;  ///< newtons holding it to the road

  Ref<RoadPoint> point;
  Vec3 oldRotation{0};
  Vec3 saveangle{0};

 private:
  void OnFrame() override;
  void OnPhysicsStep() override;
  bool warned_ = false;
};

}  // namespace tipper
