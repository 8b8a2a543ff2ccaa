/*
 * Registers the foundation's component types with the registry that the caller passes in. Each
 * call gives the class as a template argument and its name as a string, so a new component needs
 * its header included and a line in the function. The order matters for the settings panel, whose
 * base is a UI widget type that has to be registered before this function runs.
 */
#include "game/foundation/foundation_types.h"

#include "engine/core/type.h"
#include "game/foundation/data/main.h"
#include "game/foundation/flow/change_scene.h"
#include "game/foundation/flow/change_tips.h"
#include "game/foundation/flow/check_exit_game.h"
#include "game/foundation/flow/cover.h"
#include "game/foundation/flow/ctrl_choose.h"
#include "game/foundation/flow/fade_effect.h"
#include "game/foundation/flow/loading.h"
#include "game/foundation/flow/scene_loading.h"
#include "game/foundation/flow/screen_sleep_manager.h"
#include "game/foundation/flow/setting_panel.h"
#include "game/foundation/flow/sound_setting.h"
#include "game/foundation/flow/splash_screen.h"
#include "game/foundation/messaging/notification_center.h"
#include "game/foundation/time/time_freezer.h"
#include "game/foundation/time/time_manager.h"

namespace tipper {

void RegisterFoundationTypes(TypeRegistry& types) {
  // Each string repeats its class name exactly; changing one registers the type under another
  // name.
  types.Register<Main>("Main");
  types.Register<FadeEffect>("FadeEffect");
  types.Register<CtrlChoose>("CtrlChoose");
  types.Register<NotificationCenter>("NotificationCenter");
  types.Register<TimeManager>("TimeManager");
  types.Register<TimeFreezer>("TimeFreezer");
  types.Register<SceneLoadingList>("SceneLoadingList");
  types.Register<SceneLoading>("SceneLoading");
  types.Register<ChangeScene>("ChangeScene");
  types.Register<Loading>("Loading");
  types.Register<SoundSetting>("SoundSetting");
  types.Register<SoundOpenClose>("SoundOpenClose");
  types.Register<BGMStayCtrl>("BGMStayCtrl");
  types.Register<ScreenSleepManager>("ScreenSleepManager");
  types.Register<SplashScreen>("SplashScreen");
  types.Register<ChangeTips>("ChangeTips");
  types.Register<Cover>("Cover");
  // HelpCtrl and Shop have no header of their own in the includes; they come in through the
  // others.
  types.Register<HelpCtrl>("HelpCtrl");
  types.Register<Shop>("Shop");
  types.Register<CheckExitGame>("CheckExitGame");
  // A panel of the stack: the UI's types come first.
  types.Register<SettingPanelW>("SettingPanelW");
}

}  // namespace tipper
