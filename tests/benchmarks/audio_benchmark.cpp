#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_types.h"
#include "engine/audio/sound_decoder.h"
#include "engine/core/object.h"
#include "engine/scene/engine.h"
#include "platform/memory_preferences.h"

namespace tipper {
namespace {

std::filesystem::path AudioFixtures() {
  const char* root = std::getenv("TIPPER_TEST_ASSETS");
  return std::filesystem::path(root ? root : "tests/fixtures") / "audio";
}

std::vector<unsigned char> ReadFixture(const char* name) {
  std::ifstream in(AudioFixtures() / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

/// Decoding a whole 3 s Ogg Vorbis track; the counter gives the cost of a
/// second of music, to judge whether a long track may be decoded at once.
void BM_DecodeWholeTrack(benchmark::State& state) {
  const std::vector<unsigned char> bytes = ReadFixture("music_low.ogg");
  double seconds = 0;
  for (auto _ : state) {
    std::string error;
    auto sound = DecodeSound(bytes, &error);
    if (!sound) {
      state.SkipWithError("no fixture; set TIPPER_TEST_ASSETS");
      return;
    }
    seconds += sound->seconds();
    benchmark::DoNotOptimize(sound->samples.data());
  }
  state.counters["audio_s_per_s"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DecodeWholeTrack)->Unit(benchmark::kMillisecond);

/// One streaming buffer of music, as the player decodes it during a frame.
void BM_DecodeStreamBuffer(benchmark::State& state) {
  constexpr size_t kFrames = 16384;
  auto stream = VorbisStream::Open(ReadFixture("music_low.ogg"), nullptr);
  if (!stream) {
    state.SkipWithError("no fixture; set TIPPER_TEST_ASSETS");
    return;
  }
  std::vector<int16_t> out(kFrames * stream->channels());
  for (auto _ : state) {
    if (stream->Read(out) < kFrames) stream->Rewind();
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_DecodeStreamBuffer)->Unit(benchmark::kMicrosecond);

/// A second of the silent mix with eight sources and a playlist.
void BM_MixOneSecond(benchmark::State& state) {
  MemoryPreferences prefs;
  SetPrefs(&prefs);
  {
    Engine engine({.assetRoots = {AudioFixtures()}});
    RegisterAudioTypes(engine.runtime().types());
    Audio audio(engine, {.output = AudioOutput::kSilent, .library = "sounds.json"});
    for (int i = 0; i < 8; ++i) {
      auto& source = SceneObject::Create("Source").AddComponent<AudioSource>();
      source.clip = "tone.ogg";
      source.loop = true;
      source.spatialBlend = 1;
      source.transform().SetPosition({float(i), 0, 2});
      source.Play();
    }
    audio.StartPlaylist("Menu");
    for (auto _ : state) audio.Advance(1.0);
  }
  SetPrefs(nullptr);
}
BENCHMARK(BM_MixOneSecond)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tipper
