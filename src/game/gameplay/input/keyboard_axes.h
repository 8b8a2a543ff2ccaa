#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace tipper {

/// Keys that move one virtual axis toward -1 or +1.
struct KeyAxisBinding {
  static void Describe(Struct<KeyAxisBinding>& s);
  bool operator==(const KeyAxisBinding&) const = default;

  std::string axis;
  std::vector<std::string> negative;  ///< SDL key names
  std::vector<std::string> positive;
  float sensitivity = 3;  ///< units a second toward a held key's end
  float gravity = 3;      ///< units a second back to 0 when no key is held
  bool snap = true;       ///< jump to 0 when the opposite key is pressed
  float value = 0;        ///< live
};

/// Keys that hold one virtual button.
struct KeyButtonBinding {
  static void Describe(Struct<KeyButtonBinding>& s);
  bool operator==(const KeyButtonBinding&) const = default;

  std::string button;
  std::vector<std::string> keys;
  bool held = false;  ///< live
};

/// The desktop's keyboard as virtual axes and buttons: arrows or WASD write
/// the registry as a finger on the on-screen controls would. An axis is written
/// only while its keys move it, so on-screen controls keep it otherwise. Runs on
/// real time, so a key released while the game stands still lets go at once.
class KeyboardAxes : public Component {
 public:
  static void Describe(Type<KeyboardAxes>& type);

  std::vector<KeyAxisBinding> axes;
  std::vector<KeyButtonBinding> buttons;

 private:
  void OnFrame() override;
  void OnDisable() override;
};

}  // namespace tipper
