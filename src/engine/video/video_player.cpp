#include "engine/video/video_player.h"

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
      .Operation("Play", &VideoPlayer::Play)
      .Operation("Stop", &VideoPlayer::Stop);
}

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
  Stop();
  if (url.empty()) return;
  playing_ = url;
  decoder_ = std::make_unique<VideoDecoder>(FilePath(url), isLooping);
  started_ = true;
}

void VideoPlayer::Stop() {
  decoder_.reset();
  if (audioTarget && soundStarted_) audioTarget->Stop();
  texture_ = nullptr;
  playing_.clear();
  clock_ = 0;
  started_ = soundStarted_ = failedLogged_ = false;
}

bool VideoPlayer::isPlaying() const {
  return started_ && decoder_ && decoder_->state() != VideoDecoder::State::kFailed;
}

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
      if (!failedLogged_) Log::Error("video {} cannot be played: {}", playing_, decoder_->error());
      failedLogged_ = true;
      return;
    case VideoDecoder::State::kReady:
      break;
  }
  if (texture_) clock_ += Time::unscaledDeltaTime();
  std::optional<Image> picture = decoder_->TakeFrame(clock_);
  if (!picture) return;
  if (!texture_) {
    // The clock and the sound start with the first picture.
    texture_ = Texture::FromImage(std::move(*picture));
    StartSound();
  } else {
    texture_->Update(std::move(*picture));
  }
}

void RegisterVideoTypes(TypeRegistry& types) { types.Register<VideoPlayer>("VideoPlayer"); }

}  // namespace tipper
