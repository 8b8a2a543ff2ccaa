/*
 * Drives the screenshot preview, the gallery and the gallery button's badge as a player would,
 * with real picture files in a temporary home. Pictures are written to disk first; the preview
 * then saves or discards one, and the gallery reads the folder when shown. Both screens stop the
 * game's clock while open and must set it running again on closing. Page labels change as soon as
 * a step is made, whereas strip positions settle about a second later, so tests run time forward
 * before checking them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "../ui/ui_harness.h"
#include "engine/scene/engine.h"
#include "game/foundation/time/time_manager.h"
#include "game/screenshots/mobile_screenshot_auto_show.h"
#include "game/screenshots/mobile_screenshot_brower_button.h"
#include "game/screenshots/mobile_screenshot_element.h"
#include "game/screenshots/mobile_screenshot_manager.h"
#include "game/screenshots/mobile_screenshot_scroll_view.h"
#include "game/screenshots/screenshot_types.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "support/log_capture.h"

namespace tipper {
namespace {

namespace fs = std::filesystem;
using namespace MobileScreenshot;

/// The packaged manager with its preview and gallery, the gallery button of a
/// level's HUD, and a game home of the test's own.
class ScreenshotUiTest : public testing_support::UiTest {
 protected:
  // The paths must point at the temporary home before the manager exists or any picture is
  // written. The pointers taken here are borrowed from scene objects, and the fixture does not
  // delete them.
  ScreenshotUiTest() : saved_(GamePaths()) {
    std::string pattern = (fs::temp_directory_path() / "tipper-shots-XXXXXX").string();
    EXPECT_NE(mkdtemp(pattern.data()), nullptr);
    home = pattern;
    Paths paths = Paths::Under(home);
    paths.Create();
    SetGamePaths(paths);
    RegisterScreenshotTypes(runtime().types());
    galleryButton = Engine::Get().templates().Instantiate("UI/Screenshot/GalleryButton", root);
    manager = &MobileScreenshotManager::Instance();
    preview = manager->screenshotAutoShow.get();
    gallery = manager->scrollViewCanvas.get();
    captureButton = &Element("Capture", {96, 96}).object().AddComponent<Button>();
    Frames(1);
  }
  ~ScreenshotUiTest() override {
    SetGamePaths(saved_);
    std::error_code error;
    fs::remove_all(home, error);
  }

  /// A saved picture of one colour under a name of our own.
  ScreenshotRecord Picture(const std::string& stamp, Color color) {
    // The stamp should be 14 digits, or the gallery will not list the file. PNG keeps colours
    // exactly, which lets a test compare a loaded pixel with the colour given here. The folder
    // string already ends in a separator, so plain joining makes a valid path.
    Image image;
    image.width = 64;
    image.height = 36;
    image.rgba.resize(64 * 36 * 4);
    for (int y = 0; y < 36; ++y) {
      for (int x = 0; x < 64; ++x) image.SetPixel(x, y, color);
    }
    std::string path = MobileScreenshotManager::GetScreenshotFolder() + stamp + ".png";
    return MobileScreenshotManager::TextureToFile(image, path);
  }
  /// Opens the preview as a finished capture does.
  void Capture(const ScreenshotRecord& record) {
    // Locking comes first, as in a real capture: it takes the button that must be switched off now
    // and given back when the preview closes.
    manager->LockScreenshotProcess(captureButton);
    manager->CheckAutoShowScreenshotElement(record);
  }
  std::string IndexText() const { return gallery->pageIndexText->text(); }
  bool Open() const { return preview->object().activeInHierarchy(); }

  fs::path home;
  SceneObject* galleryButton = nullptr;
  MobileScreenshotManager* manager = nullptr;
  MobileScreenshotAutoShow* preview = nullptr;
  MobileScreenshotScrollView* gallery = nullptr;
  Button* captureButton = nullptr;

 private:
  Paths saved_;
};

TEST_F(ScreenshotUiTest, ThePreviewHoldsTheGameUntilSavedThenFliesIntoTheBadge) {
  ASSERT_TRUE(preview && gallery && galleryButton);
  Transform& dot = *galleryButton->GetComponent<MobileScreenshotBrowerButton>()->dotFlag;
  // With a count of zero the badge is shrunk to nothing, so its scale tells whether it is showing.
  EXPECT_EQ(dot.localScale(), Vec3(0));
  Capture(Picture("20261229100000", {1, 0, 0, 1}));
  EXPECT_TRUE(Open());
  EXPECT_FALSE(captureButton->interactable());
  For(5);
  EXPECT_TRUE(Open());  // manual mode waits for a choice
  EXPECT_EQ(TimeManager::scale(), 0.0f);

  preview->SaveCurrentScreenshot();
  For(1.2);
  EXPECT_TRUE(Open());  // still flying: it lands 1.35 s after the press
  // This makes 1.2 + 0.3 = 1.5 s since the press, just past the landing. Closing must undo
  // everything the capture took: the clock, the button and the inProcess flag.
  For(0.3);
  EXPECT_FALSE(Open());
  EXPECT_EQ(TimeManager::scale(), 1.0f);
  EXPECT_TRUE(captureButton->interactable());
  EXPECT_FALSE(manager->inProcess);
  EXPECT_EQ(MobileScreenshotBrowerButton::GetElementCount(), 1);
  For(0.6);
  EXPECT_NEAR(dot.localScale().x, 1, 1e-3);  // popped up
  // The flight shrinks this same root, so its first scale has to be restored or the next preview
  // would open tiny.
  EXPECT_EQ(preview->animationRoot->localScale(), preview->initLocalScale);

  // Discarding deletes the file at once and the count stays.
  ScreenshotRecord second = Picture("20261229100001", {0, 1, 0, 1});
  Capture(second);
  preview->DiscardCurrentScreenshot();
  EXPECT_FALSE(PathExists(second->path));
  For(1.1);
  EXPECT_FALSE(Open());
  EXPECT_EQ(MobileScreenshotBrowerButton::GetElementCount(), 1);

  // A second request while a preview is open is ignored.
  Capture(Picture("20261229100002", {0, 0, 1, 1}));
  manager->GetScreenshot(nullptr, nullptr);
  EXPECT_TRUE(Open());
}

TEST_F(ScreenshotUiTest, TheFlightShrinksTowardTheGalleryButtonBySize) {
  auto* badge = galleryButton->GetComponent<MobileScreenshotBrowerButton>();
  // Both sizes are set by hand so that the expected scale does not depend on the packaged layout.
  badge->rootTransform->SetSizeDelta({100, 100});
  preview->animationRoot->SetSizeDelta({1280, 720});
  preview->browerButton = badge;
  preview->object().SetActive(true);  // laid out while shown
  Frames(1);
  EXPECT_NEAR(preview->SaveEndScale(), 0.19f, 0.005f);
  // A hidden gallery button gives no target to shrink to, so the largest end scale is used
  // instead.
  galleryButton->SetActive(false);
  EXPECT_EQ(preview->SaveEndScale(), preview->maxAnimationLocalScale);
}

TEST_F(ScreenshotUiTest, TheBadgeCountIsKeptAndNeverBelowZero) {
  MobileScreenshotBrowerButton::FreshElementCount(-4);
  // The default of -1 tells a stored zero from a missing key, proving that -4 was clamped and
  // written.
  EXPECT_EQ(prefs.GetInt(MobileScreenshotBrowerButton::kCountKey, -1), 0);
  MobileScreenshotBrowerButton::AddElementCount(3);
  EXPECT_EQ(MobileScreenshotBrowerButton::GetElementCount(), 3);
  EXPECT_EQ(
      galleryButton->GetComponent<MobileScreenshotBrowerButton>()->targetElementCountText->text(),
      "3");
  // Opening the gallery counts as having seen the new pictures, so the badge goes back to zero.
  manager->Show(0);
  EXPECT_EQ(MobileScreenshotBrowerButton::GetElementCount(), 0);
}

TEST_F(ScreenshotUiTest, TheGalleryPagesRoundAnEndlessStripNewestFirst) {
  Picture("20261229100000", {1, 0, 0, 1});
  Picture("20261229100001", {0, 1, 0, 1});
  Picture("20261229100002", {0, 0, 1, 1});
  manager->Show(0);
  EXPECT_TRUE(gallery->object().activeInHierarchy());
  EXPECT_EQ(IndexText(), "1 / 3");
  EXPECT_EQ(fs::path(gallery->Data(0)->path).filename(), "20261229100002.png");
  for (const char* expected : {"2 / 3", "3 / 3", "1 / 3", "2 / 3"}) {
    gallery->PageStep(1);
    EXPECT_EQ(IndexText(), expected);
  }
  // The data index keeps growing past the number of pictures instead of wrapping. Four steps lead
  // to index 4, and 4 mod 3 = 1 is the second newest picture, the green one.
  For(1.1);
  EXPECT_EQ(gallery->CurrentDataIndex(), 4);
  MobileScreenshotElement* shown = gallery->Element(4);
  ASSERT_TRUE(shown && shown->image->texture());
  EXPECT_EQ(shown->image->texture()->image().Pixel(0, 0), Color(0, 1, 0, 1));
  EXPECT_EQ(TimeManager::scale(), 0.0f);

  // Far laps come back by whole laps, with no visible jump.
  for (int i = 0; i < 12; ++i) gallery->PageStep(1);
  // Twelve more steps from 4 make 16. Taking off five laps of 3 leaves 1, the same picture, and
  // keeps the strip from drifting ever further away.
  EXPECT_EQ(gallery->TargetDataIndex(), 1);

  manager->Hide();
  EXPECT_FALSE(gallery->object().activeInHierarchy());
  EXPECT_EQ(TimeManager::scale(), 1.0f);
}

// With fewer than two pictures the arrows are hidden altogether. With several and no looping they
// stay visible, but the one that would run past an end cannot be pressed.
TEST_F(ScreenshotUiTest, ArrowsShowOnlyForSeveralPicturesAndAnEmptyGallerySaysSo) {
  manager->Show(0);
  EXPECT_EQ(IndexText(), "0 / 0");
  EXPECT_TRUE(gallery->emptyListTip->activeInHierarchy());
  EXPECT_FALSE(gallery->leftButton->object().activeSelf());
  manager->Hide();

  Picture("20261229100000", {1, 0, 0, 1});
  manager->Show(0);
  EXPECT_EQ(IndexText(), "1 / 1");
  EXPECT_FALSE(gallery->emptyListTip->activeInHierarchy());
  EXPECT_FALSE(gallery->rightButton->object().activeSelf());
  manager->Hide();

  Picture("20261229100001", {1, 0, 0, 1});
  gallery->loop = false;
  manager->Show(0);
  EXPECT_TRUE(gallery->rightButton->object().activeSelf());
  EXPECT_FALSE(gallery->leftButton->interactable());
  gallery->PageStep(1);
  EXPECT_FALSE(gallery->rightButton->interactable());
  EXPECT_TRUE(gallery->leftButton->interactable());
}

TEST_F(ScreenshotUiTest, ABrokenFileOrAZeroPageWidthDoesNotStopTheGallery) {
  Picture("20261229100000", {1, 0, 0, 1});
  // The later stamp puts the broken file at index 0, so the gallery meets it first. It still
  // counts as a page and shows the empty colour in place of a picture.
  ASSERT_TRUE(WriteWholeFile(MobileScreenshotManager::GetScreenshotFolder() + "20261229100005.jpg",
                             "not a picture"));
  LogCapture log;
  manager->Show(0);
  For(0.2);
  EXPECT_EQ(IndexText(), "1 / 2");
  EXPECT_FALSE(log.errors.empty());
  EXPECT_EQ(gallery->Element(0)->image->color(), gallery->elementEmptyColor);
  gallery->PageStep(1);
  For(1.1);
  EXPECT_TRUE(gallery->Element(1)->image->texture());

  gallery->pagesOffset = -5000;  // no page width at all
  gallery->PageStep(1);
  For(1.1);
  // The distance is held at 1 or more, because turning a strip position into a page number would
  // otherwise divide by zero or flip its sign.
  EXPECT_GE(gallery->pageDistance(), 1.0f);
}

TEST_F(ScreenshotUiTest, ADragMovesTheStripAndLettingGoGlidesToTheNearestPage) {
  Picture("20261229100000", {1, 0, 0, 1});
  Picture("20261229100001", {0, 1, 0, 1});
  manager->Show(0);
  auto* surface =
      gallery->pageRoot->object().transform().parent()->GetComponent<MobileScreenshotDragSurface>();
  ASSERT_TRUE(surface);
  PointerEventData finger;
  surface->OnBeginDrag(finger);
  // Moving 0.6 of a page passes the halfway point, so page 1 is nearest and the release glides on
  // to it. A drag of 0.4 would fall back to page 0. Higher pages lie at negative positions, hence
  // the minus sign.
  finger.delta = {-0.6f * gallery->pageDistance(), 0};  // most of a page to the left
  surface->OnDrag(finger);
  Frames(1);
  EXPECT_EQ(IndexText(), "2 / 2");  // follows the finger while dragging
  surface->OnEndDrag(finger);
  For(1.1);
  EXPECT_NEAR(gallery->PagePosition(), -gallery->pageDistance(), 0.5f);
  EXPECT_EQ(gallery->CurrentDataIndex(), 1);
  // The slots stand a page apart, so each page shows its own picture.
  EXPECT_NEAR(std::abs(gallery->Element(1)->Position() - gallery->Element(0)->Position()),
              gallery->pageDistance(), 0.5f);
}

TEST(GalleryPagingTest, AStripPositionRoundsToTheNearestPageWithHalvesTowardPageZero) {
  // A view that belongs to no scene is enough here, since the page distance has a usable default.
  // Expected positions are multiples of it, so the cases hold for another default too.
  MobileScreenshotScrollView view;
  float d = view.pageDistance();
  struct Case {
    float position;
    int page;
  };
  // The page is the negated position over the distance, rounded with exact halves going toward
  // zero: 1.5 pages gives -1, while 1.6 gives -2.
  for (const Case& c : {Case{0, 0}, Case{1.5f * d, -1}, Case{-1.5f * d, 1}, Case{1.6f * d, -2},
                        Case{-0.4f * d, 0}, Case{-2 * d, 2}}) {
    EXPECT_EQ(view.CaculatePageIndex(c.position), c.page) << c.position / d;
  }
  // The % operator keeps the sign in C++, so -7 % 3 is -1 and needs another 3 added to reach 2. A
  // count of zero must be answered before any division, and gives 0.
  for (auto [index, count, wrapped] : {std::tuple{-1, 3, 2}, {5, 3, 2}, {4, 0, 0}, {-7, 3, 2}}) {
    EXPECT_EQ(MobileScreenshotScrollView::RepeatIndex(index, count), wrapped);
  }
}

}  // namespace
}  // namespace tipper
