/*
 * Exercises the settings components against a running UI game with a silent audio system. Control
 * layouts, sound switches, frozen time and screen sleep are each driven through their public
 * calls, with frames stepped in between so the components can react. The results are read from
 * active objects, playing sources, stored preferences and the window's sleep setting.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_types.h"
#include "engine/canvas/selectable.h"
#include "engine/core/runtime.h"
#include "game/foundation/flow/ctrl_choose.h"
#include "game/foundation/flow/screen_sleep_manager.h"
#include "game/foundation/flow/sound_setting.h"
#include "game/foundation/time/time_manager.h"
#include "game/ui/ui_harness.h"
#include "platform/window.h"

namespace tipper {
namespace {

class SettingsTest : public testing::Test {
 protected:
  SettingsTest() : game(true) {
    // The audio types must be known before a test adds an AudioSource to an object.
    RegisterAudioTypes(game.engine().runtime().types());
    audio = std::make_unique<Audio>(game.engine(), Audio::Options{.output = AudioOutput::kSilent});
  }
  // Audio was built over the game's engine and has to go first. Declaring it after game gives the
  // same order, so keep the two members that way round.
  ~SettingsTest() override { audio.reset(); }

  /// A control-layout chooser with three check marks and three layouts.
  CtrlChoose& Chooser(const char* name) {
    SceneObject& root = SceneObject::Create(name);
    // The lists and panels are filled in after the component is added, so tests step a frame
    // before they look at what a chooser shows.
    auto& choose = root.AddComponent<CtrlChoose>();
    for (int i = 0; i < CtrlChoose::kLayouts; ++i) {
      choose.yess.emplace_back(&SceneObject::Create("Check", &root));
      choose.controlTypes.emplace_back(&SceneObject::Create("Layout", &root));
    }
    choose.firstSetControlType = &SceneObject::Create("First", &root);
    choose.hasSetControlType = &SceneObject::Create("Chosen", &root);
    return choose;
  }
  // Gives the index of the one active item, -1 when none is active and -2 when several are. With
  // items 0 and 2 on, shown goes from -1 to 0 and then to -2, where it stays.
  static int Shown(const std::vector<Ref<SceneObject>>& items) {
    int shown = -1;
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i]->activeSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;
    }
    return shown;
  }
  AudioSource& Playing(SceneObject& parent) {
    auto& source = SceneObject::Create("Engine", &parent).AddComponent<AudioSource>();
    source.clip = "audio/sfx/engine_idle.ogg";
    // Looping keeps the source from ending by itself, so a source found silent later was stopped
    // by the code under test.
    source.loop = true;
    source.Play();
    return source;
  }

  testing_support::UiGame game;
  std::unique_ptr<Audio> audio;
};

TEST_F(SettingsTest, TheStoredLayoutIsReadWithinRangeAndAFirstStartChoosesTheFirst) {
  struct Case {
    int stored;  ///< -1: nothing stored
    int marked;
    bool first;
  };
  // Out-of-range values such as 7 and -3 fall back to layout 0 but still count as a choice made;
  // only a missing key is a first start.
  const Case cases[] = {{-1, 0, true}, {2, 2, false}, {7, 0, false}, {-3, 0, false}};
  for (const Case& c : cases) {
    if (c.stored == -1) {
      game.prefs.DeleteKey(CtrlChoose::kKey);
    } else {
      game.prefs.SetInt(CtrlChoose::kKey, c.stored);
    }
    CtrlChoose& choose = Chooser("Settings");
    game.Frames(1);
    EXPECT_EQ(Shown(choose.yess), c.marked) << c.stored;
    EXPECT_EQ(Shown(choose.controlTypes), c.marked) << c.stored;
    EXPECT_EQ(choose.firstSetControlType->activeSelf(), c.first) << c.stored;
    EXPECT_EQ(choose.hasSetControlType->activeSelf(), !c.first) << c.stored;
    if (c.first) {
      // Reading with the default -1 tells a stored 0 from nothing stored: the first start must
      // have written its choice.
      EXPECT_EQ(game.prefs.GetInt(CtrlChoose::kKey, -1), 0);
    }
    // Removed at once so that the next case starts without this chooser.
    DestroyImmediate(choose.object());
  }
}

TEST_F(SettingsTest, AChoiceSwitchesTheLayoutOfEveryChooserInTheScene) {
  CtrlChoose& settings = Chooser("Settings");
  CtrlChoose& hud = Chooser("Hud");
  game.Frames(1);
  settings.Choose3();
  EXPECT_EQ(Shown(hud.controlTypes), 2);
  EXPECT_EQ(Shown(settings.yess), 2);
  EXPECT_EQ(game.prefs.GetInt(CtrlChoose::kKey), 2);
}

TEST_F(SettingsTest, TheSwitchesFollowTheStoredVolumesAndPauseTheSourcesOnThem) {
  SceneObject& panel = SceneObject::Create("Panel");
  auto& sound = SceneObject::Create("Sound", &panel).AddComponent<Toggle>();
  auto& music = SceneObject::Create("Music", &panel).AddComponent<Toggle>();
  // Stored before the panel wakes, so the music switch comes up off. The sound volume has no
  // stored value, and its switch comes up on.
  game.prefs.SetFloat(Audio::kMusicVolumeKey, 0);
  panel.SetActive(false);  // as a template's panel: its fields set before it wakes
  auto& setting = panel.AddComponent<SoundSetting>();
  setting.sound = &sound;
  setting.music = &music;
  panel.SetActive(true);
  SceneObject& site = SceneObject::Create("Site");
  AudioSource& plain = Playing(site);
  SoundSetting::AdditionSoundAudio(plain, false);
  game.Frames(1);
  EXPECT_TRUE(sound.isOn());
  EXPECT_FALSE(music.isOn());
  EXPECT_TRUE(plain.isPlaying());

  // Turning the switch off has to do everything alone: store volume 0, mute the source and stop
  // it. No frame is stepped before the checks.
  sound.SetIsOn(false);
  EXPECT_EQ(game.prefs.GetFloat(Audio::kSfxVolumeKey, -1), 0);
  EXPECT_TRUE(plain.mute);
  EXPECT_FALSE(plain.isPlaying());
  setting.OnSoundToggle();
  EXPECT_TRUE(sound.isOn());
  EXPECT_TRUE(plain.isPlaying());
  EXPECT_EQ(game.engine().runtime().caughtCount(), 0);
}

TEST_F(SettingsTest, FreezeListSourcesGoQuietWhileFrozenAndStaySoWhenUnmutedMeanwhile) {
  SceneObject& site = SceneObject::Create("Site");
  AudioSource& engine = Playing(site);
  // The component sits on the parent, while the playing source is on a child object.
  site.AddComponent<SoundOpenClose>();
  game.Frames(2);
  ASSERT_NE(FindObject(SoundSetting::kCheckerName), nullptr);  // the hidden checker, no toggles
  EXPECT_TRUE(engine.isPlaying());

  SceneObject& pause = SceneObject::Create("PausePanel");
  TimeManager::FreezeTime(pause);
  game.Frames(2);
  EXPECT_FALSE(engine.isPlaying());
  SoundSetting::SetMixerMuted(true);
  // Unmuting would normally let the sources resume, but time is still frozen, so the engine must
  // stay quiet until the unfreeze below.
  SoundSetting::SetMixerMuted(false);
  game.Frames(1);
  EXPECT_FALSE(engine.isPlaying());
  // Names the same object that froze time, so its own freeze is the one lifted.
  TimeManager::UnFreezeTime(pause);
  game.Frames(3);
  EXPECT_TRUE(engine.isPlaying());
  EXPECT_EQ(game.engine().runtime().caughtCount(), 0);
}

TEST_F(SettingsTest, OneScreenSleepKeeperSurvivesLoadsAndALaterOneGoes) {
  SceneObject& first = SceneObject::Create(ScreenSleepManager::kObjectName);
  first.AddComponent<ScreenSleepManager>();
  game.Frames(1);
  EXPECT_EQ(GetScreenSleep(), ScreenSleep::kNever);
  game.engine().scenes().LoadNow("Cover");
  // A Ref turns false when its object is destroyed, which is how the later keeper's removal is
  // seen.
  Ref<SceneObject> second(&SceneObject::Create(ScreenSleepManager::kObjectName));
  second->AddComponent<ScreenSleepManager>();
  game.Frames(2);
  EXPECT_FALSE(second);
  ASSERT_NE(ScreenSleepManager::Instance(), nullptr);
  EXPECT_EQ(&ScreenSleepManager::Instance()->object(), &first);
  game.engine().runtime().BroadcastAppFocus(false);
  EXPECT_EQ(GetScreenSleep(), ScreenSleep::kSystem);
  game.engine().runtime().BroadcastAppFocus(true);
  EXPECT_EQ(GetScreenSleep(), ScreenSleep::kNever);
}

}  // namespace
}  // namespace tipper
