/*
 * Each frame this polls a VideoDecoder, moves its own clock by real time and puts the picture due
 * at that clock into one texture. Play creates the decoder and Stop destroys it along with all
 * playback state. The clock stands still until the first picture arrives, and the sound starts at
 * that same moment, so the two run from a common zero. Sound is handed over as a named clip that
 * the target audio source plays.
 */
#include "engine/video/video_player.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/texture.h"
#include "engine/video/video_decoder.h"

namespace tipper {
namespace {

constexpr std::string_view kFileScheme = "file://";
/// The sound tracks of videos are clips of these names.
constexpr std::string_view kClipPrefix = "video:";

constexpr EnumName<VideoPlayer::AudioOutputMode> kAudioOutputNames[] = {
    {"None", VideoPlayer::AudioOutputMode::kNone},
    {"AudioSource", VideoPlayer::AudioOutputMode::kAudioSource}};

std::string FilePath(std::string_view url) {
  if (url.starts_with(kFileScheme)) url.remove_prefix(kFileScheme.size());
  return std::string(url);
}

}  // namespace

std::span<const EnumName<VideoPlayer::AudioOutputMode>> EnumNames(VideoPlayer::AudioOutputMode) {
  return kAudioOutputNames;
}

void VideoPlayer::Describe(Type<VideoPlayer>& type) {
  type.Field("url", &VideoPlayer::url)
      .Field("isLooping", &VideoPlayer::isLooping)
      .Field("playOnEnable", &VideoPlayer::playOnEnable)
      .Field("audioOutputMode", &VideoPlayer::audioOutputMode)
      .Field("audioTarget", &VideoPlayer::audioTarget)
      .Field("playbackSpeed", &VideoPlayer::playbackSpeed)
      .Field("loopPointReached", &VideoPlayer::loopPointReached)
      .Operation("Play", &VideoPlayer::Play)
      .Operation("Pause", &VideoPlayer::Pause)
      .Operation("Stop", &VideoPlayer::Stop);
}

// Made on the first call, one opaque pixel in size, and handed out again by later calls.
std::shared_ptr<Texture> VideoPlayer::BlackTexture() {
  static AppStatic<std::shared_ptr<Texture>> black;
  if (!*black) {
    Image image;
    image.width = image.height = 1;
    image.rgba = {0, 0, 0, 255};
    *black = Texture::FromImage(std::move(image));
  }
  return *black;
}

void VideoPlayer::Play() {
  // Resuming needs the same url that was started. `url` is public and may have changed during the
  // pause, which is why playing_ keeps its own copy; a different one falls through to a fresh
  // start, as does calling Play while already playing.
  if (paused_ && decoder_ && playing_ == url) {
    paused_ = false;
    if (audioTarget && soundStarted_) audioTarget->UnPause();
    return;
  }
  Stop();
  if (url.empty()) return;
  playing_ = url;
  // The decoder keeps the looping flag it is given here for its whole life.
  decoder_ = std::make_unique<VideoDecoder>(FilePath(url), isLooping);
  started_ = true;
}

void VideoPlayer::Pause() {
  if (!started_ || paused_) return;
  paused_ = true;
  if (audioTarget && soundStarted_) audioTarget->Pause();
}

// Destroying the decoder waits for its thread to finish. The sound is stopped before soundStarted_
// is cleared, since that flag says whether the audio source was put to use here.
void VideoPlayer::Stop() {
  decoder_.reset();
  if (audioTarget && soundStarted_) audioTarget->Stop();
  texture_ = nullptr;
  playing_.clear();
  clock_ = 0;
  frame_ = -1;
  passesEnded_ = 0;
  started_ = soundStarted_ = failedLogged_ = ended_ = paused_ = false;
}

bool VideoPlayer::isPlaying() const {
  return started_ && !paused_ && !ended_ && decoder_ &&
         decoder_->state() != VideoDecoder::State::kFailed;
}

// isPrepared also guards the pointer: texture_ is only created while a decoder exists, and Stop
// clears both.
int64_t VideoPlayer::frameCount() const { return isPrepared() ? decoder_->frameCount() : 0; }
int VideoPlayer::width() const { return isPrepared() ? decoder_->width() : 0; }
int VideoPlayer::height() const { return isPrepared() ? decoder_->height() : 0; }

void VideoPlayer::OnEnable() {
  if (playOnEnable && !url.empty()) Play();
}

void VideoPlayer::OnDisable() { Stop(); }

void VideoPlayer::StartSound() {
  if (soundStarted_ || audioOutputMode != AudioOutputMode::kAudioSource || !audioTarget ||
      !Audio::Exists())
    return;
  std::shared_ptr<const PcmSound> sound = decoder_->sound();
  soundStarted_ = true;
  if (!sound) return;
  // The clip is named after the url, as in "video:clips/a.mp4", and the audio source refers to it
  // by that name.
  const std::string clip = std::string(kClipPrefix) + playing_;
  Audio::Get().AddClip(clip, *sound);
  audioTarget->clip = clip;
  audioTarget->loop = isLooping;
  audioTarget->Play();
}

void VideoPlayer::OnFrame() {
  if (!decoder_) return;
  switch (decoder_->state()) {
    case VideoDecoder::State::kOpening:
      return;
    case VideoDecoder::State::kFailed:
      // The failed state lasts, so the flag keeps this from being logged again every frame.
      if (!failedLogged_) Log::Error("video {} cannot be played: {}", playing_, decoder_->error());
      failedLogged_ = true;
      return;
    case VideoDecoder::State::kReady:
      break;
  }
  if (texture_ && !paused_ && !ended_) {
    // Real time keeps the video moving at time scale 0. At speed 2 a frame of 0.016 s moves the
    // clock by 0.032; a negative speed counts as 0, because the decoder only goes forward.
    clock_ += Time::unscaledDeltaTime() * std::max(0.0f, playbackSpeed);
    if (audioTarget && soundStarted_) audioTarget->pitch = std::max(0.01f, playbackSpeed);
    FollowEnd();
  }
  double shownAt = 0;
  std::optional<Image> picture = decoder_->TakeFrame(clock_, &shownAt);
  if (!picture) return;
  const double pass = decoder_->duration();
  const double rate = decoder_->frameRate();
  // The decoder's times run on across passes. With a 10 s pass at 25 pictures a second, 20.04
  // folds to 0.04 and gives picture 1.
  const double within = pass > 0 ? std::fmod(shownAt, pass) : shownAt;
  frame_ = std::max<int64_t>(0, std::llround(within * rate));
  // Rounding can land one past the end: 9.99 s at 25 a second gives 250, which becomes 249 when
  // there are 250 pictures.
  if (const int64_t count = decoder_->frameCount(); count > 0) frame_ = std::min(frame_, count - 1);
  if (!texture_) {
    // The clock and the sound start with the first picture.
    texture_ = Texture::FromImage(std::move(*picture));
    StartSound();
  } else {
    // Updated in place, so whoever holds the texture sees the new picture without fetching it
    // again.
    texture_->Update(std::move(*picture));
  }
}

void VideoPlayer::FollowEnd() {
  const double pass = decoder_->duration();
  // Without a known length no end can be worked out, so the event is not raised.
  if (pass <= 0) return;
  // Whole passes behind the clock: with a 10 s pass, going from 19.99 to 20.01 lifts this from 1
  // to 2, and the event is raised.
  const auto ended = static_cast<int64_t>(clock_ / pass);
  if (ended <= passesEnded_) return;
  passesEnded_ = ended;
  if (!isLooping) {
    // A single pass holds its last picture.
    ended_ = true;
    // Taken back to exactly the end, where it stays because ended_ stops the clock; the last
    // pictures still fall due.
    clock_ = pass;
  }
  // Raised after the state is settled, so a listener finds isPlaying already false at the end of a
  // single pass.
  loopPointReached.Raise(this);
}

void RegisterVideoTypes(TypeRegistry& types) { types.Register<VideoPlayer>("VideoPlayer"); }

}  // namespace tipper
