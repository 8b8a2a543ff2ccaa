#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tipper {

class HydraulicItem;
class RotationItem;

/// A servo that steps a cylinder and a rotation joint each frame toward a
/// target percent of their ranges.
class JointItemTargetPercentControl : public Component {
 public:
  static void Describe(Type<JointItemTargetPercentControl>& type);

  int targetPercentValue = 0;
  int currentPercentValue = 0;
  Ref<HydraulicItem> hydraulicItem;
  Ref<RotationItem> rotationItem;
  bool isInAction = false;

  /// With `immediately` both joints go to the percent at once.
  void SetTargetValue(int targetValue, bool immediately);
  /// A full travel takes `time` seconds; 0 leaves the speeds alone.
  void SetSpeedByTime(float time);

 private:
  void OnReset() override;
  void OnFrame() override;
  bool Crossed(int before, int after) const;
};

}  // namespace tipper
