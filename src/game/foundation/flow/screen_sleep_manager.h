#pragma once

#include "engine/core/component.h"
#include "engine/core/runtime.h"

namespace tipper {

/// Keeps the screen awake while the game has focus and gives sleep back to
/// the system when it leaves. One is kept across loads; a later one goes.
class ScreenSleepManager : public Component {
 public:
  static void Describe(Type<ScreenSleepManager>& type);
  static constexpr const char* kObjectName = "ScreenSleepManager";

  void SetScreenNeverSleep();
  void SetScreenSleepWithSystemSetting();
  static ScreenSleepManager* Instance() { return instance.get().get(); }

  bool disableScreenSleepWhenFocuson = true;
  bool enableScreenSlepWhenQuit = true;

 protected:
  void OnStart() override;
  void OnReset() override;
  void OnAppPause(bool paused) override;
  void OnAppFocus(bool focused) override;
  void OnAppQuit() override;

 private:
  static AppStatic<Ref<ScreenSleepManager>> instance;
};

}  // namespace tipper
