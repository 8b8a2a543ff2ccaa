/*
 * The sign of the "Horizontal" axis picks one of three animation states each frame, and the
 * figure's Animator, assigned or looked up at start, fades into it.
 */
#include "game/gameplay/vehicles/driver_man.h"

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/gameplay/input/cross_platform_input_manager.h"

namespace tipper {

void DriverMan::Describe(Type<DriverMan>& type) { type.Field("animator", &DriverMan::animator); }

void DriverMan::OnStart() {
  if (!animator) animator = Ref<Animator>(GetComponent<Animator>());
  if (!animator) Log::Error("{}: no Animator to turn the driver with", Path());
}

void DriverMan::OnFrame() {
  Animator* figure = animator.get();
  if (!figure) return;
  float axis = CrossPlatformInputManager::GetAxis("Horizontal");
  oldAxis = axis;
  const char* wanted = axis > 0 ? kRight : axis < 0 ? kLeft : kIdle;
  // Skipped when the figure is already in the wanted state, so a held axis does not ask for the
  // same fade again.
  if (!figure->IsInState(0, wanted)) figure->CrossFade(wanted, kFadeSeconds, 0);
}

}  // namespace tipper
