#include "game/gameplay/input/cross_platform_input_manager.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "game/foundation/util/extensity_method.h"

namespace tipper {

CrossPlatformInputManager::Registry& CrossPlatformInputManager::registry() {
  static Registry instance;
  return instance;
}

void CrossPlatformInputManager::Reset() {
  registry().axes.clear();
  registry().buttons.clear();
}

void CrossPlatformInputManager::VirtualAxis::Remove() { UnRegisterVirtualAxis(name); }

void CrossPlatformInputManager::VirtualButton::Pressed() {
  if (m_Pressed) return;
  m_Pressed = true;
  m_LastPressedFrame = Time::frameCount();
}

void CrossPlatformInputManager::VirtualButton::Released() {
  m_Pressed = false;
  m_ReleasedFrame = Time::frameCount();
}

void CrossPlatformInputManager::VirtualButton::Remove() { UnRegisterVirtualButton(name); }

bool CrossPlatformInputManager::VirtualButton::GetButtonDown() const {
  return m_LastPressedFrame - Time::frameCount() == -1;
}

bool CrossPlatformInputManager::VirtualButton::GetButtonUp() const {
  return m_ReleasedFrame == Time::frameCount() - 1;
}

CrossPlatformInputManager::VirtualAxis& CrossPlatformInputManager::AxisOf(std::string_view name) {
  auto& axes = registry().axes;
  auto found = axes.find(name);
  if (found == axes.end()) {
    found = axes.emplace(std::string(name), std::make_shared<VirtualAxis>(std::string(name))).first;
  }
  return *found->second;
}

CrossPlatformInputManager::VirtualButton& CrossPlatformInputManager::ButtonOf(
    std::string_view name) {
  auto& buttons = registry().buttons;
  auto found = buttons.find(name);
  if (found == buttons.end()) {
    found = buttons.emplace(std::string(name), std::make_shared<VirtualButton>(std::string(name)))
                .first;
  }
  return *found->second;
}

float CrossPlatformInputManager::GetAxis(std::string_view name) {
  if (name == "Horizontal" && ExtensityMethod::PcPlatform()) {
    return Input::Exists() ? Input::Get().GetAxis(name) : 0.0f;
  }
  return GetAxis(name, false);
}

float CrossPlatformInputManager::GetAxis(std::string_view name, bool raw) {
  const VirtualAxis& axis = AxisOf(name);
  return raw ? axis.GetValueRaw() : axis.GetValue();
}

float CrossPlatformInputManager::GetAxisRaw(std::string_view name) { return GetAxis(name, true); }

bool CrossPlatformInputManager::AxisExists(std::string_view name) {
  return registry().axes.contains(name);
}

bool CrossPlatformInputManager::ButtonExists(std::string_view name) {
  return registry().buttons.contains(name);
}

void CrossPlatformInputManager::RegisterVirtualAxis(const AxisRef& axis) {
  if (!axis) return;
  if (AxisExists(axis->name)) {
    Log::Error("There is already a virtual axis named {} registered.", axis->name);
    return;
  }
  registry().axes.emplace(axis->name, axis);
}

void CrossPlatformInputManager::RegisterVirtualButton(const ButtonRef& button) {
  if (!button) return;
  if (ButtonExists(button->name)) {
    Log::Error("There is already a virtual button named {} registered.", button->name);
    return;
  }
  registry().buttons.emplace(button->name, button);
}

void CrossPlatformInputManager::UnRegisterVirtualAxis(std::string_view name) {
  auto& axes = registry().axes;
  if (auto found = axes.find(name); found != axes.end()) axes.erase(found);
}

void CrossPlatformInputManager::UnRegisterVirtualButton(std::string_view name) {
  auto& buttons = registry().buttons;
  if (auto found = buttons.find(name); found != buttons.end()) buttons.erase(found);
}

CrossPlatformInputManager::AxisRef CrossPlatformInputManager::VirtualAxisReference(
    std::string_view name) {
  auto& axes = registry().axes;
  auto found = axes.find(name);
  return found != axes.end() ? found->second : nullptr;
}

void CrossPlatformInputManager::SetAxisPositive(std::string_view name) { AxisOf(name).Update(1); }
void CrossPlatformInputManager::SetAxisNegative(std::string_view name) { AxisOf(name).Update(-1); }
void CrossPlatformInputManager::SetAxisZero(std::string_view name) { AxisOf(name).Update(0); }
void CrossPlatformInputManager::SetAxis(std::string_view name, float value) {
  AxisOf(name).Update(value);
}

void CrossPlatformInputManager::SetButtonDown(std::string_view name) { ButtonOf(name).Pressed(); }
void CrossPlatformInputManager::SetButtonUp(std::string_view name) { ButtonOf(name).Released(); }
bool CrossPlatformInputManager::GetButton(std::string_view name) {
  return ButtonOf(name).GetButton();
}
bool CrossPlatformInputManager::GetButtonDown(std::string_view name) {
  return ButtonOf(name).GetButtonDown();
}
bool CrossPlatformInputManager::GetButtonUp(std::string_view name) {
  return ButtonOf(name).GetButtonUp();
}

}  // namespace tipper
