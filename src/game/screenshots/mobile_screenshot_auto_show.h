#pragma once

#include <vector>

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/component.h"
#include "engine/tween/ease.h"
#include "game/screenshots/screenshot_data.h"

namespace tipper::MobileScreenshot {

class MobileScreenshotBrowerButton;
class MobileScreenshotElement;

/// The preview of a fresh screenshot, with save and discard buttons (or, in
/// automatic mode, saving by itself after a while). Saving flies the picture
/// into the gallery button; discarding deletes the file and slides it away.
/// The game stands still while it is open; all of it runs on real time.
class MobileScreenshotAutoShow : public Component {
 public:
  static void Describe(Type<MobileScreenshotAutoShow>& type);

  /// Seconds between the two phases of the flight.
  static constexpr float kSavePause = 0.2f;
  /// Longest frame time the automatic fade counts, in seconds.
  static constexpr float kFadeStepCap = 0.02f;

  /// Opens the preview for a new picture; false when it does not open.
  bool ShowWithCheck(const ScreenshotRecord& data);
  void SaveCurrentScreenshot();
  void DiscardCurrentScreenshot();
  void Hide(bool withoutTween);
  void BeginSaveAnimation();
  void BeginHideAnimation(bool saveFlag);
  void HideBgAndButtons();
  void EndAnimation(bool addElementFlag);
  /// The picture's scale at the end of the first phase of the flight.
  float SaveEndScale() const;

  bool enableAutoShow = true;
  float autoHideShowDuration = 2;
  float intervalLeft = 0;
  Ref<MobileScreenshotElement> showElement;
  float hideTweenDuration = 0.5f;
  Ref<CanvasGroup> canvasGroup;
  float delayShow = -1;
  bool autoHide = false;
  bool setTimeScale = true;
  Ref<MobileScreenshotBrowerButton> browerButton;
  float maxAnimationLocalScale = 0.25f;
  Ref<RectTransform> animationRoot;
  Ref<RectTransform> animationHidePosition;
  Ref<RectTransform> animationSavePosition;
  Ref<RectTransform> animationSaveInitPosition;
  Vec3 initLocalPosition{0};
  Vec3 initLocalScale{1};
  std::vector<Ref<SceneObject>> buttons;
  Ref<UiImage> bgMask;
  Color initBgMaskColor;
  Vec3 saveAnimationDurationVector{0.4f, 0.25f, 0.75f};
  Vec3 saveAnimationRotationValueVector{20, -45, -405};
  Ease saveMoveTweenType = Ease::kLinear;

  /// Authoring: an object that first gets this component is named after it.
  void OnReset() override;

 private:
  void OnStart() override;
  void OnFrame() override;
  void RecordStart();

  bool recorded_ = false;
};

}  // namespace tipper::MobileScreenshot
