#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/openal.h"
#include "engine/audio/sound_decoder.h"
#include "engine/audio/sound_library.h"

namespace tipper {

class Assets;

enum class PlaylistState { kStopped, kPlaying, kPaused };

/// Plays one playlist at a time, streamed: a few short buffers are decoded
/// ahead, so a long track is never held decoded in memory.
class MusicPlayer {
 public:
  explicit MusicPlayer(const Assets& assets) : assets_(assets) {}

  void Start(std::string name, const Playlist& playlist, bool mixer);
  void Pause();
  void Resume();
  void Stop();
  PlaylistState state() const { return state_; }
  const std::string& current() const { return name_; }

  /// Refills the streams and moves crossfades on by `seconds`; `gain` is the
  /// music volume. Call often enough that the queued sound never runs out.
  void Update(double seconds, float gain);

 private:
  // Small buffers, many of them: each refill decodes a tenth of a second, so
  // no frame pays for a long stretch of music at once, and the same 1.5 s
  // stays queued against stalls.
  static constexpr int kBuffers = 16;
  static constexpr size_t kBufferFrames = 4096;  ///< about 0.09 s at 44.1 kHz

  struct Stream {
    std::unique_ptr<VorbisStream> decoder;
    std::array<openal::Buffer, kBuffers> buffers;
    openal::Source source;       ///< after the buffers: it must let go of them before they go
    std::vector<uint32_t> idle;  ///< buffer ids free to fill
    std::vector<int64_t> queuedFrames;  ///< frames of each queued buffer, oldest first
    int64_t decodedFrames = 0;          ///< of the current track
    size_t track = 0;
    bool ended = false;  ///< the decoder reached the end and will not go on
    bool fadingOut = false;
    float fade = 1, fadeTarget = 1, fadeRate = 0;  ///< fadeRate: change a second
  };

  std::unique_ptr<Stream> OpenStream(size_t track);
  void Fill(Stream& stream);
  /// Whether a track runs on into the next in the same stream, with no crossfade.
  bool Joined() const;
  int64_t RemainingFrames(const Stream& stream) const;
  static openal::Buffer* BufferById(Stream& stream, uint32_t id);

  const Assets& assets_;
  std::string name_;
  Playlist playlist_;
  PlaylistState state_ = PlaylistState::kStopped;
  bool mixer_ = false;
  std::vector<std::unique_ptr<Stream>> streams_;  ///< the newest last
  std::set<std::string> failed_;                  ///< tracks already reported unreadable
  std::vector<int16_t> scratch_;
};

}  // namespace tipper
