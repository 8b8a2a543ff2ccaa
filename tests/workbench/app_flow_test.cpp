/*
 * Drives the game through text commands to a workbench and checks scenes, controls, saved
 * preferences and music. The fixture makes one empty home folder per test, and each test calls
 * Launch before its first command, since no workbench exists until then. Commands go through Do,
 * which fails the test on a refused reply unless told otherwise. A second Launch in the same test
 * keeps the home folder, which is how the restart checks work.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/object.h"
#include "game/foundation/flow/change_scene.h"
#include "game/foundation/flow/loading.h"
#include "platform/window.h"
#include "support/workbench_reply.h"
#include "workbench/workbench.h"

// The way from the splash to the title and on, played as a new player would,
// with no network: the promotion host ships empty.

namespace tipper {
namespace {

/// Both launches must reach the title well before the more-games list's
/// old ten-second window would have ended.
constexpr double kPromptly = 4;

class AppFlowTest : public testing::Test {
 protected:
  AppFlowTest()
      : home(std::filesystem::temp_directory_path() /
             ("tipper-flow-" +
              std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
              std::to_string(::getpid()))) {
    // Process ids get reused, so a crashed earlier run may have left a folder of this name.
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
  }
  ~AppFlowTest() override {
    // Members are destroyed only after this body, so without the reset the game would still be
    // running while its home folder is deleted.
    bench.reset();
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
  }
  /// A fresh start of the game on the same home folder.
  void Launch() {
    // Ends the old game before the new one is built. The assignment below alone would construct
    // the second while the first still ran on the same home.
    bench.reset();
    WorkbenchOptions options;
    options.game.home = home;
    options.game.sound = AudioOutput::kSilent;
    bench = std::make_unique<Workbench>(options);
  }
  Json Do(std::string_view line, bool mustSucceed = true) {
    return testing_support::Ask(*bench, line, mustSucceed);
  }
  std::string Scene() { return Do("screen")["scene"].AsString(); }
  /// The playlist that plays, or nothing.
  static std::string Music() {
    // Gives "" unless the state is playing, so a playlist that is current but stopped doesn't
    // count.
    const Audio& audio = Audio::Get();
    return audio.playlistState() == PlaylistState::kPlaying ? audio.currentPlaylist() : "";
  }
  bool Shows(std::string_view path) {
    Json controls = Do("screen")["controls"];
    for (size_t i = 0; i < controls.size(); ++i) {
      if (controls[i]["path"].AsString() == path) return true;
    }
    return false;
  }

  // Matches the start of a text, so whatever follows the given words doesn't matter; Shows needs
  // the whole path.
  bool ShowsText(std::string_view start) {
    Json texts = Do("screen")["texts"];
    for (size_t i = 0; i < texts.size(); ++i) {
      if (texts[i]["text"].AsString().starts_with(start)) return true;
    }
    return false;
  }

  std::filesystem::path home;
  std::unique_ptr<Workbench> bench;
};

TEST_F(AppFlowTest, FirstAndSecondLaunchReachTheTitlePromptly) {
  // The home folder is cleared once per test, not per launch: pass 0 starts with no save, pass 1
  // with what pass 0 left.
  for (int launch = 0; launch < 2; ++launch) {
    SCOPED_TRACE(launch == 0 ? "first launch" : "second launch");
    Launch();
    Do("until scene Cover " + std::to_string(kPromptly));
    EXPECT_EQ(Do("pref hasStartUpBefore")["value"].AsInt(), 1);
    EXPECT_TRUE(Shows("Canvas/Play"));
    EXPECT_EQ(Do("screen")["timeScale"].AsNumber(), 1.0) << "a hidden list must not hold the time";
    Do("wait 0.2");
    EXPECT_EQ(Music(), "Cover");
    EXPECT_EQ(GetScreenSleep(), ScreenSleep::kNever) << "kept awake from the splash on";
  }
}

TEST_F(AppFlowTest, HelpAndBackThenPlayGoesThroughTheLoadingScreen) {
  Launch();
  Do("until scene Cover 5");
  Do("tap Canvas/Help");
  Do("until scene Help 3");
  Do("wait 0.5");
  EXPECT_TRUE(Shows("Canvas/JobsTab"));
  Do("key Escape down");
  Do("key Escape up");
  Do("until scene Cover 3");
  Do("wait 0.5");
  Do("tap Canvas/Play");
  Do("until scene Loading 3");
  // The back key on the loading screen opens no exit dialog.
  Do("key Escape down");
  Do("key Escape up");
  EXPECT_TRUE(Do("find ExitGame")["paths"].size() == 0u);
  // Stays just short of the one-second delay, so the loading value must still be zero.
  Do("wait 0.9");
  EXPECT_EQ(Do("get Canvas Loading value")["value"].AsNumber(), 0.0) << "loads after a second";
  EXPECT_EQ(Music(), "Cover") << "the menu music goes on through the loading screen";
  Do("until scene Garage 5");
  Do("wait 0.2");
  EXPECT_EQ(Music(), "Cover");
}

TEST_F(AppFlowTest, TheLoadingScreenHasABannerThatLeavesWithIt) {
  Launch();
  Do("until scene Cover 5");
  Do("wait 2.5");  // the banner asked for at the start has loaded
  Do("tap Canvas/Play");
  Do("until scene Loading 3");
  Do("wait 0.2");
  EXPECT_TRUE(ShowsText("Test banner"));
  Do("until scene Garage 5");
  Do("wait 0.5");
  EXPECT_FALSE(ShowsText("Test banner")) << "the garage's controls reach the screen's edges";
}

TEST_F(AppFlowTest, AMapIsBoughtWithCoinsOnItsOwnCard) {
  Launch();
  Do("until scene Cover 5");
  // With a value, pref writes; with the name alone, as further down, it reads. The coins are set
  // before the map screen loads.
  Do("pref UserData_money 5000");
  Do("load SceneSelect");
  Do("wait 1");
  // Drops errors from the launch and the scene load, so the check below sees only those of the
  // purchase.
  bench->outbox().TakeErrors();
  Do("tap Canvas/Maps/Card_1/Ways/Coin");
  Do("wait 2");
  std::vector<std::string> errors = bench->outbox().TakeErrors();
  // The message is evaluated only on failure, so front() is never called on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(Do("pref UserData_money")["value"].AsInt(), 5000 - 700) << "the quarry's price";
  EXPECT_FALSE(Shows("Canvas/Maps/Card_1/Ways/Coin")) << "a bought map is offered no more";
}

TEST_F(AppFlowTest, ALoadRefusedDuringAChangeKeepsTheChangesTarget) {
  Launch();
  Do("until scene Cover 5");
  Loading::LoadScene("Garage", Loading::kLoadingScene);
  // Without a change under way the second call wouldn't be the refused case, so the test stops
  // here.
  ASSERT_TRUE(ChangeScene::InProgress());
  Loading::LoadScene("Help", Loading::kLoadingScene);
  // The refused call must not overwrite the target, or the loading screen would go on to Help.
  EXPECT_EQ(Loading::loadName(), "Garage");
  Do("until scene Garage 6");
}

TEST_F(AppFlowTest, SettingsSurviveARestartAndTheBackKeyOpensOneExitDialog) {
  Launch();
  Do("until scene Cover 5");
  Do("tap Canvas/Settings");
  Do("wait 0.5");
  EXPECT_TRUE(Do("get Canvas Cover isSettingOpen")["value"].AsBool());
  ASSERT_EQ(Do("find SettingPanelW")["paths"][0].AsString(), "Canvas/SettingPanel");
  Do("tap Canvas/SettingPanel/Body/Content/Music/Toggle");
  Do("wait 0.2");
  EXPECT_EQ(Do("pref MA_musicVolume")["value"].AsNumber(), 0.0);
  // With the panel open, the back key closes it; only the presses after that reach the exit
  // dialog.
  Do("key Escape down");  // closes the panel
  Do("key Escape up");
  Do("wait 0.5");
  EXPECT_FALSE(Do("get Canvas Cover isSettingOpen")["value"].AsBool());

  // The second press comes with the dialog already open, and exactly one ExitGame must exist
  // afterwards.
  for (int press = 0; press < 2; ++press) {
    Do("key Escape down");
    Do("key Escape up");
  }
  EXPECT_EQ(Do("find ExitGame")["paths"].size(), 1u);

  // A new workbench on the same home, so the muted music must come from what the first one saved.
  Launch();
  Do("until scene Cover 5");
  EXPECT_EQ(Do("pref MA_musicVolume")["value"].AsNumber(), 0.0);
}

}  // namespace
}  // namespace tipper
