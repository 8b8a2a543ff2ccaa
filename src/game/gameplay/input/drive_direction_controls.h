#pragma once

#include <string>

#include "engine/canvas/graphic.h"
#include "engine/canvas/selectable.h"
#include "engine/core/component.h"
#include "game/gameplay/input/axis_touch_button.h"

namespace tipper {

/// A held throttle whose direction a gears toggle chooses: on drives the axis
/// to 1, off to -1; letting go sets it to 0.
class ThrottleCtrl1 : public Component {
 public:
  static void Describe(Type<ThrottleCtrl1>& type);

  void OnThrottleDown();
  void OnThrottleUp();

  Ref<Toggle> gears;
  std::string Name;  ///< the axis
};

/// One button that flips the accelerator between drive and reverse, showing
/// the picture of the direction it switches to... of the direction now in use.
class DRbutton : public Component {
 public:
  static void Describe(Type<DRbutton>& type);

  void DRclick();

  /// The object carrying the accelerator's AxisTouchButton.
  Ref<SceneObject> accButton;
  std::string Dimage;  ///< sprite shown in drive
  std::string Bimage;  ///< sprite shown in reverse
  bool isFront = true;
};

/// Drive and reverse as two pictures: the one in use is white, the other grey.
class DirCtrl : public Component {
 public:
  static void Describe(Type<DirCtrl>& type);

  void OnUp();
  void OnDown();
  void OnToggleDown();

  Ref<AxisTouchButton> button;
  Ref<Graphic> dButton;
  Ref<Graphic> rButton;
  Ref<Toggle> toggle;

  void OnStart() override;

 private:
  void SetAccelerator(float value);
};

}  // namespace tipper
