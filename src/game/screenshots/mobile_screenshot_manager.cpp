/*
 * Runs a capture from the button press to the saved file, then feeds the gallery from the folder.
 * The screen arrives later through a renderer callback, while cameras are drawn at once; both ways
 * then fit and stamp the picture, write it and offer the record to the preview. The inProcess flag
 * spans all of this and turns further captures away. It is released here when no preview opens,
 * and otherwise stays set until UnlockScreenshotProcess is called. The gallery side knows pictures
 * by file name alone, so naming, filtering and sorting have to agree.
 */
#include "game/screenshots/mobile_screenshot_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/engine.h"
#include "engine/scene/screen.h"
#include "game/foundation/time/time_manager.h"
#include "game/screenshots/mobile_screenshot_auto_show.h"
#include "game/screenshots/mobile_screenshot_brower_button.h"
#include "game/screenshots/mobile_screenshot_scroll_view.h"
#include "game/screenshots/texture_utility.h"
#include "platform/date_time.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace tipper::MobileScreenshot {

AppStatic<Ref<MobileScreenshotManager>> MobileScreenshotManager::instance_;
// Empty until GetScreenshotFolder has settled on a folder.
AppStatic<std::string> MobileScreenshotManager::targetSaveFolderPath_;

namespace {

/// "YYYYMMDDhhmmss": the length of the date part of our file names.
constexpr size_t kDateNameLength = 14;

bool EndsWith(const std::string& text, std::string_view end) {
  // The size test comes first because the subtraction would wrap around for a text shorter than
  // its ending.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

void MobileScreenshotManager::Describe(Type<MobileScreenshotManager>& type) {
  type.Field("screenshotAutoShow", &MobileScreenshotManager::screenshotAutoShow)
      .Field("screenshotLogo", &MobileScreenshotManager::screenshotLogo)
      .Field("screenshotLogoWidth", &MobileScreenshotManager::screenshotLogoWidth)
      .Field("screenshotLogoAlpha", &MobileScreenshotManager::screenshotLogoAlpha)
      .Field("screenshotLogotAnchor", &MobileScreenshotManager::screenshotLogotAnchor)
      .Field("addLogo", &MobileScreenshotManager::addLogo)
      .Field("limitScreenshotSize", &MobileScreenshotManager::limitScreenshotSize)
      .Field("screenshotTargetSize", &MobileScreenshotManager::screenshotTargetSize)
      .Field("screenshotFilePathList", &MobileScreenshotManager::screenshotFilePathList)
      .Field("scrollViewCanvas", &MobileScreenshotManager::scrollViewCanvas)
      .Field("pictureFormat", &MobileScreenshotManager::pictureFormat)
      .Field("inProcess", &MobileScreenshotManager::inProcess)
      .Field("screenshotButton", &MobileScreenshotManager::screenshotButton)
      .Field("initFlag", &MobileScreenshotManager::initFlag)
      .Operation("Init", &MobileScreenshotManager::Init)
      .Operation("UnlockScreenshotProcess", &MobileScreenshotManager::UnlockScreenshotProcess)
      .Operation("ClearAllScreenshots", &MobileScreenshotManager::ClearAllScreenshots)
      .Operation("Show", &MobileScreenshotManager::Show)
      .Operation("Hide", &MobileScreenshotManager::Hide);
}

MobileScreenshotManager* MobileScreenshotManager::Find() {
  Ref<MobileScreenshotManager>& current = *instance_;
  // A manager found earlier is reused while it exists; otherwise the loaded scenes are searched
  // and the first hit is remembered.
  if (current) return current.get();
  std::vector<MobileScreenshotManager*> found = FindObjectsOfType<MobileScreenshotManager>();
  if (!found.empty()) current = found.front();
  return current.get();
}

MobileScreenshotManager& MobileScreenshotManager::Instance() {
  if (MobileScreenshotManager* found = Find()) return *found;
  SceneObject* made = Engine::Get().templates().Instantiate(kTemplate);
  MobileScreenshotManager* manager = made ? made->GetComponent<MobileScreenshotManager>() : nullptr;
  if (!manager) {
    Log::Error("screenshot: the template \"{}\" has no MobileScreenshotManager; a bare one is made",
               kTemplate);
    SceneObject& object = SceneObject::Create(kTemplate);
    manager = &object.AddComponent<MobileScreenshotManager>();
  }
  *instance_ = manager;
  // Does nothing if OnCreate has already run it on the new object.
  manager->Init();
  return *manager;
}

void MobileScreenshotManager::OnCreate() {
  // The first manager created keeps the registration; a second one still initialises itself but
  // does not replace it.
  if (!*instance_) *instance_ = this;
  Init();
}

void MobileScreenshotManager::OnDestroy() {
  if (instance_->get() == this) *instance_ = nullptr;
}

void MobileScreenshotManager::Init() {
  // Init is reached from OnCreate, from Instance and as a named operation, so the flag keeps a
  // repeat from hiding an open gallery or fitting an already fitted size again.
  if (initFlag) return;
  if (scrollViewCanvas) scrollViewCanvas->object().SetActive(false);
  if (screenshotAutoShow) screenshotAutoShow->object().SetActive(false);
  // The configured size is replaced by one fitted to the screen as it is at this moment;
  // DealScreenShot scales to the result.
  IVec2 fitted = TextureUtility::GetFitScreenshotSize(screenshotTargetSize, Screen::size());
  screenshotTargetSize = Vec2(fitted);
  initFlag = true;
}

void MobileScreenshotManager::LockScreenshotProcess(Button* button) {
  // Remembered so that UnlockScreenshotProcess can enable the same button again; null is fine for
  // a capture started without one.
  screenshotButton = button;
  if (button) button->SetInteractable(false);
  inProcess = true;
}

void MobileScreenshotManager::UnlockScreenshotProcess() {
  if (screenshotButton) screenshotButton->SetInteractable(true);
  inProcess = false;
}

bool MobileScreenshotManager::PreviewFreezesTime() const {
  // Time stops only for a preview that exists, may open by itself and is set to hold the game.
  return screenshotAutoShow && screenshotAutoShow->enableAutoShow &&
         screenshotAutoShow->setTimeScale;
}

void MobileScreenshotManager::GetScreenshot(Button* button, ScreenshotCallback callback) {
  // A request during a capture is dropped whole: its callback is neither stored nor called.
  if (inProcess) return;
  LockScreenshotProcess(button);
  getScreenshotCallbackAction = std::move(callback);
  // Must be read before the next line may set the scale to 0, or there would be nothing to go back
  // to when no preview opens.
  scaleBeforeCapture_ = TimeManager::scale();
  if (PreviewFreezesTime()) TimeManager::SetScale(0);
  RenderScreenToTexture();
}

void MobileScreenshotManager::RenderScreenToTexture() {
  Renderer* renderer = Renderer::Get();
  if (!renderer) {
    // The empty image takes the failure path, so the callback still receives a record, an empty
    // one.
    FinishCapture(Image{});
    return;
  }
  // The picture arrives later, when this manager may already be destroyed; the Ref then tests
  // false and the picture is dropped, where a plain pointer would dangle.
  Ref<MobileScreenshotManager> self = this;
  renderer->CaptureScreen([self](Image picture) {
    if (self) self->FinishCapture(std::move(picture));
  });
}

void MobileScreenshotManager::FinishCapture(Image picture) {
  ScreenshotRecord result;
  if (picture.empty()) {
    Log::Error("screenshot: the screen could not be read");
    result = std::make_shared<ScreenshotData>();
  } else {
    result = TextureToFile(DealScreenShot(picture), FreeFileName(GetFullFileName(pictureFormat)));
  }
  // Set before the result is passed on, so the preview and the callback already find the new
  // record here.
  currnetScreenshotData = result;
  GetScreenshotResult(result);
}

ScreenshotRecord MobileScreenshotManager::GetScreenshotOfCamera(Camera* camera, Button* button) {
  if (!camera) {
    Log::Error("screenshot: no camera to capture");
    return nullptr;
  }
  return GetScreenshotOfCameras({camera}, button);
}

ScreenshotRecord MobileScreenshotManager::GetScreenshotOfCameras(
    const std::vector<Camera*>& cameraList, Button* button) {
  if (inProcess) return nullptr;
  LockScreenshotProcess(button);
  // The scale is only noted for now; CheckAutoShowScreenshotElement puts it back if no preview
  // opens.
  scaleBeforeCapture_ = TimeManager::scale();
  std::vector<Camera*> cameras;
  for (Camera* camera : cameraList) {
    // Missing cameras are left out instead of failing the whole capture; an error follows only
    // when none remains.
    if (camera) cameras.push_back(camera);
  }
  std::optional<Image> picture;
  Renderer* renderer = Renderer::Get();
  if (cameras.empty()) {
    Log::Error("screenshot: none of the {} cameras given exists", cameraList.size());
  } else if (renderer) {
    picture = renderer->RenderCameras(cameras, Screen::size());
  }
  ScreenshotRecord result;
  if (!picture || picture->empty()) {
    Log::Error("screenshot: the cameras could not be drawn");
    result = std::make_shared<ScreenshotData>();
  } else {
    result = TextureToFile(DealScreenShot(*picture), FreeFileName(GetFullFileName(pictureFormat)));
  }
  currnetScreenshotData = result;
  CheckAutoShowScreenshotElement(result);
  // CheckAutoShowScreenshotElement clears inProcess when no preview opens, so a flag still set
  // means one is showing. Freezing before that call would not do the same: the time scale has to
  // stay untouched if the preview is refused.
  if (inProcess && PreviewFreezesTime()) TimeManager::SetScale(0);
  return result;
}

void MobileScreenshotManager::CheckAutoShowScreenshotElement(const ScreenshotRecord& data) {
  if (screenshotAutoShow && screenshotAutoShow->ShowWithCheck(data)) return;
  // No preview opens: the game goes on as it was before the capture.
  UnlockScreenshotProcess();
  // Goes back to the noted scale and not simply to 1, so a game that ran at 0.5 or stood at 0
  // before the capture does so again.
  TimeManager::SetScale(scaleBeforeCapture_);
}

void MobileScreenshotManager::GetScreenshotResult(const ScreenshotRecord& data) {
  CheckAutoShowScreenshotElement(data);
  if (getScreenshotCallbackAction) {
    // Moved out and cleared before the call, because the callback may itself start a capture and
    // store a new callback, which clearing afterwards would wipe.
    ScreenshotCallback callback = std::move(getScreenshotCallbackAction);
    getScreenshotCallbackAction = nullptr;
    callback(data);
  }
}

const Image& MobileScreenshotManager::Logo() {
  if (logoLoaded_) return logo_;
  // Set before loading, so a missing or broken logo is tried once and later calls return the empty
  // image straight away.
  logoLoaded_ = true;
  if (screenshotLogo.empty()) return logo_;
  std::shared_ptr<Texture> texture = Texture::Load(screenshotLogo);
  if (!texture || texture->image().empty()) return logo_;
  logo_ = texture->image();
  if (screenshotLogoWidth > 0 && screenshotLogoWidth != logo_.width) {
    // The height follows the width: a 400x100 logo at width 200 becomes 200x50. Integer division
    // could reach 0 for a very flat logo (1000x2 at width 100), hence the lower limit of 1.
    int height = std::max(1, logo_.height * screenshotLogoWidth / logo_.width);
    logo_ = TextureUtility::ScaleTexture(logo_, screenshotLogoWidth, height);
  }
  return logo_;
}

Image MobileScreenshotManager::DealScreenShot(const Image& source) {
  Image picture =
      limitScreenshotSize ? TextureUtility::ScaleTexture(source, screenshotTargetSize) : source;
  // The logo goes on after scaling, so its width in pixels holds for the final picture whatever
  // the size of the capture.
  if (addLogo && !Logo().empty()) {
    return TextureUtility::CombineTexture(picture, Logo(), screenshotLogotAnchor,
                                          screenshotLogoAlpha);
  }
  return picture;
}

std::string MobileScreenshotManager::GetFullFileName(const std::string& formatStr) {
  const char* extension = formatStr.empty() || formatStr == "jpg" ? ".jpg" : ".png";
  DateTime now = LocalNow();
  // Fixed-width, zero-padded parts from year down to second make text order equal time order,
  // which LoadScreenshotPaths relies on. The folder already ends in a separator.
  return GetScreenshotFolder() + fmt::format("{:04}{:02}{:02}{:02}{:02}{:02}{}", now.year,
                                             now.month, now.day, now.hour, now.minute, now.second,
                                             extension);
}

std::string MobileScreenshotManager::FolderSeparatedStr(const std::string& path) {
  const std::string& judged = path.empty() ? GamePaths().data.string() : path;
  // One forward slash anywhere decides for "/"; a path without one gets the backslash. An empty
  // path is judged by the data folder instead.
  return judged.find('/') != std::string::npos ? "/" : "\\";
}

std::string MobileScreenshotManager::RemoveInvlidFileNameChar(const std::string& filename) {
  std::string cleaned = filename;
  for (const char* bad : kInvalidChars) {
    // Each entry of kInvalidChars is a single character, so erasing one at a time is enough:
    // "a:b?c" becomes "abc".
    for (size_t at = cleaned.find(bad); at != std::string::npos; at = cleaned.find(bad)) {
      cleaned.erase(at, 1);
    }
  }
  return cleaned;
}

std::string MobileScreenshotManager::GetScreenshotFolder() {
  std::string& kept = *targetSaveFolderPath_;
  if (!kept.empty()) return kept;
  std::string data = GamePaths().data.string();
  std::string separator = FolderSeparatedStr(data);
  std::string base = EndsWith(data, separator) ? data : data + separator;
  std::string folder = base + RemoveInvlidFileNameChar(kProductName) + separator;
  std::error_code error;
  bool usable = MakeFolders(folder) && std::filesystem::is_directory(folder, error);
  // Creating a folder does not prove it can be read, so it is opened once as a test; a refusal
  // lands in `error`.
  if (usable) std::filesystem::directory_iterator probe(folder, error);
  if (!usable || error) {
    Log::Error(
        "ScreenShot --> Save Folder:{} cannot be used (access denied); the game's data folder is "
        "used instead: {}",
        folder, data);
    // The fallback is the data folder itself, which holds other files too; IsScreenshotFileName
    // keeps those out of the lists and out of deletion.
    folder = base;
  }
  Log::Info("ScreenShot Folder: {}", folder);
  // The fallback is kept as well, so the test and its error message happen once a run.
  kept = folder;
  return kept;
}

std::string MobileScreenshotManager::FreeFileName(const std::string& path) {
  std::error_code error;
  // An empty path passes through unchanged, and TextureToFile rejects it.
  if (path.empty() || !std::filesystem::exists(path, error)) return path;
  const std::filesystem::path file(path);
  const std::string stem = (file.parent_path() / file.stem()).string();
  const std::string extension = file.extension().string();
  // Counting starts at 2 because the plain name is the first picture: with X.jpg and X_2.jpg
  // present, the result is X_3.jpg.
  for (int count = 2;; ++count) {
    std::string free = fmt::format("{}_{}{}", stem, count, extension);
    if (!std::filesystem::exists(free, error)) return free;
  }
}

bool MobileScreenshotManager::IsScreenshotFileName(const std::string& fileName) {
  constexpr size_t kExtensionLength = 4;
  // Fourteen digits and a four-character extension make 18 the shortest valid name; this also
  // keeps the later subtraction and indexing within the text.
  if (fileName.size() < kDateNameLength + kExtensionLength) return false;
  if (!EndsWith(fileName, ".jpg") && !EndsWith(fileName, ".png")) return false;
  const auto digits = [&](size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
      if (fileName[i] < '0' || fileName[i] > '9') return false;
    }
    // An empty range fails, so a name with "_" but no count after it is not taken for a picture.
    return from < to;
  };
  const size_t end = fileName.size() - kExtensionLength;
  if (!digits(0, kDateNameLength)) return false;
  if (end == kDateNameLength) return true;
  // A later picture of the same second: "_" and its count.
  return fileName[kDateNameLength] == '_' && digits(kDateNameLength + 1, end);
}

std::vector<std::string> MobileScreenshotManager::LoadScreenshotPaths() {
  std::vector<std::string> paths;
  std::string folder = GetScreenshotFolder();
  std::error_code error;
  // The outcome is not looked at here, since a folder that is still absent makes opening it fail
  // just below.
  std::filesystem::create_directories(folder, error);
  std::filesystem::directory_iterator it(folder, error);
  if (error) {
    Log::Error("Search screenshots path error :{}", error.message());
    return paths;
  }
  for (const std::filesystem::directory_entry& entry : it) {
    if (!entry.is_regular_file(error)) continue;
    // The folder may be the data folder itself, with the saves in it: only
    // files named as we name pictures are ours.
    if (!IsScreenshotFileName(entry.path().filename().string())) continue;
    paths.push_back(entry.path().string());
  }
  // Descending names put the newest first. Within one second, "_" sorts above ".", so X_2.jpg
  // comes before the earlier X.jpg.
  std::sort(paths.begin(), paths.end(), std::greater<>());
  return paths;
}

// Every failure returns an empty record, not null, so callers can pass the result on without a
// null check.
ScreenshotRecord MobileScreenshotManager::TextureToFile(const Image& picture,
                                                        const std::string& path) {
  if (path.empty()) {
    Log::Error("invalid file path");
    return std::make_shared<ScreenshotData>();
  }
  if (picture.empty()) {
    Log::Error("screenshot: an empty picture is not saved to {}", path);
    return std::make_shared<ScreenshotData>();
  }
  // Chosen by the extension alone: a folder named "png" holds JPEG files too.
  bool png = std::filesystem::path(path).extension() == ".png";
  std::vector<uint8_t> bytes;
  if (png) {
    bytes = EncodePng(picture);
  } else {
    // JPEG has no alpha channel, so every fourth byte is set to opaque on a copy; the original is
    // still needed for the record's texture.
    Image opaque = picture;
    for (size_t i = 3; i < opaque.rgba.size(); i += 4) opaque.rgba[i] = 255;
    bytes = EncodeJpeg(opaque, kJpegQuality);
  }
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  // The order matters: nothing is created on disk when encoding gave no bytes, and the folder has
  // to exist before the file is written.
  if (bytes.empty() || (!folder.empty() && !MakeFolders(folder)) ||
      !WriteWholeFile(
          path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
    Log::Error("screenshot: cannot save {}", path);
    return std::make_shared<ScreenshotData>();
  }
  Log::Info("Save Screenshot {}", path);
  auto record = std::make_shared<ScreenshotData>(path);
  // Built from the picture in memory, not read back from the file.
  record->tex = Texture::FromImage(picture);
  return record;
}

void MobileScreenshotManager::ClearAllScreenshots() {
  for (const std::string& path : LoadScreenshotPaths()) {
    if (!DeleteFile(path)) {
      Log::Error("Clear Screenshot Error : cannot delete {}", path);
      // The first file that cannot be deleted ends the loop; the ones after it are not tried.
      break;
    }
  }
  if (scrollViewCanvas && scrollViewCanvas->object().activeInHierarchy()) {
    dataList.clear();
    scrollViewCanvas->Load(dataList, -1);
  }
  MobileScreenshotBrowerButton::ClearElementCount();
}

void MobileScreenshotManager::Show(int index) {
  MobileScreenshotBrowerButton::ClearElementCount();
  screenshotFilePathList = LoadScreenshotPaths();
  if (screenshotFilePathList.size() != dataList.size()) {
    // Records whose file is gone are removed, and so are null ones, which lets the loop below read
    // each path directly. Surviving records are kept as objects, along with whatever picture they
    // hold.
    std::erase_if(dataList, [this](const ScreenshotRecord& record) {
      return !record || std::find(screenshotFilePathList.begin(), screenshotFilePathList.end(),
                                  record->path) == screenshotFilePathList.end();
    });
    // Both lists run newest first, so one pass fills the gaps: with records B, A and files C, B,
    // A, a record for C goes in at 0 and the other two then match.
    for (size_t i = 0; i < screenshotFilePathList.size(); ++i) {
      if (i < dataList.size() && dataList[i]->path == screenshotFilePathList[i]) continue;
      dataList.insert(dataList.begin() + static_cast<std::ptrdiff_t>(i),
                      std::make_shared<ScreenshotData>(screenshotFilePathList[i]));
    }
  }
  if (!scrollViewCanvas) {
    Log::Error("{}: no gallery to show", Path());
    return;
  }
  // Filled while still hidden when it was closed, so it appears with its pictures in place.
  scrollViewCanvas->Load(dataList, index);
  scrollViewCanvas->object().SetActive(true);
}

void MobileScreenshotManager::Hide() {
  if (!scrollViewCanvas) return;
  scrollViewCanvas->object().SetActive(false);
  // When the gallery does not manage time, the scale is left as it is.
  if (scrollViewCanvas->setTimeScale) TimeManager::SetScale(1);
}

void MobileScreenshotManager::OnReset() { object().SetName(GetShortTypeName(type().name())); }

}  // namespace tipper::MobileScreenshot
