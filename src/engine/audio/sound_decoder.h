#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tipper {

/// Decoded sound: 16-bit samples, channels interleaved.
struct PcmSound {
  int channels = 1;
  int rate = 44100;  ///< frames a second
  std::vector<int16_t> samples;

  int64_t frames() const { return channels > 0 ? int64_t(samples.size()) / channels : 0; }
  double seconds() const { return rate > 0 ? double(frames()) / rate : 0; }
};

/// Decodes a whole Ogg Vorbis or WAV (8- or 16-bit PCM) file. On failure gives
/// nothing and says why in `error`.
std::optional<PcmSound> DecodeSound(std::span<const unsigned char> bytes, std::string* error);

/// Decodes an Ogg Vorbis file a piece at a time, so a long track is never held
/// decoded in memory; the compressed bytes are.
class VorbisStream {
 public:
  static std::unique_ptr<VorbisStream> Open(std::vector<unsigned char> bytes, std::string* error);
  ~VorbisStream();
  VorbisStream(const VorbisStream&) = delete;
  VorbisStream& operator=(const VorbisStream&) = delete;

  int channels() const { return channels_; }
  int rate() const { return rate_; }
  int64_t totalFrames() const { return totalFrames_; }

  /// Fills `out` with up to out.size() / channels() frames; returns the frames
  /// read, 0 at the end.
  size_t Read(std::span<int16_t> out);
  void Rewind();

 private:
  VorbisStream() = default;
  struct State;
  std::unique_ptr<State> state_;
  int channels_ = 1;
  int rate_ = 44100;
  int64_t totalFrames_ = 0;
};

}  // namespace tipper
