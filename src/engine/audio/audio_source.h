#pragma once

#include <string>

#include "engine/audio/sound_library.h"
#include "engine/core/component.h"

namespace tipper {

/// Plays one clip from its object: an engine's hum, a reversing beep. Fields are
/// read every frame, so volume and pitch may be moved while it plays.
class AudioSource : public Component {
 public:
  static void Describe(Type<AudioSource>& type);

  /// From the start of the clip.
  void Play();
  void Pause();
  /// Carries on where it was paused; a stopped source stays stopped.
  void UnPause();
  void Stop();
  /// Playing and not paused.
  bool isPlaying() const;
  bool isPaused() const;
  /// Seconds into the clip.
  double time() const;

  std::string clip;  ///< asset path of an Ogg Vorbis or WAV file
  AudioBus bus = AudioBus::kSfx;
  bool loop = false;
  float volume = 1;  ///< 0..1
  float pitch = 1;   ///< 1 plays at the clip's own speed
  /// How far the sound stands where its object is: 0 at the listener's ears
  /// (no panning or fall-off), 1 at the object. Only mono clips are placed.
  float spatialBlend = 0;
  float minDistance = 1;           ///< metres within which it is at full volume
  float maxDistance = 500;         ///< metres beyond which it grows no quieter
  bool mute = false;               ///< silent, yet playing on
  bool muteWhenTimeStops = false;  ///< silent while the game's time scale is 0, as engines are
  bool playOnEnable = false;
  bool destroyWhenDone = false;  ///< destroys its object once a play ends

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

/// The ears of the scene; the one enabled last hears.
class AudioListener : public Component {
 public:
  static void Describe(Type<AudioListener>& type);

 private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace tipper
