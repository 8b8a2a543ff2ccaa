/*
 * Builds small levels from JSON templates or by hand, steps the engine, and checks where placement
 * components put things. The pose store is tried as a round trip: Save reads the scene into
 * fields, the objects are scattered, and Load writes the fields back. The other tests cover a
 * checkpoint's reset pose, a placeholder that turns into its template, a box that is dropped again
 * after landing, and markers that must leave their objects where they stand. Changes that
 * components make on their own are checked after at least one frame, while direct calls such as
 * Save, Load and RecordPos show at once.
 */
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/gameplay/input/touch_drag_pad.h"
#include "game/gameplay/level/authoring_aids.h"
#include "game/gameplay/level/car_park_game_rule.h"
#include "game/gameplay/level/transform_records.h"
#include "game/gameplay/machines/stock_heap.h"
#include "game/gameplay/machines/transmission_control.h"
#include "game/gameplay/vehicles/random_party_bus.h"
#include "game/gameplay/vehicles/ride_on.h"
#include "mission_world.h"
#include "support/log_capture.h"

// The placement components of a level template and the designer's pose store.

namespace tipper {
namespace {

using testing_support::GameplayWorld;

class LevelPlacementTest : public testing::Test, public GameplayWorld {
 protected:
  // World poses pass through parent transforms and quaternions, so they are compared axis by axis
  // to a millimetre. Values expected to come through unchanged use EXPECT_EQ instead.
  static void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
    EXPECT_NEAR(actual.z, expected.z, 1e-3);
  }
};

TEST_F(LevelPlacementTest, PosesOfTheKeyObjectsConveyorAndHeapAreStoredAndPutBack) {
  // A level as a designer leaves it: the points by name, conveyor and heap by type.
  Make("Test/Layout", R"({"name": "Layout", "children": [
      {"name": "Dump", "children": [
        {"name": "StartFinalPointLoad", "position": [1, 0, 2], "rotation": [0, 30, 0]},
        {"name": "EndFinalPointLoad", "position": [3, 0, 4]}]},
      {"name": "CarPositionCube", "position": [20, 9, 5], "rotation": [0, 90, 0]},
      {"name": "Belt", "position": [40, 0, 0], "rotation": [0, 45, 0],
       "components": {"TransmissionControl": {}}},
      {"name": "Heap", "position": [-30, 0, 12], "rotation": [0, 10, 0],
       "components": {"StartPointStockHeap": {}}}]})");
  SceneObject& ground = SceneObject::Create("Ground");
  // A box 1 m thick centred at y 5 has its top at 5.5, directly under the car's marker. Save must
  // take the car's height from here and not from the marker's own y of 9: 5.5 + 8 / 2 = 9.5.
  ground.transform().SetPosition({20, 5, 5});
  ground.AddComponent<BoxCollider>().SetSize({10, 1, 10});
  RunFor(0.1);

  ManyPos& poses = SceneObject::Create("Poses").AddComponent<ManyPos>();
  poses.carHeight = 8;
  poses.Save();
  EXPECT_EQ(poses.startParkPos, Vec3(1, 0, 2));
  EXPECT_EQ(poses.endParkPos, Vec3(3, 0, 4));
  ExpectNear(poses.transmissionPos, {40, 0, 0});
  EXPECT_NEAR(poses.transmissionRotation.y, 45, 1e-3);
  ExpectNear(poses.carPos, {20, 5.5f + 4, 5});  // half a truck above the ground's top
  ExpectNear(poses.startPointStockHeapPos, {-30, 0, 12});
  EXPECT_NEAR(poses.startPointStockHeapRotation.y, 10, 1e-3);

  // Everything moved about; a load puts it back.
  SceneObject& start = *FindObject("StartFinalPointLoad");
  SceneObject& car = *FindObject("CarPositionCube");
  TransmissionControl& belt = *FindObject("Belt")->GetComponent<TransmissionControl>();
  StartPointStockHeap& heap = *FindObject("Heap")->GetComponent<StartPointStockHeap>();
  // Position 99 and a zero rotation differ from what was saved for these four, so an object that
  // Load passed over would show up in the checks below.
  for (Transform* moved :
       {&start.transform(), &car.transform(), &belt.transform(), &heap.transform()}) {
    moved->SetPositionAndRotation({99, 99, 99}, Maths::Euler(0, 0, 0));
  }
  poses.Load();
  EXPECT_EQ(start.transform().localPosition(), Vec3(1, 0, 2));
  EXPECT_FALSE(car.activeSelf());  // the start is only a marker
  // The marker is hidden, yet its transform is still put back to the saved car position.
  ExpectNear(car.transform().position(), poses.carPos);
  ExpectNear(belt.transform().position(), {40, 0, 0});
  ExpectNear(heap.transform().position(), {-30, 0, 12});
  EXPECT_NEAR(heap.transform().eulerAngles().y, 10, 1e-3);

  // Zero poses mean "not in this level": the unloading end and the heap are hidden.
  poses.endParkPos = Vec3(0);
  poses.startPointStockHeapPos = Vec3(0);
  poses.Load();
  EXPECT_FALSE(FindObject("Dump")->FindChild("EndFinalPointLoad")->activeSelf());
  EXPECT_FALSE(heap.object().activeSelf());

  // A level without a start or a heap says so and keeps the rest.
  DestroyImmediate(car);
  DestroyImmediate(heap.object());
  LogCapture log;
  // A new place for the start point proves that Save went on to write it: the stored value was
  // still (1, 0, 2).
  start.transform().SetLocalPosition({7, 0, 7});
  poses.Save();
  EXPECT_TRUE(log.Contains("no object CarPositionCube to save"));
  EXPECT_TRUE(log.Contains("no ore heap to save"));
  EXPECT_EQ(poses.startParkPos, Vec3(7, 0, 7));
}

TEST_F(LevelPlacementTest, ARecordedResetPoseStandsAboveThePointFacingTheTarget) {
  CarParkGameRule& rule = SceneObject::Create("Rule").AddComponent<CarParkGameRule>();
  SceneObject& point = SceneObject::Create("Checkpoint");
  point.transform().SetPositionAndRotation({5, 1, 8}, Maths::Euler(0, 30, 0));
  RecordPosition& record = point.AddComponent<RecordPosition>();
  SceneObject& truck = SceneObject::Create("Truck");
  truck.transform().SetEulerAngles({0, 200, 0});
  // The point gives the position, raised by 2 m from y 1 to y 3, and the target gives the heading.
  // Nobody hands the rule to the recorder, yet the pose has to arrive in the rule's fields.
  record.RecordPos(&truck.transform());
  ExpectNear(rule.resetPosition, {5, 3, 8});
  EXPECT_NEAR(rule.resetAngle.y, 200, 1e-3);  // the target's heading, not its own
  EXPECT_EQ(record.pos, rule.resetPosition);

  LogCapture log;
  // A null target is logged, and the pose recorded earlier stays in force.
  record.RecordPos(nullptr);
  EXPECT_TRUE(log.Contains("no target"));
  ExpectNear(rule.resetPosition, {5, 3, 8});
}

TEST_F(LevelPlacementTest, APlaceholderBecomesItsTemplateWhereItStood) {
  // The template has to be on disk before the frame in which the placeholder looks it up by this
  // path.
  folder.Write("Test/Crate", R"({"name": "Crate", "children": [{"name": "Lid"}]})");
  // The copy takes the spot's place under the same parent.
  SceneObject& inYard = Make("Test/InYard", R"({"name": "Row", "position": [10, 0, 0], "children": [
      {"name": "Spot", "position": [1, 0, 0], "rotation": [0, 90, 0],
       "components": {"Replace": {"replaceObj": "Test/Crate"}}}]})");
  Frames(1);
  // One child means the placeholder is gone, not merely joined by the copy. The assertion also
  // guards child(0) below.
  ASSERT_EQ(inYard.childCount(), 1u);
  SceneObject& crate = inYard.child(0);
  EXPECT_EQ(crate.name(), "Crate");
  // The row's x of 10 plus the spot's local 1 gives 11, so the copy took over the local pose under
  // the same parent.
  ExpectNear(crate.transform().position(), {11, 0, 0});
  EXPECT_NEAR(crate.transform().eulerAngles().y, 90, 1e-3);

  LogCapture log;
  SceneObject& kept = Make("Test/Broken", R"({"name": "Spot",
      "components": {"Replace": {"replaceObj": "Test/Missing"}}})");
  Frames(1);
  EXPECT_TRUE(log.Contains("no template \"Test/Missing\""));
  // With no template to copy, the placeholder itself must survive; reading its name relies on
  // that.
  EXPECT_EQ(kept.name(), "Spot");
}

TEST_F(LevelPlacementTest, AFallingThingIsDroppedAgainInsideItsRectangle) {
  SceneObject& floor = SceneObject::Create("Floor");
  // Half a metre down with a 1 m thick box puts the floor's surface at y 0.
  floor.transform().SetPosition({0, -0.5f, 0});
  BoxCollider& catcher = floor.AddComponent<BoxCollider>();
  catcher.SetSize({200, 1, 200});
  SceneObject& ball = SceneObject::Create("Ball");
  ball.AddComponent<BoxCollider>().SetSize({1, 1, 1});
  ball.AddComponent<Rigidbody>().SetMass(10);
  RespawnController& respawn = ball.AddComponent<RespawnController>();
  respawn.StartingRange = {30, 50, 4, 2};  // x 30 to 34, z 50 to 52
  respawn.RespawnCollider = Ref<Collider>(&catcher);
  // The height bound of 15 lies below the lowest drop of 20 m, which leaves room for some falling
  // before the check.
  auto inside = [&](Vec3 p) {
    return p.x >= 30 && p.x <= 34 && p.z >= 50 && p.z <= 52 && p.y >= 15;
  };
  Frames(1);
  EXPECT_TRUE(inside(ball.transform().position()));
  // The frame just run may already have pulled the box slightly below its 20 m start, hence 19.9.
  EXPECT_GE(ball.transform().position().y, 19.9f);

  // It falls 20 to 40 m onto the floor, and is dropped again from up high.
  float lowest = 100;
  bool again = false;
  // The frame limit makes a missing second drop fail the test instead of looping forever.
  for (int i = 0; i < 250 && !again; ++i) {
    Frames(1);
    float y = ball.transform().position().y;
    // Only a jump of more than 10 m above the lowest point so far counts as a new drop; a small
    // bounce on the floor does not.
    again = y > lowest + 10;
    lowest = std::min(lowest, y);
  }
  // The 1 m box rests with its centre near 0.5, so a low below 2 shows that it really reached the
  // floor before going up again.
  EXPECT_LT(lowest, 2);
  EXPECT_TRUE(again);
  EXPECT_TRUE(inside(ball.transform().position()));
}

}  // namespace
}  // namespace tipper

namespace tipper {
namespace {

TEST_F(LevelPlacementTest, MarkersKeptForOldScenesLoadAndLeaveTheirObjectAlone) {
  // A ride-on's goal, a parked scenery car and an old drag button, as scenes place them.
  SceneObject& yard = Make("Test/Markers", R"({"name": "Yard", "children": [
      {"name": "Goal", "position": [4, 0, 2], "components": {"MotorMissionPoint": {}}},
      {"name": "Car", "position": [8, 0, 2], "components": {"RandomCar": {}}},
      {"name": "Pad", "components": {"RectTransform": {}, "TouchMoveBtn": {"flag": true}}}]})");
  // Half a second of running gives the components time to move or remove something, which the
  // checks below would then notice.
  RunFor(0.5);
  EXPECT_NE(yard.FindChild("Goal")->GetComponent<MotorMissionPoint>(), nullptr);
  EXPECT_NE(yard.FindChild("Car")->GetComponent<RandomCar>(), nullptr);
  // The template sets the flag to true, so this shows that the stored value reached the component.
  EXPECT_TRUE(yard.FindChild("Pad")->GetComponent<TouchMoveBtn>()->flag);
  // An old scene's drag event still finds its receiver.
  EXPECT_TRUE(yard.FindChild("Pad")->SendMessage("TouchMove"));
  // Exact comparison on purpose: a marker may not shift its object even slightly.
  EXPECT_EQ(yard.FindChild("Goal")->transform().position(), Vec3(4, 0, 2));
  EXPECT_EQ(yard.FindChild("Car")->transform().position(), Vec3(8, 0, 2));
  EXPECT_EQ(Runtime::Get().caughtCount(), 0);
}

}  // namespace
}  // namespace tipper
