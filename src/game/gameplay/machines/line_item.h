#pragma once

#include <vector>

#include "game/gameplay/machines/joint_item.h"

namespace tipper {

class RotationItem;

/// A link stretched between two moving parts: it points at `targetConnect` and
/// scales along its axis to reach it, on its refresh period and only while a
/// watched joint moves.
class LineItem : public JointItem {
 public:
  static void Describe(Type<LineItem>& type);

  Ref<Transform> itemRoot;
  Ref<Transform> targetConnect;
  float unitLenght = 1;     ///< metres of the link at scale 1
  float freshLeftTime = 0;  ///< seconds to the next refresh
  std::vector<Ref<RotationItem>> targetRotationItem;

  /// Reads the root's local scale.
  void Init() override;
  void BeginAction(int, JointCallback) override {}
  void EndAction() override {}
  void FreshItem() override;

 private:
  void OnReset() override;
  void OnEnable() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void Countdown(float seconds);
};

}  // namespace tipper
