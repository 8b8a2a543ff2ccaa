#pragma once

#include <string>

#include "engine/canvas/selectable.h"
#include "game/gameplay/input/cross_platform_input_manager.h"

namespace tipper {

/// An on-screen button that pushes a virtual axis toward `axisValue` when
/// pressed and back when let go: a steering arrow or a pedal. Each press and
/// each release is one step of `responseSpeed` times the real frame time, so a
/// template gives it a very large `responseSpeed` to jump straight to its value;
/// real time keeps it working while the game stands still.
///
/// Two buttons of one axis name are a pair: letting go of one while the other
/// is held moves the axis toward the held one's value instead of to 0. Hiding a
/// held button lets go of it.
class AxisTouchButton : public Selectable {
 public:
  static void Describe(Type<AxisTouchButton>& type);

  /// One step toward `axisValue`; also what a finger's press does.
  void Press();
  /// One step back toward 0 (or the held pair's value); also what lifting does.
  void Release();
  bool held() const { return held_; }
  /// Finds `m_PairedWith`: the last other button of the scene on the same axis.
  void FindPairedButton();
  const CrossPlatformInputManager::AxisRef& axis() const { return m_Axis; }

  std::string axisName = "Horizontal";
  float axisValue = 1;
  float responseSpeed = 3;        ///< axis units a second of real time
  float returnToCentreSpeed = 3;  ///< kept for scenes; the release uses responseSpeed
  /// When disabled, leave the axis registered while other controls use it.
  bool keepSharedAxis = false;
  Ref<AxisTouchButton> m_PairedWith;

  void OnEnable() override;
  void OnDisable() override;
  void OnPointerDown(PointerEventData& event) override;
  void OnPointerUp(PointerEventData& event) override;

 private:
  void StepToward(float target);
  void LetGo();

  CrossPlatformInputManager::AxisRef m_Axis;
  bool held_ = false;
};

}  // namespace tipper
