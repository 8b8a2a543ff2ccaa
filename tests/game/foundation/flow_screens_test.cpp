/*
 * Runs the tip carousel and the splash screen on simulated time inside the UI harness. A test
 * builds its objects switched off, fills the component's fields, switches the object on, and then
 * lets a chosen number of seconds pass with For. The checks read the sprite, the colour's alpha
 * and the component's own state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas/graphic.h"
#include "engine/core/object.h"
#include "game/foundation/flow/change_tips.h"
#include "game/foundation/flow/splash_screen.h"
#include "game/ui/ui_harness.h"

namespace tipper {
namespace {

class FlowScreensTest : public testing_support::UiTest {
 protected:
  /// A component on an object that is shown only once its fields are set.
  template <class T>
  T& Inactive(const char* name) {
    // Switched off before the component is added, so what the component does on waking waits until
    // the test has set its fields and calls SetActive(true).
    SceneObject& object = Element(name, {100, 100}).object();
    object.SetActive(false);
    return object.AddComponent<T>();
  }
  UiImage& Picture(const char* name, SceneObject* parent = nullptr) {
    return Element(name, {100, 100}, parent).object().AddComponent<UiImage>();
  }
};

TEST_F(FlowScreensTest, TipsTurnOverFromTheOneAfterARandomPickAndFadeIn) {
  auto& tips = Inactive<ChangeTips>("Tips");
  UiImage& picture = Picture("Tip", &tips.object());
  tips.tipsImage = Ref<UiImage>(&picture);
  tips.tipsSprite = {"ui/tips/clock.png", "ui/tips/guide.png", "ui/tips/truck.png"};
  tips.changetime = 2;
  tips.object().SetActive(true);
  // The first index is random, so later checks are relative to it: starting at 2, the next is (2 +
  // 1) % 3 = 0.
  const int first = tips.nowIndex;
  EXPECT_EQ(picture.sprite(), tips.tipsSprite[first]);
  EXPECT_FLOAT_EQ(picture.color().a, 0);
  For(0.6);
  EXPECT_FLOAT_EQ(picture.color().a, 1);
  // Together with the 0.6 s above this makes 2.6 s, enough for one change at changetime 2 but not
  // for a second.
  For(2);
  EXPECT_EQ(tips.nowIndex, (first + 1) % 3);
  EXPECT_EQ(picture.sprite(), tips.tipsSprite[tips.nowIndex]);
}

TEST_F(FlowScreensTest, TipsWithNoPicturesOrNoTimeStandStill) {
  struct Case {
    const char* what;
    std::vector<std::string> sprites;
    float changetime;
    int changes;
  };
  const Case cases[] = {
      {"no pictures", {}, 2, 0},
      {"no time between", {"ui/tips/clock.png", "ui/tips/guide.png"}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto& tips = Inactive<ChangeTips>("Tips");
    UiImage& picture = Picture("Tip", &tips.object());
    tips.tipsImage = Ref<UiImage>(&picture);
    tips.tipsSprite = c.sprites;
    tips.changetime = c.changetime;
    tips.object().SetActive(true);
    const int start = tips.nowIndex;
    For(3);
    EXPECT_EQ(tips.nowIndex, start) << "changes only when asked to";
    // Here changes is a flag: 0 expects a picture without a sprite, 1 expects a sprite even though
    // the index never moves.
    EXPECT_EQ(picture.sprite().empty(), c.changes == 0);
  }
}

TEST_F(FlowScreensTest, TwoLogosFadeTheFirstOutAndKeepTheLastShown) {
  auto& splash = Inactive<SplashScreen>("Splash");
  UiImage& logo = Picture("Logo", &splash.object());
  logo.object().SetActive(false);
  splash.splashImage = Ref<UiImage>(&logo);
  // Three spans of 0.2 s give the first logo 0.6 s, so the check at 0.5 s comes too early for the
  // finish. By 1.1 s it must be set, before two full runs (1.2 s) would end, because the last logo
  // is not faded out.
  SplashScreen::SplashImage first{"ui/logo.png", {1, 1, 1, 0}, {1, 1, 1, 1}, 0.2f,
                                  0.2f,          0.2f,         {1, 1, 1, 0}, false};
  SplashScreen::SplashImage second = first;
  second.splashSprite = "ui/app_icon_256.png";
  splash.splashAnims = {first, second};
  splash.showPromotMoreGameList = false;
  splash.object().SetActive(true);
  // The copies follow the template under its parent.
  std::vector<UiImage*> copies;
  for (SceneObject* child : splash.object().children()) {
    // The template is itself a child of the splash object, so it is left out by address and only
    // the copies are counted.
    if (child != &logo.object()) copies.push_back(child->GetComponent<UiImage>());
  }
  ASSERT_EQ(copies.size(), 2u);
  For(0.5);
  EXPECT_FALSE(splash.hasFinishLogo);
  For(0.6);
  EXPECT_TRUE(splash.hasFinishLogo);
  EXPECT_FLOAT_EQ(copies[0]->color().a, 0);
  EXPECT_FLOAT_EQ(copies[1]->color().a, 1);
}

}  // namespace
}  // namespace tipper
