#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/music_player.h"
#include "engine/audio/sound_decoder.h"
#include "engine/audio/sound_library.h"
#include "engine/core/maths.h"
#include "engine/core/ref.h"

namespace tipper {

class AudioListener;
class AudioSource;
class Engine;
class Transform;

/// Where mixed sound goes.
enum class AudioOutput {
  kDevice,   ///< the sound card; with none, silently as kSilent
  kSilent,   ///< mixed in step with the frames and dropped: sound still plays and ends
  kCapture,  ///< mixed in step with the frames and kept for TakeCaptured (tests)
};

/// One sound started from a group, for asking after it later.
struct SoundId {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
};

/// The game's sound: sound groups played by name, playlists of streamed music,
/// the audio sources of the scene, and the two stored volumes. It runs in the
/// engine's animate phase, on real time, and stands still while the app is paused.
///
/// The stored volumes live in the preferences under "MA_sfxVolume" and
/// "MA_musicVolume"; a missing key means full volume. Every sound follows the
/// stored volume of its bus each frame, so writing the key is enough.
///
/// One exists at a time, made after the Engine and gone before it: the mixer
/// has a single current context.
class Audio {
 public:
  static constexpr int kMixRate = 44100;  ///< frames a second of the silent and captured mixes
  static constexpr int kMaxGroupVoices = 48;
  static constexpr const char* kSfxVolumeKey = "MA_sfxVolume";
  static constexpr const char* kMusicVolumeKey = "MA_musicVolume";

  struct Options {
    AudioOutput output = AudioOutput::kDevice;
    std::string library = "audio/sounds.json";  ///< the groups and playlists; see SoundLibrary
  };

  Audio(Engine& engine, Options options);
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  static Audio& Get();
  static bool Exists();

  /// False only when no mixer at all could be made: then nothing is heard or
  /// plays, and every call still works.
  bool mixing() const { return device_ != nullptr; }
  AudioOutput output() const { return output_; }
  const SoundLibrary& library() const { return library_; }

  // ---- sound groups ----

  /// Plays a group's sound at `volume` (a factor of the group's) after `delay`
  /// seconds of real time; nothing for an unknown group or an empty name.
  SoundId PlaySound(std::string_view group, float volume = 1, float pitch = 1, float delay = 0);
  /// The same, placed at `at` and following it while it lives.
  SoundId PlaySoundAt(std::string_view group, Transform& at, float volume = 1, float pitch = 1,
                      float delay = 0);
  /// Waiting for its delay counts as playing.
  bool IsPlaying(SoundId id) const;
  void SetPitch(SoundId id, float pitch);
  void Stop(SoundId id);
  /// Every sound of a group.
  void StopSound(std::string_view group);
  void FadeOutSound(std::string_view group, float seconds);
  void StopAllSounds();
  void FadeOutAllSounds(float seconds);

  // ---- music ----

  /// Starts a playlist from its first track, in place of any other.
  void StartPlaylist(std::string_view name);
  void PausePlaylist() { music_.Pause(); }
  /// Only un-pauses: a stopped playlist stays stopped.
  void ResumePlaylist() { music_.Resume(); }
  void StopPlaylist() { music_.Stop(); }
  PlaylistState playlistState() const { return music_.state(); }
  /// Empty while stopped.
  const std::string& currentPlaylist() const { return music_.current(); }

  // ---- stored volumes ----

  static std::optional<float> StoredVolume(AudioBus bus);
  /// Nothing deletes the key, which means full volume.
  static void SetStoredVolume(AudioBus bus, std::optional<float> volume);
  /// The stored volume, 1 when absent.
  static float BusVolume(AudioBus bus);

  /// The application went to the background or came back.
  void SetAppPaused(bool paused);

  /// The names of the groups started since last asked, in order.
  std::vector<std::string> TakePlayedSounds();
  /// kCapture: the stereo frames mixed since last asked, left and right interleaved.
  std::vector<float> TakeCaptured();

  /// Moves sound on by `seconds` of real time and mixes that much when the mix
  /// is not a sound card's. The frame loop calls it; tests may too.
  void Advance(double seconds);

  /// A clip made in memory (a video's sound track), played by the name
  /// given as an audio source's clip. The first of a name stays: voices may
  /// be playing it.
  void AddClip(const std::string& name, const PcmSound& sound);

  // ---- for AudioSource and AudioListener ----
  void PlaySource(AudioSource& source);
  void PauseSource(AudioSource& source);
  void UnPauseSource(AudioSource& source);
  void StopSource(AudioSource& source);
  void ReleaseSource(const AudioSource& source);
  bool SourcePlaying(const AudioSource& source) const;
  bool SourcePaused(const AudioSource& source) const;
  double SourceTime(const AudioSource& source) const;
  void AddListener(AudioListener& listener);
  void RemoveListener(const AudioListener& listener);

 private:
  struct Clip;
  struct GroupVoice;
  struct SourceVoice;
  struct Pose {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
  };

  const Clip* LoadClip(const std::string& path);
  SoundId Start(std::string_view group, Transform* at, float volume, float pitch, float delay);
  void Begin(GroupVoice& voice);
  /// Hands a voice's volume, pitch and place to the mixer.
  void Place(GroupVoice& voice);
  void Place(SourceVoice& voice);
  void Update(double seconds);
  void UpdateGroupVoices(double seconds);
  void UpdateSources();
  Vec3 Relative(Vec3 world) const;
  SourceVoice* Find(const AudioSource& source);
  const SourceVoice* Find(const AudioSource& source) const;
  SourceVoice& VoiceFor(AudioSource& source);

  Engine& engine_;
  AudioOutput output_;
  int system_ = 0;
  std::unique_ptr<openal::Device> device_;
  SoundLibrary library_;
  MusicPlayer music_;
  std::map<std::string, std::unique_ptr<Clip>, std::less<>> clips_;  ///< null: unreadable, reported
  std::set<std::string, std::less<>> reported_;  ///< unknown groups and playlists, told once each
  std::vector<std::unique_ptr<GroupVoice>> voices_;  ///< oldest first
  std::vector<std::unique_ptr<SourceVoice>> sources_;
  std::vector<Ref<AudioListener>> listeners_;  ///< the latest enabled one hears
  Pose listener_;
  uint64_t nextId_ = 0;
  double clock_ = 0;  ///< real seconds of sound so far
  double pendingFrames_ = 0;
  bool appPaused_ = false;
  std::vector<std::string> played_;
  std::vector<float> captured_;
  std::vector<float> scratch_;
};

}  // namespace tipper
