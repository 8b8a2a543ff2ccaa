/*
 * Builds roads from tile templates inside the running game and checks quotas, the position and
 * turn of each tile, the rebuild from saved lists, and the scenery of the chosen map. Creator
 * supplies a RoadMapCreator that does not build by itself, and the tests call its steps directly.
 * Where scenery depends on the map, SceneChanger's index is set before the scene or tile is
 * created.
 */
#include "game/gameplay/map/road_map.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/game_app.h"
#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "game/foundation/data/main.h"
#include "game/gameplay/map/map_skins.h"
#include "support/log_capture.h"

namespace tipper {
namespace {

// Without the environment variable the path is relative, so it is found only when the tests run
// from the folder that holds "tests".
std::filesystem::path Fixtures() {
  const char* root = std::getenv("TIPPER_TEST_ASSETS");
  return std::filesystem::path(root ? root : "tests/fixtures") / "roadmap";
}

/// The whole game over the packaged assets with the road-map fixtures on top.
class RoadMapTest : public testing::Test {
 protected:
  RoadMapTest()
      : home_(std::filesystem::temp_directory_path() /
              ("tipper-roadmap-" +
               std::string(testing::UnitTest::GetInstance()->current_test_info()->name()))),
        app_(GameOptions{.home = home_, .overlays = {Fixtures()}, .sound = AudioOutput::kSilent}) {
    app_.engine().scenes().LoadNow("Yard");
    app_.Step(1.0 / 60);
  }
  ~RoadMapTest() override {
    // Passing an error_code keeps a failed removal from throwing; an exception leaving a
    // destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(home_, ignored);
  }

  RoadMapCreator& Creator(int easy, int medium, int hard) {
    auto& creator = SceneObject::Create("Creator").AddComponent<RoadMapCreator>();
    // Switched off before any frame runs, so the road is built only when a test asks for it.
    creator.autoCreat = false;
    creator.maps = {"Road/Straight", "Road/Bend", "Road/Both"};
    creator.startMap = "Road/Start";
    creator.endMap = "Road/End";
    creator.easyCount = easy;
    creator.mediumCount = medium;
    creator.hardCount = hard;
    return creator;
  }

  // Declared before app_, which receives it on construction; members are initialised in this
  // order. The folder carries the test's name, so different tests do not share saved data.
  std::filesystem::path home_;
  GameApp app_;
};

TEST_F(RoadMapTest, AGeneratedRoadSpendsItsQuotasAndRebuildsTheSameWithoutChance) {
  RoadMapCreator& creator = Creator(2, 1, 0);
  // Leaves out "Road/Both", which spends two quotas at once and would upset the count of three
  // tiles.
  creator.maps = {"Road/Straight", "Road/Bend"};
  creator.CrearWorld();
  // Two easy and one medium tile between the start and the end.
  ASSERT_EQ(creator.mapsName.size(), 3u);
  EXPECT_EQ(creator.BestTime, 3 * RoadMapCreator::kSecondsPerTile);
  ASSERT_EQ(creator.loadmap.size(), 5u);
  EXPECT_EQ(creator.loadmap.front()->object().name(), "Start");
  EXPECT_EQ(creator.loadmap.back()->object().name(), "End");
  // Each tile stands one cell on from the one before, along its exit.
  Vec2 cell{0, 0};
  for (size_t i = 0; i < creator.mapsName.size(); ++i) {
    // loadmap has the start tile at index 0, so loadmap[i] is the tile before mapsName[i], and its
    // exit is the way into this one. The first step always goes north, (0, 1).
    const Vec2 entry = i == 0 ? Vec2(0, 1) : creator.loadmap[i]->outMapVec;
    cell += entry;
    EXPECT_EQ(creator.mapIndex[i], cell) << i;
    EXPECT_NEAR(creator.mapsPosition[i].x, RoadMapCreator::kCell * cell.x, 1e-3) << i;
    EXPECT_NEAR(creator.mapsPosition[i].z, RoadMapCreator::kCell * cell.y, 1e-3) << i;
  }

  // With all quotas at zero, whatever LoadLevel builds must come from the copied lists.
  RoadMapCreator& copy = Creator(0, 0, 0);
  copy.mapsName = creator.mapsName;
  copy.mapsPosition = creator.mapsPosition;
  copy.mapsAnlge = creator.mapsAnlge;
  copy.startMapPosition = creator.startMapPosition;
  copy.endMapPosition = creator.endMapPosition;
  copy.endMapAngle = creator.endMapAngle;
  copy.LoadLevel();
  ASSERT_EQ(copy.object().childCount(), 5u);
  for (size_t i = 0; i < creator.mapsName.size(); ++i) {
    // Child i matches saved tile i, so the start and end tiles are not placed ahead of the others.
    const SceneObject& tile = copy.object().child(i);
    EXPECT_EQ(tile.name(), creator.mapsName[i]);
    EXPECT_NEAR(glm::distance(tile.transform().position(), creator.mapsPosition[i]), 0, 1e-3);
  }
  copy.ClearAllChild();
  EXPECT_EQ(copy.object().childCount(), 0u);
}

TEST_F(RoadMapTest, ATileOfTwoKindsSpendsTheFirstQuotaEvenWhenTheSecondStopsIt) {
  RoadMapCreator& creator = Creator(2, 0, 0);
  creator.maps = {"Road/Both"};
  // CreatOne draws on these remaining counts, filled by hand here because CrearWorld is not
  // called. The tile takes one easy, 2 to 1, then finds no medium left and is dropped, but the
  // easy one is not given back.
  creator.easyCountSave = 2;
  creator.mediumCountSave = 0;
  creator.CreatOne();
  EXPECT_EQ(creator.easyCountSave, 1);
  EXPECT_TRUE(creator.mapsName.empty());
  EXPECT_EQ(creator.object().childCount(), 0u);
}

TEST_F(RoadMapTest, TilesTurnToTheirTablesAndTheEndFacesTheLastExit) {
  struct Case {
    const char* tile;
    Vec2 entry;
  } cases[] = {{"Road/Straight", {1, 0}},
               {"Road/Straight", {0, -1}},
               {"Road/Bend", {0, 1}},
               {"Road/Bend", {-1, 0}}};
  for (const Case& c : cases) {
    SceneObject* made = app_.engine().templates().Instantiate(c.tile);
    ASSERT_NE(made, nullptr);
    Map& tile = *made->GetComponent<Map>();
    tile.ChooseRotateRandom(c.entry);
    // The road leaves where the turned tile points its exit: a straight
    // keeps the direction, a bend turns it a quarter either way.
    const float yaw = glm::radians(tile.transform().eulerAngles().y);
    if (tile.is90) {
      // A zero dot product means a quarter turn to either side, so the random choice between the
      // two cannot fail the test.
      EXPECT_EQ(std::abs(glm::dot(tile.outMapVec, c.entry)), 0) << c.tile;
    } else {
      EXPECT_EQ(tile.outMapVec, c.entry) << c.tile;
      // Entry (1, 0) needs a sine of size 1, a yaw of 90 or 270 degrees; entry (0, -1) needs 0, a
      // yaw of 0 or 180.
      EXPECT_NEAR(std::abs(std::sin(yaw)), std::abs(c.entry.x), 1e-4) << c.tile;
    }
    Destroy(*made);
  }
  RoadMapCreator& creator = Creator(1, 0, 0);
  creator.maps = {"Road/Straight"};
  creator.CrearWorld();
  // The last exit runs north, so the end tile turns to face back south.
  EXPECT_NEAR(creator.endMapAngle.y, 180, 1e-3);
  // One tile stands between the ends: start at cell 0, tile at cell 1, end at cell 2.
  EXPECT_EQ(creator.endMapPosition, Vec3(0, 0, 2 * RoadMapCreator::kCell));
}

TEST_F(RoadMapTest, PlaceholdersTakeTheirVariantInTheGarageAndKeepTheirPose) {
  // Outside the garage a placeholder waits for the authoring buttons.
  SceneObject* yard = FindObject("Yard");
  ASSERT_NE(yard, nullptr);
  EXPECT_NE(yard->FindChild("Placeholder"), nullptr);

  // Chosen before the scene loads, because the placeholders pick their variant from it as they
  // start.
  SceneChanger::SetIndex(0);
  app_.engine().scenes().LoadNow("Garage");
  app_.Step(1.0 / 60);
  app_.Step(1.0 / 60);
  SceneObject* garage = FindObject("Yard");
  ASSERT_NE(garage, nullptr);
  EXPECT_EQ(garage->FindChild("Placeholder"), nullptr);
  SceneObject* tree = garage->FindChild("Start");
  ASSERT_NE(tree, nullptr);
  // Position and scale are the placeholder's own, handed on to the object that replaces it.
  EXPECT_EQ(tree->transform().position(), Vec3(4, 0, 2));
  EXPECT_EQ(tree->transform().localScale(), Vec3(2, 2, 2));

  // A variant of density 0 leaves nothing; one that does not exist is logged.
  LogCapture log;
  auto& group = garage->AddComponent<ItemSkinGroup>();
  for (int variant : {1, 7}) {
    SceneObject& spot = SceneObject::Create("Spot", garage);
    spot.AddComponent<ItemSkin>().type = "Tree";
    // The 7 only selects the other branch; the variant asked for there is 3, as the log line below
    // says.
    variant == 1 ? group.Creart1() : group.Creart3();
    app_.Step(1.0 / 60);
  }
  // The placeholder goes in both cases, even when there is nothing to put in its place.
  EXPECT_EQ(garage->FindChild("Spot"), nullptr);
  EXPECT_EQ(garage->FindChild("End"), nullptr);
  EXPECT_TRUE(log.Contains("No scenery variant 3 of Skin/Tree"));
}

TEST_F(RoadMapTest, TheChosenMapDressesTheGroundAndTilesKeepItsVariant) {
  auto user = Main::Sington().GetUserData();
  user->nowScene = std::string("scene2");
  auto road = std::make_shared<Material>();
  auto& changer = SceneObject::Create("Changer").AddComponent<SceneChanger>();
  changer.road = road;
  changer.FreashScene();
  ASSERT_NE(road->mainTexture(), nullptr);
  EXPECT_EQ(road->mainTexture()->path(), "Textures/Ground/quarry_road.png");

  // Set before the tile is made. Its children are named after the variants, and only the one
  // matching the index stays active.
  SceneChanger::SetIndex(2);
  SceneObject* tile = app_.engine().templates().Instantiate("Road/Straight");
  app_.Step(1.0 / 60);
  for (const char* variant : {"0", "1", "2", "3"}) {
    EXPECT_EQ(tile->FindChild(variant)->activeSelf(), std::string(variant) == "2") << variant;
  }
}

}  // namespace
}  // namespace tipper
