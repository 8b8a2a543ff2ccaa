#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "game/gameplay/vehicles/ai_point_condition.h"

namespace tipper {

class VehiclePositionAiControl;

/// Chains autopilot moves through a list of points: the middle ones under one
/// condition, the last under another.
class VehiclePositionAiPathControl : public Component {
 public:
  static void Describe(Type<VehiclePositionAiPathControl>& type);

  std::vector<Ref<Transform>> pathPoint;
  Ref<VehiclePositionAiControl> aiControl;
  AiPointCondition middlePointCondition;
  AiPointCondition finalPointCondition;
  std::function<void()> aiPathActionCallBack;
  int currentPointIndex = -1;
  int lastPointIndex = -1;

  void BeginAiPathControl();
  /// Ignored while the autopilot is in a move.
  void BeginAiPathControl(std::function<void()> callBack);
  void NextAiPathPoint();
  void EndAiPathControl();
};

}  // namespace tipper
