#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/maths.h"

namespace tipper {

class LoaderAnimator;
class Spline;

/// Moves a vehicle's transform itself along a chain of splines at an
/// accelerating speed, turning the loader's wheels to match. A backward spline
/// is travelled from its end to its start, driving backwards.
class VehiclePathAI : public Component {
 public:
  static void Describe(Type<VehiclePathAI>& type);

  /// Metres from each end of a spline between which the heading is taken.
  static constexpr float kHeadingOffset = 0.2f;
  /// Within this many metres of the end a run is over.
  static constexpr float kEndTolerance = 0.01f;

  Ref<LoaderAnimator> carTarget;
  std::vector<Ref<Spline>> pathSplines;
  std::vector<int> backwardFlagList;  ///< per spline, 1 when travelled backwards
  float maxMoveSpeed = 4;             ///< metres a second
  float moveSpeedAccelerate = 2;      ///< metres a second squared
  float moveSpeed = 0;
  float rotationLerpValue = 0;  ///< per second
  float totalPathLength = 0;
  float totalCurrentPathLength = 0;
  float currentMoveLengthOffset = 0;
  int currentIndex = -1;
  bool inAction = false;
  std::function<void()> actionCallback;
  Ref<Transform> myTransform;
  Ref<Transform> targetRotationTransform;

  void BeginAction(std::function<void()> callBack);
  void EndAction();
  void ReFreshPaths();
  void RecaculatePath();
  void RecaculatePathTotalLength();
  Vec3 GetPositonInPathByDistance(float distance, int& index);
  Vec3 GetForwardDirectionInPathByDistance(float distance, float defaultMaxOffsetLength = 0);
  static Vec3 GetForwardDirectionInSplineByDistance(const Spline& path, bool backwardFlag,
                                                    float distance, float offset);
  bool IsBackwarPath(const Spline& path) const;
  static float CaculatePercentOffset(const Spline& path, float length);
  static Vec3 GetPositonInSplineByPercent(const Spline& path, float percent);
  static Vec3 GetForDirectionInSplineByPercent(const Spline& path, float percent,
                                               float defaultStepInterval,
                                               float defaultMaxOffsetLength);
  void Reverse();

 private:
  void OnStart() override;
  void OnFrame() override;
  bool Backward(size_t index) const;
  /// The control point a spline is entered at, and the one it is left at.
  static size_t StartPoint(const Spline& path, bool backward);
  static size_t EndPoint(const Spline& path, bool backward);
};

}  // namespace tipper
