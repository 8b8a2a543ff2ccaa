#pragma once

#include <string>
#include <vector>

#include "engine/canvas/text.h"
#include "engine/core/component.h"

namespace tipper {

/// Shows the values of some virtual axes and buttons in a text each frame, so
/// a player (or a test reading the screen) sees what the controls write.
/// Reading does not register a name.
class VirtualInputReadout : public Component {
 public:
  static void Describe(Type<VirtualInputReadout>& type);

  /// The text of the current values, as shown.
  std::string Summary() const;

  Ref<Text> text;
  std::vector<std::string> axes{"Horizontal", "Vertical"};
  std::vector<std::string> buttons{"Jump"};
  /// Axes of the touch-joystick registry.
  std::vector<std::string> joystickAxes;

  void OnFrame() override;
};

/// Swings a needle by a virtual axis: at 1 it leans `maxAngle` degrees
/// clockwise, at -1 as far counter-clockwise. Shows what tilt steering reads.
class AxisNeedle : public Component {
 public:
  static void Describe(Type<AxisNeedle>& type);

  std::string axisName = "Horizontal";
  float maxAngle = 60;  ///< degrees at a full axis
  /// The needle; this object's transform when empty.
  Ref<Transform> needle;

  void OnFrame() override;
};

}  // namespace tipper
