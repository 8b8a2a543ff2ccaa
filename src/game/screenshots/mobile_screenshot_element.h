#pragma once

#include "engine/canvas/graphic.h"
#include "engine/core/component.h"
#include "game/screenshots/screenshot_data.h"

namespace tipper::MobileScreenshot {

class MobileScreenshotScrollView;

/// One picture frame: shows a record's picture, or its empty colour while the
/// record has none (a missing or broken file).
class MobileScreenshotElement : public Component {
 public:
  static void Describe(Type<MobileScreenshotElement>& type);

  void Load(const ScreenshotRecord& targetData);
  void ReLoad();
  void Clear();
  /// Width of the image's rectangle.
  float Width() const;
  /// Local x of the slot.
  float Position() const;
  void SetPosition(float x);

  Ref<UiImage> image;
  Ref<MobileScreenshotScrollView> scrollView;
  Color emptyColor{0.5f, 0.5f, 0.5f, 1};
  ScreenshotRecord data;

 private:
  void OnCreate() override;
};

}  // namespace tipper::MobileScreenshot
