#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/runtime.h"

namespace tipper {

class Graphic;

/// The curtain of a menu scene change: it fades in over the screen in real
/// time, the target scene is loaded at once behind it, and it fades out over
/// the new scene. While one lives, further changes are refused.
class ChangeScene : public Component {
 public:
  static void Describe(Type<ChangeScene>& type);
  static constexpr const char* kTemplatePath = "changer";
  static constexpr const char* kObjectName = "changer";
  /// The menus' curtain: half a second each way.
  static constexpr float kMenuSpeed = 2;

  /// Starts a change to `scenename`, the curtain moving `caddtime` of its
  /// opacity a second; refused (changing nothing) while a change is under way.
  static void StartChange(const std::string& scenename, float caddtime);
  /// A curtain lives: a change is under way.
  static bool InProgress();
  /// The scene that the last curtain change left.
  static const std::string& lastSceneName() { return lastScene.get(); }

  Ref<Graphic> image;  ///< the curtain over the whole screen
  float nowalpha = 0;  ///< 0..1
  float addtime = 5;   ///< opacity a second of real time
  bool isOut = true;   ///< covering the old scene; false while uncovering the new
  std::string loadName;
  double lastTime = 0;  ///< real seconds since start-up at the last step

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  static AppStatic<std::string> lastScene;
};

}  // namespace tipper
