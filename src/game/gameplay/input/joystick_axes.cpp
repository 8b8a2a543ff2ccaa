/*
 * Keeps a list of pointers to axes that others own and searches it by name in registration order.
 * An axis takes itself off the list when destroyed, so no pointer to it stays behind.
 */
#include "game/gameplay/input/joystick_axes.h"

#include <algorithm>

#include "engine/core/runtime.h"

namespace tipper {

namespace {
AppStatic<std::vector<JoystickAxis*>> gJoystickAxes;
}  // namespace

JoystickAxis::~JoystickAxis() { JoystickAxes::Unregister(*this); }

std::vector<JoystickAxis*>& JoystickAxes::axes() { return gJoystickAxes.get(); }

void JoystickAxes::Register(JoystickAxis& axis) {
  if (!IsRegistered(axis)) axes().push_back(&axis);
}

// Matches by address, so another axis of the same name stays, and an unregistered one is ignored.
void JoystickAxes::Unregister(JoystickAxis& axis) { std::erase(axes(), &axis); }

bool JoystickAxes::IsRegistered(const JoystickAxis& axis) {
  return std::find(axes().begin(), axes().end(), &axis) != axes().end();
}

JoystickAxis* JoystickAxes::Find(std::string_view name) {
  for (JoystickAxis* axis : axes()) {
    if (axis->name() == name) return axis;
  }
  return nullptr;
}

float JoystickAxes::Value(std::string_view name) {
  JoystickAxis* axis = Find(name);
  return axis ? axis->value() : 0.0f;
}

}  // namespace tipper
