#pragma once

#include <vector>

#include "game/gameplay/machines/joint_item.h"

namespace tipper {

/// A joint that turns a part about one local axis: the loader's boom (crank)
/// and bucket (shovel).
class RotationItem : public JointItem {
 public:
  static void Describe(Type<RotationItem>& type);

  Ref<Transform> itemRoot;
  float actionSpeed = 0;  ///< degrees a second per unit of direction
  std::vector<JointItemConfigure> subJointItem;
  std::vector<Ref<SceneObject>> subJointItemFinishList;
  std::vector<Ref<JointItem>> connectedItems;

  void Init() override {}
  void BeginAction(int direction, JointCallback callback) override;
  void EndAction() override;
  /// Refreshes every connected item.
  void FreshItem() override;
  void FinishItem(SceneObject& part);

  /// One step with the frame time, or with the physics step's.
  void StepAction(float direction);
  void StepActionFixed(float direction);
  /// One step toward the middle of the range.
  void RebackMiddlePosition();

 protected:
  void Apply() override;

 private:
  void OnReset() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void Step(float direction, float seconds);
};

}  // namespace tipper
