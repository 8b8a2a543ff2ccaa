/*
 * Checks which screen orientations are accepted and how windows and the manager react when the
 * screen or the device turns. The first test runs a table through a static check, while the others
 * set the Screen size first, because the answers are read from its shape. The follower and manager
 * tests also run frames, since part of their result is read only after an update.
 */
#include <gtest/gtest.h>

#include "engine/canvas/canvas.h"
#include "engine/scene/screen.h"
#include "game/promotion/widgets/promot_orientation.h"
#include "game/ui/ui_harness.h"

namespace tipper {
namespace {

using O = ScreenOrientation;

class PromotOrientationTest : public testing_support::UiTest {};

// The flags go right, left, portrait, upside down, so right comes before left. Swapping the first
// two would still compile and would change what the rows below mean.
ScreenOrientationConfig Config(O orientation, bool right, bool left, bool portrait, bool upside) {
  return {"test", orientation, right, left, portrait, upside};
}

TEST_F(PromotOrientationTest, AllowedOrientationsOfFixedAndAutomaticSettings) {
  struct Case {
    O asked;
    ScreenOrientationConfig config;
    bool allowed;
  };
  // The two landscapes are not treated alike. A request for LandscapeLeft passes where just the
  // right one is set, whether fixed or by flag, but LandscapeRight is refused where just the left
  // one is set. Unknown is refused even with all four flags on.
  const Case cases[] = {
      {O::LandscapeLeft, Config(O::LandscapeRight, false, false, false, false), true},
      {O::LandscapeLeft, Config(O::AutoRotation, true, false, false, false), true},
      {O::LandscapeRight, Config(O::LandscapeLeft, false, false, false, false), false},
      {O::LandscapeRight, Config(O::AutoRotation, false, true, false, false), false},
      {O::Portrait, Config(O::Portrait, false, false, false, false), true},
      {O::PortraitUpsideDown, Config(O::AutoRotation, false, false, true, false), false},
      {O::Unknown, Config(O::AutoRotation, true, true, true, true), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PromotOrientationManager::CheckIsAvailableOrientation(c.asked, c.config), c.allowed)
        << static_cast<int>(c.asked) << " by " << c.config.ToString();
  }
}

TEST_F(PromotOrientationTest, DirectionsFollowTheWindowsShape) {
  Screen::SetSize({800, 600});
  EXPECT_EQ(PromotOrientationManager::screenOrientation(), O::LandscapeRight);
  // In an 800 by 600 window Portrait clamps to the landscape direction, while PortraitUpsideDown
  // keeps the portrait one.
  EXPECT_EQ(ScreenOrientationConfig::ClampScreenDirectionType(O::Portrait), kLandscapeDirection);
  EXPECT_EQ(ScreenOrientationConfig::ClampScreenDirectionType(O::PortraitUpsideDown),
            kPortraitDirection);
  Screen::SetSize({600, 800});
  EXPECT_EQ(PromotOrientationManager::screenDirection(), kPortraitDirection);
  EXPECT_EQ(ScreenOrientationConfig::ClampScreenDirectionType(O::LandscapeRight),
            kLandscapeDirection);
}

TEST_F(PromotOrientationTest, AWindowTurnsItsReferenceWithTheScreenAndRaisesItsEvent) {
  root->GetComponent<CanvasScaler>()->referenceResolution = {1920, 1080};
  SceneObject& window = Element("Window", {100, 100}).object();
  SceneObject& tall = Element("Tall", {10, 10}, &window).object();
  SceneObject& wide = Element("Wide", {10, 10}, &window).object();
  Screen::SetSize({600, 800});
  // The window is inactive while the follower gets its item lists and listener, so that switching
  // it on below is the first time it acts with them in place.
  window.SetActive(false);
  auto& follower = window.AddComponent<PromotCanvasOrientation>();
  follower.portraitStateItems = {Ref<SceneObject>(&tall)};
  follower.landscapeStateItems = {Ref<SceneObject>(&wide)};
  int changes = 0;
  follower._canvasOrientationChangeEvent.AddListener(follower, [&] { ++changes; });
  window.SetActive(true);
  EXPECT_EQ(root->GetComponent<CanvasScaler>()->referenceResolution, Vec2(1080, 1920));
  EXPECT_TRUE(tall.activeSelf());
  EXPECT_FALSE(wide.activeSelf());
  Frames(1);
  EXPECT_EQ(changes, 1);

  Screen::SetSize({800, 600});
  // The follower gets 1.2 seconds to pick up the new shape, which turns 1080 by 1920 back into
  // 1920 by 1080.
  For(1.2);
  EXPECT_EQ(root->GetComponent<CanvasScaler>()->referenceResolution, Vec2(1920, 1080));
  EXPECT_TRUE(wide.activeSelf());
  EXPECT_FALSE(tall.activeSelf());
}

TEST_F(PromotOrientationTest, AnAutomaticSettingPinsAnAllowedOrientationUntilTheDeviceTurns) {
  Screen::SetSize({600, 800});
  PromotOrientationManager* manager = PromotOrientationManager::Instance();
  ASSERT_NE(manager, nullptr);
  PromotOrientationManager::platform().device = O::Unknown;  // lying flat
  manager->SetOrientationConfig(O::AutoRotation, true, true, false, false);
  // With the device's orientation unknown, the manager requests LandscapeRight, which the settings
  // allow, and keeps checking. Once the device reports LandscapeLeft, one frame is enough to hand
  // over to AutoRotation and end the check.
  EXPECT_EQ(PromotOrientationManager::platform().requested, O::LandscapeRight);
  EXPECT_TRUE(manager->needCheckScreenRotation);

  PromotOrientationManager::platform().device = O::LandscapeLeft;
  Frames(1);
  EXPECT_FALSE(manager->needCheckScreenRotation);
  EXPECT_EQ(PromotOrientationManager::platform().requested, O::AutoRotation);
  EXPECT_FALSE(PromotOrientationManager::platform().autorotateToPortrait);
  EXPECT_TRUE(PromotOrientationManager::platform().autorotateToLandscapeLeft);
}

}  // namespace
}  // namespace tipper
