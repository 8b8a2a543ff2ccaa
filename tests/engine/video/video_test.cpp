#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_types.h"
#include "engine/core/object.h"
#include "engine/render/texture.h"
#include "engine/scene/engine.h"
#include "engine/video/video_decoder.h"
#include "engine/video/video_player.h"
#include "platform/memory_preferences.h"
#include "support/log_capture.h"

namespace tipper {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

/// The test promotion server's video: 480x270, 25 frames a second, three
/// seconds, with a mono tune at 44.1 kHz.
fs::path Video() {
  const char* root = std::getenv("TIPPER_TEST_ASSETS");
  return fs::path(root ? root : "tests/fixtures") / "promotion" / "site_video.mp4";
}

/// Waits on the decoder's own thread, never longer than a generous guard.
template <class Done>
bool WaitFor(const Done& done) {
  const auto giveUp = std::chrono::steady_clock::now() + 20s;
  while (std::chrono::steady_clock::now() < giveUp) {
    if (done()) return true;
    std::this_thread::sleep_for(2ms);
  }
  return false;
}

TEST(VideoDecoderTest, PicturesComeAheadOfTheClockWithTheWholeSoundTrackAndLoop) {
  VideoDecoder decoder(Video().string(), true);
  ASSERT_TRUE(WaitFor([&] { return decoder.state() != VideoDecoder::State::kOpening; }));
  ASSERT_EQ(decoder.state(), VideoDecoder::State::kReady) << decoder.error();
  EXPECT_NEAR(decoder.duration(), 3.0, 0.1);
  std::shared_ptr<const PcmSound> sound = decoder.sound();
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->channels, 1);
  EXPECT_NEAR(sound->seconds(), 3.0, 0.1);

  std::optional<Image> first;
  ASSERT_TRUE(WaitFor([&] { return (first = decoder.TakeFrame(0)).has_value(); }));
  EXPECT_EQ(first->width, 480);
  EXPECT_EQ(first->height, 270);
  const Color sky = first->Pixel(20, 20);
  EXPECT_GT(sky.b, sky.r);
  // Nothing new is due until the clock moves on.
  EXPECT_FALSE(decoder.TakeFrame(0).has_value());
  // Past the end of a pass: the pictures of the next pass.
  for (double at = 0.2; at < 4; at += 0.2) {
    EXPECT_TRUE(WaitFor([&] { return decoder.TakeFrame(at).has_value(); })) << at;
  }
}

TEST(VideoDecoderTest, FilesThatAreNoVideoFail) {
  const fs::path bad =
      fs::temp_directory_path() / ("tipper-not-a-video-" + std::to_string(::getpid()) + ".mp4");
  std::ofstream(bad) << "short video game0-4.mp4 and nothing else";
  for (const fs::path& path : {bad, fs::path("/no/such/video.mp4")}) {
    VideoDecoder decoder(path.string(), true);
    ASSERT_TRUE(WaitFor([&] { return decoder.state() != VideoDecoder::State::kOpening; }));
    EXPECT_EQ(decoder.state(), VideoDecoder::State::kFailed) << path;
    EXPECT_FALSE(decoder.error().empty());
    EXPECT_FALSE(decoder.TakeFrame(10).has_value());
  }
  fs::remove(bad);
}

class VideoPlayerTest : public testing::Test {
 protected:
  VideoPlayerTest() {
    SetPrefs(&prefs);
    RegisterAudioTypes(engine.runtime().types());
    RegisterVideoTypes(engine.runtime().types());
  }
  /// Frames of real time until `done`.
  template <class Done>
  bool Run(const Done& done) {
    return WaitFor([&] {
      engine.Step(1.0 / 60);
      return done();
    });
  }
  ~VideoPlayerTest() override { SetPrefs(nullptr); }

  MemoryPreferences prefs;
  Engine engine{{}};
  Audio audio{engine, {.output = AudioOutput::kCapture, .library = ""}};
};

TEST_F(VideoPlayerTest, PlaysIntoATextureWithItsSoundAndStops) {
  SceneObject& object = SceneObject::Create("Screen");
  auto& source = object.AddComponent<AudioSource>();
  auto& player = object.AddComponent<VideoPlayer>();
  player.audioTarget = &source;
  player.url = "file://" + Video().string();
  player.Play();
  EXPECT_TRUE(player.isPlaying());
  ASSERT_TRUE(Run([&] { return player.texture() != nullptr; }));
  EXPECT_EQ(player.texture()->width(), 480);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_TRUE(source.loop);
  const uint32_t revision = player.texture()->revision();
  EXPECT_TRUE(Run([&] { return player.texture()->revision() != revision; }));
  // Looping, every pass comes to an end and the next one plays on.
  int ends = 0;
  player.loopPointReached.AddListener([&](VideoPlayer*) { ++ends; });
  player.playbackSpeed = 8;
  for (int i = 0; i < 60; ++i) engine.Step(1.0 / 60);  // eight seconds of a three-second clip
  EXPECT_GE(ends, 2);
  EXPECT_LE(ends, 3);
  EXPECT_TRUE(player.isPlaying());

  player.Stop();
  EXPECT_FALSE(player.isPlaying());
  EXPECT_EQ(player.texture(), nullptr);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(VideoPlayerTest, KnowsItsFramesPausesWhereItStandsAndEndsASinglePassOnceAtItsSpeed) {
  SceneObject& object = SceneObject::Create("Screen");
  auto& source = object.AddComponent<AudioSource>();
  auto& player = object.AddComponent<VideoPlayer>();
  player.audioTarget = &source;
  player.url = Video().string();
  player.isLooping = false;
  int ends = 0;
  player.loopPointReached.AddListener([&](VideoPlayer* p) { ends += p == &player; });
  EXPECT_EQ(player.frameCount(), 0);
  EXPECT_EQ(player.frame(), -1);
  player.Play();
  ASSERT_TRUE(Run([&] { return player.isPrepared(); }));
  EXPECT_EQ(player.frameCount(), 75);
  EXPECT_EQ(player.width(), 480);
  EXPECT_EQ(player.height(), 270);
  // 11/60 s in: pictures 0 to 4 (every 0.04 s) are due, the fifth not yet.
  for (int i = 0; i < 11; ++i) engine.Step(1.0 / 60);
  player.Pause();
  EXPECT_TRUE(player.isPaused());
  EXPECT_FALSE(player.isPlaying());
  EXPECT_FALSE(source.isPlaying());
  // Those due may still land from the decoder; nothing after them does.
  ASSERT_TRUE(Run([&] { return player.frame() == 4; }));
  const int64_t held = player.frame();
  for (int i = 0; i < 60; ++i) engine.Step(1.0 / 60);
  EXPECT_EQ(player.frame(), held);
  player.Play();
  EXPECT_TRUE(player.isPlaying());
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(player.frame(), held);  // goes on where it stood, not from the start

  // At four times the speed the rest of the three seconds is gone in well under one.
  player.playbackSpeed = 4;
  for (int i = 0; i < 60 && ends == 0; ++i) engine.Step(1.0 / 60);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(player.isPlaying());
  EXPECT_NE(player.texture(), nullptr);  // the last picture stays up
  for (int i = 0; i < 60; ++i) engine.Step(1.0 / 60);
  EXPECT_EQ(ends, 1);
  EXPECT_FLOAT_EQ(source.pitch, 4);
}

TEST_F(VideoPlayerTest, ABadFileStaysBlackAndSaysWhyOnce) {
  LogCapture log;
  SceneObject& object = SceneObject::Create("Screen");
  auto& player = object.AddComponent<VideoPlayer>();
  player.url = "/no/such/video.mp4";
  player.Play();
  ASSERT_TRUE(Run([&] { return !player.isPlaying(); }));
  for (int i = 0; i < 10; ++i) engine.Step(1.0 / 60);
  EXPECT_EQ(player.texture(), nullptr);
  EXPECT_EQ(log.errors.size(), 1u);
  EXPECT_EQ(VideoPlayer::BlackTexture()->image().Pixel(0, 0), Color(0, 0, 0, 1));
}

}  // namespace
}  // namespace tipper
