#pragma once

#include <string>

#include "engine/core/component.h"
#include "game/gameplay/input/cross_platform_input_manager.h"

namespace tipper {

/// One axis worked by two held halves (wired to its four operations): the add
/// half drives it toward 1, the sub half toward -1, both held toward the half
/// pressed last, neither back to 0, at `responseSpeed` a second of real time.
class MobileButtonDirHandle : public Component {
 public:
  static void Describe(Type<MobileButtonDirHandle>& type);

  void OnAddDown();
  void OnAddUp();
  void OnSubDown();
  void OnSubUp();

  std::string axisName = "Horizontal";
  float axisValue = 1;            ///< kept for scenes; the halves give 1 and -1
  float responseSpeed = 3;        ///< axis units a second of real time
  float returnToCentreSpeed = 3;  ///< kept for scenes; the return uses responseSpeed
  bool isDown = false;            ///< kept for scenes
  /// When disabled, leave the axis registered while other controls use it.
  bool keepSharedAxis = false;
  float nowValue = 0;
  bool isAdd = false;
  bool isSub = false;
  float lastDir = 0;

  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

 private:
  float Target() const;

  CrossPlatformInputManager::AxisRef m_Axis;
};

}  // namespace tipper
