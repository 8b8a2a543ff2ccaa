/*
 * Audio output is tested by stepping a real engine in fixed frames of a sixtieth of a second and
 * measuring the samples the mixer captured. A test starts sources, named sound groups or
 * playlists, calls Run, and checks the loudness, pitch or peak of the Mix it gets back. Run throws
 * away earlier samples first, so times in a Mix count from that call and the fade of a sound
 * stopped just before it lies at the start. Stored volumes go through a preferences object
 * installed for the whole process, which has to be in place before Audio is built and taken out
 * again afterwards. The silent and device outputs are tested without the fixture, on engines of
 * their own.
 */
#include "engine/audio/audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_types.h"
#include "engine/audio/event_sound.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/scene/engine.h"
#include "platform/memory_preferences.h"
#include "support/log_capture.h"

namespace tipper {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kRate = Audio::kMixRate;
/// A stopped or paused voice fades out over about a millisecond rather than click.
constexpr double kDeclick = 0.005;
/// The limiter holds the mix at full scale, give or take a float's rounding.
constexpr float kFullScale = 1.0f + 1e-6f;

// The fallback path is relative, so without the environment variable the tests find their sounds
// only when the working directory holds tests/fixtures.
std::filesystem::path Fixtures() {
  const char* root = std::getenv("TIPPER_TEST_ASSETS");
  return std::filesystem::path(root ? root : "tests/fixtures") / "audio";
}

/// Interleaved stereo samples and what can be measured of them.
struct Mix {
  // Frame i has its left sample at index 2 * i and its right one at 2 * i + 1.
  std::vector<float> samples;

  size_t frames() const { return samples.size() / 2; }
  /// Root mean square of one channel (0 left, 1 right) over [from, to) seconds.
  float Rms(int channel, double from = 0, double to = 1e9) const {
    // Both ends are clamped to the mix, so the default `to` of 1e9 means up to the end, and a
    // range wholly past the end is empty.
    size_t a = std::min(frames(), size_t(from * kRate)), b = std::min(frames(), size_t(to * kRate));
    double sum = 0;
    for (size_t i = a; i < b; ++i)
      sum += double(samples[2 * i + channel]) * samples[2 * i + channel];
    // An empty range measures as 0, which passes for silence; the tests that expect silence depend
    // on Run having mixed something.
    return b > a ? float(std::sqrt(sum / double(b - a))) : 0;
  }
  float Level(double from = 0, double to = 1e9) const {
    // The louder channel counts, so a sound heard on one side only is not averaged down by the
    // quiet side.
    return std::max(Rms(0, from, to), Rms(1, from, to));
  }
  /// The loudest sample from `from` seconds on.
  float Peak(double from = 0) const {
    float peak = 0;
    // The doubling comes after the truncation to a whole frame, so the scan starts on a left
    // sample and covers both channels.
    for (size_t i = std::min(samples.size(), size_t(from * kRate) * 2); i < samples.size(); ++i) {
      peak = std::max(peak, std::abs(samples[i]));
    }
    return peak;
  }
  /// The pitch of the left channel from its zero crossings, in Hz.
  double Frequency(double from, double to) const {
    // `from` must lie inside the mix and before `to`: b - a is unsigned and is also the divisor
    // below.
    size_t a = size_t(from * kRate), b = std::min(frames(), size_t(to * kRate));
    int crossings = 0;
    for (size_t i = a + 1; i < b; ++i)
      crossings += (samples[2 * i] >= 0) != (samples[2 * i - 2] >= 0) ? 1 : 0;
    // A tone crosses zero twice per cycle: 440 Hz over 0.2 s gives about 176 crossings, and 176 /
    // (2 * 0.2) = 440.
    return crossings / (2 * (double(b - a) / kRate));
  }
  /// The quietest stretch of `window` seconds between from and to.
  float QuietestWindow(double from, double to, double window) const {
    float quietest = 1e9f;
    // Only whole windows count, so a remainder shorter than `window` goes unmeasured. At least one
    // window must fit, or the starting value of 1e9 comes back.
    for (double t = from; t + window <= to; t += window)
      quietest = std::min(quietest, Level(t, t + window));
    return quietest;
  }
};

// Fixture with an engine on the test assets and an Audio that captures its mix. Sources are made
// through Source, time passes through Run, and audio() reaches the current Audio.
class AudioTest : public testing::Test {
 protected:
  // The preferences are installed before Open so that Audio is built with them in place.
  // Registering the types is what lets a test look up "AudioSource" by name.
  AudioTest() : engine({.assetRoots = {Fixtures()}}) {
    SetPrefs(&prefs);
    RegisterAudioTypes(engine.runtime().types());
    Open();
  }
  /// One Audio lives at a time: the mixer has one current context.
  void Open() {
    // Without this reset, make_unique would finish building the new Audio before the assignment
    // destroyed the old one, and two would live at once.
    owned.reset();
    owned = std::make_unique<Audio>(
        engine, Audio::Options{.output = AudioOutput::kCapture, .library = "sounds.json"});
  }
  // This runs before the members are destroyed, so Audio and the engine are torn down with no
  // preferences installed.
  ~AudioTest() override { SetPrefs(nullptr); }

  /// Runs frames for `seconds` of real time and returns what was mixed meanwhile.
  Mix Run(double seconds) {
    // Taking the capture empties it; the result is dropped so that earlier sound does not count in
    // this measurement.
    audio().TakeCaptured();
    // Rounded, not truncated: 0.3 s divided by the frame length may come out a hair under 18 and
    // would lose a frame.
    for (int i = 0; i < int(std::lround(seconds / kFrame)); ++i) engine.Step(kFrame);
    return Mix{audio().TakeCaptured()};
  }

  // Makes an object with a source on it but does not start it. A blend of 0 ignores the position,
  // 1 places the sound in space. The object stays in the scene after Stop, so a loop that calls
  // this leaves one behind each time.
  AudioSource& Source(std::string clip, Vec3 position = Vec3(0), float blend = 0) {
    SceneObject& object = SceneObject::Create("Source");
    object.transform().SetPosition(position);
    auto& source = object.AddComponent<AudioSource>();
    source.clip = std::move(clip);
    source.spatialBlend = blend;
    return source;
  }

  // Members are destroyed in reverse order: first the Audio, then the engine it was built on, then
  // the preferences.
  MemoryPreferences prefs;
  Engine engine;
  std::unique_ptr<Audio> owned;
  // Looks up the current Audio on each call; a reference kept from before Open would dangle after
  // it.
  Audio& audio() { return *owned; }
};

TEST_F(AudioTest, SourcesAreHeardWhereTheyStandAndAsLoudAsSet) {
  EXPECT_TRUE(audio().mixing());
  EXPECT_EQ(Run(0.2).Peak(), 0.0f);  // nothing plays: nothing is heard

  // A leftOverRight of exactly 1 and a level of 0 each switch off their check: the sideways cases
  // compare only the channels, the muted one only the peak.
  struct Case {
    const char* name;
    Vec3 position;
    float blend, volume;
    bool mute;
    float leftOverRight;  ///< >1: left louder
    float level;          ///< relative to a centred source at full volume
  };
  AudioSource& reference = Source("tone.ogg");
  reference.Play();
  const Mix centred = Run(0.3);
  // Stopped so that it does not add to the cases, which are each measured against its level.
  reference.Stop();
  // The first tenth of a second is left out here and in the cases, so onsets and the last fade of
  // a previous source do not count.
  const float full = centred.Level(0.1, 0.3);
  ASSERT_GT(full, 0.1f);
  EXPECT_NEAR(centred.Rms(0, 0.1, 0.3), centred.Rms(1, 0.1, 0.3), 0.01f);

  const Case cases[] = {
      {"left of the listener", {-3, 0, 0}, 1, 1, false, 2, 0},
      {"right of the listener", {3, 0, 0}, 1, 1, false, 0.5f, 0},
      {"left, but flat", {-3, 0, 0}, 0, 1, false, 1, 1},
      {"a quarter volume", {0, 0, 0}, 0, 0.25f, false, 1, 0.25f},
      {"muted", {0, 0, 0}, 0, 1, true, 1, 0},
      {"far off: a fortieth at 40 m", {0, 0, 40}, 1, 1, false, 1, 1.0f / 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AudioSource& source = Source("tone.ogg", c.position, c.blend);
    source.volume = c.volume;
    source.mute = c.mute;
    source.Play();
    Mix mix = Run(0.3);
    EXPECT_TRUE(source.isPlaying());  // a muted source plays on
    source.Stop();
    float left = mix.Rms(0, 0.1, 0.3), right = mix.Rms(1, 0.1, 0.3);
    // With 2 the left channel must be more than twice the right; with 0.5 it must be less than
    // half of it.
    if (c.leftOverRight > 1) {
      EXPECT_GT(left, right * c.leftOverRight);
    } else if (c.leftOverRight < 1) {
      EXPECT_LT(left, right * c.leftOverRight);
    }
    // A fifth of the expected level plus a fixed 0.02: a quarter volume may be off by 0.07, and
    // the fortieth by 0.025, where a purely relative margin would be very tight.
    if (c.level > 0) {
      EXPECT_NEAR(mix.Level(0.1, 0.3) / full, c.level, c.level * 0.2f + 0.02f);
    }
    // The source of the previous case was stopped after its own Run, so its fade opens this mix
    // and is skipped.
    if (c.mute) {
      EXPECT_EQ(mix.Peak(kDeclick), 0.0f);
    }
  }
}

TEST_F(AudioTest, TheListenerTurnsWithItsObject) {
  SceneObject& ears = SceneObject::Create("Ears");
  ears.AddComponent<AudioListener>();
  // The same position is heard on the right when no listener has been turned, as the previous test
  // shows.
  ears.transform().SetEulerAngles({0, 180, 0});  // facing -z: +x is now on its left
  AudioSource& source = Source("tone.ogg", {3, 0, 0}, 1);
  source.loop = true;
  source.Play();
  Mix mix = Run(0.3);
  EXPECT_GT(mix.Rms(0, 0.1, 0.3), 2 * mix.Rms(1, 0.1, 0.3));
}

TEST_F(AudioTest, SourcesAskedToFallSilentWhileTimeStandsDoSoAndPlayOn) {
  AudioSource& hum = Source("tone.ogg");
  hum.loop = true;
  hum.muteWhenTimeStops = true;
  hum.Play();
  engine.runtime().clock().SetTimeScale(0);
  EXPECT_EQ(Run(0.3).Peak(kDeclick), 0.0f);
  EXPECT_TRUE(hum.isPlaying());
  // Changed while the clock still stands, so the flag has to be followed during play and not just
  // when Play is called.
  hum.muteWhenTimeStops = false;  // a plain source is heard at time scale 0
  EXPECT_GT(Run(0.2).Level(), 0.1f);
  // The flag alone must not silence the source: with the clock running again it is heard.
  hum.muteWhenTimeStops = true;
  engine.runtime().clock().SetTimeScale(1);
  EXPECT_GT(Run(0.2).Level(), 0.1f);
}

TEST_F(AudioTest, APausedSourceResumesWhereItWasAndAStoppedOneStaysStopped) {
  AudioSource& source = Source("tone.ogg");
  source.Play();
  Run(0.3);
  source.Pause();
  // Read after Pause, so that any movement during the half second below shows up as a difference
  // from this value.
  const double at = source.time();
  EXPECT_NEAR(at, 0.3, 0.05);
  EXPECT_TRUE(source.isPaused());
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(Run(0.5).Peak(kDeclick), 0.0f);
  EXPECT_DOUBLE_EQ(source.time(), at);

  source.UnPause();
  EXPECT_TRUE(source.isPlaying());
  EXPECT_GT(Run(0.2).Level(), 0.1f);
  // Playback goes on from about 0.3 s, so 0.2 s later it stands near 0.5; a restart would give
  // 0.2.
  EXPECT_NEAR(source.time(), at + 0.2, 0.05);

  // From about 0.5 s another 0.6 s leads to 1.1 s, beyond the end.
  Run(0.6);  // past the end of the one-second clip
  EXPECT_FALSE(source.isPlaying());
  source.UnPause();  // only un-pauses
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(Run(0.2).Peak(kDeclick), 0.0f);

  source.loop = true;
  source.Play();
  // One and a half times the clip's length, so the source must have gone round to be still
  // playing.
  Run(1.5);
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioTest, PlayOnEnableCallsByNameAndDestroyWhenDone) {
  SceneObject& object = SceneObject::Create("Horn");
  // Inactive while it is set up: on an active object the component would be enabled before its
  // clip and playOnEnable were set.
  object.SetActive(false);
  auto& source = object.AddComponent<AudioSource>();
  source.clip = "click.wav";
  source.playOnEnable = true;
  source.destroyWhenDone = true;
  object.SetActive(true);
  EXPECT_TRUE(source.isPlaying());

  EXPECT_TRUE(object.SendMessage("Pause"));
  EXPECT_TRUE(source.isPaused());
  object.SendMessage("UnPause");
  // The handle tests false once the object is destroyed. It is taken beforehand because `object`
  // and `source` may not be touched after the Run.
  Ref<SceneObject> alive = &object;
  Run(0.4);  // the click lasts 0.25 s
  EXPECT_FALSE(alive);
}

TEST_F(AudioTest, SourcesAreDescribedForData) {
  const TypeInfo* type = engine.runtime().types().Find("AudioSource");
  ASSERT_NE(type, nullptr);
  AudioSource& source = Source("");
  ReadContext context("test.json");
  // The bus is text in data and an enum in the component; reading "music" gives kMusic, and
  // writing it back must give the same text.
  type->FindField("bus")->Read(static_cast<Component*>(&source), Json("music"), context);
  type->FindField("clip")->Read(static_cast<Component*>(&source), Json("tone.ogg"), context);
  EXPECT_EQ(source.bus, AudioBus::kMusic);
  EXPECT_TRUE(context.errors().empty());
  WriteContext write;
  EXPECT_EQ(type->FindField("bus")->Write(static_cast<Component*>(&source), write), Json("music"));
  // The source can start because the clip was filled in through its field description above.
  EXPECT_TRUE(source.object().SendMessage("Play"));
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NE(engine.runtime().types().Find("EventSound"), nullptr);
  EXPECT_NE(engine.runtime().types().Find("AudioListener"), nullptr);
}

TEST_F(AudioTest, StoredVolumesAreAbsentMeaningFullAndEverySoundFollowsThem) {
  // "Nothing stored" is kept apart from a stored 0: the stored volume is nullopt while the bus
  // itself plays at 1.
  EXPECT_EQ(Audio::StoredVolume(AudioBus::kSfx), std::nullopt);
  EXPECT_EQ(Audio::BusVolume(AudioBus::kMusic), 1.0f);
  Audio::SetStoredVolume(AudioBus::kMusic, 0.0f);
  // The default of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(prefs.GetFloat("MA_musicVolume", -1), 0.0f);
  Audio::SetStoredVolume(AudioBus::kMusic, std::nullopt);
  EXPECT_FALSE(prefs.HasKey("MA_musicVolume"));

  // Each case measures its sound at full volume, stores one value, and measures again; `level` is
  // the expected ratio of the two.
  struct Case {
    const char* name;
    const char* key;
    float stored;
    bool music;  ///< a playlist, else a looping effects source
    float level;
  };
  const Case cases[] = {
      {"effects muted", "MA_sfxVolume", 0, false, 0},
      {"music muted leaves effects alone", "MA_musicVolume", 0, false, 1},
      {"music at half", "MA_musicVolume", 0.5f, true, 0.5f},
      {"music muted", "MA_musicVolume", 0, true, 0},
      {"effects muted leaves music alone", "MA_sfxVolume", 0, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AudioSource& source = Source("tone.ogg");
    source.loop = true;
    // In the music cases the source exists but is never started, so only the playlist is heard.
    auto start = [&] { c.music ? audio().StartPlaylist("Menu") : source.Play(); };
    start();
    const float full = Run(0.5).Level(0.2, 0.5);
    ASSERT_GT(full, 0.05f);
    // Goes straight into the preferences, not through SetStoredVolume, so Audio must notice a
    // value that was changed without a call to it.
    prefs.SetFloat(c.key, c.stored);  // written while it plays
    Mix mix = Run(0.5);
    if (c.level == 0) {
      EXPECT_LT(mix.Level(0.1, 0.5), 1e-4f);
    } else {
      EXPECT_NEAR(mix.Level(0.1, 0.5) / full, c.level, 0.1f);
    }
    // With the keys gone, both buses are back at full volume, which the next case needs for its
    // reference level.
    prefs.DeleteAll();
    audio().StopPlaylist();
    Destroy(source.object());
    // Lets what was stopped here die away before the next case starts measuring.
    Run(0.1);
  }
}

TEST_F(AudioTest, GroupsPlayByNameWithDelaysLimitsAndPlaces) {
  LogCapture log;
  // A failed PlaySound returns an id that tests false. The unknown name is asked for twice but
  // logged once.
  EXPECT_FALSE(audio().PlaySound(""));
  EXPECT_FALSE(audio().PlaySound("Nobody"));
  EXPECT_FALSE(audio().PlaySound("Nobody"));
  EXPECT_EQ(log.Count("Nobody"), 1);

  SoundId beep = audio().PlaySound("Beep");
  EXPECT_TRUE(audio().IsPlaying(beep));
  EXPECT_GT(Run(0.2).Level(), 0.1f);
  audio().StopSound("Beep");
  EXPECT_FALSE(audio().IsPlaying(beep));
  EXPECT_EQ(Run(0.1).Peak(kDeclick), 0.0f);

  // A delay in real time: counted as playing, heard only once it is over.
  SoundId later = audio().PlaySound("Beep", 1, 1, 0.5f);
  EXPECT_TRUE(audio().IsPlaying(later));
  Mix mix = Run(0.8);
  // The windows stay 50 ms clear of the half-second mark on both sides, so the exact frame on
  // which the sound starts does not matter.
  EXPECT_LT(mix.Level(0, 0.45), 1e-4f);
  EXPECT_GT(mix.Level(0.55, 0.8), 0.1f);
  audio().StopAllSounds();

  // "Beep" allows three at once; the oldest gives way.
  std::vector<SoundId> ids;
  for (int i = 0; i < 5; ++i) ids.push_back(audio().PlaySound("Beep"));
  Run(kFrame);
  // Of five started, the fourth pushes out ids[0] and the fifth ids[1], which leaves ids[2] to
  // ids[4].
  EXPECT_EQ(
      std::count_if(ids.begin(), ids.end(), [&](SoundId id) { return audio().IsPlaying(id); }), 3);
  EXPECT_FALSE(audio().IsPlaying(ids[0]));
  EXPECT_TRUE(audio().IsPlaying(ids[4]));
  audio().StopAllSounds();

  // At a transform, and following it.
  SceneObject& truck = SceneObject::Create("Truck");
  truck.transform().SetPosition({-4, 0, 0});
  audio().PlaySoundAt("Beep", truck.transform());
  mix = Run(0.2);
  EXPECT_GT(mix.Rms(0, 0.05, 0.2), 2 * mix.Rms(1, 0.05, 0.2));
  // Moved while the sound plays: it has to change sides without being started again.
  truck.transform().SetPosition({4, 0, 0});
  mix = Run(0.2);
  EXPECT_LT(2 * mix.Rms(0, 0.05, 0.2), mix.Rms(1, 0.05, 0.2));
  audio().StopAllSounds();

  // The outbox names what started, delayed sounds when they begin.
  audio().TakePlayedSounds();
  audio().PlaySound("Click");
  audio().PlaySound("Varied", 1, 1, 0.1f);
  audio().PlaySound("Tune");
  // Taking the list also empties it, so the second call below returns "Varied" alone, once its
  // tenth of a second has passed.
  EXPECT_EQ(audio().TakePlayedSounds(), (std::vector<std::string>{"Click", "Tune"}));
  Run(0.2);
  EXPECT_EQ(audio().TakePlayedSounds(), (std::vector<std::string>{"Varied"}));
}

TEST_F(AudioTest, AGroupPicksAClipAndAPitchWithinItsRangeEachTime) {
  // "Varied": a 440 Hz tone or an 880 Hz click, at a pitch of 0.9 to 1.1.
  std::set<int> clips;
  // Pitches are kept in whole hundredths, so two rounds count as different only if they differ
  // audibly in rate and not by counting error.
  std::set<long> pitches;
  for (int i = 0; i < 12; ++i) {
    audio().PlaySound("Varied");
    // A quarter-second click played at 1.1 still lasts about 0.227 s, so the measured stretch ends
    // before it does.
    const double hz = Run(0.2).Frequency(0.02, 0.2);
    audio().StopAllSounds();
    Run(0.05);
    // 660 Hz lies between the highest a 440 Hz tone can reach (484) and the lowest for 880 Hz
    // (792), so the clip can be told from its pitch.
    const int clip = hz > 660 ? 880 : 440;
    // The margin beyond 0.9 and 1.1 absorbs the counting: over 0.18 s one crossing more or less is
    // nearly 3 Hz.
    EXPECT_GE(hz, clip * 0.88);
    EXPECT_LE(hz, clip * 1.12);
    clips.insert(clip);
    pitches.insert(std::lround(hz / clip * 100));
  }
  EXPECT_EQ(clips.size(), 2u);
  EXPECT_GT(pitches.size(), 3u);
}

TEST_F(AudioTest, UnreadableClipsAndBadEntriesAreReportedOnceAndSkipped) {
  LogCapture log;
  // The fixture has already opened an Audio, before the log was captured. Opening another makes
  // the messages about sounds.json appear again where they can be checked.
  Open();
  Audio& second = audio();
  EXPECT_TRUE(log.Contains("sounds.json: sound group \"Empty\" has no clips"));
  EXPECT_TRUE(log.Contains("\"Odd\" has bus \"voice\""));
  for (int i = 0; i < 2; ++i) {
    second.PlaySound("Broken");
    second.PlaySound("Missing");
    AudioSource& source = Source("corrupt.ogg");
    source.Play();
    EXPECT_FALSE(source.isPlaying());
  }
  // Counted before the playlists run, since their own message about a music track names the same
  // file and would raise the number.
  EXPECT_EQ(log.Count("corrupt.ogg"), 1);
  EXPECT_EQ(log.Count("nowhere.ogg"), 1);
  for (int i = 0; i < 2; ++i) {
    second.StartPlaylist("Broken");
    // Advances the Audio directly, without an engine frame; after that a playlist with no playable
    // track must have come to a stop.
    second.Advance(0.1);
    EXPECT_EQ(second.playlistState(), PlaylistState::kStopped);
  }
  EXPECT_EQ(log.Count("music track corrupt.ogg"), 1);
}

TEST_F(AudioTest, FadingOutReachesSilenceAndStops) {
  AudioSource& music = Source("music_low.ogg");
  music.loop = true;
  music.Play();
  std::vector<SoundId> ids{audio().PlaySound("Beep"), audio().PlaySound("Click")};
  Run(0.1);
  audio().FadeOutAllSounds(0.5f);
  Mix mix = Run(0.7);
  const float before = mix.Level(0, 0.1);
  // The plain source keeps its level throughout, so a drop between the two windows comes from the
  // group sounds fading.
  EXPECT_LT(mix.Level(0.3, 0.4), before);
  EXPECT_FALSE(audio().IsPlaying(ids[0]));
  EXPECT_FALSE(audio().IsPlaying(ids[1]));
  // The group sounds are gone; the plain source plays on.
  const float rest = Run(0.2).Level();
  EXPECT_TRUE(music.isPlaying());
  music.Stop();
  EXPECT_GT(rest, 0.05f);
  // With the music stopped as well nothing is left, so no group sound was merely hidden beneath
  // it.
  EXPECT_EQ(Run(0.2).Peak(kDeclick), 0.0f);
}

TEST_F(AudioTest, NothingClipsHoweverManySoundsPlay) {
  for (int i = 0; i < 40; ++i) audio().PlaySound("Loud");
  audio().StartPlaylist("Menu");
  for (int i = 0; i < 8; ++i) {
    // The eight sources stand in a row from x = -4 to x = 3, so both channels are loaded.
    AudioSource& source = Source("tone.ogg", {i - 4.0f, 0, 0.5f}, 1);
    source.Play();
  }
  Mix mix = Run(0.8);
  // The mix has to stay loud: a limiter that met the peak check by silencing everything would fail
  // here.
  EXPECT_GT(mix.Level(0.2, 0.8), 0.3f);
  EXPECT_LE(mix.Peak(), kFullScale);
}

TEST_F(AudioTest, PlaylistsLoopWithoutASeamCrossfadePauseResumeAndStop) {
  EXPECT_EQ(audio().playlistState(), PlaylistState::kStopped);
  audio().StartPlaylist("");
  EXPECT_EQ(audio().playlistState(), PlaylistState::kStopped);

  // One 3 s track, round and round.
  audio().StartPlaylist("Menu");
  EXPECT_EQ(audio().playlistState(), PlaylistState::kPlaying);
  EXPECT_EQ(audio().currentPlaylist(), "Menu");
  Mix mix = Run(7);
  // Seven seconds take in the joins at 3 s and 6 s; windows of 10 ms are short enough for a brief
  // gap to pull one below the limit.
  EXPECT_GT(mix.QuietestWindow(0.1, 7, 0.01), 0.1f);
  EXPECT_NEAR(mix.Frequency(2.5, 3.5), 220, 5);

  audio().PausePlaylist();
  EXPECT_EQ(audio().playlistState(), PlaylistState::kPaused);
  EXPECT_EQ(Run(0.5).Peak(kDeclick), 0.0f);
  audio().ResumePlaylist();
  EXPECT_EQ(audio().playlistState(), PlaylistState::kPlaying);
  EXPECT_GT(Run(0.3).Level(0.05, 0.3), 0.1f);
  audio().StopPlaylist();
  EXPECT_EQ(audio().playlistState(), PlaylistState::kStopped);
  EXPECT_EQ(audio().currentPlaylist(), "");
  // Resume acts on a paused playlist only; after a stop there is nothing to take up again.
  audio().ResumePlaylist();
  EXPECT_EQ(audio().playlistState(), PlaylistState::kStopped);
  EXPECT_EQ(Run(0.2).Peak(kDeclick), 0.0f);

  // The three times mark where the low track must still be alone, where the high one is alone, and
  // where the low one has returned.
  struct Case {
    const char* name;
    double lowUntil, highFrom, lowAgainFrom;  ///< seconds
  };
  // 3 s tracks: with a 1 s crossfade the second begins at 2 s and the first again at 4 s.
  const Case cases[] = {{"Level", 1.9, 3.1, 5.1}, {"Joined", 2.9, 3.1, 6.1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The second case starts over the playlist of the first, which is still running, so a start
    // has to replace what plays.
    audio().StartPlaylist(c.name);
    mix = Run(8.5);
    EXPECT_NEAR(mix.Frequency(0.2, c.lowUntil), 220, 5);
    // In "Level" this measures 3.1 to 3.9 s, between the crossfade that ends at 3 s and the one
    // that begins at 4 s.
    EXPECT_NEAR(mix.Frequency(c.highFrom, c.highFrom + 0.8), 660, 10);
    EXPECT_GT(mix.QuietestWindow(0.1, 8.5, 0.01), 0.1f);
    EXPECT_NEAR(mix.Frequency(c.lowAgainFrom, c.lowAgainFrom + 0.8), 220, 5);  // round again
    EXPECT_LE(mix.Peak(), kFullScale);
  }
}

TEST_F(AudioTest, EventSoundAnswersTheTweenCallsByName) {
  SceneObject& panel = SceneObject::Create("Panel");
  auto& sounds = panel.AddComponent<EventSound>();
  sounds.showSounds = {"Click", "Beep"};
  sounds.hideSounds = {"Varied"};
  audio().TakePlayedSounds();
  EXPECT_TRUE(panel.SendMessage("ZOKAUIShow"));
  // One call starts each sound in the list, in the list's order.
  EXPECT_EQ(audio().TakePlayedSounds(), (std::vector<std::string>{"Click", "Beep"}));
  panel.SendMessage("ZOKAUIHide");
  EXPECT_EQ(audio().TakePlayedSounds(), (std::vector<std::string>{"Varied"}));
}

TEST_F(AudioTest, AnAppPauseHoldsEverySound) {
  AudioSource& source = Source("tone.ogg");
  source.Play();
  audio().StartPlaylist("Menu");
  Run(0.2);
  audio().SetAppPaused(true);
  const double at = source.time();
  // No samples at all are mixed while the app is paused, which is more than a mix of zeros.
  EXPECT_TRUE(Run(0.5).samples.empty());
  EXPECT_DOUBLE_EQ(source.time(), at);
  audio().SetAppPaused(false);
  EXPECT_GT(Run(0.2).Level(), 0.1f);
  EXPECT_NEAR(source.time(), at + 0.2, 0.05);
}

TEST(AudioSilentTest, WithoutACaptureSoundsStillPlayAndEnd) {
  MemoryPreferences prefs;
  SetPrefs(&prefs);
  {
    Engine engine({.assetRoots = {Fixtures()}});
    RegisterAudioTypes(engine.runtime().types());
    Audio audio(engine, {.output = AudioOutput::kSilent, .library = "sounds.json"});
    SoundId click = audio.PlaySound("Click");
    SceneObject& object = SceneObject::Create("Source");
    auto& source = object.AddComponent<AudioSource>();
    source.clip = "tone.ogg";
    source.Play();
    // Thirty frames outlast the quarter-second click but not the one-second tone.
    for (int i = 0; i < 30; ++i) engine.Step(kFrame);  // half a second
    EXPECT_FALSE(audio.IsPlaying(click));
    EXPECT_TRUE(source.isPlaying());
    // Together 66 frames, or 1.1 s, which takes the tone past its end.
    for (int i = 0; i < 36; ++i) engine.Step(kFrame);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(audio.TakeCaptured().empty());
  }
  {
    // With no sound card the game mixes silently rather than going without.
    Engine engine({.assetRoots = {Fixtures()}});
    Audio audio(engine, {.output = AudioOutput::kDevice, .library = "sounds.json"});
    EXPECT_TRUE(audio.mixing());
    // Device and silent output are both accepted, so the test passes on machines with and without
    // a sound card.
    EXPECT_NE(audio.output(), AudioOutput::kCapture);
  }
  // Both engines are gone by now, and the local preferences must not stay installed once the
  // function returns.
  SetPrefs(nullptr);
}

}  // namespace
}  // namespace tipper
