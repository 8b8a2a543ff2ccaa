#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>

#include "engine/canvas/rect_transform.h"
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

  /// The mean brightness of a rectangle of pixels, sampled every fourth.
  static float Mean(const Image& image, const Rect& area) {
    constexpr int kStep = 4;
    float sum = 0;
    int n = 0;
    for (int y = int(area.y); y < int(area.y + area.height); y += kStep) {
      for (int x = int(area.x); x < int(area.x + area.width); x += kStep, ++n)
        sum += Brightness(image, x, y);
    }
    return n ? sum / n : 0;
  }
  /// One of `count` horizontal bands, the first at the top.
  static float BandBrightness(const Image& image, int band, int count) {
    const float height = float(image.height) / count;
    return Mean(image, {0, band * height, float(image.width), height});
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

TEST_F(ScreenshotJourneyTest, APictureTakenInALevelIsOnDiskUprightAndInTheGalleryAfterARestart) {
  const fs::path folder = home / "data" / "Tipper";
  fs::path saved;
  {
    Workbench bench(Options());
    Do(bench, "pref UserData_nowlevel 1");
    Do(bench, "load ingame");
    Do(bench, "wait 4");  // the level fades in from black and gives its first tip
    Do(bench, "key Return down");
    Do(bench, "key Return up");
    Do(bench, "wait 3");
    Do(bench, "shot " + (home / "level.png").string());
    Do(bench, "tap Hud/Buttons/CaptureButton");
    Do(bench, "wait 0.3");
    EXPECT_EQ(TextAt(bench, "MobileScreenshotManager/Preview/Title"), "Keep this picture?");
    EXPECT_EQ(Do(bench, "screen")["timeScale"].AsNumber(), 0.0);
    Do(bench, "tap MobileScreenshotManager/Preview/Buttons/Save");
    Do(bench, "wait 2");
    EXPECT_EQ(Do(bench, "screen")["timeScale"].AsNumber(), 1.0);
    EXPECT_EQ(Do(bench, "screen")["scene"].AsString(), "ingame");
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    EXPECT_TRUE(saved.empty()) << "a second picture: " << entry.path();
    saved = entry.path();
  }
  ASSERT_FALSE(saved.empty());
  EXPECT_EQ(saved.extension(), ".jpg");
  EXPECT_EQ(saved.filename().string().substr(0, 11), "20261229102");
  std::optional<Image> picture = Decoded(saved);
  std::optional<Image> seen = Decoded(home / "level.png");
  ASSERT_TRUE(picture && seen);
  ASSERT_EQ(picture->width, 1280);
  ASSERT_EQ(picture->height, 720);
  // Upright and the level the player saw: band by band from the top, as bright
  // as the frame drawn just before; the snowy houses above the dark road.
  constexpr int kBands = 6;
  for (int band = 0; band < kBands; ++band) {
    EXPECT_NEAR(BandBrightness(*picture, band, kBands), BandBrightness(*seen, band, kBands), 0.04f)
        << band;
  }
  EXPECT_GT(BandBrightness(*picture, 0, kBands),
            BandBrightness(*picture, kBands - 1, kBands) + 0.1f);
  Color logo = picture->Pixel(1180, 700);
  EXPECT_GT(logo.r, logo.b + 0.2f);

  {
    Workbench bench(Options());
    Do(bench, "load ScreenshotTest");
    Do(bench, "wait 0.5");
    EXPECT_EQ(TextAt(bench, "Canvas/GalleryButton/Dot/Count"), "1");
    Do(bench, "tap Canvas/GalleryButton");
    Do(bench, "wait 0.5");
    EXPECT_EQ(TextAt(bench, "MobileScreenshotManager/Gallery/Header/Index"), "1 / 1");
    fs::path shown = home / "gallery-level.png";
    Do(bench, "shot " + shown.string());
    std::optional<Image> gallery = Decoded(shown);
    ASSERT_TRUE(gallery);
    // The slot, at three quarters of the screen, shows the level picture as saved.
    const Rect slot{160, 120, 960, 540};
    EXPECT_NEAR(Mean(*gallery, slot), Mean(*picture, {0, 0, 1280, 720}), 0.04f);
    EXPECT_GT(Mean(*gallery, {160, 120, 960, 90}), Mean(*gallery, {160, 570, 960, 90}) + 0.1f);
  }
}

}  // namespace
}  // namespace tipper
