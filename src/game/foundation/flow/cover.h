#pragma once

#include "engine/core/component.h"

namespace tipper {

/// The title scene: sound and music switches, the settings panel, Help and Play.
class Cover : public Component {
 public:
  static void Describe(Type<Cover>& type);
  static constexpr const char* kSettingTween = "Setting";
  static constexpr const char* kHelpScene = "Help";
  static constexpr const char* kPlayScene = "Garage";

  void OnSound(bool ison);
  void OnMusic(bool ison);
  void OnSetting();
  void OnCloseSetting();
  void OnHelp();
  void OnPlayer();

  bool isSettingOpen = false;

 private:
  void OnCreate() override;
};

/// The help scene: shows its pages and goes back to the title.
class HelpCtrl : public Component {
 public:
  static void Describe(Type<HelpCtrl>& type);
  static constexpr const char* kHelpTween = "Help";
  static constexpr const char* kBackScene = "Cover";

  void OnBack();

 private:
  void OnEnable() override;
};

/// The "Shop" scene's way back: to the garage through the loading screen,
/// else to the scene it was opened from.
class Shop : public Component {
 public:
  static void Describe(Type<Shop>& type);
  static constexpr const char* kGarageScene = "Garage";
  static constexpr const char* kLoadingScene = "Loading";

  void Back();
};

}  // namespace tipper
