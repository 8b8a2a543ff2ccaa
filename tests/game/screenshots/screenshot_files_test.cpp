/*
 * Exercises the path from a screen size to saved picture files: fitting, logo stamping and scaling
 * in memory, then naming, writing, listing and clearing on disk. The texture tests need no game
 * around them, while the file tests run in a fixture that swaps in a temporary home and a frozen
 * clock, so file names are known in advance. Failure cases expect an empty result plus a logged
 * error instead of an exception. Game paths and the simulated date are process-wide state, so the
 * fixture has to put them back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>

#include "../ui/ui_harness.h"
#include "engine/render/image.h"
#include "game/foundation/time/time_manager.h"
#include "game/screenshots/mobile_screenshot_manager.h"
#include "game/screenshots/screenshot_types.h"
#include "game/screenshots/texture_utility.h"
#include "platform/date_time.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "support/log_capture.h"

namespace tipper {
namespace {

namespace fs = std::filesystem;
using MobileScreenshot::MobileScreenshotManager;
using MobileScreenshot::ScreenshotRecord;

// The buffer must have its full size of four values per pixel before SetPixel writes into it. The
// cast comes first so that the product is worked out in size_t and not in int.
Image Filled(int width, int height, Color color) {
  Image image;
  image.width = width;
  image.height = height;
  image.rgba.resize(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.SetPixel(x, y, color);
  }
  return image;
}

// The scale drops in steps of 0.05 until the picture fits, then each side is cut down to a
// multiple of 8. 2400x1080 needs 0.8, giving 1920x864; 1600x900 already fits, but 900 becomes 112
// * 8 = 896. The upright 720x1280 is kept although 1280 is more than the limit's height of 1080.
TEST(TextureUtilityTest, TheFittedSizeKeepsTheScreensShapeInStepsOfATwentiethAndSidesOfEight) {
  struct Case {
    IVec2 screen;
    IVec2 fitted;
  };
  for (const Case& c : {Case{{2400, 1080}, {1920, 864}}, Case{{2340, 1080}, {1872, 864}},
                        Case{{1280, 720}, {1280, 720}}, Case{{1284, 722}, {1280, 720}},
                        Case{{1600, 900}, {1600, 896}}, Case{{720, 1280}, {720, 1280}}}) {
    EXPECT_EQ(TextureUtility::GetFitScreenshotSize({1920, 1080}, c.screen), c.fitted)
        << c.screen.x << "x" << c.screen.y;
  }
  // A limit of zero leaves nothing to fit into, so the screen's own size comes back with one
  // logged error.
  LogCapture log;
  EXPECT_EQ(TextureUtility::GetFitScreenshotSize({0, 0}, {1280, 720}), IVec2(1280, 720));
  EXPECT_EQ(log.errors.size(), 1u);
}

// Anchors count 0 to 8 along rows from the top left, while the result counts rows from the bottom.
// For a 101x51 logo on 1280x720 the top row is 720 - 51 = 669 and the right column is 1280 - 101 =
// 1179. The centre halves those and drops the fraction: 589 and 334.
TEST(TextureUtilityTest, TheLogoSitsAtItsAnchorWithItsLowerLeftPixelWhereTheRuleSays) {
  struct Case {
    int anchor;
    IVec2 lowerLeft;  ///< column, and row from the bottom
  };
  for (const Case& c : {Case{4, {589, 334}}, Case{0, {0, 669}}, Case{2, {1179, 669}},
                        Case{6, {0, 0}}, Case{8, {1179, 0}}, Case{7, {589, 0}}}) {
    IVec2 at;
    TextureUtility::GetIndex(c.anchor, {101, 51}, {1280, 720}, 0, 0, at.x, at.y);
    EXPECT_EQ(at, c.lowerLeft) << "anchor " << c.anchor;
  }
}

// The logo's own alpha and the alpha argument multiply: 0.5 * 0.5 = 0.25, so white over black
// gives 0.25. At anchor 8 a 10x10 logo on a 40x20 picture covers columns 30 to 39 and rows 10 to
// 19 from the top, which makes column 29 the first one left untouched.
TEST(TextureUtilityTest, TheStampBlendsByBothAlphasKeepsThePicturesAlphaAndClipsABigLogo) {
  Image picture = Filled(40, 20, {0, 0, 0, 0.5f});
  Image logo = Filled(10, 10, {1, 1, 1, 0.5f});
  Image stamped = TextureUtility::CombineTexture(picture, logo, 8, 0.5f);
  Color inside = stamped.Pixel(39, 19);  // lower right, in memory's rows from the top
  EXPECT_NEAR(inside.r, 0.25f, 0.01f);
  EXPECT_NEAR(inside.a, 0.5f, 0.01f);
  EXPECT_EQ(stamped.Pixel(0, 0), picture.Pixel(0, 0));
  EXPECT_EQ(stamped.Pixel(29, 19), picture.Pixel(29, 19));  // just left of the logo

  // A logo larger than the picture stamps the part that fits and nothing else.
  Image huge = Filled(300, 300, {1, 0, 0, 1});
  // The values -3 and 42 lie outside the nine anchors and must still give a stamped picture of the
  // original size.
  for (int anchor : {0, 4, 8, -3, 42}) {
    Image result = TextureUtility::CombineTexture(picture, huge, anchor, 1);
    ASSERT_EQ(result.width, 40);
    ASSERT_EQ(result.rgba.size(), picture.rgba.size());
    EXPECT_EQ(result.Pixel(20, 10).r, 1.0f) << "anchor " << anchor;
  }
}

TEST(TextureUtilityTest, ScalingResamplesAndRefusesZeroSizes) {
  Image source = Filled(4, 2, {1, 0, 0, 1});
  source.SetPixel(3, 1, {0, 0, 1, 1});
  Image scaled = TextureUtility::ScaleTexture(source, 8, 4);
  EXPECT_EQ(scaled.width, 8);
  EXPECT_EQ(scaled.height, 4);
  EXPECT_EQ(scaled.Pixel(0, 0), Color(1, 0, 0, 1));
  EXPECT_GT(scaled.Pixel(7, 3).b, 0.5f);
  // A zero or negative side returns the picture at its old size, and each refusal logs one error.
  LogCapture log;
  for (IVec2 size : {IVec2(0, 4), IVec2(8, -1)}) {
    Image same = TextureUtility::ScaleTexture(source, size.x, size.y);
    EXPECT_EQ(same.width, 4);
  }
  EXPECT_EQ(log.errors.size(), 2u);
}

/// A game home of the test's own, with the screenshot types and a frozen date.
class ScreenshotFilesTest : public testing_support::UiTest {
 protected:
  // The old paths are stored in the initialiser list, before the body replaces them, so the
  // destructor can restore them. mkdtemp writes the chosen name into the pattern itself, which is
  // why home is read from it only afterwards. The clock function always returns 0, so the date
  // never moves on during a test.
  ScreenshotFilesTest() : saved_(GamePaths()) {
    std::string pattern = (fs::temp_directory_path() / "tipper-shots-XXXXXX").string();
    EXPECT_NE(mkdtemp(pattern.data()), nullptr);
    home = pattern;
    Paths paths = Paths::Under(home);
    paths.Create();
    SetGamePaths(paths);
    RegisterScreenshotTypes(runtime().types());
    SetSimulatedNow(*DateTime::Parse("2026-12-29T10:20:30"), [] { return 0.0; });
  }
  // Later tests in the same process share the clock and paths, so both are reset here. Passing an
  // error_code keeps remove_all from throwing file system errors out of a destructor.
  ~ScreenshotFilesTest() override {
    UseSystemNow();
    SetGamePaths(saved_);
    std::error_code error;
    fs::remove_all(home, error);
  }
  fs::path data() const { return home / "data"; }
  fs::path pictures() const { return data() / "Tipper"; }
  static void Touch(const fs::path& file) { std::ofstream(file) << "x"; }
  // An unreadable file gives an empty string, so a comparison with the expected bytes fails
  // normally instead of reading a missing value.
  static std::string Head(const std::string& file, size_t count) {
    std::optional<std::string> bytes = ReadWholeFile(file);
    return bytes ? bytes->substr(0, count) : "";
  }

  fs::path home;

 private:
  Paths saved_;
};

// Only an empty format or lower-case "jpg" gives .jpg; the match is case-sensitive, so "JPG" falls
// to .png like an unknown format does. The stem is year to second without separators, 14 digits
// long.
TEST_F(ScreenshotFilesTest, NamesAreTheDateWithTheExtensionOfTheFormat) {
  struct Case {
    const char* format;
    const char* extension;
  };
  for (const Case& c : {Case{"", ".jpg"}, Case{"jpg", ".jpg"}, Case{"JPG", ".png"},
                        Case{"png", ".png"}, Case{"webp", ".png"}}) {
    EXPECT_EQ(MobileScreenshotManager::GetFullFileName(c.format),
              (pictures() / (std::string("20261229102030") + c.extension)).string())
        << c.format;
  }
  EXPECT_EQ(MobileScreenshotManager::RemoveInvlidFileNameChar("a:b?c*<d>|e\"f/g\\h"), "abcdefgh");

  // Added while authoring, the manager names its object after itself.
  SceneObject& object = SceneObject::Create("GameObject");
  object.AddComponent<MobileScreenshotManager>().OnReset();
  EXPECT_EQ(object.name(), "MobileScreenshotManager");
  EXPECT_EQ(MobileScreenshot::GetShortTypeName("MobileScreenshot.MobileScreenshotElement"),
            "MobileScreenshotElement");
}

// The first folder has "png" in its name but holds a .jpg, which catches a format check that
// searches the whole path. The test does not create that folder itself, so writing has to.
TEST_F(ScreenshotFilesTest, TheBytesFollowTheExtensionWhateverTheFolderIsCalled) {
  Image picture = Filled(16, 8, {0.2f, 0.6f, 0.9f, 1});
  fs::path pngFolder = data() / "png shots";
  struct Case {
    fs::path file;
    std::string magic;
  };
  for (const Case& c : {Case{pngFolder / "20261229102030.jpg", "\xFF\xD8\xFF"},
                        Case{pictures() / "20261229102031.png", "\x89PNG"}}) {
    ScreenshotRecord record = MobileScreenshotManager::TextureToFile(picture, c.file.string());
    ASSERT_TRUE(record && !record->path.empty()) << c.file;
    EXPECT_EQ(Head(c.file.string(), c.magic.size()), c.magic) << c.file;
    EXPECT_TRUE(record->tex);
  }
  LogCapture log;
  // A plain file stands where a folder is needed, so nothing can be created below it. Callers
  // still get a record, and its empty path is the sign of failure.
  Touch(data() / "a file");
  for (const std::string& bad : {std::string(), (data() / "a file" / "x.jpg").string()}) {
    ScreenshotRecord record = MobileScreenshotManager::TextureToFile(picture, bad);
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->path.empty());
  }
  EXPECT_EQ(log.errors.size(), 2u);
}

// With the clock frozen, the three names would be identical and each save would overwrite the
// last. FreeFileName looks at what is on disk, so each picture must be written before the next
// name is asked for.
TEST_F(ScreenshotFilesTest, TwoPicturesOfOneSecondAreBothKeptNewestFirst) {
  Image picture = Filled(16, 8, {0.2f, 0.6f, 0.9f, 1});
  std::vector<std::string> saved;
  for (int i = 0; i < 3; ++i) {
    ScreenshotRecord record = MobileScreenshotManager::TextureToFile(
        picture,
        MobileScreenshotManager::FreeFileName(MobileScreenshotManager::GetFullFileName("")));
    ASSERT_TRUE(record && !record->path.empty());
    saved.push_back(record->path);
  }
  EXPECT_EQ(fs::path(saved[0]).filename(), "20261229102030.jpg");
  EXPECT_EQ(fs::path(saved[1]).filename(), "20261229102030_2.jpg");
  EXPECT_EQ(MobileScreenshotManager::LoadScreenshotPaths(),
            (std::vector<std::string>{saved[2], saved[1], saved[0]}));
  // A suffix counts only as an underscore followed by digits. This check matters beyond listing,
  // because clearing deletes files from the same folder.
  for (const char* stranger :
       {"20261229102030_.jpg", "20261229102030_x.jpg", "20261229102030-2.jpg"})
    EXPECT_FALSE(MobileScreenshotManager::IsScreenshotFileName(stranger)) << stranger;
}

TEST_F(ScreenshotFilesTest, ListingAndClearingTouchOnlyOurPicturesEvenInTheDataFolder) {
  // The pictures folder cannot be made, so the data folder with the saves is used.
  Touch(pictures());
  LogCapture log;
  std::string folder = MobileScreenshotManager::GetScreenshotFolder();
  // The folder ends in a separator, since joining with an empty name adds one. Code that appends a
  // file name directly to this string relies on it.
  EXPECT_EQ(fs::path(folder), data() / "");
  EXPECT_TRUE(log.Contains("ScreenShot --> Save Folder:"));
  // Two of these six names qualify. The others have no date, 13 digits instead of 14, a further
  // extension after .jpg, or belong to the saves.
  for (const char* name : {"20261229102030.jpg", "20261230080000.png", "notes.jpg",
                           "2026122910203.jpg", "20261229102030.jpg.bak", "preferences.db"}) {
    Touch(data() / name);
  }
  std::vector<std::string> paths = MobileScreenshotManager::LoadScreenshotPaths();
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_EQ(fs::path(paths[0]).filename(), "20261230080000.png");  // newest first
  EXPECT_EQ(fs::path(paths[1]).filename(), "20261229102030.jpg");

  SceneObject& object = SceneObject::Create("Shots");
  object.AddComponent<MobileScreenshotManager>().ClearAllScreenshots();
  EXPECT_TRUE(MobileScreenshotManager::LoadScreenshotPaths().empty());
  for (const char* kept :
       {"notes.jpg", "2026122910203.jpg", "20261229102030.jpg.bak", "preferences.db", "Tipper"}) {
    EXPECT_TRUE(fs::exists(data() / kept)) << kept;
  }
}

TEST_F(ScreenshotFilesTest, ACaptureThatCannotBeSavedLeavesTheGameRunningAndTheButtonOn) {
  SceneObject& object = SceneObject::Create("Shots");
  auto& manager = object.AddComponent<MobileScreenshotManager>();
  SceneObject& buttonObject = Element("Capture", {96, 96}).object();
  auto& button = buttonObject.AddComponent<Button>();
  // The scale starts at a known 1, so a pause left behind by the failed capture would show up
  // below.
  TimeManager::SetScale(1);
  LogCapture log;
  bool called = false;
  ScreenshotRecord reported;
  // No renderer draws here, so the screen cannot be read.
  manager.GetScreenshot(&button, [&](const ScreenshotRecord& data) {
    called = true;
    reported = data;
  });
  // The capture finishes during later frames, so the callback is checked after running two. It
  // must still be called on failure, with a record whose path is empty.
  Frames(2);
  EXPECT_TRUE(called);
  ASSERT_TRUE(reported);
  EXPECT_TRUE(reported->path.empty());
  EXPECT_FALSE(manager.inProcess);
  EXPECT_TRUE(button.interactable());
  EXPECT_EQ(TimeManager::scale(), 1.0f);
  EXPECT_FALSE(log.errors.empty());
  EXPECT_TRUE(MobileScreenshotManager::LoadScreenshotPaths().empty());

  // A camera list with nothing in it is refused the same way.
  EXPECT_TRUE(manager.GetScreenshotOfCameras({nullptr}, &button)->path.empty());
  // The two camera calls report refusal differently: the list version returns a record with an
  // empty path, the single version returns a null record. Neither may leave inProcess set, or
  // later captures would be blocked.
  EXPECT_EQ(manager.GetScreenshotOfCamera(nullptr, &button), nullptr);
  EXPECT_FALSE(manager.inProcess);
}

}  // namespace
}  // namespace tipper
