/*
 * Decoding is tested on small fixture files, both whole into memory with DecodeSound and piece by
 * piece with VorbisStream. Expected channels, rate, length and amplitude are checked for good
 * files, and an error message for refused ones.
 */
#include "engine/audio/sound_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace tipper {
namespace {

// A file that cannot be opened comes back as an empty vector, not as an error.
std::vector<unsigned char> Fixture(const char* name) {
  const char* root = std::getenv("TIPPER_TEST_ASSETS");
  std::ifstream in(std::filesystem::path(root ? root : "tests/fixtures") / "audio" / name,
                   std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(SoundDecoderTest, DecodesOggAndWavAndRefusesTheRest) {
  struct Case {
    const char* file;
    int channels, rate;
    double seconds;  ///< 0: refused
  };
  const Case cases[] = {
      {"tone.ogg", 1, 44100, 1.0}, {"click.wav", 1, 44100, 0.25}, {"stereo8.wav", 2, 22050, 0.5},
      {"corrupt.ogg", 0, 0, 0},    {"sounds.json", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::vector<unsigned char> bytes = Fixture(c.file);
    // Without this, a missing fixture would also be refused and the refusal cases would pass for
    // the wrong reason.
    ASSERT_FALSE(bytes.empty());
    std::string error;
    auto sound = DecodeSound(bytes, &error);
    if (c.seconds == 0) {
      EXPECT_FALSE(sound);
      EXPECT_FALSE(error.empty());
      continue;
    }
    ASSERT_TRUE(sound) << error;
    EXPECT_EQ(sound->channels, c.channels);
    EXPECT_EQ(sound->rate, c.rate);
    EXPECT_NEAR(sound->seconds(), c.seconds, 0.01);
    // The test tones are at half scale, whatever the format.
    auto [low, high] = std::minmax_element(sound->samples.begin(), sound->samples.end());
    // Samples are 16-bit, so half scale is 16384 and 16384 / 32768 = 0.5.
    EXPECT_NEAR(*high / 32768.0, 0.5, 0.02);
    EXPECT_NEAR(*low / 32768.0, -0.5, 0.02);
  }

  // A WAV cut short keeps what it has; one cut inside its header is refused.
  std::vector<unsigned char> wav = Fixture("click.wav");
  std::string error;
  wav.resize(wav.size() / 2);
  auto half = DecodeSound(wav, &error);
  ASSERT_TRUE(half) << error;
  EXPECT_NEAR(half->seconds(), 0.125, 0.01);
  // A plain WAV header takes 44 bytes, so 30 end inside it.
  wav.resize(30);
  EXPECT_FALSE(DecodeSound(wav, &error));
}

TEST(SoundDecoderTest, AStreamReadsInPiecesToTheEndAndRewinds) {
  std::string error;
  auto stream = VorbisStream::Open(Fixture("tone.ogg"), &error);
  ASSERT_TRUE(stream) << error;
  EXPECT_EQ(stream->totalFrames(), 44100);
  // The tone is mono, so 1000 samples hold 1000 frames: 44 full reads, one of 100, then the 0 that
  // ends the loop.
  std::vector<int16_t> piece(1000);
  int64_t frames = 0;
  while (size_t n = stream->Read(piece)) frames += int64_t(n);
  EXPECT_EQ(frames, stream->totalFrames());
  stream->Rewind();
  // The stream was at its end, where Read gives 0; a full piece shows that Rewind worked.
  EXPECT_EQ(stream->Read(piece), piece.size());
  EXPECT_FALSE(VorbisStream::Open(Fixture("corrupt.ogg"), &error));
}

}  // namespace
}  // namespace tipper
