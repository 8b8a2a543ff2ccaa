/*
 * Turns button presses into calls on the screenshot manager, handing along the button that belongs
 * to each kind of capture so the manager can disable it while the capture runs. The records that
 * come back are dropped here, since saving and previewing happen inside the manager. Apart from
 * that, it rewrites an optional clock text every frame.
 */
#include "game/screenshots/mobile_screenshot_demo.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "game/screenshots/mobile_screenshot_manager.h"
#include "platform/date_time.h"

namespace tipper::MobileScreenshot {

void MobileScreenshotDemo::Describe(Type<MobileScreenshotDemo>& type) {
  type.Field("screenshotSingleCameraButton", &MobileScreenshotDemo::screenshotSingleCameraButton)
      .Field("screenshotCameraListButton", &MobileScreenshotDemo::screenshotCameraListButton)
      .Field("screenshotUIButton", &MobileScreenshotDemo::screenshotUIButton)
      .Field("cameraList", &MobileScreenshotDemo::cameraList)
      .Field("timeText", &MobileScreenshotDemo::timeText)
      .Operation("GetScreenshot", &MobileScreenshotDemo::GetScreenshot)
      .Operation("GetScreenshotWithSingleCamera",
                 &MobileScreenshotDemo::GetScreenshotWithSingleCamera)
      .Operation("GetScreenshotWithCameraList", &MobileScreenshotDemo::GetScreenshotWithCameraList)
      .Operation("ClearAllScreenshots", &MobileScreenshotDemo::ClearAllScreenshots);
}

void MobileScreenshotDemo::GetScreenshot() {
  // No callback is given, so nothing here learns when the picture is saved.
  MobileScreenshotManager::Instance().GetScreenshot(screenshotUIButton.get(), nullptr);
}

void MobileScreenshotDemo::GetScreenshotWithSingleCamera(int index) {
  // The index comes from outside, so both ends are checked: with two cameras, 0 and 1 pass, while
  // -1 and 2 are logged and ignored.
  if (index < 0 || index >= static_cast<int>(cameraList.size())) {
    Log::Error("{}: no camera {} among {}", Path(), index, cameraList.size());
    return;
  }
  MobileScreenshotManager::Instance().GetScreenshotOfCamera(cameraList[index].get(),
                                                            screenshotSingleCameraButton.get());
}

void MobileScreenshotDemo::GetScreenshotWithCameraList() {
  std::vector<Camera*> cameras;
  // An unset entry goes in as null; the manager skips those and draws the rest in list order.
  for (Ref<Camera>& camera : cameraList) cameras.push_back(camera.get());
  MobileScreenshotManager::Instance().GetScreenshotOfCameras(cameras,
                                                             screenshotCameraListButton.get());
}

void MobileScreenshotDemo::ClearAllScreenshots() {
  MobileScreenshotManager::Instance().ClearAllScreenshots();
}

void MobileScreenshotDemo::OnFrame() {
  if (!timeText) return;
  DateTime now = LocalNow();
  // Zero padding keeps the width steady, as in "09:05:07  042".
  timeText->SetText(
      fmt::format("{:02}:{:02}:{:02}  {:03}", now.hour, now.minute, now.second, now.millisecond));
}

}  // namespace tipper::MobileScreenshot
