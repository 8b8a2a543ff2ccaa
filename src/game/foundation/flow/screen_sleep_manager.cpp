/*
 * Switches the device's sleep setting between never and system as the app gains or loses focus,
 * pauses, resumes or quits. The two Set methods do the switching, each behind its own flag; the
 * app callbacks choose between them and then log the setting now in force. OnStart settles which
 * instance stays.
 */
#include "game/foundation/flow/screen_sleep_manager.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "platform/window.h"

namespace tipper {

AppStatic<Ref<ScreenSleepManager>> ScreenSleepManager::instance;

namespace {
int SleepNumber() { return static_cast<int>(GetScreenSleep()); }
}  // namespace

void ScreenSleepManager::Describe(Type<ScreenSleepManager>& type) {
  type.Field("disableScreenSleepWhenFocuson", &ScreenSleepManager::disableScreenSleepWhenFocuson)
      .Field("enableScreenSlepWhenQuit", &ScreenSleepManager::enableScreenSlepWhenQuit)
      .Operation("SetScreenNeverSleep", &ScreenSleepManager::SetScreenNeverSleep)
      .Operation("SetScreenSleepWithSystemSetting",
                 &ScreenSleepManager::SetScreenSleepWithSystemSetting);
}

void ScreenSleepManager::OnStart() {
  Ref<ScreenSleepManager>& current = instance.get();
  // An empty reference or this same object passes, so only a second live instance destroys its
  // object, and it returns before touching the sleep setting.
  if (current && current.get() != this) {
    Destroy(object());
    return;
  }
  current = this;
  KeepAcrossLoads(object().root());
  SetScreenNeverSleep();
}

void ScreenSleepManager::OnReset() { object().SetName(kObjectName); }

void ScreenSleepManager::SetScreenNeverSleep() {
  // With the flag off the current setting is left as it is, not handed back to the system.
  if (disableScreenSleepWhenFocuson) SetScreenSleep(ScreenSleep::kNever);
}

void ScreenSleepManager::SetScreenSleepWithSystemSetting() {
  if (enableScreenSlepWhenQuit) SetScreenSleep(ScreenSleep::kSystem);
}

void ScreenSleepManager::OnAppPause(bool paused) {
  if (paused) {
    SetScreenSleepWithSystemSetting();
  } else {
    SetScreenNeverSleep();
  }
  Log::Info("screen sleep on pause {}: {}", paused, SleepNumber());
}

void ScreenSleepManager::OnAppFocus(bool focused) {
  if (focused) {
    SetScreenNeverSleep();
  } else {
    SetScreenSleepWithSystemSetting();
  }
  Log::Info("screen sleep on focus {}: {}", focused, SleepNumber());
}

void ScreenSleepManager::OnAppQuit() {
  SetScreenSleepWithSystemSetting();
  Log::Info("screen sleep on quit: {}", SleepNumber());
}

}  // namespace tipper
