#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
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

  void Play();
  void Stop();
  /// Started and not failed; also while the first picture is on its way.
  bool isPlaying() const;
  /// The current picture; null until the first one arrives.
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  /// A black picture shared by everything that shows no video.
  static std::shared_ptr<Texture> BlackTexture();

  std::string url;  ///< a file path, or file:///path
  bool isLooping = true;
  bool playOnEnable = false;
  AudioOutputMode audioOutputMode = AudioOutputMode::kAudioSource;
  Ref<AudioSource> audioTarget;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;
  void StartSound();

  std::unique_ptr<VideoDecoder> decoder_;
  std::shared_ptr<Texture> texture_;
  std::string playing_;
  double clock_ = 0;  ///< real seconds since the first picture
  bool started_ = false;
  bool soundStarted_ = false;
  bool failedLogged_ = false;
};

/// Registers the video component types.
void RegisterVideoTypes(TypeRegistry& types);

}  // namespace tipper
