#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/selectable.h"
#include "game/gameplay/input/cross_platform_input_manager.h"
#include "game/gameplay/input/joystick_axes.h"

namespace tipper {

/// An on-screen wheel turned by dragging round its centre (or by its keys),
/// which springs back to the centre when let go. Angles are degrees,
/// counter-clockwise on screen positive. The axis is minus the turn as a
/// fraction of `m_MaxSteerAngle`: turning clockwise steers right (positive).
class SteeringWheelBase : public Selectable,
                          public DragHandler,
                          public InitializePotentialDragHandler {
 public:
  Vec2 savePosition{0};  ///< the wheel's centre, screen pixels
  Vec2 newDir{0};
  Vec2 oldDir{0};
  float m_MaxSteerAngle = 180;  ///< degrees either way
  float m_BackSpeed = 720;      ///< degrees a second of real time, once let go
  std::string axisName = "Vertical";
  float zAngle = 0;  ///< degrees, counter-clockwise positive
  float dir = 0;     ///< zAngle as a fraction of the lock
  bool isDraging = false;
  /// Keys that turn the wheel while held, as a finger would.
  std::vector<std::string> counterClockwiseKeys;
  std::vector<std::string> clockwiseKeys;
  float keyTurnSpeed = 360;  ///< degrees a second of real time

  /// The angle in degrees between `from` and `to`, negative when
  /// from.x * to.y - from.y * to.x < 0; 0 when either is a zero vector.
  static float SignedAngle(Vec2 from, Vec2 to);

  void OnStart() override;
  void OnDisable() override;
  void OnFrame() override;
  void OnPointerDown(PointerEventData& event) override;
  void OnPointerUp(PointerEventData& event) override;
  void OnDrag(PointerEventData& event) override;
  void OnInitializePotentialDrag(PointerEventData& event) override {
    event.eligibleForClick = false;
  }

 protected:
  template <class T>
  static void DescribeWheel(Type<T>& type);
  virtual void WriteAxis(float value) = 0;

 private:
  Vec2 Centre() const;
  Vec2 DirectionTo(Vec2 screen) const;
  /// -1 clockwise, 1 counter-clockwise, 0 for no key.
  int KeyTurn() const;
  void Show();
};

/// The wheel of the driving layouts: writes a virtual axis of the registry,
/// which stays registered when the wheel hides (at 0).
class SteeringWheel : public SteeringWheelBase {
 public:
  static void Describe(Type<SteeringWheel>& type);
  void OnEnable() override;

  CrossPlatformInputManager::AxisRef valueAxis;

 protected:
  void WriteAxis(float value) override;
};

namespace joystick {

/// The same wheel writing an axis of the touch-joystick registry, registered
/// while the wheel is enabled.
class SteeringWheel : public SteeringWheelBase {
 public:
  static void Describe(Type<SteeringWheel>& type);
  void OnEnable() override;
  void OnDisable() override;

  JoystickAxis* valueAxis() const { return valueAxis_.get(); }

 protected:
  void WriteAxis(float value) override;

 private:
  std::unique_ptr<JoystickAxis> valueAxis_;
};

}  // namespace joystick
}  // namespace tipper
