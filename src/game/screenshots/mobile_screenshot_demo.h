#pragma once

#include <vector>

#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/component.h"
#include "engine/render/camera.h"

namespace tipper::MobileScreenshot {

/// The capture buttons: the whole screen, one camera or a list of cameras,
/// and clearing every picture, through the scene's screenshot manager. The
/// capture button template of the level and the garage carries one.
class MobileScreenshotDemo : public Component {
 public:
  static void Describe(Type<MobileScreenshotDemo>& type);

  void GetScreenshot();
  void GetScreenshotWithSingleCamera(int index);
  void GetScreenshotWithCameraList();
  void ClearAllScreenshots();

  Ref<Button> screenshotSingleCameraButton;
  Ref<Button> screenshotCameraListButton;
  Ref<Button> screenshotUIButton;
  std::vector<Ref<Camera>> cameraList;
  /// Shows the local time with milliseconds, to tell pictures apart.
  Ref<Text> timeText;

 private:
  void OnFrame() override;
};

}  // namespace tipper::MobileScreenshot
