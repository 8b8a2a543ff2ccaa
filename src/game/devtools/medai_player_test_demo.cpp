/*
 * Drives a video test scene: it scans a folder for video files, puts their names on a row of
 * buttons and plays the one that is clicked. A button and its file are linked by index alone, so
 * the button list and videoFiles must keep their order. Files are loaded through videoPlayer,
 * whereas play, pause, stop, loop and speed act directly on scrMedia. The folder, the
 * packaged-folder flag and the file name are shared state that the overloads with arguments store
 * before calling those without.
 */
#include "game/devtools/medai_player_test_demo.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <system_error>

#include "engine/audio/audio_source.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/render/texture.h"
#include "engine/scene/assets.h"
#include "engine/video/video_player.h"
#include "game/devtools/log_application_path.h"
#include "game/promotion/widgets/promot_video_player.h"
#include "game/services/app_links.h"

namespace tipper {
namespace fs = std::filesystem;
namespace {

double RealNow() { return Runtime::Get().clock().realtimeSinceStartup(); }
const char* TrueFalse(bool flag) { return flag ? "True" : "False"; }

std::string Lower(std::string text) {
  // The parameter is unsigned char because tolower is undefined for negative values, which a plain
  // char can hold for non-ASCII bytes.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

void MedaiPlayerTestDemo::Describe(Type<MedaiPlayerTestDemo>& type) {
  // ScanVideoFile and LoadVideo are overloaded, so the casts below pick the versions without
  // arguments.
  type.Field("folderInputField", &MedaiPlayerTestDemo::folderInputField)
      .Field("videoFormats", &MedaiPlayerTestDemo::videoFormats)
      .Field("videoFolder", &MedaiPlayerTestDemo::videoFolder)
      .Field("isStreamAssetFileFolder", &MedaiPlayerTestDemo::isStreamAssetFileFolder)
      .Field("buttons", &MedaiPlayerTestDemo::buttons)
      .Field("videoFiles", &MedaiPlayerTestDemo::videoFiles)
      .Field("streamAssetVideoFiles", &MedaiPlayerTestDemo::streamAssetVideoFiles)
      .Field("infoText", &MedaiPlayerTestDemo::infoText)
      .Field("videoSoundMute", &MedaiPlayerTestDemo::videoSoundMute)
      .Field("currentSpeed", &MedaiPlayerTestDemo::currentSpeed)
      .Field("speedList", &MedaiPlayerTestDemo::speedList)
      .Field("videoFileInputField", &MedaiPlayerTestDemo::videoFileInputField)
      .Field("currentVideoName", &MedaiPlayerTestDemo::currentVideoName)
      .Field("videoPlayer", &MedaiPlayerTestDemo::videoPlayer, Required)
      .Field("scrMedia", &MedaiPlayerTestDemo::scrMedia, Required)
      .Field("stateInfoText", &MedaiPlayerTestDemo::stateInfoText)
      .Operation("ChangeToStreamFolder", &MedaiPlayerTestDemo::ChangeToStreamFolder)
      .Operation("ChangeToCacheDir", &MedaiPlayerTestDemo::ChangeToCacheDir)
      .Operation("ScanVideoFile",
                 static_cast<void (MedaiPlayerTestDemo::*)()>(&MedaiPlayerTestDemo::ScanVideoFile))
      .Operation("ScanStreamAssetVideoFiles", &MedaiPlayerTestDemo::ScanStreamAssetVideoFiles)
      .Operation("LoadVideo",
                 static_cast<void (MedaiPlayerTestDemo::*)()>(&MedaiPlayerTestDemo::LoadVideo))
      .Operation("UnLoad", &MedaiPlayerTestDemo::UnLoad)
      .Operation("Play", &MedaiPlayerTestDemo::Play)
      .Operation("Pause", &MedaiPlayerTestDemo::Pause)
      .Operation("Stop", &MedaiPlayerTestDemo::Stop)
      .Operation("NextSpeed", &MedaiPlayerTestDemo::NextSpeed)
      .Operation("NormalSpeed", &MedaiPlayerTestDemo::NormalSpeed)
      .Operation("SetSpeed", &MedaiPlayerTestDemo::SetSpeed)
      .Operation("ToggleInverseLoop", &MedaiPlayerTestDemo::ToggleInverseLoop)
      .Operation("FoldEndEditor", &MedaiPlayerTestDemo::FoldEndEditor)
      .Operation("FileEndEditor", &MedaiPlayerTestDemo::FileEndEditor)
      .Operation("ChangeMuteState", &MedaiPlayerTestDemo::ChangeMuteState);
}

void MedaiPlayerTestDemo::OnStart() {
  for (size_t i = 0; i < buttons.size(); ++i) {
    Button* button = buttons[i].get();
    // An empty slot is skipped but still uses up its index, so the file with that index has no
    // button.
    if (!button) continue;
    // The handler receives the button and finds its index at click time, so no index is stored
    // here.
    button->onClick.AddListener(*this, [this, button] { OnPlayVideoButtonClick(*button); });
    if (Text* label = button->object().GetComponentInChildren<Text>(true))
      label->SetText(std::to_string(i));
  }
  // Sets videoFolder to the cache folder and clears the packaged-folder flag, replacing values set
  // in the scene. It also puts file names on the buttons in place of the numbers. It has to run
  // before the folder field is filled below.
  ScanVideoFile(LogApplicationPath::CachesDir().string(), false);
  if (scrMedia) scrMedia->loopPointReached.AddListener(*this, [this](VideoPlayer* p) { OnEnd(p); });
  if (folderInputField) {
    // The text is set before the listener is added, so filling the field cannot be taken for an
    // edit. The file name field below follows the same order.
    folderInputField->SetText(videoFolder);
    folderInputField->onEndEdit.AddListener(*this,
                                            [this](std::string text) { FoldEndEditor(text); });
  }
  if (videoFileInputField) {
    videoFileInputField->SetText(currentVideoName);
    videoFileInputField->onEndEdit.AddListener(*this,
                                               [this](std::string text) { FileEndEditor(text); });
  }
  if (videoSoundMute) {
    // The switch first takes the player's real state, without notifying, so starting the scene
    // does not change the sound.
    if (scrMedia) videoSoundMute->SetIsOnWithoutNotify(Muted());
    videoSoundMute->onValueChanged.AddListener(*this, [this](bool on) { ChangeMuteState(on); });
  }
}

void MedaiPlayerTestDemo::OnFrame() {
  // Both lines are rebuilt every frame, so changes made to the player from elsewhere show up as
  // well.
  if (stateInfoText) stateInfoText->SetText(StateLine());
  if (infoText) infoText->SetText(MuteLine());
  // Existence is tested first, so that Get is called only when there is an input object. The game
  // quits when the key is released, not when it is pressed.
  if (Input::Exists() && Input::Get().GetKeyUp(Input::kBackKey)) ExitGame::QuitGame();
}

// ---- scanning ----

void MedaiPlayerTestDemo::ScanVideoFile(const std::string& folder, bool isStreemFolder) {
  Log::Info("ScanVideoFile. isStreemFolder {}, Path:({})", TrueFalse(isStreemFolder), folder);
  // Both values must be stored before the call below, which reads them instead of taking
  // arguments.
  isStreamAssetFileFolder = isStreemFolder;
  videoFolder = folder;
  ScanVideoFile();
  // Filled after the scan, because the scan may have removed a trailing slash from videoFolder.
  if (folderInputField) folderInputField->SetText(videoFolder);
}

void MedaiPlayerTestDemo::ScanVideoFile() {
  // For the packaged folder a list prepared earlier is used without touching the disk. If that
  // list is empty, the folder is scanned like any other.
  if (isStreamAssetFileFolder && !streamAssetVideoFiles.empty()) {
    Log::Info("ScanVideoFile. use streamAssetVideoFiles , count:({})",
              streamAssetVideoFiles.size());
    videoFiles = streamAssetVideoFiles;
  } else {
    ScanVideoFiles(videoFiles, videoFolder, videoFormats);
  }
  ShowLabels();
}

void MedaiPlayerTestDemo::ShowLabels() {
  // With 5 buttons and 3 files, the first three show names and the last two "Null". Files beyond
  // the last button are not shown.
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (!buttons[i]) continue;
    if (Text* label = buttons[i]->object().GetComponentInChildren<Text>(true))
      label->SetText(i < videoFiles.size() ? videoFiles[i] : "Null");
  }
}

void MedaiPlayerTestDemo::ScanVideoFiles(std::vector<std::string>& fileList, std::string& folder,
                                         const std::vector<std::string>& videoFormats) {
  // Changes the caller's string, "/media/" to "/media", so that a file name can later be joined to
  // it with one slash.
  if (folder.ends_with('/')) folder.pop_back();
  // Cleared before the folder is tested, so a missing folder gives an empty list and not the
  // previous one.
  fileList.clear();
  std::error_code error;
  const fs::path root(folder);
  if (fs::is_directory(root, error)) {
    std::vector<std::string> found;
    // The error_code overloads report a failing directory step without throwing. Such a failure
    // ends the walk, and the files found up to then are kept.
    for (auto it = fs::recursive_directory_iterator(root, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
      if (!it->is_regular_file(error)) continue;
      std::string extension = it->path().extension().string();
      if (extension.empty()) continue;
      // Drops the dot and lowers the case, so "Clip.MP4" is compared as "mp4". Entries in
      // videoFormats must therefore be lower case and have no dot.
      extension = Lower(extension.substr(1));
      // Stores the path relative to the root with forward slashes: under "/media" the file
      // "/media/a/b.mp4" becomes "a/b.mp4". OnPlayVideoButtonClick puts the folder back in front.
      if (std::find(videoFormats.begin(), videoFormats.end(), extension) != videoFormats.end())
        found.push_back(fs::relative(it->path(), root, error).generic_string());
    }
    // Directory order is the file system's whim; a list reads the same each time.
    std::sort(found.begin(), found.end());
    fileList = std::move(found);
  }
  Log::Error("ScanVideoFile: {} in Folder{}->{:.2f}", fileList.size(), folder, RealNow());
}

void MedaiPlayerTestDemo::ChangeToStreamFolder() {
  ScanVideoFile(Assets::PackagedRoot().string(), true);
}

void MedaiPlayerTestDemo::ChangeToCacheDir() {
  ScanVideoFile(LogApplicationPath::CachesDir().string(), false);
}

// Fills the prepared list that ScanVideoFile prefers for the packaged folder. The folder is a
// local copy, so videoFolder and the file list on the buttons stay as they are until the next
// scan.
void MedaiPlayerTestDemo::ScanStreamAssetVideoFiles() {
  std::string folder = Assets::PackagedRoot().string();
  ScanVideoFiles(streamAssetVideoFiles, folder, videoFormats);
}

// ---- playing ----

void MedaiPlayerTestDemo::OnPlayVideoButtonClick(Button& button) {
  const auto at = std::find_if(buttons.begin(), buttons.end(),
                               [&](const Ref<Button>& b) { return b.get() == &button; });
  const auto index = static_cast<size_t>(at - buttons.begin());
  // Covers a button that is not in the list, where index equals buttons.size(), and one labelled
  // "Null" because it has no file. Past this point videoFiles[index] is in range.
  if (at == buttons.end() || index >= videoFiles.size()) {
    Log::Info("OnPlayVideoButtonClick. error button Index:({}/{}): ", index, videoFiles.size());
    return;
  }
  const std::string path = videoFolder + "/" + videoFiles[index];
  Log::Info("OnPlayVideoButtonClick. Index:({}/{}): ({}): TempError:({})", index, videoFiles.size(),
            videoFiles[index], path);
  LoadVideo(path);
}

// Stores the name and shows it in the field before loading, so field, stored name and loaded file
// agree.
void MedaiPlayerTestDemo::LoadVideo(const std::string& name) {
  currentVideoName = name;
  if (videoFileInputField) videoFileInputField->SetText(currentVideoName);
  LoadVideo();
}

void MedaiPlayerTestDemo::LoadVideo() {
  Log::Info("LoadVideo:{} -> {:.2f}", currentVideoName, RealNow());
  if (videoPlayer) videoPlayer->SetVideoFilePath(currentVideoName);
}

// Only stops the player; currentVideoName is kept, so LoadVideo can load the same file again.
void MedaiPlayerTestDemo::UnLoad() { Stop(); }

void MedaiPlayerTestDemo::Stop() {
  if (scrMedia) scrMedia->Stop();
}

void MedaiPlayerTestDemo::Pause() {
  if (scrMedia) scrMedia->Pause();
}

void MedaiPlayerTestDemo::Play() {
  if (!scrMedia) return;
  // A paused player is stopped first, so Play starts from the stopped state instead of resuming
  // from the pause.
  if (scrMedia->isPaused() && !scrMedia->isPlaying()) scrMedia->Stop();
  scrMedia->Play();
}

void MedaiPlayerTestDemo::ToggleInverseLoop() {
  if (scrMedia) scrMedia->isLooping = !scrMedia->isLooping;
}

void MedaiPlayerTestDemo::NextSpeed() {
  // Has to return here, because speedList[0] below does not exist in an empty list.
  if (speedList.empty()) return;
  const auto at = std::find(speedList.begin(), speedList.end(), currentSpeed);
  // Steps through the list and wraps: with 1, 1.5 and 2, a current speed of 2 gives (2 + 1) % 3 =
  // 0 and so 1. A speed not in the list leads to the first entry. The exact float comparison finds
  // speeds that were taken from the list itself.
  const size_t next = at == speedList.end() ? 0 : (at - speedList.begin() + 1) % speedList.size();
  SetSpeed(speedList[next]);
}

void MedaiPlayerTestDemo::SetSpeed(float speed) {
  // Kept even without a player. The state line shows this value, not the player's own, so speed
  // changes should go through here.
  currentSpeed = speed;
  if (scrMedia) scrMedia->playbackSpeed = speed;
}

// ---- sound and lines ----

bool MedaiPlayerTestDemo::Muted() const {
  // Without a player or an audio target this reports not muted.
  return scrMedia && scrMedia->audioTarget && scrMedia->audioTarget->mute;
}

void MedaiPlayerTestDemo::ChangeMuteState(bool flag) {
  Log::Error("ChangeMuteState{} -> {:.2f}", TrueFalse(flag), RealNow());
  // When videoPlayer controls this same player, the change goes through its SetMute; otherwise the
  // audio target is set directly, if there is one.
  if (videoPlayer && videoPlayer->videoCtrl.get() == scrMedia.get()) {
    videoPlayer->SetMute(flag);
  } else if (scrMedia && scrMedia->audioTarget) {
    scrMedia->audioTarget->mute = flag;
  }
  // Shows the state read back from the audio target, not the requested flag, so a change that did
  // not take effect is visible.
  if (infoText) infoText->SetText(MuteLine());
}

void MedaiPlayerTestDemo::OnEnd(VideoPlayer* source) {
  // The source may be null, and then the address is logged as empty.
  Log::Error("Play End: ({}) -> {:.2f}", source ? source->url : "", RealNow());
}

std::string MedaiPlayerTestDemo::MuteLine() const {
  return std::string(" -> mute :") + TrueFalse(Muted());
}

std::string MedaiPlayerTestDemo::StateLine() const {
  if (!scrMedia) return "";
  const VideoPlayer& p = *scrMedia;
  const std::shared_ptr<Texture>& picture = p.texture();
  // The Duration pair is the current frame and the frame count, not seconds. A texture of 1280 by
  // 720 shows as "1280.720", and a missing one as "null".
  return fmt::format(
      " ->loop {} ->Szie :({} , {}) -> texture size {} ->Speed :{} ->Duration :({} / {}) \n"
      "->State :-> isPlaying {}-> isPaused {}-> isPrepared {}",
      TrueFalse(p.isLooping), p.width(), p.height(),
      picture ? fmt::format("{}.{}", picture->width(), picture->height()) : " null", currentSpeed,
      p.frame(), p.frameCount(), TrueFalse(p.isPlaying()), TrueFalse(p.isPaused()),
      TrueFalse(p.isPrepared()));
}

}  // namespace tipper
