/*
 * Mixes the game's sound through OpenAL: short voices started from named groups, voices bound to
 * AudioSource components, and a playlist player. An animate-phase system calls Advance, which
 * moves time on through Update, once for a sound card or in chunks, each followed by a render, for
 * a loopback mix. Update fixes the listener's pose first, because placing voices depends on it,
 * then handles group voices, sources and music. Both kinds of voice play buffers owned by the
 * clips_ cache, so clips must outlive voices, and the device must outlive both.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <stdexcept>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/scene/engine.h"
#include "platform/preferences.h"

namespace tipper {

namespace {

// The instance Get hands out; null before one is constructed and again after it is destroyed.
Audio* current = nullptr;

/// The silent and captured mixes run in pieces of this many frames (93 ms),
/// with streams refilled and fades moved on between them.
constexpr size_t kChunkFrames = 4096;
constexpr int kStereo = 2;
/// Seconds summed chunk by chunk fall short of a delay by rounding.
constexpr double kClockSlack = 1e-9;

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

const char* KeyOf(AudioBus bus) {
  return bus == AudioBus::kSfx ? Audio::kSfxVolumeKey : Audio::kMusicVolumeKey;
}

}  // namespace

/// A decoded clip, held by the mixer.
struct Audio::Clip {
  openal::Buffer buffer;
};

// One sound from a group, from the request through its delay to its end. Its mixer source is made
// only in Begin, so source is null while the voice waits.
struct Audio::GroupVoice {
  SoundId id;
  std::string group;
  // Stays valid because library_ is loaded only in the constructor.
  const SoundGroup* settings = nullptr;
  std::unique_ptr<openal::Source> source;
  Ref<Transform> at;
  bool placed = false;  ///< at a transform, else at the listener's ears
  Vec3 position{0};     ///< where the transform last was
  float volume = 1, pitch = 1;
  double due = 0;  ///< the audio clock's time to begin
  bool started = false;
  // Stopping a voice sets this instead of erasing it, so voices_ keeps its shape while a loop runs
  // over it.
  bool done = false;
  float fade = 1, fadeRate = 0;  ///< fadeRate > 0 while fading out, change a second
};

// The mixer's side of one AudioSource, made at its first play and kept for later ones. The key is
// only an address to compare; owner tells whether the component still lives.
struct Audio::SourceVoice {
  const AudioSource* key = nullptr;
  Ref<AudioSource> owner;
  openal::Source source;
  std::string clipPath;
  const Clip* clip = nullptr;
  bool played = false;  ///< Play was called and the end not yet seen
};

Audio::Audio(Engine& engine, Options options)
    : engine_(engine), output_(options.output), music_(engine.assets()) {
  std::string error;
  if (output_ == AudioOutput::kDevice) {
    device_ = openal::Device::OpenDefault(&error);
    if (!device_) {
      Log::Info("{}: sound is mixed silently", error);
      output_ = AudioOutput::kSilent;
    }
  }
  // Reached both when silence or capture was asked for and when the sound card failed. If this
  // fails too, device_ stays null and the calls that would play something return early or mark
  // their voice done.
  if (!device_) device_ = openal::Device::OpenLoopback(kMixRate, &error);
  if (!device_) Log::Error("{}: the game runs without sound", error);

  if (auto text = engine.assets().ReadText(options.library)) {
    std::string why;
    if (auto root = Json::Parse(*text, &why)) {
      library_.Load(options.library, *root);
    } else {
      Log::Error("{}: {}", options.library, why);
    }
  } else {
    Log::Warning("no sound library at {}: no sound groups or playlists", options.library);
  }
  system_ = engine_.AddSystem(Phase::kAnimate, [this] { Advance(engine_.frameSeconds()); });
  // Set last, so Get cannot hand out an instance that is still being built.
  current = this;
}

Audio::~Audio() {
  // The order matters: the frame callback goes first so that nothing advances half-destroyed
  // state, then the voices, then the buffers they play, and the device that holds them all last.
  engine_.RemoveSystem(system_);
  music_.Stop();
  voices_.clear();
  sources_.clear();
  clips_.clear();
  device_.reset();
  if (current == this) current = nullptr;
}

Audio& Audio::Get() {
  if (!current) throw std::logic_error("no Audio exists");
  return *current;
}

bool Audio::Exists() { return current != nullptr; }

// ---- clips ----

const Audio::Clip* Audio::LoadClip(const std::string& path) {
  if (path.empty() || !device_) return nullptr;
  auto it = clips_.find(path);
  if (it != clips_.end()) return it->second.get();
  std::unique_ptr<Clip> clip;
  std::string error = "missing";
  if (auto bytes = engine_.assets().ReadBytes(path)) {
    if (auto pcm = DecodeSound(*bytes, &error)) {
      clip = std::make_unique<Clip>();
      clip->buffer.Fill(pcm->samples, pcm->channels, pcm->rate);
    }
  }
  if (!clip) Log::Error("sound {} cannot be played: {}", path, error);
  // A failed load is cached as null, so later requests for the path neither read the file nor log
  // again. The clip sits behind a unique_ptr, so the returned pointer survives later insertions
  // into the map.
  return (clips_[path] = std::move(clip)).get();
}

void Audio::AddClip(const std::string& name, const PcmSound& sound) {
  // Replacing an existing entry would free a buffer that voices may still point to, so a known
  // name is left alone.
  if (name.empty() || !device_ || sound.samples.empty() || clips_.count(name)) return;
  auto clip = std::make_unique<Clip>();
  clip->buffer.Fill(sound.samples, sound.channels, sound.rate);
  clips_[name] = std::move(clip);
}

// ---- sound groups ----

SoundId Audio::PlaySound(std::string_view group, float volume, float pitch, float delay) {
  return Start(group, nullptr, volume, pitch, delay);
}

SoundId Audio::PlaySoundAt(std::string_view group, Transform& at, float volume, float pitch,
                           float delay) {
  return Start(group, &at, volume, pitch, delay);
}

SoundId Audio::Start(std::string_view group, Transform* at, float volume, float pitch,
                     float delay) {
  if (group.empty()) return {};
  const SoundGroup* settings = library_.FindGroup(group);
  if (!settings) {
    // The emplace succeeds only the first time, so a group asked for every frame is logged once.
    if (reported_.emplace(group).second) Log::Error("no sound group \"{}\"", group);
    return {};
  }
  auto voice = std::make_unique<GroupVoice>();
  // Counting up before use makes the first id 1, which leaves 0 to mean no sound.
  voice->id = SoundId{++nextId_};
  voice->group = std::string(group);
  voice->settings = settings;
  voice->volume = volume;
  // The group's random range scales the caller's pitch: with a range of 0.9 to 1.1, a pitch of 2
  // ends up between 1.8 and 2.2.
  voice->pitch = pitch * engine_.runtime().random().Range(settings->pitchMin, settings->pitchMax);
  voice->due = clock_ + std::max(0.0f, delay);
  if (at) {
    voice->at = at;
    voice->placed = true;
    voice->position = at->position();
  }
  // Copied out now, since voice is empty after the move below.
  SoundId id = voice->id;
  voices_.push_back(std::move(voice));
  // Without a delay the sound begins within this call; otherwise UpdateGroupVoices begins it once
  // clock_ reaches due.
  if (delay <= 0) Begin(*voices_.back());
  return id;
}

void Audio::Begin(GroupVoice& voice) {
  voice.started = true;
  // Noted before the clip is loaded, so TakePlayedSounds also reports a group whose clip turns out
  // to be unreadable.
  played_.push_back(voice.group);
  const SoundGroup& settings = *voice.settings;
  const std::string& path =
      settings.clips[size_t(engine_.runtime().random().Range(0, int(settings.clips.size())))];
  const Clip* clip = LoadClip(path);
  if (!clip) {
    voice.done = true;
    return;
  }
  // Make room: the group's oldest sound first, then the oldest of all.
  int ofGroup = 0, all = 0;
  for (const auto& other : voices_) {
    if (other.get() == &voice || other->done || !other->started) continue;
    ++all;
    ofGroup += other->group == voice.group ? 1 : 0;
  }
  // New voices are appended, so this pass meets the oldest first. With settings.voices at 2 and
  // two of the group playing, the first is stopped, ofGroup drops to 1 and the second stays, which
  // makes two again with the new one.
  for (auto& other : voices_) {
    if (other.get() == &voice || other->done || !other->started) continue;
    bool sameGroup = other->group == voice.group;
    if ((sameGroup && ofGroup >= settings.voices) || all >= kMaxGroupVoices) {
      other->done = true;
      if (other->source) other->source->Stop();
      --all;
      ofGroup -= sameGroup ? 1 : 0;
    }
  }
  voice.source = std::make_unique<openal::Source>();
  voice.source->SetBuffer(&clip->buffer);
  voice.source->SetLooping(false);
  // Gain, pitch and position are set before Play, so the sound does not start with the source's
  // default values.
  Place(voice);
  voice.source->Play();
}

bool Audio::IsPlaying(SoundId id) const {
  for (const auto& voice : voices_) {
    if (voice->id.value != id.value || voice->done) continue;
    if (!voice->started) return true;
    return voice->source && voice->source->state() == openal::SourceState::kPlaying;
  }
  return false;
}

// Replaces the whole pitch, including the random part drawn in Start. The mixer hears of it at the
// next Place.
void Audio::SetPitch(SoundId id, float pitch) {
  for (auto& voice : voices_) {
    if (voice->id.value == id.value) voice->pitch = pitch;
  }
}

void Audio::Stop(SoundId id) {
  for (auto& voice : voices_) {
    if (voice->id.value != id.value) continue;
    voice->done = true;
    if (voice->source) voice->source->Stop();
  }
}

void Audio::StopSound(std::string_view group) { FadeOutSound(group, 0); }

void Audio::FadeOutSound(std::string_view group, float seconds) {
  for (auto& voice : voices_) {
    if (voice->group != group || voice->done) continue;
    // A sound still waiting for its delay has nothing to fade, so it is cancelled outright.
    if (seconds <= 0 || !voice->started) {
      voice->done = true;
      if (voice->source) voice->source->Stop();
    } else {
      // The faster fade wins. A 2 second fade from 1 runs at 0.5 a second; halfway through, a
      // request for 4 seconds would give 0.125 and is ignored, while one for 0.5 seconds raises
      // the rate to 1.
      voice->fadeRate = std::max(voice->fadeRate, voice->fade / seconds);
    }
  }
}

void Audio::StopAllSounds() { FadeOutAllSounds(0); }

void Audio::FadeOutAllSounds(float seconds) {
  std::set<std::string, std::less<>> groups;
  for (const auto& voice : voices_) groups.insert(voice->group);
  for (const std::string& group : groups) FadeOutSound(group, seconds);
}

void Audio::UpdateGroupVoices(double seconds) {
  for (auto& voice : voices_) {
    if (voice->done) continue;
    if (!voice->started) {
      if (clock_ + kClockSlack >= voice->due) Begin(*voice);
      // Begin marks the voice done when its clip cannot be loaded, and then there is no source to
      // place.
      if (voice->done || !voice->source) continue;
    }
    if (!voice->source) continue;
    if (voice->fadeRate > 0) {
      voice->fade -= voice->fadeRate * float(seconds);
      if (voice->fade <= 0) {
        voice->fade = 0;
        voice->done = true;
        voice->source->Stop();
        continue;
      }
    }
    Place(*voice);
  }
}

// Needs voice.source to exist. Once the followed transform is gone, the sound stays at its last
// known position.
void Audio::Place(GroupVoice& voice) {
  if (Transform* at = voice.at.get()) voice.position = at->position();
  const SoundGroup& settings = *voice.settings;
  // Clamped before the fade is applied, so a fade is heard from its first step even on an
  // overdriven sound: group volume 0.8 times 2 clamps to 1, then a fade of 0.5 and a bus at 0.5
  // give 0.25.
  voice.source->SetGain(Clamp01(settings.volume * voice.volume) * voice.fade *
                        BusVolume(settings.bus));
  voice.source->SetPitch(voice.pitch);
  voice.source->SetPlacement(voice.placed ? Relative(voice.position) : Vec3(0), settings.distance,
                             settings.maxDistance);
}

// ---- music ----

void Audio::StartPlaylist(std::string_view name) {
  if (name.empty()) return;
  const Playlist* playlist = library_.FindPlaylist(name);
  if (!playlist) {
    // The prefix keeps a playlist apart from a sound group of the same name, as both share
    // reported_.
    if (reported_.emplace(std::string("playlist ") + std::string(name)).second) {
      Log::Error("no playlist \"{}\"", name);
    }
    return;
  }
  music_.Start(std::string(name), *playlist, mixing());
}

// ---- stored volumes ----

std::optional<float> Audio::StoredVolume(AudioBus bus) {
  const char* key = KeyOf(bus);
  if (!Prefs().HasKey(key)) return std::nullopt;
  return Prefs().GetFloat(key, 1);
}

void Audio::SetStoredVolume(AudioBus bus, std::optional<float> volume) {
  if (volume) {
    Prefs().SetFloat(KeyOf(bus), *volume);
  } else {
    Prefs().DeleteKey(KeyOf(bus));
  }
}

// The clamp applies only here; StoredVolume returns the preference as it was written.
float Audio::BusVolume(AudioBus bus) { return Clamp01(StoredVolume(bus).value_or(1)); }

// ---- the frame ----

void Audio::SetAppPaused(bool paused) {
  if (paused == appPaused_) return;
  appPaused_ = paused;
  if (device_) device_->SetPaused(paused);
}

std::vector<std::string> Audio::TakePlayedSounds() { return std::exchange(played_, {}); }

std::vector<float> Audio::TakeCaptured() { return std::exchange(captured_, {}); }

void Audio::Advance(double seconds) {
  // While paused, clock_ stands still, so delays and fades carry on afterwards from where they
  // were.
  if (appPaused_) return;
  if (!device_ || !device_->loopback() || seconds <= 0) {
    // Runs even for zero seconds, so volume and position changes still reach the mixer.
    Update(std::max(0.0, seconds));
    return;
  }
  // The fraction of a frame is carried over so the mix does not drift from real time: 0.016 s is
  // 705.6 frames, so 705 are mixed and 0.6 waits; the next 0.016 s makes 706.2, so 706 are mixed.
  pendingFrames_ += seconds * kMixRate;
  auto frames = size_t(pendingFrames_);
  pendingFrames_ -= double(frames);
  while (frames > 0) {
    size_t n = std::min(frames, kChunkFrames);
    // Update comes before Render, so a sound that falls due is heard in this chunk. For 8820
    // frames the chunks are 4096, 4096 and 628.
    Update(double(n) / kMixRate);
    scratch_.resize(n * kStereo);
    device_->Render(scratch_);
    if (output_ == AudioOutput::kCapture) {
      captured_.insert(captured_.end(), scratch_.begin(), scratch_.end());
    }
    frames -= n;
  }
}

void Audio::Update(double seconds) {
  clock_ += seconds;
  std::erase_if(listeners_, [](const Ref<AudioListener>& l) { return !l; });
  // With no listener left, the ears are at the world's origin, unrotated.
  listener_ = Pose{};
  if (!listeners_.empty()) {
    const Transform& ears = listeners_.back()->transform();
    listener_ = Pose{ears.position(), ears.rotation()};
  }
  UpdateGroupVoices(seconds);
  std::erase_if(voices_, [](const std::unique_ptr<GroupVoice>& v) {
    // A voice waiting for its delay has no source either, so started is tested first to keep it.
    return v->started &&
           (v->done || !v->source || v->source->state() == openal::SourceState::kStopped);
  });
  UpdateSources();
  music_.Update(seconds, BusVolume(AudioBus::kMusic));
}

// Turns a world position into the listener's own space: with unrotated ears at x = 10, a sound at
// x = 13 comes out at x = 3.
Vec3 Audio::Relative(Vec3 world) const {
  return glm::inverse(listener_.rotation) * (world - listener_.position);
}

// ---- audio sources ----

Audio::SourceVoice* Audio::Find(const AudioSource& source) {
  for (auto& voice : sources_) {
    if (voice->key == &source) return voice.get();
  }
  return nullptr;
}

const Audio::SourceVoice* Audio::Find(const AudioSource& source) const {
  for (const auto& voice : sources_) {
    if (voice->key == &source) return voice.get();
  }
  return nullptr;
}

// The reference stays good when sources_ grows, because the vector holds pointers to the voices.
Audio::SourceVoice& Audio::VoiceFor(AudioSource& source) {
  if (SourceVoice* voice = Find(source)) return *voice;
  auto voice = std::make_unique<SourceVoice>();
  voice->key = &source;
  voice->owner = &source;
  sources_.push_back(std::move(voice));
  return *sources_.back();
}

void Audio::UpdateSources() {
  // Dead owners go first, since Place reads the component through the raw key.
  std::erase_if(sources_, [](const std::unique_ptr<SourceVoice>& v) { return !v->owner; });
  // An index copes with sources_ shrinking inside the loop, which happens if Destroy leads to
  // ReleaseSource; voice is not touched after that call.
  for (size_t i = 0; i < sources_.size(); ++i) {
    SourceVoice& voice = *sources_[i];
    AudioSource& source = *voice.owner;
    Place(voice);
    if (voice.played && voice.source.state() == openal::SourceState::kStopped) {
      voice.played = false;
      if (source.destroyWhenDone) Destroy(source.object());
    }
  }
}

void Audio::Place(SourceVoice& voice) {
  const AudioSource& source = *voice.key;
  voice.source.SetLooping(source.loop);
  const bool silent =
      source.mute || (source.muteWhenTimeStops && engine_.runtime().clock().timeScale() == 0);
  // Muting only zeroes the gain, so the clip keeps running and is further along when unmuted.
  voice.source.SetGain(silent ? 0 : Clamp01(source.volume) * BusVolume(source.bus));
  voice.source.SetPitch(source.pitch);
  // The blend shortens the distance but keeps the direction: a source 10 m away with a blend of
  // 0.5 is heard as if 5 m away.
  Vec3 at = Relative(source.transform().position()) * Clamp01(source.spatialBlend);
  voice.source.SetPlacement(at, source.minDistance, source.maxDistance);
}

void Audio::PlaySource(AudioSource& source) {
  if (!device_) return;
  SourceVoice& voice = VoiceFor(source);
  // After a failed load clip is null, so each play asks LoadClip again, which answers from its
  // cache.
  if (voice.clipPath != source.clip || !voice.clip) {
    voice.clipPath = source.clip;
    voice.clip = LoadClip(source.clip);
    voice.source.SetBuffer(voice.clip ? &voice.clip->buffer : nullptr);
  }
  voice.source.Stop();
  if (!voice.clip) return;
  Place(voice);
  voice.source.Play();
  voice.played = true;
}

void Audio::PauseSource(AudioSource& source) {
  SourceVoice* voice = Find(source);
  if (voice && voice->source.state() == openal::SourceState::kPlaying) voice->source.Pause();
}

void Audio::UnPauseSource(AudioSource& source) {
  SourceVoice* voice = Find(source);
  // Play on a source that is not paused would start it from the beginning, hence the check.
  if (voice && voice->source.state() == openal::SourceState::kPaused) voice->source.Play();
}

void Audio::StopSource(AudioSource& source) {
  SourceVoice* voice = Find(source);
  if (!voice) return;
  voice->source.Stop();
  // Cleared so that UpdateSources does not take this stop for the clip's natural end and destroy
  // the object.
  voice->played = false;
}

// Drops the voice at once, so a later AudioSource at the same address cannot be matched to it.
void Audio::ReleaseSource(const AudioSource& source) {
  std::erase_if(sources_, [&](const std::unique_ptr<SourceVoice>& v) { return v->key == &source; });
}

bool Audio::SourcePlaying(const AudioSource& source) const {
  const SourceVoice* voice = Find(source);
  return voice && voice->source.state() == openal::SourceState::kPlaying;
}

bool Audio::SourcePaused(const AudioSource& source) const {
  const SourceVoice* voice = Find(source);
  return voice && voice->source.state() == openal::SourceState::kPaused;
}

double Audio::SourceTime(const AudioSource& source) const {
  const SourceVoice* voice = Find(source);
  return voice ? voice->source.offsetSeconds() : 0;
}

void Audio::AddListener(AudioListener& listener) {
  // Removing first avoids a double entry and moves the listener to the back, the place Update
  // reads. When that one is disabled, the listener before it hears again.
  RemoveListener(listener);
  listeners_.push_back(&listener);
}

void Audio::RemoveListener(const AudioListener& listener) {
  std::erase_if(listeners_, [&](const Ref<AudioListener>& l) { return l.get() == &listener; });
}

}  // namespace tipper
