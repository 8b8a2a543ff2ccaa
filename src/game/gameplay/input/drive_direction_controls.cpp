/*
 * Lets on-screen controls choose whether the throttle drives forward or backward. The held
 * throttle writes its named registry axis itself, on press and on release. The other two leave the
 * registry alone and set `axisValue` on an AxisTouchButton, so the direction they choose stays
 * there until the next change.
 */
#include "game/gameplay/input/drive_direction_controls.h"

#include "engine/canvas/graphic.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/gameplay/input/cross_platform_input_manager.h"

namespace tipper {

namespace {
constexpr Color kInUse = Color::White();
constexpr Color kNotInUse{0.5f, 0.5f, 0.5f, 1};
constexpr float kForward = 1;
constexpr float kBackward = -1;
}  // namespace

// ---- ThrottleCtrl1 ----

void ThrottleCtrl1::Describe(Type<ThrottleCtrl1>& type) {
  type.Field("gears", &ThrottleCtrl1::gears)
      .Field("Name", &ThrottleCtrl1::Name)
      .Operation("OnThrottleDown", &ThrottleCtrl1::OnThrottleDown)
      .Operation("OnThrottleUp", &ThrottleCtrl1::OnThrottleUp);
}

void ThrottleCtrl1::OnThrottleDown() {
  // The toggle is read only at the press, so flipping it while the throttle is held does nothing
  // until the next press. An unset `gears` counts as off.
  if (gears && gears->isOn()) {
    CrossPlatformInputManager::SetAxisPositive(Name);
  } else {
    CrossPlatformInputManager::SetAxisNegative(Name);
  }
}

void ThrottleCtrl1::OnThrottleUp() { CrossPlatformInputManager::SetAxisZero(Name); }

// ---- DRbutton ----

void DRbutton::Describe(Type<DRbutton>& type) {
  type.Field("accButton", &DRbutton::accButton)
      .Field("Dimage", &DRbutton::Dimage)
      .Field("Bimage", &DRbutton::Bimage)
      .Field("isFront", &DRbutton::isFront)
      .Operation("DRclick", &DRbutton::DRclick);
}

void DRbutton::DRclick() {
  // Picture and axis value are both chosen from the direction before the flip: starting from true,
  // the first click shows `Bimage` and sets -1, the second shows `Dimage` and sets 1.
  const bool wasFront = isFront;
  isFront = !isFront;
  if (auto* image = GetComponent<UiImage>()) image->SetSprite(wasFront ? Bimage : Dimage);
  AxisTouchButton* accelerator = accButton ? accButton->GetComponent<AxisTouchButton>() : nullptr;
  if (!accelerator) {
    Log::Error("{}: accButton carries no AxisTouchButton", Path());
    return;
  }
  accelerator->axisValue = wasFront ? kBackward : kForward;
}

// ---- DirCtrl ----

void DirCtrl::Describe(Type<DirCtrl>& type) {
  type.Field("button", &DirCtrl::button)
      .Field("dButton", &DirCtrl::dButton)
      .Field("rButton", &DirCtrl::rButton)
      .Field("toggle", &DirCtrl::toggle)
      .Operation("OnUp", &DirCtrl::OnUp)
      .Operation("OnDown", &DirCtrl::OnDown)
      .Operation("OnToggleDown", &DirCtrl::OnToggleDown);
}

// Starting in drive makes the pictures and the accelerator agree, whatever value the button was
// given before.
void DirCtrl::OnStart() { OnUp(); }

void DirCtrl::SetAccelerator(float value) {
  if (!button) {
    Log::Error("{}: no accelerator button", Path());
    return;
  }
  button->axisValue = value;
}

void DirCtrl::OnUp() {
  // The pictures are optional; a missing accelerator button is logged in SetAccelerator.
  if (dButton) dButton->SetColor(kInUse);
  if (rButton) rButton->SetColor(kNotInUse);
  SetAccelerator(kForward);
}

void DirCtrl::OnDown() {
  SetAccelerator(kBackward);
  if (rButton) rButton->SetColor(kInUse);
  if (dButton) dButton->SetColor(kNotInUse);
}

// An unset toggle counts as off and gives -1.
void DirCtrl::OnToggleDown() { SetAccelerator(toggle && toggle->isOn() ? kForward : kBackward); }

}  // namespace tipper
