#pragma once

#include "game/ui/panels/widget.h"

namespace tipper {

/// The settings panel of the stack. Hiding it also hides the settings button's
/// named tween.
class SettingPanelW : public Velmora::Widget::Widget {
 public:
  static void Describe(Type<SettingPanelW>& type);
  static constexpr const char* kButtonTween = "SettingButton";

  void OnPanelShow() {}
  void OnPanelHide();

 protected:
  /// Its own tween is found at first use instead.
  void OnCreate() override {}
};

}  // namespace tipper
