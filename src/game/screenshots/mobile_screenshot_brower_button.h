#pragma once

#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/core/component.h"
#include "engine/core/runtime.h"

namespace tipper::MobileScreenshot {

/// The gallery button: opens the gallery, and its badge counts the pictures
/// saved since the gallery was last opened (kept across runs).
class MobileScreenshotBrowerButton : public Component {
 public:
  static void Describe(Type<MobileScreenshotBrowerButton>& type);

  static constexpr const char* kCountKey = "MobileScreenshotBrowerButton_ElementCount";
  /// Seconds of the dot's moves, on real time.
  static constexpr float kDotHideSeconds = 0.2f;
  static constexpr float kDotPopSeconds = 0.5f;
  static constexpr float kDotPulseSeconds = 0.2f;
  static constexpr float kDotPulseScale = 1.2f;

  static MobileScreenshotBrowerButton* Instance();
  static int GetElementCount();
  static void SetElementCount(int count);
  static void AddElementCount(int count);
  static void ClearElementCount();
  /// Stores the count (never below 0) and refreshes the registered button.
  static void FreshElementCount(int count);
  /// Shows the count on the text and the dot.
  void RefreshBadge(bool withoutTween);
  void ShowScreenshotBrowser();
  void ShowScreenshotBrowserWithIndex();

  Ref<Transform> dotFlag;
  Ref<Text> targetElementCountText;
  Ref<RectTransform> rootTransform;

 private:
  void OnStart() override;
  void OnDestroy() override;

  static AppStatic<Ref<MobileScreenshotBrowerButton>> instance_;
  static AppStatic<int> elementCount_;
};

}  // namespace tipper::MobileScreenshot
