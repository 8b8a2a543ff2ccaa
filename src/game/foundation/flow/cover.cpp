/*
 * Turns menu operations into stored volumes, panel tweens and scene changes. There are two ways
 * out of a menu: ChangeScene goes straight to the target behind the curtain, while
 * Loading::LoadScene passes through the loading scene first. Shop picks between them by the scene
 * name that the last curtain change recorded.
 */
#include "game/foundation/flow/cover.h"

#include "engine/audio/audio.h"
#include "game/foundation/data/main.h"
#include "game/foundation/flow/change_scene.h"
#include "game/foundation/flow/loading.h"
#include "game/ui/tweens/ui_tween.h"
#include "platform/preferences.h"

namespace tipper {

void Cover::Describe(Type<Cover>& type) {
  type.Field("isSettingOpen", &Cover::isSettingOpen)
      .Operation("OnSound", &Cover::OnSound)
      .Operation("OnMusic", &Cover::OnMusic)
      .Operation("OnSetting", &Cover::OnSetting)
      .Operation("OnCloseSetting", &Cover::OnCloseSetting)
      .Operation("OnHelp", &Cover::OnHelp)
      .Operation("OnPlayer", &Cover::OnPlayer);
}

// The data table is read before any menu needs it.
void Cover::OnCreate() { Main::Sington(); }

// The switch is stored as a volume of 1 or 0, so turning it back on gives full volume, not an
// earlier level.
void Cover::OnSound(bool ison) { Prefs().SetFloat(Audio::kSfxVolumeKey, ison ? 1.0f : 0.0f); }

void Cover::OnMusic(bool ison) { Prefs().SetFloat(Audio::kMusicVolumeKey, ison ? 1.0f : 0.0f); }

void Cover::OnSetting() {
  if (isSettingOpen) {
    isSettingOpen = false;
    UITween::HideTween(kSettingTween);
  } else {
    isSettingOpen = true;
    UITween::ShowTween(kSettingTween);
  }
}

// Clears the flag as well, or the next OnSetting would hide a panel that is already hidden.
void Cover::OnCloseSetting() {
  UITween::HideTween(kSettingTween);
  isSettingOpen = false;
}

void Cover::OnHelp() { ChangeScene::StartChange(kHelpScene, ChangeScene::kMenuSpeed); }

void Cover::OnPlayer() { Loading::LoadScene(kPlayScene, Loading::kLoadingScene); }

void HelpCtrl::Describe(Type<HelpCtrl>& type) { type.Operation("OnBack", &HelpCtrl::OnBack); }

void HelpCtrl::OnEnable() { UITween::ShowTween(kHelpTween); }

void HelpCtrl::OnBack() { ChangeScene::StartChange(kBackScene, ChangeScene::kMenuSpeed); }

void Shop::Describe(Type<Shop>& type) { type.Operation("Back", &Shop::Back); }

void Shop::Back() {
  const std::string& from = ChangeScene::lastSceneName();
  // Coming from "Garage" the way back runs through "Loading"; coming from "Cover" it is a plain
  // curtain change to "Cover".
  if (from == kGarageScene) {
    Loading::LoadScene(kGarageScene, kLoadingScene);
  } else {
    ChangeScene::StartChange(from, ChangeScene::kMenuSpeed);
  }
}

}  // namespace tipper
