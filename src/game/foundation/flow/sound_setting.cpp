/*
 * Keeps the sound-effect and music switches as stored volumes and applies them to lists of audio
 * sources shared by all instances. A switch goes through SetMixerMuted or SetMusicMuted, which
 * store the volume and then mute or unmute the listed sources through ToggleMute. EnsureChecker
 * makes one hidden instance that outlives scene loads, so that OnFrame can go on watching for a
 * freeze or a new scene. SoundOpenClose feeds its child sources into the lists, and BGMStayCtrl
 * starts a playlist by name.
 */
#include "game/foundation/flow/sound_setting.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/canvas/selectable.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tweens.h"
#include "game/foundation/messaging/notification_center.h"
#include "game/foundation/time/time_manager.h"

namespace tipper {

AppStatic<SoundSetting::Lists> SoundSetting::state;

namespace {
// A bus with no stored volume counts as on, so sound plays before any choice is made. Only a
// stored 0 is muted; 0.5 would read as on.
bool Muted(AudioBus bus) {
  std::optional<float> volume = Audio::StoredVolume(bus);
  return volume && *volume == 0;
}
std::vector<AudioSource*> One(AudioSource& source) { return {&source}; }
}  // namespace

void SoundSetting::Describe(Type<SoundSetting>& type) {
  type.Field("debugLog", &SoundSetting::debugLog)
      .Field("addChangeEventListener", &SoundSetting::addChangeEventListener)
      .Field("music", &SoundSetting::music)
      .Field("sound", &SoundSetting::sound)
      .Operation("FreshState", &SoundSetting::FreshState)
      .Operation("OnSound", &SoundSetting::OnSound)
      .Operation("OnMusic", &SoundSetting::OnMusic)
      .Operation("OnSoundToggle", &SoundSetting::OnSoundToggle)
      .Operation("OnMusicToggle", &SoundSetting::OnMusicToggle)
      .Operation("OnBack", &SoundSetting::OnBack);
}

void SoundSetting::OnEnable() {
  // Enabling the object again must not list this instance a second time.
  if (enrolled_) return;
  enrolled_ = true;
  lists().settings.emplace_back(this);
  Init();
}

void SoundSetting::EnsureChecker() {
  Lists& l = lists();
  // The checker's own Init runs inside the making, and must not make another.
  if (l.checker || l.makingChecker) return;
  // The checker reference is assigned only after AddComponent returns, so this flag covers the gap
  // in between.
  l.makingChecker = true;
  SceneObject& holder = SceneObject::Create(kCheckerName);
  KeepAcrossLoads(holder);
  l.checker = &holder.AddComponent<SoundSetting>();
  l.makingChecker = false;
}

void SoundSetting::Init() {
  // Init is public and OnEnable calls it too; the flag keeps the toggle listeners from being added
  // twice.
  if (hasInit) return;
  hasInit = true;
  EnsureChecker();
  // The hidden checker has no toggles.
  if (addChangeEventListener) {
    if (sound) sound->onValueChanged.AddListener(*this, [this](bool on) { OnSound(on); });
    if (music) music->onValueChanged.AddListener(*this, [this](bool on) { OnMusic(on); });
  }
  FreshState();
  FreshStaticList();
}

void SoundSetting::FreshState() {
  // The toggles show "on", the inverse of muted. Setting them without notify keeps a refresh from
  // calling OnSound or OnMusic and storing the volumes again.
  if (sound) sound->SetIsOnWithoutNotify(!MixerMuted());
  if (music) music->SetIsOnWithoutNotify(!MusicMuted());
}

void SoundSetting::ForceAllFreshState() {
  auto& settings = lists().settings;
  // Destroyed panels are dropped first; the walk then uses a copy, so a change to the shared list
  // during a refresh cannot break the loop.
  std::erase_if(settings, [](const Ref<SoundSetting>& s) { return !s; });
  const std::vector<Ref<SoundSetting>> copy = settings;
  for (const Ref<SoundSetting>& s : copy) {
    if (s) s->FreshState();
  }
}

// Takes the toggle's new value, while OnSoundToggle flips the stored one and then refreshes the
// toggles to match.
void SoundSetting::OnSound(bool ison) { SetMixerMuted(!ison); }
void SoundSetting::OnMusic(bool ison) { SetMusicMuted(!ison); }

void SoundSetting::OnSoundToggle() {
  SetMixerMuted(!MixerMuted());
  ForceAllFreshState();
}

void SoundSetting::OnMusicToggle() {
  SetMusicMuted(!MusicMuted());
  ForceAllFreshState();
}

void SoundSetting::OnBack() {
  NotificationCenter::DefaultCenter().PostNotification(this, kBackNotification);
}

bool SoundSetting::MixerMuted() { return Muted(AudioBus::kSfx); }
bool SoundSetting::MusicMuted() { return Muted(AudioBus::kMusic); }
bool SoundSetting::IsTimeFreeze() { return TimeManager::IsTimeFreeze(); }

// Stores 0 or 1, then updates both sound lists. The time-freeze list is muted if either reason
// holds: switching sound on during a freeze gives false || true, so those sources stay quiet while
// the plain list comes back.
void SoundSetting::SetMixerMuted(bool muted) {
  Audio::SetStoredVolume(AudioBus::kSfx, muted ? 0.0f : 1.0f);
  Lists& l = lists();
  ToggleMute(l.sound, muted);
  ToggleMute(l.soundMuteInTimeFreeze, muted || IsTimeFreeze());
}

void SoundSetting::SetMusicMuted(bool muted) {
  Audio::SetStoredVolume(AudioBus::kMusic, muted ? 0.0f : 1.0f);
  ToggleMute(lists().music, muted);
  // The stored volume and the listed sources are handled even without the audio middleware; only
  // the playlist needs it.
  if (!Audio::Exists()) return;
  if (muted) {
    Audio::Get().PausePlaylist();
  } else {
    Audio::Get().ResumePlaylist();
  }
}

void SoundSetting::AddToList(std::vector<Ref<AudioSource>>& list,
                             std::span<AudioSource* const> sources) {
  // Sweeping on each add keeps destroyed sources from piling up over scene changes. Null and
  // already listed sources are skipped, so registering twice is harmless.
  std::erase_if(list, [](const Ref<AudioSource>& s) { return !s; });
  for (AudioSource* source : sources) {
    if (source && std::find(list.begin(), list.end(), source) == list.end()) {
      list.emplace_back(source);
    }
  }
}

void SoundSetting::ToggleMute(std::vector<Ref<AudioSource>>& list, bool mute) {
  // Walked as a copy: a source's pause or play may change the list.
  // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
  const std::vector<Ref<AudioSource>> copy = list;
  for (const Ref<AudioSource>& source : copy) {
    // A source already in the wanted state is left alone, so repeating a switch does not pause or
    // unpause it again.
    if (!source || source->mute == mute) continue;
    source->mute = mute;
    if (mute && source->isPlaying()) {
      source->Pause();
    } else if (!mute && !source->isPlaying()) {
      source->UnPause();
    }
  }
}

void SoundSetting::AdditionSoundAudio(AudioSource& source, bool muteInTimeFreeze) {
  AdditionSoundAudio(One(source), muteInTimeFreeze);
}

void SoundSetting::AdditionSoundAudio(std::span<AudioSource* const> sources,
                                      bool muteInTimeFreeze) {
  // The checker must exist for a freeze to be noticed, even in a scene without a settings panel.
  EnsureChecker();
  Lists& l = lists();
  auto& list = muteInTimeFreeze ? l.soundMuteInTimeFreeze : l.sound;
  AddToList(list, sources);
  // New sources take the present state at once. With sound on and a freeze recorded, a time-freeze
  // source gets false || (true && true) and is muted, while a plain one gets false. Only the
  // sources passed in are toggled, not the whole list.
  const bool mute = MixerMuted() || (muteInTimeFreeze && l.preNotMuteTimeFreeze);
  std::vector<Ref<AudioSource>> added(sources.begin(), sources.end());
  ToggleMute(added, mute);
}

void SoundSetting::AdditionMusicAudio(AudioSource& source) { AdditionMusicAudio(One(source)); }

void SoundSetting::AdditionMusicAudio(std::span<AudioSource* const> sources) {
  AddToList(lists().music, sources);
  std::vector<Ref<AudioSource>> added(sources.begin(), sources.end());
  ToggleMute(added, MusicMuted());
}

// These are copies for viewing: changing them does not change the shared lists.
void SoundSetting::FreshStaticList() {
  viewAdditionSoundList = lists().sound;
  viewAdditionSoundMuteInTimeFreezeList = lists().soundMuteInTimeFreeze;
  viewAdditionMusicList = lists().music;
}

void SoundSetting::OnFrame() {
  Lists& l = lists();
  // Only a change is acted on. Entering a freeze with sound on compares true with the recorded
  // false, records it and mutes the list once; leaving compares false with true and unmutes it.
  const bool frozen = IsTimeFreeze();
  // While sound is muted nothing is recorded, so the test repeats each frame.
  if (frozen != l.preNotMuteTimeFreeze && !MixerMuted()) {
    l.preNotMuteTimeFreeze = frozen;
    ToggleMute(l.soundMuteInTimeFreeze, frozen);
  }
  // Each new scene takes both switches again, with the sources it brought.
  const std::string scene = Engine::Get().scenes().activeSceneName();
  // The name starts empty, so the first named scene counts as a change too. Setting each switch to
  // its own stored state keeps the choice and pushes it to the sources and the playlist again.
  if (scene != nowScene) {
    nowScene = scene;
    SetMusicMuted(MusicMuted());
    SetMixerMuted(MixerMuted());
  }
  if (debugLog) FreshStaticList();
}

void SoundSetting::PlaySound(const std::string& sType, float volume, float pitch, float delay) {
  if (!sType.empty() && Audio::Exists()) Audio::Get().PlaySound(sType, volume, pitch, delay);
}

void SoundSetting::StopSound(const std::string& sType) {
  if (!sType.empty() && Audio::Exists()) Audio::Get().StopSound(sType);
}

void SoundSetting::FadeOutAllOfSound(const std::string& sType, float fadeTime) {
  if (!sType.empty() && Audio::Exists()) Audio::Get().FadeOutSound(sType, fadeTime);
}

void SoundSetting::PlayMusic(const std::string& playlistName, float delayTime,
                             bool ignoreTimeScale) {
  if (playlistName.empty() || !Audio::Exists()) return;
  if (delayTime <= 0) {
    Audio::Get().StartPlaylist(playlistName);
    return;
  }
  // The delay hangs on the checker, which is kept across loads, and not on an object of the
  // calling scene. The middleware is tested again when the delay ends, since it may have gone
  // meanwhile.
  EnsureChecker();
  Tweens::DelayedCall(*lists().checker, delayTime, [playlistName] {
    if (Audio::Exists()) Audio::Get().StartPlaylist(playlistName);
  }).SetUnscaled(ignoreTimeScale);
}

void SoundSetting::StartPlaylist(const std::string& name) {
  if (name.empty() || !Audio::Exists()) return;
  Audio& audio = Audio::Get();
  // A paused or stopped playlist is started even under the same name; only one now playing under
  // this name is left to run on.
  if (audio.playlistState() != PlaylistState::kPlaying || audio.currentPlaylist() != name) {
    audio.StartPlaylist(name);
  }
}

void SoundSetting::PauseMusic() {
  if (Audio::Exists()) Audio::Get().PausePlaylist();
}
void SoundSetting::ResumeMusic() {
  if (Audio::Exists()) Audio::Get().ResumePlaylist();
}
void SoundSetting::StopMusic() {
  if (Audio::Exists()) Audio::Get().StopPlaylist();
}

// ---- SoundOpenClose ----

void SoundOpenClose::Describe(Type<SoundOpenClose>& type) {
  type.Operation("CloseAudioSource", &SoundOpenClose::CloseAudioSource)
      .Operation("OpenAudioSource", &SoundOpenClose::OpenAudioSource)
      .Operation("FirstCheck", &SoundOpenClose::FirstCheck);
}

void SoundOpenClose::OnStart() {
  NotificationCenter& bus = NotificationCenter::DefaultCenter();
  // Both names match operations in Describe, because the notification center delivers by sending a
  // message of that name to the object.
  bus.AddObserver(*this, "CloseAudioSource");
  bus.AddObserver(*this, "OpenAudioSource");
  Collect();
  Invoke("FirstCheck", kFirstCheckSeconds);
}

void SoundOpenClose::FirstCheck() {
  // With sound muted the children are collected again, which also registers sources that appeared
  // during the first second.
  if (SoundSetting::MixerMuted()) {
    CloseAudioSource();
  } else {
    OpenAudioSource();
  }
}

void SoundOpenClose::CloseAudioSource() { Collect(); }

// Can run repeatedly: audioSource is replaced as a whole, and the shared list takes in only
// sources it does not hold yet.
void SoundOpenClose::Collect() {
  std::vector<AudioSource*> found = object().GetComponentsInChildren<AudioSource>();
  audioSource.assign(found.begin(), found.end());
  SoundSetting::AdditionSoundAudio(found, true);
}

// ---- BGMStayCtrl ----

void BGMStayCtrl::Describe(Type<BGMStayCtrl>& type) {
  type.Field("MusicName", &BGMStayCtrl::MusicName).Operation("PlayBGM", &BGMStayCtrl::PlayBGM);
}

void BGMStayCtrl::PlayBGM() { SoundSetting::StartPlaylist(MusicName); }

}  // namespace tipper
