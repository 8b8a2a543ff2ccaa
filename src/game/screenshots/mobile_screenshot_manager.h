#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/canvas/selectable.h"
#include "engine/core/component.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "game/screenshots/screenshot_data.h"

namespace tipper::MobileScreenshot {

class MobileScreenshotAutoShow;
class MobileScreenshotScrollView;

/// Takes screenshots of the whole screen (at the end of the frame, once drawn)
/// or of chosen cameras, fits them to a size of the screen's shape, stamps the
/// logo, and saves them as dated JPEG or PNG files in the game's data folder.
/// It also opens the gallery. One lives in a scene; `Instance` makes one from
/// the template "MobileScreenshotManager" when the scene has none.
class MobileScreenshotManager : public Component {
 public:
  static void Describe(Type<MobileScreenshotManager>& type);
  using ScreenshotCallback = std::function<void(const ScreenshotRecord&)>;

  static constexpr const char* kTemplate = "MobileScreenshotManager";
  /// Folder of the pictures under the data folder: the product name, cleaned.
  static constexpr const char* kProductName = "Tipper";
  static constexpr int kJpegQuality = 100;

  static MobileScreenshotManager& Instance();
  /// The manager of the loaded scenes, or null; never makes one.
  static MobileScreenshotManager* Find();

  void Init();

  /// The whole screen, at the end of this frame. Nothing while a capture is
  /// under way; `callback` (may be empty) receives the saved record, empty on
  /// failure.
  void GetScreenshot(Button* button, ScreenshotCallback callback);
  /// One camera, or cameras in list order, now. Null while a capture is under
  /// way; an empty record when nothing could be drawn or saved.
  ScreenshotRecord GetScreenshotOfCamera(Camera* camera, Button* button);
  ScreenshotRecord GetScreenshotOfCameras(const std::vector<Camera*>& cameraList, Button* button);

  void LockScreenshotProcess(Button* button);
  void UnlockScreenshotProcess();
  void CheckAutoShowScreenshotElement(const ScreenshotRecord& data);
  void GetScreenshotResult(const ScreenshotRecord& data);
  /// Fits and stamps a captured picture.
  Image DealScreenShot(const Image& source);

  /// Full path of a new picture: the folder, the local date and time as
  /// YYYYMMDDhhmmss, and ".jpg" for an empty or exactly "jpg" format, else ".png".
  static std::string GetFullFileName(const std::string& formatStr);
  /// `path`, or when a picture is already there (two captures in one second),
  /// the first free of "_2", "_3"... before the extension, so none is overwritten.
  static std::string FreeFileName(const std::string& path);
  /// The pictures folder, worked out once a run.
  static std::string GetScreenshotFolder();
  static std::string FolderSeparatedStr(const std::string& path);
  static std::string RemoveInvlidFileNameChar(const std::string& filename);
  /// Whether a file name is one of ours: fourteen digits, maybe "_" and a
  /// count, and ".jpg" or ".png".
  static bool IsScreenshotFileName(const std::string& fileName);
  /// Our pictures in the folder, newest first.
  static std::vector<std::string> LoadScreenshotPaths();
  /// Encodes by the file's extension (".png" PNG, anything else JPEG) and
  /// writes it; an empty record, logged, on failure.
  static ScreenshotRecord TextureToFile(const Image& picture, const std::string& path);
  /// Deletes our pictures (never another file of the folder).
  void ClearAllScreenshots();

  // ---- the gallery ----
  void Show(int index);
  void Hide();

  Ref<MobileScreenshotAutoShow> screenshotAutoShow;
  /// Asset path of the logo.
  std::string screenshotLogo;
  /// Width in pixels the logo is stamped at (its height follows its shape);
  /// 0 stamps it at its own size.
  int screenshotLogoWidth = 0;
  float screenshotLogoAlpha = 1;
  int screenshotLogotAnchor = 8;
  bool addLogo = true;
  bool limitScreenshotSize = true;
  Vec2 screenshotTargetSize{1920, 1080};
  std::vector<std::string> screenshotFilePathList;
  std::vector<ScreenshotRecord> dataList;
  Ref<MobileScreenshotScrollView> scrollViewCanvas;
  ScreenshotRecord currnetScreenshotData = std::make_shared<ScreenshotData>();
  std::string pictureFormat = "jpg";
  bool inProcess = false;
  Ref<Button> screenshotButton;
  bool initFlag = false;
  ScreenshotCallback getScreenshotCallbackAction;

  /// Separators and the characters no file name may hold.
  static constexpr const char* kInvalidChars[] = {"\\", "/", ":", "*", "?", "\"", "|", "<", ">"};

  /// Authoring: an object that first gets this component is named after it.
  void OnReset() override;

 private:
  void OnCreate() override;
  void OnDestroy() override;
  void RenderScreenToTexture();
  void FinishCapture(Image picture);
  bool PreviewFreezesTime() const;
  const Image& Logo();

  float scaleBeforeCapture_ = 1;
  Image logo_;
  bool logoLoaded_ = false;

  static AppStatic<Ref<MobileScreenshotManager>> instance_;
  static AppStatic<std::string> targetSaveFolderPath_;
};

}  // namespace tipper::MobileScreenshot
