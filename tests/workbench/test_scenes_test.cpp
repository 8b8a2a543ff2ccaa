#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/promotion/manager/promot_system_managers.h"
#include "workbench/workbench.h"

// The makers' test scenes, pressed through as a maker would.

namespace tipper {
namespace {

class TestScenesTest : public testing::Test {
 protected:
  TestScenesTest() : bench(WorkbenchOptions{}) {}

  Json Do(std::string_view line) {
    std::optional<Reply> reply = bench.Execute(line);
    std::optional<Json> parsed = Json::Parse(reply ? reply->Line() : "null");
    EXPECT_TRUE(parsed && (*parsed)["ok"].AsBool())
        << line << ": " << (reply ? reply->Line() : "no reply");
    return parsed ? *parsed : Json();
  }
  std::string TextAt(const std::string& path) {
    Json texts = Do("screen")["texts"];
    for (size_t i = 0; i < texts.size(); ++i) {
      if (texts[i]["path"].AsString() == path) return texts[i]["text"].AsString();
    }
    return "";
  }

  /// The message box's first button on the screen now.
  std::string FirstBoxButton() {
    Json controls = Do("screen")["controls"];
    for (size_t i = 0; i < controls.size(); ++i) {
      std::string path = controls[i]["path"].AsString();
      if (path.rfind("MessageBox/", 0) == 0) return path;
    }
    ADD_FAILURE() << "no message box button on screen";
    return "";
  }

  /// The screen's control paths, in the order `screen` lists them.
  std::vector<std::string> Controls() {
    std::vector<std::string> paths;
    Json controls = Do("screen")["controls"];
    for (size_t i = 0; i < controls.size(); ++i) {
      bool quits = false;
      Json calls = controls[i]["calls"];
      for (size_t c = 0; c < calls.size(); ++c)
        quits = quits || calls[c].AsString().find("Quit") != std::string::npos;
      if (!quits) paths.push_back(controls[i]["path"].AsString());
    }
    return paths;
  }
  /// Waits until a visible text holds `text`; false after `seconds`.
  bool Until(const std::string& text, double seconds = 5) {
    std::optional<Reply> reply =
        bench.Execute("until text \"" + text + "\" " + std::to_string(seconds));
    std::optional<Json> parsed = Json::Parse(reply ? reply->Line() : "null");
    return parsed && (*parsed)["ok"].AsBool();
  }
  std::vector<std::string> Errors() {
    std::vector<std::string> lines;
    Json errors = Do("outbox")["errors"];
    for (size_t i = 0; i < errors.size(); ++i) lines.push_back(errors[i].AsString());
    return lines;
  }

  Workbench bench;
};

TEST_F(TestScenesTest, EachMessageBoxChoiceEchoesOnceAndTheEchoEndsThere) {
  const std::string message = "MessageBox/Frame/MessageBody/Message";
  Do("load MessageBoxTest");
  Do("wait 0.3");
  struct Case {
    const char* open;
    const char* question;
    const char* echo;
  };
  for (const Case& c :
       {Case{"Canvas/Choices/Tip", "this is a tip!", "You click Ok"},
        Case{"Canvas/Choices/YesNo", "Do you want to have a test!", "You click Yes"},
        Case{"Canvas/Choices/Options", "Which one would you choose?", "You choose Die"}}) {
    Do(std::string("tap ") + c.open);
    Do("wait 0.3");
    EXPECT_EQ(TextAt(message), c.question);
    Do("tap " + FirstBoxButton());
    Do("wait 0.3");
    EXPECT_EQ(TextAt(message), c.echo);
    Do("tap " + FirstBoxButton());  // the echo's own button does nothing further
    Do("wait 0.3");
    EXPECT_EQ(TextAt(message), c.echo);
    Do("call MessageBox MessageBox CloseMessageBox");
    Do("wait 0.3");
  }
  EXPECT_TRUE(Do("outbox")["errors"].size() == 0);
}

TEST_F(TestScenesTest, ThePathsPanelListsTheFoldersAndSeedsTheCacheGoingOnPastAMissingFile) {
  Do("load PathsTest");
  Do("wait 0.2");
  Do("tap Canvas/Buttons/List");
  std::string listed = Do("get Canvas/Info InputField text")["value"].AsString();
  EXPECT_NE(listed.find("CachesDir:"), std::string::npos);
  EXPECT_NE(listed.find("cachePromot"), std::string::npos);
  Do("tap Canvas/Buttons/Seed");
  Do("wait 0.3");
  std::string seeded = Do("get Canvas/Info InputField text")["value"].AsString();
  EXPECT_NE(seeded.find("cachePromot/app_icon_256.png"), std::string::npos);
  EXPECT_NE(seeded.find("no packaged file ui/missing.png"), std::string::npos);
  EXPECT_NE(seeded.find("End ToCache Item Count:4"), std::string::npos);

  // The seeded clip is what the video scene finds in the cache.
  Do("load VideoPlayerTest");
  Do("wait 2");
  EXPECT_EQ(TextAt("Canvas/Files/List/File0/Label"), "yard_clip.mp4");
  // The player's loading face pulses while a new video starts, then fades out.
  auto faceAlpha = [&] {
    return Do("get Canvas/Screen/Picture/LoadFace Image color")["value"][3].AsNumber();
  };
  EXPECT_EQ(faceAlpha(), 0);
  Do("tap Canvas/Files/List/File0");
  Do("wait 0.4");
  EXPECT_GT(faceAlpha(), 0.5);
  EXPECT_TRUE(Until("isPrepared True"));
  Do("wait 2");
  EXPECT_EQ(faceAlpha(), 0);
}

TEST_F(TestScenesTest, ThePromotionPanelTriesTheListAsAnotherApplicationAndOpensATypedMailLink) {
  Do("load PromotionTest");
  Do("wait 1.2");  // the controls are filled a second after the start
  // With no server the list is never ready: forced, it fails at once.
  Do("tap Canvas/Panel/ListForced");
  EXPECT_TRUE(Until("Show MoreGameList With forceTimeOut:True Fail", 0.5));
  Do("tap " + FirstBoxButton());
  Do("wait 0.3");

  Do("set Canvas/Panel/BundleInput InputField text com.example.game9");
  Do("tap Canvas/Panel/AddBundle");
  Do("tap Canvas/Panel/AddBundle");
  Json bundles = Do("get Canvas/Panel/Bundle DropDownItem itemList")["value"];
  ASSERT_EQ(bundles.size(), 3u) << "added once";
  EXPECT_EQ(bundles[2].AsString(), "com.example.game9");
  Do("tap Canvas/Panel/Bundle/com.tipper.game");  // the header names the chosen one
  Do("wait 0.6");
  Do("tap Canvas/Bundle/List/com.example.game9");  // lifted over the panel while open
  Do("wait 0.6");
  PromotSystemManagers* manager = PromotSystemManagers::UnSafeInstance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->bundle(), "com.example.game9");
  Do("tap Canvas/Panel/Platform/Android");
  Do("wait 0.6");
  Do("tap Canvas/Platform/List/IOS");
  Do("wait 0.6");
  EXPECT_EQ(manager->platform(), PromotPlatformType::IOS);
  EXPECT_TRUE(manager->cullInstalledGames());
  Do("tap Canvas/Panel/Cull");
  EXPECT_FALSE(manager->cullInstalledGames());

  Do("tap Canvas/Panel/SendMail");
  Json urls = Do("outbox")["urls"];
  ASSERT_EQ(urls.size(), 1u);
  EXPECT_EQ(urls[0].AsString(), "mailto:makers@example.com");
  // Whatever is typed, only web and mail links open.
  Do("set Canvas/Panel/MailHead InputField text file:///");
  Do("set Canvas/Panel/MailAddress InputField text etc/passwd");
  Do("tap Canvas/Panel/SendMail");
  EXPECT_EQ(Do("outbox")["urls"].size(), 0u);
}

TEST_F(TestScenesTest, EveryTestSceneOpensAndTakesEachOfItsControlsWithoutAnUnexpectedError) {
  struct Case {
    const char* scene;
    /// Lines the scene writes to the error log on purpose.
    std::vector<std::string> expected;
    /// Drawn, as a capture needs; drawing every frame from then on is slow.
    bool draws = false;
  };
  // With no promotion server set, the services' start says so; the video
  // scene's lines of its scans and mute switch are error lines by design.
  const std::vector<std::string> offline = {"PromotSystem:", "too early"};
  const Case cases[] = {
      {"MessageBoxTest", {}},
      {"FrameRateTest", {}},
      {"PathsTest", {}},
      {"VideoPlayerTest", {"ScanVideoFile: ", "ChangeMuteState", "Play End: "}},
      {"SdkDemoTest", offline},
      {"BannerTest", offline},
      {"AdsTest", offline},
      {"DailyBonusTest", offline},
      {"ServicesTest", offline},
      {"PromotionTest", offline},
      {"ProgressionTest", offline},
      {"ControlsTest", {}},
      {"EngineTest", {}},
      {"UiKit", {}},
      {"WidgetGallery", {}},
      {"ScreenshotTest", {}, true},  // last: drawing goes on once it starts
  };
  const std::string shot = (std::filesystem::temp_directory_path() /
                            ("tipper-scene-" + std::to_string(::getpid()) + ".png"))
                               .string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    Do(std::string("load ") + c.scene);
    Do("wait 0.5");
    if (c.draws) Do("shot " + shot);
    const std::vector<std::string> controls = Controls();
    for (const std::string& path : controls) {
      // A control may have gone with an earlier one's dialog, or the scene with a load.
      if (Do("screen")["scene"].AsString() != c.scene) {
        Do(std::string("load ") + c.scene);
        Do("wait 0.5");
      }
      bench.Execute("tap " + path);
      Do("wait 0.1");
    }
    Do("wait 1");
    for (const std::string& line : Errors()) {
      bool expected = false;
      for (const std::string& known : c.expected)
        expected = expected || line.find(known) != std::string::npos;
      EXPECT_TRUE(expected) << line;
    }
  }
  std::filesystem::remove(shot);
}

TEST_F(TestScenesTest, ACaptureThatFailsLeavesTheGameRunningAndItsButtonAnswering) {
  Do("load ScreenshotTest");
  Do("wait 0.5");
  // Nothing has been drawn yet, so the screen cannot be read: the preview,
  // which would hold the game, must not open, and time must run on.
  Do("tap Canvas/CaptureButton");
  Do("wait 0.5");
  EXPECT_EQ(Do("screen")["timeScale"].AsNumber(), 1.0);
  EXPECT_EQ(TextAt("MobileScreenshotManager/Preview/Title"), "");
  bool said = false;
  for (const std::string& line : Errors())
    said = said || line.find("could not be read") != std::string::npos;
  EXPECT_TRUE(said);
  const std::vector<std::string> controls = Controls();
  EXPECT_NE(std::find(controls.begin(), controls.end(), "Canvas/CaptureButton"), controls.end());
  Do("tap Canvas/CaptureButton");  // and it answers again
  Do("wait 0.5");
  EXPECT_EQ(Do("screen")["timeScale"].AsNumber(), 1.0);
}

TEST_F(TestScenesTest, TheVideoSceneListsThePackagedClipAndDrivesThePlayer) {
  const std::string state = "Canvas/State";
  Do("load VideoPlayerTest");
  Do("wait 0.3");
  Do("tap Canvas/Files/Packaged");
  EXPECT_EQ(TextAt("Canvas/Files/List/File0/Label"), "video/yard_clip.mp4");
  EXPECT_EQ(TextAt("Canvas/Files/List/File3/Label"), "Null");
  Do("tap Canvas/Files/List/File0");
  ASSERT_TRUE(Until("isPrepared True"));
  EXPECT_NE(TextAt(state).find("->Szie :(320 , 180)"), std::string::npos) << TextAt(state);
  EXPECT_NE(TextAt(state).find("/ 100)"), std::string::npos);
  EXPECT_NE(TextAt(state).find("isPlaying True"), std::string::npos);
  Do("tap Canvas/Player/Pause");
  EXPECT_NE(TextAt(state).find("isPaused True"), std::string::npos);
  Do("tap Canvas/Player/Speed");
  Do("tap Canvas/Player/Loop");
  EXPECT_NE(TextAt(state).find("->loop False"), std::string::npos);
  EXPECT_NE(TextAt(state).find("->Speed :2"), std::string::npos);
  Do("tap Canvas/Player/Play");
  EXPECT_TRUE(Until("isPlaying True"));
  Do("tap Canvas/Player/Mute/Toggle");
  EXPECT_EQ(TextAt("Canvas/Player/Mute/Line"), " -> mute :True");
  // A single pass at twice the speed ends within the clip's four seconds.
  EXPECT_TRUE(Until("isPlaying False"));
  bool ended = false;
  for (const std::string& line : Errors())
    ended = ended || line.find("Play End: (") != std::string::npos;
  EXPECT_TRUE(ended);
}

TEST_F(TestScenesTest, TheServicesPanelFreezesTimeCountsEventsAndAsksBeforeItForgets) {
  Do("load SdkDemoTest");
  Do("wait 0.3");
  Do("tap Canvas/Time/Freeze");
  EXPECT_EQ(TextAt("Canvas/Time/Scale"), "0");
  EXPECT_EQ(Do("screen")["timeScale"].AsNumber(), 0.0);
  Do("tap Canvas/Time/Normal");
  EXPECT_EQ(TextAt("Canvas/Time/Scale"), "1");

  Do("set Canvas/Analytics/Count InputField text '\"5\"'");
  Do("tap Canvas/Analytics/SetCount");
  Do("set Canvas/Rating/Level InputField text '\"Level Up\"'");
  Do("tap Canvas/Analytics/Send");
  Do("tap Canvas/Scenes/Reload");
  Do("wait 0.5");
  // The counter lives across the load and the field shows it again.
  EXPECT_EQ(Do("get Canvas/Analytics/Count InputField text")["value"].AsString(), "6");

  Do("tap Canvas/Rating/Rate");
  EXPECT_TRUE(Until("Are you enjoying Tipper ?"));
  Do("tap MessageBox/Frame/MessageBody/Buttons/Yes");
  EXPECT_TRUE(Until("5 stars"));
  Do("call MessageBox MessageBox CloseMessageBox");
  Do("wait 0.3");
  Do("pref UserData_money 500");
  Do("tap Canvas/Scenes/Delete");
  EXPECT_TRUE(Until("All saved data has been deleted."));
  EXPECT_TRUE(Do("pref UserData_money")["value"].IsNull());
  Do("call MessageBox MessageBox CloseMessageBox");
}

TEST_F(TestScenesTest, TheBannerSceneReloadsTheBannerWithEachChoice) {
  Do("adverts on");
  Do("load BannerTest");
  Do("wait 0.5");
  // A drop-down's header is named after the text it shows.
  EXPECT_EQ(TextAt("Canvas/Options/Size/Banner/Label"), "Banner");
  EXPECT_EQ(TextAt("Canvas/Options/Position/BOTTOM/Label"), "BOTTOM");
  EXPECT_EQ(TextAt("Canvas/Options/Option/None/Label"), "None");
  Do("call Canvas/Options/Position DropDownItem ToggleFold");
  Do("wait 0.6");
  Do("tap Canvas/Position/List/TOP");  // lifted to the top of the canvas while open
  Do("wait 0.6");
  EXPECT_EQ(TextAt("Canvas/Options/Position/TOP/Label"), "TOP");
  // TOP is the default edge, so the saved option leaves it out.
  Json option = Do("get Canvas/Banner SDKBannerAdComponent ShowOption")["value"];
  EXPECT_EQ(option["Size"].AsString(), "Banner");
  EXPECT_TRUE(option["Position"].IsNull());
}

TEST_F(TestScenesTest, TheAdvertSceneLogsTheNetworksWordsOnItsConsole) {
  Do("adverts on");
  Do("load AdsTest");
  Do("wait 0.3");
  Do("tap Canvas/Operations/Validate");
  EXPECT_TRUE(Until("validateIntegration"));
  Do("tap Canvas/Operations/Fetch");
  EXPECT_TRUE(Until("Fetch FetchBannerAd"));
  Do("wait 3");  // the network's rewarded video loads by itself
  Do("tap Canvas/Operations/Rewarded");
  EXPECT_TRUE(Until("OnRewardAdCompleted", 8));
}

TEST_F(TestScenesTest, TheDailyTestOpensTheBonusAndStepsItsLastClaimBack) {
  Do("load DailyBonusTest");
  Do("wait 0.3");
  Do("tap Canvas/Steps/Later");
  EXPECT_EQ(Do("pref HasGotReward")["value"].AsInt(), 0);
  EXPECT_FALSE(Do("pref NowDay")["value"].IsNull());
  Do("tap Canvas/Steps/Open");
  EXPECT_TRUE(Until("Daily bonus"));
}

}  // namespace
}  // namespace tipper
