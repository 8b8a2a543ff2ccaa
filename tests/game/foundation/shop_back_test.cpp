/*
 * Opens the shop from two different scenes, taps its back button and checks which scene is active
 * shortly afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/runtime.h"
#include "game/foundation/flow/change_scene.h"
#include "game/gameplay/gameplay_harness.h"

namespace tipper {
namespace {

using testing_support::PlayingGame;

std::string ActiveScene() {
  const Scene* scene = Runtime::Get().activeScene();
  return scene ? scene->name() : "";
}

TEST(ShopBackTest, BackGoesToTheGarageThroughLoadingElseToWhereTheShopWasOpened) {
  struct Case {
    const char* from;
    const char* passesThrough;
  } cases[] = {{"Garage", "Loading"}, {"SceneSelect", "SceneSelect"}};
  for (const Case& c : cases) {
    // A new game for each case, so scenes visited in one cannot influence the other.
    PlayingGame game;
    game.Load(c.from);
    ChangeScene::StartChange("Shop", 100);
    game.Seconds(1);
    ASSERT_EQ(ActiveScene(), "Shop") << c.from;
    game.Down(0, game.Centre("Canvas/Back"));
    game.Frames(1);
    game.Up(0);
    // Short enough to find Loading still active on the way to the garage.
    game.Seconds(0.5);
    EXPECT_EQ(ActiveScene(), c.passesThrough) << c.from;
  }
}

}  // namespace
}  // namespace tipper
