#pragma once

#include <memory>
#include <string>

#include "engine/canvas/graphic.h"
#include "engine/canvas/text.h"
#include "engine/core/component.h"
#include "engine/core/runtime.h"

namespace tipper {

class SceneLoad;

/// The loading scene's controller: loads the scene asked for behind a
/// progress fill, or, in the timed mode, shows itself for `keepTime` and
/// fades over to it.
class Loading : public Component {
 public:
  static void Describe(Type<Loading>& type);
  static constexpr const char* kLoadingScene = "Loading";
  /// Seconds the loading scene stands before the load starts.
  static constexpr float kStartDelay = 1;
  static constexpr float kFadeTime = 0.5f;  ///< seconds, timed mode
  static constexpr float kFadeHold = 0.2f;  ///< seconds, timed mode

  /// Remembers `sceneName` and changes to `loadingScene` behind the curtain.
  /// Refused, changing nothing, while another change is under way.
  static void LoadScene(const std::string& sceneName, const std::string& loadingScene);
  static const std::string& loadName() { return nextScene.get(); }

  void StartLoadScene();

  bool isAsync = true;
  float keepTime = 0;   ///< seconds, timed mode
  float totleTime = 0;  ///< seconds
  float value = 0;      ///< 0..1
  int progress = 0;     ///< percent
  Ref<UiImage> fillImage;
  /// Shows the percentage, when set.
  Ref<Text> progressText;
  std::shared_ptr<SceneLoad> async;
  bool isStart = false;

 private:
  void OnCreate() override;
  void OnFrame() override;
  void Show(float fraction);

  static AppStatic<std::string> nextScene;
};

}  // namespace tipper
