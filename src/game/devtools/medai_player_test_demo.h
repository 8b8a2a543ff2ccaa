#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace tipper {

class Button;
class InputField;
class PromotVideoPlayer;
class Text;
class Toggle;
class VideoPlayer;

/// The video test scene: lists the videos of a folder on a row of buttons,
/// plays the chosen one through the promotion video player, and drives the
/// player underneath it (pause, stop, loop, speed, mute) with a line of its
/// state every frame. Escape quits.
class MedaiPlayerTestDemo : public Component {
 public:
  static void Describe(Type<MedaiPlayerTestDemo>& type);

  void ChangeToStreamFolder();
  void ChangeToCacheDir();
  void ScanVideoFile();
  void ScanVideoFile(const std::string& folder, bool isStreemFolder);
  void ScanStreamAssetVideoFiles();
  void LoadVideo();
  void LoadVideo(const std::string& name);
  void UnLoad();
  void Play();
  void Pause();
  void Stop();
  void NextSpeed();
  void NormalSpeed() { SetSpeed(1); }
  void SetSpeed(float speed);
  void ToggleInverseLoop();
  void OnPlayVideoButtonClick(Button& button);
  void FoldEndEditor(const std::string& text) { videoFolder = text; }
  void FileEndEditor(const std::string& text) { currentVideoName = text; }
  void ChangeMuteState(bool flag);
  void OnEnd(VideoPlayer* source);

  /// Names relative to `folder` of its files with one of the extensions
  /// (compared in lower case); one trailing "/" is cut from `folder`.
  static void ScanVideoFiles(std::vector<std::string>& fileList, std::string& folder,
                             const std::vector<std::string>& videoFormats);
  /// The line of the player's state; "" without a player.
  std::string StateLine() const;
  std::string MuteLine() const;

  Ref<InputField> folderInputField;
  std::vector<std::string> videoFormats{"mp4"};
  std::string videoFolder = "/storage/emulated/0/DCIM/Camera/Video";
  bool isStreamAssetFileFolder = false;
  std::vector<Ref<Button>> buttons;
  std::vector<std::string> videoFiles;
  std::vector<std::string> streamAssetVideoFiles;
  Ref<Text> infoText;
  Ref<Toggle> videoSoundMute;
  float currentSpeed = 1;
  std::vector<float> speedList{0.5f, 1, 2, 4};
  Ref<InputField> videoFileInputField;
  std::string currentVideoName = "yard_clip.mp4";
  Ref<PromotVideoPlayer> videoPlayer;
  Ref<VideoPlayer> scrMedia;
  Ref<Text> stateInfoText;

 private:
  void OnStart() override;
  void OnFrame() override;
  void ShowLabels();
  bool Muted() const;
};

}  // namespace tipper
