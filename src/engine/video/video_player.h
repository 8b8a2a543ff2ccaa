#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace tipper {

class AudioSource;
class Texture;
class VideoDecoder;

/// Plays a video file into a texture, its sound through an audio source.
/// Decoding runs on a thread of its own; each frame takes the picture due
/// by real time. A file that cannot be played leaves the texture black.
class VideoPlayer : public Component {
 public:
  static void Describe(Type<VideoPlayer>& type);
  enum class AudioOutputMode { kNone, kAudioSource };

  /// Starts the url from its beginning; after Pause, goes on where it stood.
  void Play();
  /// Holds the picture and the sound where they are.
  void Pause();
  void Stop();
  /// Started, not paused, not failed and not past the end of a single pass;
  /// also while the first picture is on its way.
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  /// The first picture is in: size, length and frame count are known.
  bool isPrepared() const { return texture_ != nullptr; }
  /// The picture shown, counted from 0 within its pass; -1 before the first.
  int64_t frame() const { return frame_; }
  /// Pictures in one pass; 0 until prepared.
  int64_t frameCount() const;
  /// Of the pictures, in pixels; 0 until prepared.
  int width() const;
  int height() const;
  /// The current picture; null until the first one arrives.
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  /// A black picture shared by everything that shows no video.
  static std::shared_ptr<Texture> BlackTexture();

  std::string url;  ///< a file path, or file:///path
  bool isLooping = true;
  bool playOnEnable = false;
  AudioOutputMode audioOutputMode = AudioOutputMode::kAudioSource;
  Ref<AudioSource> audioTarget;
  /// Multiplies the clock and the sound's pitch; 0 or less holds the picture.
  float playbackSpeed = 1;
  /// Raised each time a pass comes to its end, looping or not.
  Event<VideoPlayer*> loopPointReached;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;
  void StartSound();

  std::unique_ptr<VideoDecoder> decoder_;
  std::shared_ptr<Texture> texture_;
  std::string playing_;
  void FollowEnd();

  double clock_ = 0;  ///< seconds of the video since the first picture
  int64_t frame_ = -1;
  int64_t passesEnded_ = 0;
  bool ended_ = false;
  bool paused_ = false;
  bool started_ = false;
  bool soundStarted_ = false;
  bool failedLogged_ = false;
};

/// Registers the video component types.
void RegisterVideoTypes(TypeRegistry& types);

}  // namespace tipper
