/*
 * Copies the configured goals and hints onto an animator each time it raises its IK pass. Enabling
 * the component subscribes to that pass and hides the target models; from then on the weight
 * setters merely edit the stored records, and the next pass carries them to the figure. Both lists
 * are read afresh on each pass, so a change to a record needs no further call.
 */
#include "game/gameplay/machines/animator_ik_control.h"

#include "engine/core/object.h"
#include "engine/render/mesh_renderer.h"

namespace tipper {

void IKConfigure::Describe(Struct<IKConfigure>& s) {
  s.Field("ikActive", &IKConfigure::ikActive)
      .Field("targetIk", &IKConfigure::targetIk)
      .Field("targetTransform", &IKConfigure::targetTransform)
      .Field("weight", &IKConfigure::weight);
}

void IKHintConfigure::Describe(Struct<IKHintConfigure>& s) {
  s.Field("ikActive", &IKHintConfigure::ikActive)
      .Field("targetIkHint", &IKHintConfigure::targetIkHint)
      .Field("targetTransform", &IKHintConfigure::targetTransform)
      .Field("weight", &IKHintConfigure::weight);
}

void AnimatorIKControl::Describe(Type<AnimatorIKControl>& type) {
  type.Field("animator", &AnimatorIKControl::animator)
      .Field("iKConfigures", &AnimatorIKControl::iKConfigures)
      .Field("iKHintConfigures", &AnimatorIKControl::iKHintConfigures)
      .Operation("DisableRender", &AnimatorIKControl::DisableRender)
      .Operation("EnableRender", &AnimatorIKControl::EnableRender)
      .Operation("SetIkControlWeight", &AnimatorIKControl::SetIkControlWeight)
      .Operation("SetIkHintControlWeight", &AnimatorIKControl::SetIkHintControlWeight);
}

// Both flags outlive a disable: enabling again neither adds a second listener nor hides models
// that EnableRender has shown since. Without an animator the subscription is left for a later
// enable.
void AnimatorIKControl::OnEnable() {
  if (!hidden_) DisableRender();
  hidden_ = true;
  if (!listening_ && animator) {
    animator->ikPass.AddListener(*this, [this](int) { OnAnimatorIK(); });
    listening_ = true;
  }
}

// Covers the goals but not the hints; a target whose object has no mesh renderer is passed over.
void AnimatorIKControl::ShowTargets(bool show) {
  for (const IKConfigure& goal : iKConfigures) {
    if (!goal.targetTransform) continue;
    if (auto* mesh = goal.targetTransform->object().GetComponent<MeshRenderer>()) {
      mesh->SetEnabled(show);
    }
  }
}

void AnimatorIKControl::DisableRender() { ShowTargets(false); }

void AnimatorIKControl::EnableRender() { ShowTargets(true); }

void AnimatorIKControl::OnAnimatorIK() {
  Animator* figure = animator.get();
  // The listener is not removed on disable, so a pass can still arrive then and has to be ignored
  // here.
  if (!figure || !isActiveAndEnabled()) return;
  for (const IKConfigure& goal : iKConfigures) {
    bool on = goal.ikActive && goal.targetTransform;
    // A goal that is off or has no target still writes weight 0 before it is skipped, so the limb
    // is released and the null transform is not touched. If two records name the same goal, the
    // later weight wins, even when it is 0.
    float weight = on ? goal.weight : 0.0f;
    figure->SetIKPositionWeight(goal.targetIk, weight);
    figure->SetIKRotationWeight(goal.targetIk, weight);
    if (!on) continue;
    figure->SetIKPosition(goal.targetIk, goal.targetTransform->position());
    figure->SetIKRotation(goal.targetIk, goal.targetTransform->rotation());
  }
  for (const IKHintConfigure& hint : iKHintConfigures) {
    bool on = hint.ikActive && hint.targetTransform;
    if (on) figure->SetIKHintPosition(hint.targetIkHint, hint.targetTransform->position());
    figure->SetIKHintPositionWeight(hint.targetIkHint, on ? hint.weight : 0.0f);
  }
}

void AnimatorIKControl::SetIkControlWeight(float weight) {
  for (IKConfigure& goal : iKConfigures) goal.weight = weight;
}

void AnimatorIKControl::SetTargetIkControlWeight(IKGoal goal, float weight) {
  for (IKConfigure& record : iKConfigures) {
    if (record.targetIk == goal) record.weight = weight;
  }
}

void AnimatorIKControl::SetIkHintControlWeight(float weight) {
  for (IKHintConfigure& hint : iKHintConfigures) hint.weight = weight;
}

void AnimatorIKControl::SetTargetIkHintControlWeight(IKHint hint, float weight) {
  for (IKHintConfigure& record : iKHintConfigures) {
    if (record.targetIkHint == hint) record.weight = weight;
  }
}

}  // namespace tipper
