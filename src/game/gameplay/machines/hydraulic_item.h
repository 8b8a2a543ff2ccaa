#pragma once

#include <span>
#include <vector>

#include "game/gameplay/machines/joint_item.h"

namespace tipper {

class RotationItem;

/// How a passive cylinder aims at the part it joins.
enum class HydraulicType { kPlane = 0, kWord3D = 1 };
std::span<const EnumName<HydraulicType>> EnumNames(HydraulicType);

/// A hydraulic cylinder. With no followed joints it is active: it slides its
/// root along one local axis between the limits. Otherwise it is passive: it
/// re-aims its root and target at each other whenever a followed joint moves,
/// so a ram stays stretched between the two parts it joins.
class HydraulicItem : public JointItem {
 public:
  static void Describe(Type<HydraulicItem>& type);

  Ref<Transform> itemSupportRoot;
  Ref<Transform> itemSupportTarget;
  HydraulicType hydraulicType = HydraulicType::kPlane;
  float word3dRotationMaxAngleDeltaOffset = 2.5f;  ///< degrees
  float useLerpAngleOffset = 5;                    ///< degrees
  float useLerpAngleOffsetLerpSpeed = 40;          ///< per second
  Vec3 targetNormal{0};
  float angleOffset = 0, angleSignOffset = 0;  ///< degrees
  std::vector<Ref<RotationItem>> itemSupportRotationTarget;
  std::vector<float> itemSupportRotationTargetCurrentValue;
  float actionSpeed = 0;  ///< metres a second per unit of direction
  bool rotationAdjust = false;
  float rotationAdjustValue = 0;  ///< degrees
  std::vector<JointItemConfigure> subJointItem;
  std::vector<Ref<SceneObject>> subJointItemFinishList;
  std::vector<Ref<JointItem>> connectedItems;

  bool passive() const { return !itemSupportRotationTarget.empty(); }

  void Init() override;
  void BeginAction(int direction, JointCallback callback) override;
  void EndAction() override;
  void FreshItem() override;
  void FinishItem(SceneObject& part);
  /// A passive cylinder ignores it.
  void SetCurrentValue(float value) override;

  void StepAction(int direction);
  void StepActionFixed(int direction);

 protected:
  void Apply() override;

 private:
  void OnReset() override;
  void OnEnable() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void Update();
  void Step(int direction, float seconds);
  bool FollowedMoved();
  void TowardPlane();
  void TowardWord3D();
  void MeasureWord3D(int axis);
  float LimitedOffset() const;

  bool aimed_ = false;  ///< aimed at least once since enabled
};

}  // namespace tipper
