/*
 * Checks the mini map and the tools for recording, adjusting and laying out poses. The map test
 * moves a world object and reads where its marker lands on the map. The pose test runs one parent
 * and child through a record, an adjuster and a tracker, each continuing from the state the last
 * one left. The level test goes from candidate spots to a generated level, saves its poses,
 * rebuilds it from them, switches its points on and off, and finally starves the generator of
 * spots.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/canvas/graphic.h"
#include "engine/canvas/rect_transform.h"
#include "game/gameplay/level/authoring_aids.h"
#include "game/gameplay/level/transform_records.h"
#include "game/gameplay/map/mini_map.h"
#include "game/gameplay/missions/park_area.h"
#include "game/gameplay/missions/park_triger.h"
#include "mission_world.h"
#include "support/log_capture.h"

namespace tipper {
namespace {

using testing_support::GameplayWorld;

class LevelToolsTest : public testing::Test, public GameplayWorld {};

TEST_F(LevelToolsTest, MarkersShowOnceAndAlwaysVisibleOnesStayInsideTheMap) {
  // The four limits stand 100 from the centre, which is where the expected range of 100 comes
  // from.
  SceneObject& ui =
      Make("UI/TestMap", R"({"name": "MapRoot", "components": {"RectTransform": {}, "Canvas": {},
      "MiniMap": {"map": "Map", "center": ".", "limits": ["Top", "Bottom", "Left", "Right"]}},
      "children": [{"name": "Map", "components": {"RectTransform": {}}},
                   {"name": "Top", "position": [0, 100, 0]}, {"name": "Bottom", "position": [0, -100, 0]},
                   {"name": "Left", "position": [-100, 0, 0]}, {"name": "Right", "position": [100, 0, 0]}]})");
  MiniMap& map = *ui.GetComponent<MiniMap>();
  SceneObject& far = SceneObject::Create("Far");
  // World x and z become the map's x and y. Here x 500 lies far outside the map while z 20 lies
  // inside, so only one axis should be held back.
  far.transform().SetPosition({500, 0, 20});
  MiniMapPoint& point = far.AddComponent<MiniMapPoint>();
  RunFor(0.1);
  EXPECT_EQ(map.range, 100);
  ASSERT_EQ(map.points.size(), 1u);
  // Markers are compared relative to the map's root, so the result does not depend on where the
  // canvas puts that root.
  Vec3 origin = ui.transform().position();
  Vec3 marker = point.inMiniMapUI->transform().position() - origin;
  EXPECT_NEAR(marker.x, 100, 1e-3);  // x held at the right edge, y inside already
  EXPECT_NEAR(marker.y, 20, 1e-3);

  point.SetEnabled(false);
  point.SetEnabled(true);
  // Enabling a point that is already enabled must not list it again, and the run that follows must
  // not create a second marker for it.
  point.SetEnabled(true);
  EXPECT_EQ(map.points.size(), 1u);
  RunFor(0.1);
  EXPECT_EQ(ui.FindChild("Map")->childCount(), 1u);

  map.useRange = true;  // now on the circle, in the marker's own direction
  // The offset (300, 400) is 500 long and is scaled by 100 / 500 to (60, 80). Holding each axis at
  // its edge would have given (100, 100).
  far.transform().SetPosition({300, 0, 400});
  RunFor(0.05);
  marker = point.inMiniMapUI->transform().position() - origin;
  EXPECT_NEAR(marker.x, 60, 1e-3);
  EXPECT_NEAR(marker.y, 80, 1e-3);
}

TEST_F(LevelToolsTest, PoseRecordsAndAdjustmentsWorkInTheirSpace) {
  SceneObject& parent = SceneObject::Create("Parent");
  parent.transform().SetPosition({10, 0, 0});
  SceneObject& child = SceneObject::Create("Child", &parent);
  child.transform().SetLocalPosition({1, 2, 3});
  child.transform().SetLocalScale({2, 2, 2});

  TransformInfo info;
  info.scale = {5, 5, 5};
  // The first flag selects local space: the record holds (1, 2, 3), although the child stands at x
  // 11 in the world.
  info.SaveInfo(child.transform(), true, true);
  EXPECT_EQ(info.position, Vec3(1, 2, 3));
  EXPECT_EQ(info.scale, Vec3(5, 5, 5));  // scale ignored: the old one stays
  info.Reset();
  // After Reset the record loads as a world pose. The child lands on the world's origin, not on
  // its parent at x 10, and its scale of 2 is left alone.
  info.LoadInfo(child.transform());
  EXPECT_EQ(child.transform().position(), Vec3(0));
  EXPECT_EQ(child.transform().localScale(), Vec3(2, 2, 2));

  // A quarter turn about y points the child's own z axis along the parent's x, which is what tells
  // Self apart from Local. The parent is not turned, so Local and World agree.
  child.transform().SetLocalEulerAngles({0, 90, 0});
  TransformAdjust& adjust = child.AddComponent<TransformAdjust>();
  struct Case {
    TransformAdjustSpace space;
    Vec3 expected;  // local position after adding (0, 0, 1) to (0, 0, 0)
  };
  for (const Case& c :
       {Case{TransformAdjustSpace::Local, {0, 0, 1}}, Case{TransformAdjustSpace::Self, {1, 0, 0}},
        Case{TransformAdjustSpace::World, {0, 0, 1}}}) {
    // Adjust adds to the current position, so each case has to start from zero again.
    child.transform().SetLocalPosition({0, 0, 0});
    adjust.targetSpace = c.space;
    adjust.adjustValue = {0, 0, 1};
    adjust.Adjust();
    Vec3 p = child.transform().localPosition();
    EXPECT_NEAR(p.x, c.expected.x, 1e-5);
    EXPECT_NEAR(p.z, c.expected.z, 1e-5);
  }
  adjust.targetProperties = TransformProperties::Scale;
  adjust.targetCaculation = TransformAdjustCalculation::multiply;
  adjust.adjustValue = {1, 0.5f, 3};
  // Multiplies axis by axis: (2, 2, 2) by (1, 0.5, 3) gives (2, 1, 6).
  adjust.Adjust();
  EXPECT_EQ(child.transform().localScale(), Vec3(2, 1, 6));

  TransformTrack& track = SceneObject::Create("Shadow").AddComponent<TransformTrack>();
  // Comes before the fields are set, so that resetting cannot undo them.
  track.OnReset();
  track.targetTrackPositionTransform = Ref<Transform>(&parent.transform());
  // The flags work per axis: x and z follow the target, while its height of 7 must not reach the
  // shadow.
  track.trackPositionFlag = {1, 0, 1};
  parent.transform().SetPosition({3, 7, 4});
  Frames(1);
  EXPECT_EQ(track.transform().position(), Vec3(3, 0, 4));
}

TEST_F(LevelToolsTest, ALevelIsLaidOutFromDistinctSpotsAndRebuiltFromItsPoses) {
  folder.Write("Test/Point", R"({"name": "Point"})");
  folder.Write("Test/Final", R"({"name": "Final", "children": [{"name": "Area",
      "components": {"ParkArea": {"center": "Centre"}}, "children": [
      {"name": "Centre", "components": {"ParkTriger": {}}}, {"name": "effect"}]}]})");
  SceneObject& spots = SceneObject::Create("Spots");
  LevelMap& map = spots.AddComponent<LevelMap>();
  map.carStartPointPrefab = map.getOnAreaPrefab = map.getOffAreaPrefab = "Test/Point";
  map.finalPointPrefab = "Test/Final";
  // On and off spots with the same index share their x and differ in z, so a matching x later
  // identifies a pair.
  for (int i = 0; i < 5; ++i) {
    SceneObject& on = SceneObject::Create("On", &spots);
    on.transform().SetPosition({float(i), 0, 0});
    SceneObject& off = SceneObject::Create("Off", &spots);
    off.transform().SetPosition({float(i), 0, 10});
    map.missionlist.emplace_back(&on);
    map.missionPointOffList.emplace_back(&off);
  }
  map.finallist.emplace_back(&SceneObject::Create("FinalSpot"));

  SceneObject& level = SceneObject::Create("Level");
  LevelCreater_H& creator = level.AddComponent<LevelCreater_H>();
  // The creator is given no map here and has to come by the spots itself.
  creator.CreartLevel();
  ASSERT_EQ(creator.missionPointList.size(), 2u);
  std::set<float> used{creator.loaderStartPoint->transform().position().x};
  for (size_t i = 0; i < 2; ++i) {
    Vec3 on = creator.missionPointList[i]->transform().position();
    Vec3 off = creator.truckPointList[i]->transform().position();
    EXPECT_EQ(off.x, on.x);  // each truck point is its loading point's partner
    used.insert(on.x);
  }
  // Two loading points and the loader's start must take three different spots, whichever of the
  // five are picked.
  EXPECT_EQ(used.size(), 3u);
  EXPECT_EQ(level.child(0).name(), "finalPoint");
  // The final point comes first and the truck points stand at places 3 and 5, so the order of the
  // children is part of what is checked.
  EXPECT_EQ(level.child(3).name(), "TruckPoint0");

  creator.SavePointPosition();
  // Copied by value, because the point it is read from is replaced by the rebuild.
  Vec3 second = creator.truckPointList[1]->transform().position();
  creator.InstantiateLevel();
  Frames(1);  // the old points go at the end of the frame
  ASSERT_EQ(level.childCount(), 6u);
  EXPECT_EQ(level.child(5).name(), "TruckPoint1");
  EXPECT_EQ(level.child(5).transform().position(), second);

  ParkArea& area = *creator.finalPointParkArea;
  // Pretends that something is inside the area, so the count has to be cleared by the toggle and
  // not just happen to be zero.
  area.center->hitCount = 1;
  creator.ToggleFinalPoint(false);
  EXPECT_TRUE(area.succeed);
  EXPECT_EQ(area.center->hitCount, 0);
  creator.ToggleFinalPoint(true);
  EXPECT_FALSE(area.succeed);
  EXPECT_TRUE(area.object().FindChild("effect")->activeSelf());
  EXPECT_TRUE(creator.ToggleTruckPoint(1, false));
  // Two truck points give the indices 0 and 1; an index past the end returns false.
  EXPECT_FALSE(creator.ToggleTruckPoint(2, false));

  // Too few spots: the run is refused with a line, and nothing is half built.
  map.missionlist.resize(2);
  LogCapture log;
  creator.CreartLevel();
  EXPECT_TRUE(log.Contains("pairs are needed"));
  EXPECT_TRUE(creator.missionPointList.empty());
}

}  // namespace
}  // namespace tipper
