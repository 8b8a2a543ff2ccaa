/*
 * Turns WAV or Ogg Vorbis bytes held in memory into interleaved 16-bit samples. DecodeSound picks
 * the format from the leading tags: WAV goes through a chunk walker, Vorbis through a VorbisStream
 * read to its end in one go. The same stream class also serves callers that read piece by piece.
 * vorbisfile gets its input through callbacks on a MemoryFile, whose address must not change while
 * the stream is open.
 */
#include "engine/audio/sound_decoder.h"

#include <vorbis/vorbisfile.h>

#include <cstring>

namespace tipper {

namespace {

// These settings ask ov_read for little-endian signed 16-bit samples, which Read stores straight
// into int16_t memory.
constexpr int kBigEndian = 0;
constexpr int kSixteenBit = 2;
constexpr int kSigned = 1;
constexpr size_t kReadChunkBytes = 16384;

/// The compressed bytes and a read position, as vorbisfile's callbacks want them.
struct MemoryFile {
  std::vector<unsigned char> bytes;
  size_t position = 0;
};

// Follows fread: returns whole items, fewer near the end and 0 at it. A `size` of 0 also returns 0
// instead of dividing by it.
size_t ReadMemory(void* out, size_t size, size_t count, void* source) {
  auto& file = *static_cast<MemoryFile*>(source);
  size_t wanted = size * count;
  size_t left = file.bytes.size() - file.position;
  size_t n = wanted < left ? wanted : left;
  std::memcpy(out, file.bytes.data() + file.position, n);
  file.position += n;
  return size ? n / size : 0;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence) {
  auto& file = *static_cast<MemoryFile*>(source);
  int64_t base = whence == SEEK_SET   ? 0
                 : whence == SEEK_CUR ? int64_t(file.position)
                                      : int64_t(file.bytes.size());
  int64_t target = base + offset;
  // The end itself is a valid target, since vorbisfile seeks there to learn the length. A refused
  // seek leaves the position as it was.
  if (target < 0 || target > int64_t(file.bytes.size())) return -1;
  file.position = size_t(target);
  return 0;
}

long TellMemory(void* source) { return long(static_cast<MemoryFile*>(source)->position); }

// There is no close callback, because the bytes belong to State and go with it.
const ov_callbacks kMemoryCallbacks{ReadMemory, SeekMemory, nullptr, TellMemory};

bool StartsWith(std::span<const unsigned char> bytes, const char* tag) {
  size_t n = std::strlen(tag);
  return bytes.size() >= n && std::memcmp(bytes.data(), tag, n) == 0;
}

uint32_t Le32(const unsigned char* p) {
  // The top byte is widened before the shift, as 128 or more shifted by 24 would not fit an int.
  // The bytes 16, 39, 0, 0 give 16 + 39 * 256 = 10000.
  return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}
uint16_t Le16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

// Walks the chunks, skips those it does not know and returns at the first data chunk. The format
// chunk has to come earlier, or the zeros set here fail the test.
std::optional<PcmSound> DecodeWav(std::span<const unsigned char> bytes, std::string* error) {
  constexpr size_t kRiffHeader = 12;
  constexpr size_t kChunkHeader = 8;
  constexpr uint16_t kPcmFormat = 1;
  int channels = 0, rate = 0, bits = 0;
  size_t at = kRiffHeader;
  while (at + kChunkHeader <= bytes.size()) {
    const unsigned char* chunk = bytes.data() + at;
    size_t size = Le32(chunk + 4);
    size_t body = at + kChunkHeader;
    // A chunk claiming more than the file holds is cut to what is there, so a shortened file still
    // gives its sound. The loop condition keeps `body` within the file, so the subtraction cannot
    // wrap.
    if (size > bytes.size() - body) size = bytes.size() - body;
    // With 16 bytes of body the last field read, at offset 22 from the chunk's start, is sure to
    // be there.
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
      if (Le16(chunk + 8) != kPcmFormat) {
        *error = "only plain PCM WAV is read";
        return std::nullopt;
      }
      channels = Le16(chunk + 10);
      rate = int(Le32(chunk + 12));
      bits = Le16(chunk + 22);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (channels < 1 || channels > 2 || rate <= 0 || (bits != 8 && bits != 16)) {
        *error = "WAV must be mono or stereo, 8 or 16 bits, with its format first";
        return std::nullopt;
      }
      PcmSound sound{channels, rate, {}};
      const unsigned char* data = bytes.data() + body;
      if (bits == 16) {
        sound.samples.resize(size / 2);
        for (size_t i = 0; i < sound.samples.size(); ++i)
          sound.samples[i] = int16_t(Le16(data + 2 * i));
      } else {
        // Eight-bit WAV is unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255 becomes
        // 32512.
        constexpr int kEightBitMid = 128;
        sound.samples.resize(size);
        for (size_t i = 0; i < size; ++i) sound.samples[i] = int16_t((data[i] - kEightBitMid) << 8);
      }
      // Drops an incomplete last frame: 7 stereo samples become 7 / 2 * 2 = 6.
      sound.samples.resize(sound.samples.size() / channels * channels);
      return sound;
    }
    // Chunks are padded to an even length: one of 5 bytes at offset 12 puts the next at 12 + 8 + 5
    // + 1 = 26.
    at = body + size + (size & 1);
  }
  *error = "WAV has no data";
  return std::nullopt;
}

}  // namespace

// Kept on the heap because vorbisfile holds a pointer to `file`, which has to stay valid when the
// owning stream is passed around.
struct VorbisStream::State {
  MemoryFile file;
  OggVorbis_File vorbis{};
  int section = 0;
};

std::unique_ptr<VorbisStream> VorbisStream::Open(std::vector<unsigned char> bytes,
                                                 std::string* error) {
  std::unique_ptr<VorbisStream> stream(new VorbisStream());
  stream->state_ = std::make_unique<State>();
  stream->state_->file.bytes = std::move(bytes);
  if (ov_open_callbacks(&stream->state_->file, &stream->state_->vorbis, nullptr, 0,
                        kMemoryCallbacks) != 0) {
    *error = "not an Ogg Vorbis stream";
    // A failed open leaves nothing to clear, so the state is dropped and the destructor skips
    // ov_clear. The failure further down keeps it, as that stream did open.
    stream->state_.reset();
    return nullptr;
  }
  const vorbis_info* info = ov_info(&stream->state_->vorbis, -1);
  if (!info || info->channels < 1 || info->channels > 2) {
    *error = "Ogg Vorbis must be mono or stereo";
    return nullptr;
  }
  stream->channels_ = info->channels;
  stream->rate_ = int(info->rate);
  ogg_int64_t total = ov_pcm_total(&stream->state_->vorbis, -1);
  // ov_pcm_total gives a negative code when it cannot tell the length; that becomes 0.
  stream->totalFrames_ = total > 0 ? total : 0;
  return stream;
}

VorbisStream::~VorbisStream() {
  if (state_) ov_clear(&state_->vorbis);
}

size_t VorbisStream::Read(std::span<int16_t> out) {
  // Rounds down to whole frames: room for 9 stereo samples asks for 8, or 16 bytes.
  size_t bytesWanted = (out.size() / channels_) * channels_ * sizeof(int16_t);
  size_t got = 0;
  auto* bytes = reinterpret_cast<char*>(out.data());
  // ov_read often returns less than it was asked for, so only 0 or an error other than a hole ends
  // the loop early.
  while (got < bytesWanted) {
    size_t ask = bytesWanted - got < kReadChunkBytes ? bytesWanted - got : kReadChunkBytes;
    long n = ov_read(&state_->vorbis, bytes + got, int(ask), kBigEndian, kSixteenBit, kSigned,
                     &state_->section);
    if (n == OV_HOLE) continue;  // a gap in the data: carry on with what follows
    if (n <= 0) break;
    got += size_t(n);
  }
  return got / sizeof(int16_t) / channels_;
}

void VorbisStream::Rewind() { ov_pcm_seek(&state_->vorbis, 0); }

std::optional<PcmSound> DecodeSound(std::span<const unsigned char> bytes, std::string* error) {
  // The size test comes first, so that bytes 8 to 11 exist when they are compared.
  if (StartsWith(bytes, "RIFF") && bytes.size() > 12 &&
      std::memcmp(bytes.data() + 8, "WAVE", 4) == 0) {
    return DecodeWav(bytes, error);
  }
  if (!StartsWith(bytes, "OggS")) {
    *error = "neither Ogg Vorbis nor WAV";
    return std::nullopt;
  }
  // The stream owns its input while `bytes` is only borrowed, hence the copy.
  auto stream = VorbisStream::Open(std::vector<unsigned char>(bytes.begin(), bytes.end()), error);
  if (!stream) return std::nullopt;
  PcmSound sound{stream->channels(), stream->rate(), {}};
  sound.samples.resize(size_t(stream->totalFrames()) * stream->channels());
  size_t frames = stream->Read(sound.samples);
  // Trims the space reserved from the stated total to what was really decoded.
  sound.samples.resize(frames * stream->channels());
  if (frames == 0) {
    *error = "Ogg Vorbis stream holds no sound";
    return std::nullopt;
  }
  return sound;
}

}  // namespace tipper
