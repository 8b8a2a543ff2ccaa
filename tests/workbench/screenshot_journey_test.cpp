#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>

#include "engine/render/image.h"
#include "platform/files.h"
#include "workbench/workbench.h"

// A player's whole trip with a screenshot: taken in a level, saved, found on
// disk the right way up, and seen in the gallery after the game restarts.

namespace tipper {
namespace {

namespace fs = std::filesystem;

class ScreenshotJourneyTest : public testing::Test {
 protected:
  ScreenshotJourneyTest() {
    std::string pattern = (fs::temp_directory_path() / "tipper-journey-XXXXXX").string();
    EXPECT_NE(mkdtemp(pattern.data()), nullptr);
    home = pattern;
  }
  ~ScreenshotJourneyTest() override {
    std::error_code error;
    fs::remove_all(home, error);
  }
  WorkbenchOptions Options() const {
    WorkbenchOptions options;
    options.game.home = home;
    options.date = DateTime::Parse("2026-12-29T10:20:30");
    return options;
  }
  static Json Do(Workbench& bench, std::string_view line) {
    std::optional<Reply> reply = bench.Execute(line);
    std::optional<Json> parsed = Json::Parse(reply ? reply->Line() : "null");
    EXPECT_TRUE(parsed && (*parsed)["ok"].AsBool())
        << line << ": " << (reply ? reply->Line() : "no reply");
    return parsed ? *parsed : Json();
  }
  static std::string TextAt(Workbench& bench, const std::string& path) {
    Json texts = Do(bench, "screen")["texts"];
    for (size_t i = 0; i < texts.size(); ++i) {
      if (texts[i]["path"].AsString() == path) return texts[i]["text"].AsString();
    }
    return "";
  }
  static std::optional<Image> Decoded(const fs::path& file) {
    std::optional<std::string> bytes = ReadWholeFile(file);
    if (!bytes) return std::nullopt;
    return DecodeImage(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
  }
  static float Brightness(const Image& image, int x, int y) {
    Color c = image.Pixel(x, y);
    return (c.r + c.g + c.b) / 3;
  }

  fs::path home;
};

TEST_F(ScreenshotJourneyTest, APictureOfTheLevelIsSavedUprightAndShownAfterARestart) {
  const fs::path saved = home / "data" / "Tipper" / "20261229102030.jpg";
  {
    Workbench bench(Options());
    Do(bench, "load ScreenshotTest");
    Do(bench, "wait 0.5");
    Do(bench, "shot " + (home / "before.png").string());  // draws from here on
    Do(bench, "tap Canvas/CaptureButton");
    Do(bench, "wait 0.3");
    EXPECT_EQ(TextAt(bench, "MobileScreenshotManager/Preview/Title"), "Keep this picture?");
    EXPECT_EQ(Do(bench, "screen")["timeScale"].AsNumber(), 0.0);
    Do(bench, "tap MobileScreenshotManager/Preview/Buttons/Save");
    Do(bench, "wait 2");
    EXPECT_EQ(Do(bench, "screen")["timeScale"].AsNumber(), 1.0);
    EXPECT_EQ(TextAt(bench, "MobileScreenshotManager/Preview/Title"), "");
    EXPECT_EQ(TextAt(bench, "Canvas/GalleryButton/Dot/Count"), "1");
  }
  ASSERT_TRUE(fs::exists(saved));
  std::optional<Image> picture = Decoded(saved);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 1280);
  EXPECT_EQ(picture->height, 720);
  // Upright: the level's dark top bar is at the top, its bright sky below it,
  // and the logo in the lower right corner.
  EXPECT_LT(Brightness(*picture, 640, 20), 0.25f);
  EXPECT_GT(Brightness(*picture, 640, 200), 0.6f);
  Color logo = picture->Pixel(1180, 700);
  EXPECT_GT(logo.r, logo.b + 0.2f);  // the logo's yellow, not the pale ground

  {
    Workbench bench(Options());
    Do(bench, "load ScreenshotTest");
    Do(bench, "wait 0.5");
    EXPECT_EQ(TextAt(bench, "Canvas/GalleryButton/Dot/Count"), "1");
    Do(bench, "tap Canvas/GalleryButton");
    Do(bench, "wait 0.5");
    EXPECT_EQ(TextAt(bench, "MobileScreenshotManager/Gallery/Header/Index"), "1 / 1");
    fs::path shown = home / "gallery.png";
    Do(bench, "shot " + shown.string());
    std::optional<Image> gallery = Decoded(shown);
    ASSERT_TRUE(gallery);
    // The slot shows the picture (its top bar and sky), not its empty grey.
    EXPECT_LT(Brightness(*gallery, 640, 150), 0.25f);
    EXPECT_GT(Brightness(*gallery, 640, 300), 0.6f);
    Do(bench, "tap MobileScreenshotManager/Gallery/Header/Close");
    Do(bench, "wait 0.3");
    EXPECT_EQ(TextAt(bench, "Canvas/GalleryButton/Dot/Count"), "");  // the dot has shrunk away
    EXPECT_EQ(Do(bench, "pref MobileScreenshotBrowerButton_ElementCount")["value"].AsInt(), 0);
  }
}

}  // namespace
}  // namespace tipper
