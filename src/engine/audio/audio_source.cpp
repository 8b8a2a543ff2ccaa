/*
 * Forwards scene components to the single Audio instance, which holds the mixer state for them.
 * Each call checks that an Audio exists; without one, commands do nothing and queries answer false
 * or 0. Enabling may start a source, disabling stops it, and destruction gives up its voice.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio.h"

namespace tipper {

// The strings are the names under which the type description exposes the members, so renaming a
// C++ member need not change them.
void AudioSource::Describe(Type<AudioSource>& type) {
  type.Field("clip", &AudioSource::clip)
      .Field("bus", &AudioSource::bus)
      .Field("loop", &AudioSource::loop)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("spatialBlend", &AudioSource::spatialBlend)
      .Field("minDistance", &AudioSource::minDistance)
      .Field("maxDistance", &AudioSource::maxDistance)
      .Field("mute", &AudioSource::mute)
      .Field("muteWhenTimeStops", &AudioSource::muteWhenTimeStops)
      .Field("playOnEnable", &AudioSource::playOnEnable)
      .Field("destroyWhenDone", &AudioSource::destroyWhenDone)
      .Operation("Play", &AudioSource::Play)
      .Operation("Pause", &AudioSource::Pause)
      .Operation("UnPause", &AudioSource::UnPause)
      .Operation("Stop", &AudioSource::Stop)
      .Operation("isPlaying", &AudioSource::isPlaying)
      .Operation("isPaused", &AudioSource::isPaused)
      .Operation("time", &AudioSource::time);
}

void AudioSource::Play() {
  if (Audio::Exists()) Audio::Get().PlaySource(*this);
}

void AudioSource::Pause() {
  if (Audio::Exists()) Audio::Get().PauseSource(*this);
}

void AudioSource::UnPause() {
  if (Audio::Exists()) Audio::Get().UnPauseSource(*this);
}

void AudioSource::Stop() {
  if (Audio::Exists()) Audio::Get().StopSource(*this);
}

bool AudioSource::isPlaying() const { return Audio::Exists() && Audio::Get().SourcePlaying(*this); }

bool AudioSource::isPaused() const { return Audio::Exists() && Audio::Get().SourcePaused(*this); }

double AudioSource::time() const { return Audio::Exists() ? Audio::Get().SourceTime(*this) : 0; }

void AudioSource::OnEnable() {
  if (playOnEnable) Play();
}

// Stops rather than pauses, so enabling again plays from the start, and only with playOnEnable
// set.
void AudioSource::OnDisable() { Stop(); }

// Audio finds voices by the component's address, so the voice must go with the component.
void AudioSource::OnDestroy() {
  if (Audio::Exists()) Audio::Get().ReleaseSource(*this);
}

void AudioListener::Describe(Type<AudioListener>&) {}

// Enabling order decides who hears: the listener added last wins.
void AudioListener::OnEnable() {
  if (Audio::Exists()) Audio::Get().AddListener(*this);
}

void AudioListener::OnDisable() {
  if (Audio::Exists()) Audio::Get().RemoveListener(*this);
}

}  // namespace tipper
