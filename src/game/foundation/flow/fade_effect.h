#pragma once

#include <string>

#include "engine/canvas/graphic.h"
#include "engine/core/component.h"

namespace tipper {

/// A black fade over the whole screen, in real time: darkens, calls a method
/// by name at full black, holds, and brightens again. One at a time.
class FadeEffect : public Component {
 public:
  static void Describe(Type<FadeEffect>& type);

  /// Fades to black over `ftime` seconds, calls `messfun` on `messobj` (when
  /// given), waits `keeptime` seconds and fades back. Refused while a fade runs.
  static void DoFade(float ftime, SceneObject* messobj, const std::string& messfun, float keeptime);
  /// Fades to black, loads `sceneName`, holds `keeptime` and brightens over
  /// the new scene. Refused while a fade runs.
  static void DoChangeScene(const std::string& sceneName, float ftime, float keeptime);
  /// The same, back to the scene the last scene-change fade left.
  static void BackLastScene(float ftime, float keeptime);
  static const std::string& LastSceneName();
  /// The fade in progress, or null.
  static FadeEffect* single();

  /// The template every fade is made from.
  static constexpr std::string_view kTemplate = "FadeCanvas";

  Ref<UiImage> fader;
  Ref<SceneObject> mobj;
  std::string mfun;
  float ftime = 0;     ///< seconds of each half
  float keeptime = 0;  ///< seconds held at full black
  /// Loaded at full black; empty for a fade within the scene.
  std::string SceneName;

  void OnDestroy() override;

 private:
  static FadeEffect* Make(float ftime, float keeptime);
  static void StartSceneChange(const std::string& sceneName, float ftime, float keeptime);
  void FadeOut();
  void AtBlack();
  void SetAlpha(float alpha);
  float alpha() const;
};

}  // namespace tipper
