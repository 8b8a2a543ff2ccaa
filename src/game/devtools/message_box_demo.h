#pragma once

#include <string>

#include "engine/core/component.h"

namespace tipper {

/// The message box test scene: opens each kind of message box and echoes the
/// choice in a second tip.
class MessageBoxDemo : public Component {
 public:
  static void Describe(Type<MessageBoxDemo>& type);

  void ShowOkTip();
  void ShowYesNo();
  void ShowOption();
  /// A tip whose button does nothing further.
  void ShowMessage(const std::string& text) { Echo(text); }
  static void Echo(const std::string& text);
};

}  // namespace tipper
