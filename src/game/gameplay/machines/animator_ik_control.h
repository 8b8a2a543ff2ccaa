#pragma once

#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/component.h"

namespace tipper {

/// One hand or foot pinned to a target.
struct IKConfigure {
  static void Describe(Struct<IKConfigure>& s);
  bool operator==(const IKConfigure&) const = default;

  bool ikActive = false;
  IKGoal targetIk = IKGoal::kLeftHand;
  Ref<Transform> targetTransform;
  float weight = 1;
};

/// One elbow or knee bent toward a target.
struct IKHintConfigure {
  static void Describe(Struct<IKHintConfigure>& s);
  bool operator==(const IKHintConfigure&) const = default;

  bool ikActive = false;
  IKHint targetIkHint = IKHint::kLeftElbow;
  Ref<Transform> targetTransform;
  float weight = 1;
};

/// Pins an animated figure's hands and feet to target points (the driver's
/// hands on the wheel and levers), with hints for the elbows and knees.
class AnimatorIKControl : public Component {
 public:
  static void Describe(Type<AnimatorIKControl>& type);

  Ref<Animator> animator;
  std::vector<IKConfigure> iKConfigures;
  std::vector<IKHintConfigure> iKHintConfigures;

  /// Hides or shows the models that mark the goals' targets.
  void DisableRender();
  void EnableRender();
  void SetIkControlWeight(float weight);
  void SetTargetIkControlWeight(IKGoal goal, float weight);
  void SetIkHintControlWeight(float weight);
  void SetTargetIkHintControlWeight(IKHint hint, float weight);

 private:
  void OnEnable() override;
  void OnAnimatorIK();
  void ShowTargets(bool show);

  bool hidden_ = false;
  bool listening_ = false;
};

}  // namespace tipper
