/*
 * Turns held keys into virtual axes and buttons once a frame. Each axis eases a stored value
 * toward the end its keys ask for and writes it to the registry, while each button is compared
 * with its last state so that only changes are sent. The same stored state tells OnDisable what
 * has to be let go.
 */
#include "game/gameplay/input/keyboard_axes.h"

#include "engine/core/maths.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "game/gameplay/input/cross_platform_input_manager.h"

namespace tipper {

namespace {
using Axes = CrossPlatformInputManager;

bool AnyHeld(const Input& input, const std::vector<std::string>& keys) {
  for (const std::string& key : keys) {
    if (input.GetKey(key)) return true;
  }
  return false;
}
}  // namespace

void KeyAxisBinding::Describe(Struct<KeyAxisBinding>& s) {
  s.Field("axis", &KeyAxisBinding::axis)
      .Field("negative", &KeyAxisBinding::negative)
      .Field("positive", &KeyAxisBinding::positive)
      .Field("sensitivity", &KeyAxisBinding::sensitivity)
      .Field("gravity", &KeyAxisBinding::gravity)
      .Field("snap", &KeyAxisBinding::snap);
}

void KeyButtonBinding::Describe(Struct<KeyButtonBinding>& s) {
  s.Field("button", &KeyButtonBinding::button).Field("keys", &KeyButtonBinding::keys);
}

void KeyboardAxes::Describe(Type<KeyboardAxes>& type) {
  type.Field("axes", &KeyboardAxes::axes).Field("buttons", &KeyboardAxes::buttons);
}

void KeyboardAxes::OnFrame() {
  const Input& input = Input::Get();
  float dt = Time::unscaledDeltaTime();
  for (KeyAxisBinding& binding : axes) {
    // Opposite keys held together cancel to 0, and the value then returns at `gravity`.
    float target = (AnyHeld(input, binding.positive) ? 1.0f : 0.0f) -
                   (AnyHeld(input, binding.negative) ? 1.0f : 0.0f);
    // Tested before the move, so the frame that brings the value back to 0 still writes that 0;
    // only later frames stay silent.
    if (target == 0 && binding.value == 0) continue;
    // A negative product means the value lies on the far side of 0: at 0.8 with target -1 it is
    // -0.8, so the move starts from 0.
    if (binding.snap && target * binding.value < 0) binding.value = 0;
    float rate = target == 0 ? binding.gravity : binding.sensitivity;
    binding.value = Maths::MoveTowards(binding.value, target, rate * dt);
    Axes::SetAxis(binding.axis, binding.value);
  }
  for (KeyButtonBinding& binding : buttons) {
    bool held = AnyHeld(input, binding.keys);
    if (held == binding.held) continue;
    binding.held = held;
    if (held) {
      Axes::SetButtonDown(binding.button);
    } else {
      Axes::SetButtonUp(binding.button);
    }
  }
}

void KeyboardAxes::OnDisable() {
  // Hidden while held, the keys let go rather than stick.
  for (KeyAxisBinding& binding : axes) {
    // An axis already at 0 is not written, since another control may be holding it.
    if (binding.value != 0) Axes::SetAxisZero(binding.axis);
    binding.value = 0;
  }
  for (KeyButtonBinding& binding : buttons) {
    if (binding.held) Axes::SetButtonUp(binding.button);
    binding.held = false;
  }
}

}  // namespace tipper
