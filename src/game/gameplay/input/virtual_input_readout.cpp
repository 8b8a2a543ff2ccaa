/*
 * Displays what the input controls write, as lines of text and as a leaning needle. Both read the
 * registries afresh each frame and change no axis or button. A name that is not registered shows
 * as a resting value instead of failing.
 */
#include "game/gameplay/input/virtual_input_readout.h"

#include <fmt/format.h>

#include "engine/core/maths.h"
#include "engine/core/transform.h"
#include "game/gameplay/input/cross_platform_input_manager.h"
#include "game/gameplay/input/joystick_axes.h"

namespace tipper {

void VirtualInputReadout::Describe(Type<VirtualInputReadout>& type) {
  type.Field("text", &VirtualInputReadout::text)
      .Field("axes", &VirtualInputReadout::axes)
      .Field("buttons", &VirtualInputReadout::buttons)
      .Field("joystickAxes", &VirtualInputReadout::joystickAxes);
}

std::string VirtualInputReadout::Summary() const {
  std::string out;
  auto line = [&out](std::string_view name, std::string_view value) {
    if (!out.empty()) out += "\n";
    out += fmt::format("{}  {}", name, value);
  };
  for (const std::string& name : axes) {
    auto axis = CrossPlatformInputManager::VirtualAxisReference(name);
    // Adding 0.0f turns negative zero into plain zero, so a centred steering wheel, which writes
    // minus its turn, shows +0.00 rather than -0.00.
    line(name, fmt::format("{:+.2f}", (axis ? axis->GetValue() : 0.0f) + 0.0f));
  }
  for (const std::string& name : buttons) {
    // Existence is checked first, so GetButton is asked only about registered names.
    const bool held =
        CrossPlatformInputManager::ButtonExists(name) && CrossPlatformInputManager::GetButton(name);
    line(name, held ? "held" : "-");
  }
  for (const std::string& name : joystickAxes) {
    line(name, fmt::format("{:+.2f}", JoystickAxes::Value(name) + 0.0f));
  }
  return out;
}

void VirtualInputReadout::OnFrame() {
  // With no text set, the summary is not even built.
  if (text) text->SetText(Summary());
}

void AxisNeedle::Describe(Type<AxisNeedle>& type) {
  type.Field("axisName", &AxisNeedle::axisName)
      .Field("maxAngle", &AxisNeedle::maxAngle)
      .Field("needle", &AxisNeedle::needle);
}

void AxisNeedle::OnFrame() {
  auto axis = CrossPlatformInputManager::VirtualAxisReference(axisName);
  // The clamp keeps the needle within `maxAngle` even if the axis goes beyond 1.
  const float value = Maths::Clamp(axis ? axis->GetValue() : 0.0f, -1.0f, 1.0f);
  // Counter-clockwise is positive on screen, so a right turn leans the other way.
  Transform& turned = needle ? *needle : transform();
  // With the default 60, an axis of 0.5 gives -30 degrees.
  turned.SetLocalEulerAngles({0, 0, -value * maxAngle});
}

}  // namespace tipper
