/*
 * Hides the settings button's tween when the panel closes and tells the title, if the scene has
 * one, that its settings are shut; showing the panel needs no work here.
 */
#include "game/foundation/flow/setting_panel.h"

#include "engine/core/object.h"
#include "game/foundation/flow/cover.h"
#include "game/ui/tweens/ui_tween.h"

namespace tipper {

void SettingPanelW::Describe(Type<SettingPanelW>& type) {
  type.Base<Velmora::Widget::Widget>()
      .Operation("OnShow", &SettingPanelW::OnPanelShow)
      .Operation("OnHide", &SettingPanelW::OnPanelHide);
}

void SettingPanelW::OnPanelHide() {
  UITween::HideTween(kButtonTween);
  // The title keeps whether its settings are open.
  if (Cover* cover = FindObjectOfType<Cover>()) cover->OnCloseSetting();
}

}  // namespace tipper
