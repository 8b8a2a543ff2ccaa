/*
 * Drives a path by handing one move at a time to the autopilot. BeginAiPathControl clears the
 * autopilot's target and asks for the next point; each finished move calls back into
 * NextAiPathPoint until the list runs out and EndAiPathControl runs the caller's callback. The
 * autopilot's targetPosition, not a counter here, marks the place on the path.
 */
#include "game/gameplay/vehicles/vehicle_position_ai_path_control.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/gameplay/vehicles/vehicle_position_ai_control.h"

namespace tipper {

void VehiclePositionAiPathControl::Describe(Type<VehiclePositionAiPathControl>& type) {
  type.Field("pathPoint", &VehiclePositionAiPathControl::pathPoint)
      .Field("aiControl", &VehiclePositionAiPathControl::aiControl, Required)
      .Field("middlePointCondition", &VehiclePositionAiPathControl::middlePointCondition)
      .Field("finalPointCondition", &VehiclePositionAiPathControl::finalPointCondition)
      .Field("currentPointIndex", &VehiclePositionAiPathControl::currentPointIndex, Hidden)
      .Field("lastPointIndex", &VehiclePositionAiPathControl::lastPointIndex, Hidden)
      .Operation("BeginAiPathControl", static_cast<void (VehiclePositionAiPathControl::*)()>(
                                           &VehiclePositionAiPathControl::BeginAiPathControl))
      .Operation("NextAiPathPoint", &VehiclePositionAiPathControl::NextAiPathPoint)
      .Operation("EndAiPathControl", &VehiclePositionAiPathControl::EndAiPathControl);
}

void VehiclePositionAiPathControl::BeginAiPathControl() { BeginAiPathControl(nullptr); }

void VehiclePositionAiPathControl::BeginAiPathControl(std::function<void()> callBack) {
  VehiclePositionAiControl* ai = aiControl.get();
  if (!ai) {
    Log::Error("{}: no aiControl to drive with", Path());
    return;
  }
  if (ai->inActionState) return;
  aiPathActionCallBack = std::move(callBack);
  // With no target set, the search in NextAiPathPoint finds nothing and the path starts at index
  // 0.
  ai->targetPosition = Ref<Transform>();
  NextAiPathPoint();
}

void VehiclePositionAiPathControl::NextAiPathPoint() {
  VehiclePositionAiControl* ai = aiControl.get();
  if (!ai) {
    Log::Error("{}: no aiControl to drive with", Path());
    return;
  }
  int current = -1;
  for (size_t i = 0; i < pathPoint.size(); ++i) {
    // The last match wins, so the list needs distinct points: in A, B, A the first A would already
    // count as index 2.
    if (ai->targetPosition && pathPoint[i] == ai->targetPosition) current = static_cast<int>(i);
  }
  int i = current + 1;
  lastPointIndex = i - 1;
  currentPointIndex = i;
  Log::Info("NextAiPathPoint: {}", i);
  // An empty path gets here with i at 0 and ends at once, callback included.
  if (i >= static_cast<int>(pathPoint.size())) {
    EndAiPathControl();
    return;
  }
  Transform* point = pathPoint[static_cast<size_t>(i)].get();
  if (!point) {
    Log::Error("{}: path point {} is missing; the path ends here", Path(), i);
    EndAiPathControl();
    return;
  }
  bool last = i + 1 == static_cast<int>(pathPoint.size());
  // A move that gave up calls back like one that arrived, so the path goes on past a point the car
  // could not reach.
  ai->BeginMoveTargetPosition(*point, last ? finalPointCondition : middlePointCondition,
                              [self = Ref<VehiclePositionAiPathControl>(this)] {
                                if (self) self->NextAiPathPoint();
                              });
}

void VehiclePositionAiPathControl::EndAiPathControl() {
  Log::Info("EndAiPathControl");
  if (aiPathActionCallBack) aiPathActionCallBack();
}

}  // namespace tipper
