#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/runtime.h"

namespace tipper {

class AudioSource;
class Toggle;

/// The sound-effect and music switches. Their state lives only in the two
/// stored volumes (0 muted, 1 or absent on); every settings panel shows them
/// again. Sources registered here follow the switch, and some also go quiet
/// while the game is frozen. A hidden instance kept across loads watches the
/// freeze and each new scene.
class SoundSetting : public Component {
 public:
  static void Describe(Type<SoundSetting>& type);
  static constexpr const char* kCheckerName = "SoundsTimeFreezeChecker";
  static constexpr const char* kBackNotification = "OnPanelBack";

  void Init();
  void FreshState();
  static void ForceAllFreshState();
  void OnSound(bool ison);
  void OnMusic(bool ison);
  void OnSoundToggle();
  void OnMusicToggle();
  void OnBack();

  static bool MixerMuted();
  static void SetMixerMuted(bool muted);
  static bool MusicMuted();
  static void SetMusicMuted(bool muted);
  static bool IsTimeFreeze();

  static void AdditionSoundAudio(AudioSource& source, bool muteInTimeFreeze);
  static void AdditionSoundAudio(std::span<AudioSource* const> sources, bool muteInTimeFreeze);
  static void AdditionMusicAudio(AudioSource& source);
  static void AdditionMusicAudio(std::span<AudioSource* const> sources);

  // Playing through the audio middleware by name.
  static void PlaySound(const std::string& sType, float volume = 1, float pitch = 1,
                        float delay = 0);
  static void PlaySoundDelay(const std::string& sType, float delay) {
    PlaySound(sType, 1, 1, delay);
  }
  static void StopSound(const std::string& sType);
  static void FadeOutAllOfSound(const std::string& sType, float fadeTime);
  /// Starts the playlist now or after `delayTime` seconds (real time with ignoreTimeScale).
  static void PlayMusic(const std::string& playlistName, float delayTime = 0,
                        bool ignoreTimeScale = true);
  /// Starts the playlist unless it plays already.
  static void StartPlaylist(const std::string& name);
  static void PauseMusic();
  static void ResumeMusic();
  static void StopMusic();

  bool debugLog = false;
  bool addChangeEventListener = true;
  Ref<Toggle> music;
  Ref<Toggle> sound;
  std::string nowScene;
  bool hasInit = false;
  std::vector<Ref<AudioSource>> viewAdditionSoundList;
  std::vector<Ref<AudioSource>> viewAdditionSoundMuteInTimeFreezeList;
  std::vector<Ref<AudioSource>> viewAdditionMusicList;

 protected:
  void OnEnable() override;
  void OnFrame() override;

 private:
  struct Lists {
    std::vector<Ref<SoundSetting>> settings;
    std::vector<Ref<AudioSource>> sound;
    std::vector<Ref<AudioSource>> soundMuteInTimeFreeze;
    std::vector<Ref<AudioSource>> music;
    bool preNotMuteTimeFreeze = false;
    Ref<SoundSetting> checker;
    bool makingChecker = false;
  };
  static Lists& lists() { return state.get(); }
  static void EnsureChecker();
  static void AddToList(std::vector<Ref<AudioSource>>& list, std::span<AudioSource* const> sources);
  static void ToggleMute(std::vector<Ref<AudioSource>>& list, bool mute);
  void FreshStaticList();

  bool enrolled_ = false;
  static AppStatic<Lists> state;
};

/// Puts the audio sources under its object on the sound switch, quiet while
/// the game is frozen too.
class SoundOpenClose : public Component {
 public:
  static void Describe(Type<SoundOpenClose>& type);
  static constexpr float kFirstCheckSeconds = 1;

  void CloseAudioSource();
  void OpenAudioSource() {}
  /// Decides after the first second whether sources start quiet.
  void FirstCheck();

  std::vector<Ref<AudioSource>> audioSource;

 protected:
  void OnStart() override;

 private:
  void Collect();
};

/// Starts the menu music unless it plays already.
class BGMStayCtrl : public Component {
 public:
  static void Describe(Type<BGMStayCtrl>& type);
  static constexpr float kStartDelay = 0.1f;  ///< seconds
  void PlayBGM();

  std::string MusicName = "Cover";

 protected:
  void OnStart() override { Invoke("PlayBGM", kStartDelay); }
};

}  // namespace tipper
