#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/audio/sound_decoder.h"
#include "engine/render/image.h"

namespace tipper {

/// Decodes a video file on a thread of its own: the whole sound track first,
/// then pictures a few frames ahead of the player's clock, over and over when
/// looping. Nothing here costs the frame more than taking a finished picture.
class VideoDecoder {
 public:
  enum class State { kOpening, kReady, kFailed };
  /// Pictures decoded ahead of the clock.
  static constexpr size_t kAheadFrames = 6;

  VideoDecoder(std::string path, bool looping);
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  State state() const;
  /// Why the file cannot be played, once failed.
  std::string error() const;
  /// The picture due at `seconds` since the first frame, when it differs
  /// from the last one taken; nothing otherwise. `shownAt` gets the seconds
  /// the picture stands at on the clock.
  std::optional<Image> TakeFrame(double seconds, double* shownAt = nullptr);
  /// The sound track, once decoded; null for a file without one.
  std::shared_ptr<const PcmSound> sound() const;
  /// Seconds of one pass, 0 until known.
  double duration() const;
  /// Pictures a second, pictures in one pass and their size; 0 until known.
  double frameRate() const;
  int64_t frameCount() const;
  int width() const;
  int height() const;

 private:
  struct Frame {
    double seconds;
    Image image;
  };
  struct Media;
  void Run();
  bool Push(Frame frame);

  const std::string path_;
  const bool looping_;
  mutable std::mutex lock_;
  std::condition_variable room_;
  State state_ = State::kOpening;
  std::string error_;
  std::shared_ptr<const PcmSound> sound_;
  double duration_ = 0;
  double frameRate_ = 0;
  int64_t frameCount_ = 0;
  int width_ = 0, height_ = 0;
  std::deque<Frame> frames_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace tipper
