/*
 * Tests the level's triggers, stop points, gauges, counters and target list one at a time, in
 * small worlds built by hand instead of a loaded level. A typical test creates components in code
 * or from JSON, moves a collider by setting its position, steps time so that physics sees the
 * move, and reads the resulting fields. Notifications are checked through BusLog, which the
 * LevelObjectsTest fixture registers as an observer before the test body runs. Objects that need
 * their references at wake-up are built inactive, filled in and then activated.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/canvas/text.h"
#include "engine/render/mesh_renderer.h"
#include "game/foundation/messaging/notification_center.h"
#include "game/foundation/time/time_manager.h"
#include "game/gameplay/level/car_park_game_rule.h"
#include "game/gameplay/level/fill_gauges.h"
#include "game/gameplay/level/star_countdown.h"
#include "game/gameplay/level/weather.h"
#include "game/gameplay/map/mini_map.h"
#include "game/gameplay/missions/goal_nodes.h"
#include "game/gameplay/missions/in_game_mission.h"
#include "game/gameplay/missions/level_triggers.h"
#include "game/gameplay/missions/park_node.h"
#include "game/gameplay/vehicles/drivable_car.h"
#include "mission_world.h"
#include "support/log_capture.h"

namespace tipper {
namespace {

using testing_support::GameplayWorld;

/// Writes every notification name it is registered for.
class BusLog : public Component {
 public:
  // Ties each notification name to its method, so the names here must match those the fixture
  // observes.
  static void Describe(Type<BusLog>& type) {
    type.Operation("OutSide", &BusLog::OutSide)
        .Operation("MissionComplete", &BusLog::MissionComplete)
        .Operation("LoaderBeginStone", &BusLog::LoaderBeginStone)
        .Operation("GoodChange", &BusLog::GoodChange);
  }
  void OutSide() { names.push_back("OutSide"); }
  void MissionComplete() { names.push_back("MissionComplete"); }
  void LoaderBeginStone() { names.push_back("LoaderBeginStone"); }
  // Stores the sender's count as it stands when the note is posted. A sender that is missing or of
  // another type is stored as -99, which fails a check on the count instead of crashing.
  void GoodChange(NotificationCenter::Notification& note) {
    auto* trigger = dynamic_cast<GoodTriger*>(note.sender.get());
    goods.push_back(trigger ? trigger->totleGoods : -99);
  }
  std::vector<std::string> names;
  std::vector<int> goods;
};

class LevelObjectsTest : public testing::Test, public GameplayWorld {
 protected:
  // The type is registered before a BusLog is created, and the observers are added last, once
  // there is a component to receive the notes.
  LevelObjectsTest() {
    engine().runtime().types().Register<BusLog>("BusLog");
    bus = &SceneObject::Create("Bus").AddComponent<BusLog>();
    for (const char* name : {"OutSide", "MissionComplete", "LoaderBeginStone", "GoodChange"}) {
      NotificationCenter::DefaultCenter().AddObserver(*bus, name);
    }
  }
  // Both vehicles are assigned before any frame is stepped, so the controller has them from its
  // first update on.
  CarParkGameRule& Rule() {
    CarParkGameRule& rule = SceneObject::Create("Rule").AddComponent<CarParkGameRule>();
    rule.userCar = Ref<DrivableCar>(&SceneObject::Create("Truck").AddComponent<DrivableCar>());
    rule.userLoader = Ref<DrivableCar>(&SceneObject::Create("Loader").AddComponent<DrivableCar>());
    return rule;
  }
  /// Moves `who` into the trigger and out again, a few steps each.
  void Through(Collider& who, Vec3 inside, Vec3 outside) {
    // Setting a position does not itself raise a trigger event; the steps after it do. Without the
    // first RunFor the body would be outside again before physics ever saw it inside.
    who.transform().SetPosition(inside);
    RunFor(0.06);
    who.transform().SetPosition(outside);
    RunFor(0.06);
  }
  BusLog* bus;
};

TEST_F(LevelObjectsTest, TriggersReactOnlyToTheirTagOrName) {
  struct Case {
    const char* component;
    const char* name;
    const char* tag;
    std::vector<std::string> posted;
  };
  // The rows pair a match with a near miss: "player" in lower case is not "Player", EndTriger
  // ignores a body named ParkCube that lacks the tag, and CubeTrriger goes by name, so "Cube 3"
  // fails even with the tag.
  const Case cases[] = {
      {"OutSideTriger", "Body", "Player", {"OutSide"}},     {"OutSideTriger", "Body", "player", {}},
      {"EndTriger", "Body", "Player", {"MissionComplete"}}, {"EndTriger", "ParkCube", "", {}},
      {"CubeTrriger", "Cube 2", "", {"LoaderBeginStone"}},  {"CubeTrriger", "Cube 3", "Player", {}},
  };
  float z = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.component) + " " + c.name + " " + c.tag);
    // Triggers from earlier rows stay in the scene, so each row works 100 further along z, with
    // its body waiting 50 away from its own trigger.
    z += 100;
    BoxCollider& trigger = TriggerBox("Trigger", {0, 0, z});
    trigger.object().AddComponent(*engine().runtime().types().Find(c.component));
    BoxCollider& body = Sensor(c.name, {0, 0, z + 50}, c.tag);
    RunFor(0.04);
    // Cleared after the settling steps, so just the crossing itself is judged.
    bus->names.clear();
    Through(body, {0, 0, z}, {0, 0, z + 50});
    EXPECT_EQ(bus->names, c.posted);
  }
}

TEST_F(LevelObjectsTest, ADeadZoneCrashesOnEntryAndExitButFailsOnce) {
  CarParkGameRule& rule = Rule();
  rule.userCar->canControl = true;
  TriggerBox("Pit", {0, 0, 0}).object().AddComponent<DeadZone>();
  BoxCollider& sensor = Sensor("ParkCube", {0, 0, 30});
  RunFor(0.04);
  // One crossing gives the zone both an entry and an exit while the controller is there to take
  // them.
  Through(sensor, {0, 0, 0}, {0, 0, 30});
  RunFor(0.2);
  EXPECT_TRUE(rule.isFail);
  EXPECT_FALSE(rule.userCar->canControl);
  EXPECT_EQ(TimeManager::scale(), 0.5f);

  // With no controller the zone logs and does nothing else.
  DestroyImmediate(rule.object());
  LogCapture log;
  Through(sensor, {0, 0, 0}, {0, 0, 30});
  EXPECT_EQ(log.Count("no level controller to crash the vehicle"), 2);
  EXPECT_EQ(Runtime::Get().caughtCount(), 0);
}

TEST_F(LevelObjectsTest, AStoneLeavingItsAreaCountsOnceAndCompletesTheStoneNode) {
  CarParkGameRule& rule = Rule();
  InGameMission& missions = SceneObject::Create("Missions").AddComponent<InGameMission>();
  rule.ingameMission = Ref<InGameMission>(&missions);
  // The area is a child of its node and points back to it with "..". Its box reaches 2 each way
  // from the origin, so a rock at the origin is inside and one at z 30 is well outside.
  SceneObject& node = Make("Mission/Stone", R"({"name": "StoneNode", "components": {
      "GetStoneArea": {"nodeName": "StoneNode", "stoneTrigger": "Area"}},
      "children": [{"name": "Area", "components": {"BoxCollider": {"isTrigger": true,
          "size": [4, 4, 4]}, "Stonetrigger": {"area": ".."}}}]})");
  // After one frame the node has been counted by the missions and its area is switched off until
  // the mission starts.
  Frames(1);
  EXPECT_EQ(missions.nowstoneMissionNumber, 1);
  EXPECT_FALSE(node.child(0).activeSelf());
  BoxCollider& stone = Sensor("Rock", {0, 0, 0}, "stone");
  // The rock already lies in the area when the mission starts. The steps that follow let the
  // trigger take it in, so that the later move to z 30 counts as leaving.
  node.GetComponent<GetStoneArea>()->MissionStart();
  EXPECT_EQ(missions.mainTarget.size(), 1u);
  RunFor(0.06);
  stone.transform().SetPosition({0, 0, 30});
  RunFor(0.06);
  EXPECT_EQ(missions.allStoneMissionNumber, 1);
  EXPECT_FALSE(node.GetComponent<GetStoneArea>()->isActive);
  EXPECT_TRUE(missions.mainTarget.empty());

  // A stone area with no node logs the skipped count.
  BoxCollider& orphan = TriggerBox("Orphan", {0, 0, 60});
  orphan.object().AddComponent<Stonetrigger>();
  LogCapture log;
  RunFor(0.04);
  Through(stone, {0, 0, 60}, {0, 0, 90});
  EXPECT_TRUE(log.Contains("no stone mission to count the stone for"));
  // Still 1 from the first area: the orphan's crossing was logged but not counted.
  EXPECT_EQ(missions.allStoneMissionNumber, 1);
}

TEST_F(LevelObjectsTest, TheGoodsTriggerCountsOnlyPiecesNamedGoodAndStartsAtZero) {
  // Both listed pieces lie inside the trigger's box, which reaches 2 each way, and both are named
  // "good". A count of 0 therefore shows that the bed's own hidden load is not taken for delivered
  // goods.
  SceneObject& bed = Make("Level/Bed", R"({"name": "GoodTriger", "components": {
      "BoxCollider": {"isTrigger": true, "size": [4, 4, 4]},
      "GoodTriger": {"goods": ["Load/One/good", "Load/Two/good"]}},
      "children": [{"name": "Load", "children": [
          {"name": "One", "children": [{"name": "good", "components": {"BoxCollider": {},
              "Rigidbody": {"isKinematic": true}}}]},
          {"name": "Two", "position": [0, 0.5, 0], "children": [{"name": "good",
              "components": {"BoxCollider": {}, "Rigidbody": {"isKinematic": true}}}]}]}]})");
  GoodTriger& goods = *bed.GetComponent<GoodTriger>();
  RunFor(0.2);
  EXPECT_EQ(goods.totleGoods, 0);
  SceneObject& first = *bed.FindChild("Load/One/good");
  EXPECT_FALSE(first.activeSelf());

  BoxCollider& good = Sensor("good", {0, 0, 40});
  BoxCollider& capital = Sensor("Good", {0, 0, 50});
  RunFor(0.04);
  good.transform().SetPosition({0, 0, 0});
  // Both bodies are in the box together, half a metre apart, so a count of 1 means that "Good"
  // with a capital was passed over.
  capital.transform().SetPosition({0.5f, 0, 0});
  RunFor(0.06);
  EXPECT_EQ(goods.totleGoods, 1);
  EXPECT_EQ(bus->goods.back(), 1);
  good.transform().SetPosition({0, 0, 40});
  RunFor(0.06);
  EXPECT_EQ(goods.totleGoods, 0);

  goods.Show();  // the conveyor has stopped: every piece out, loose and shown
  // `first` was looked up before Show, since the path Load/One/good no longer leads to the piece
  // once it has left its parent.
  EXPECT_EQ(first.parent(), nullptr);
  EXPECT_TRUE(first.activeSelf());
  EXPECT_EQ(bed.FindChild("Load/Two")->childCount(), 0u);
}

TEST_F(LevelObjectsTest, AHouseHidesItsRoofOnlyWhileAPlayerIsInside) {
  SceneObject& roof = SceneObject::Create("Roof");
  TriggerBox("House", {0, 0, 0}).object().AddComponent<InhouseTrigger>().hideObject =
      Ref<SceneObject>(&roof);
  BoxCollider& visitor = Sensor("Dog", {0, 0, 30});
  BoxCollider& player = Sensor("Cab", {0, 0, 40}, "Player");
  RunFor(0.04);
  // The visitor goes in first and stays. The roof must therefore come back when the player leaves,
  // even though the house is not empty.
  visitor.transform().SetPosition({0, 0, 0});
  RunFor(0.06);
  EXPECT_TRUE(roof.activeSelf());
  player.transform().SetPosition({0, 0, 0});
  RunFor(0.06);
  EXPECT_FALSE(roof.activeSelf());
  player.transform().SetPosition({0, 0, 40});
  RunFor(0.06);
  EXPECT_TRUE(roof.activeSelf());
}

TEST_F(LevelObjectsTest, StopPointsJudgeTheTrucksStandOffsetAndHeading) {
  // A controller that only knows its truck: given vehicles, it builds no level around them.
  SceneObject& holder = SceneObject::Create("Rule");
  // Inactive while the vehicles are assigned, so they are in place when the controller wakes. It
  // is then disabled, which keeps its own updates out of the frames this test steps.
  holder.SetActive(false);
  CarParkGameRule& rule = holder.AddComponent<CarParkGameRule>();
  rule.userCar = Ref<DrivableCar>(&SceneObject::Create("Truck").AddComponent<DrivableCar>());
  rule.userLoader = Ref<DrivableCar>(&SceneObject::Create("Loader").AddComponent<DrivableCar>());
  holder.SetActive(true);
  rule.SetEnabled(false);
  struct Case {
    const char* point;
    float sideways;  // metres from the truck's centre line
    float yaw;       // the truck's heading; the point faces 0
    bool parked;
  };
  // The offset limit is exclusive: 0.25 parks and 0.5 does not. Heading counts in both directions,
  // 345 being 15 degrees off the other way, and the limit falls between 19 and 21 degrees. The
  // last two rows stand perfectly and still do not park, since those kinds of point do not judge
  // the stand themselves.
  const Case cases[] = {
      {"FinalParkingPoint", 0.25f, 0, true}, {"FinalParkingPoint", 0.5f, 0, false},
      {"FinalParkingPoint", 0, 345, true},   {"FinalParkingPoint", 0, 21, false},
      {"FinalParkingPoint", 0, 19, true},    {"ParkingPoint", 0, 0, false},
      {"ParkingPointBase", 0, 0, false},
  };
  // The truck, its parking collider long enough to reach over both cubes.
  DrivableCar& truck = *rule.userCar;
  // Kinematic, so gravity and contacts cannot shift the truck from the exact offset under test.
  truck.object().AddComponent<Rigidbody>().SetKinematic(true);
  SceneObject& bed = SceneObject::Create("Bed", &truck.object());
  bed.SetTag("TriggerPatking");
  // A length of 7 reaches 3.5 each way from the truck's middle, past the cube centres at -2 and 2.
  bed.AddComponent<BoxCollider>().SetSize({1, 1, 7});
  // Kept far off while the points are built, so no cube is touched before its row begins.
  truck.transform().SetPosition({0, 0, 500});
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.point) + " " + std::to_string(c.sideways) + " " +
                 std::to_string(c.yaw));
    // Earlier points are left in the scene; 100 between them keeps the truck on one pair of cubes
    // at a time.
    x += 100;
    SceneObject& point = SceneObject::Create("Point");
    point.SetActive(false);  // fields first, as a template sets them
    point.transform().SetPosition({x, 0, 0});
    // The component is made from its name in the row and comes back as a plain component. The cast
    // is valid only for types derived from ParkingPointBase, so every name in the table must be
    // one.
    auto& stop = static_cast<ParkingPointBase&>(
        point.AddComponent(*engine().runtime().types().Find(c.point)));
    stop.isActive = true;
    stop.offset_x = 0.5f;  // a width a float holds exactly, so "at the limit" is exact
    // The cube at z -2 becomes cube01 and the one at z 2 becomes cube02.
    for (float z : {-2.0f, 2.0f}) {
      BoxCollider& cube = TriggerBox("Cube", {x, 0, z});
      cube.object().AddComponent<MeshRenderer>();
      (z < 0 ? stop.cube01 : stop.cube02) = Ref<StopCube>(&cube.object().AddComponent<StopCube>());
    }
    point.SetActive(true);
    truck.transform().SetPositionAndRotation({x + c.sideways, 0, 0}, Maths::Euler(0, c.yaw, 0));
    RunFor(0.2);
    EXPECT_TRUE(stop.isActive);  // not yet: both cubes must be held more than 0.3 s
    EXPECT_FALSE(stop.cube01->object().GetComponent<MeshRenderer>()->enabled());
    // Brings the time on the cubes to 0.5 s, past the 0.3 s hold, so a point still active now has
    // refused the stand.
    RunFor(0.3);
    // The collider that touches the cube sits on the child "Bed", yet the cube reports the truck
    // that carries it.
    EXPECT_EQ(stop.cube02->hitObject.get(), &truck.object());
    EXPECT_EQ(!stop.isActive, c.parked);
    // Takes the truck off the cubes and steps the exit before the next row sets it down elsewhere.
    truck.transform().SetPosition({x, 0, 500});
    RunFor(0.06);
  }
}

TEST(MissionTargetsTest, TheNearestTargetIsMeasuredFlatAndTheFirstListedWinsATie) {
  // Declared first, so the world exists before any object is created and outlives the references
  // below.
  GameplayWorld world;
  InGameMission& missions = SceneObject::Create("Missions").AddComponent<InGameMission>();
  Transform& self = SceneObject::Create("Truck").transform();
  EXPECT_EQ(missions.GetNearestTarget(&self, false), nullptr);

  auto at = [](const char* name, Vec3 p) -> Transform& {
    Transform& t = SceneObject::Create(name).transform();
    t.SetPosition(p);
    return t;
  };
  Transform& high = at("high", {3, 50, 4});  // 5 away in x and z
  Transform& low = at("low", {0, -2, 5});
  Transform& far = at("far", {0, 0, 9});
  missions.AddMainTarget(far);
  missions.AddMainTarget(high);
  missions.AddMainTarget(low);
  // The list is now far, high, low, high. In x and z, high is 5 away (3 and 4) and so is low, so
  // the tie goes to high, listed earlier; its height of 50 does not count.
  missions.AddMainTarget(high);
  EXPECT_EQ(missions.GetNearestTarget(&self, false), &high);
  EXPECT_FLOAT_EQ(InGameMission::GetTwoTargetDistance(self, high), 5);

  // Leaves far, low, high, so low now comes first in the tie.
  missions.RemoveMainTarget(high);  // the first occurrence only
  EXPECT_EQ(missions.GetNearestTarget(&self, false), &low);
  ASSERT_EQ(missions.mainTarget.size(), 3u);
  EXPECT_EQ(missions.mainTarget.back().get(), &high);
  DestroyImmediate(low.object());
  EXPECT_EQ(missions.GetNearestTarget(&self, false), &high);  // gone entries skipped
  // Two live main targets remain, yet none is returned when the second argument is true.
  EXPECT_EQ(missions.GetNearestTarget(&self, true), nullptr);
}

class StarCountdownTest : public testing::Test, public GameplayWorld {};

TEST_F(StarCountdownTest, StarsAreLostStrictlyBelowTheirTimesAndTheTextShowsTheNext) {
  // Level 1 of the packaged table: 100 s, stars at 36, 22 and 9 s left.
  struct Case {
    float time;
    std::vector<bool> held;
    const char* text;
  };
  // Exactly 36 keeps the third star and 35.9 loses it. At 15 the time is below 22 but not below 9,
  // so one star is left and the text names its limit. Once all are gone the text stays at 00:09,
  // also for a negative time.
  const Case cases[] = {
      {40, {true, true, true}, "00:36"},     {36, {true, true, true}, "00:36"},
      {35.9f, {true, true, false}, "00:22"}, {22, {true, true, false}, "00:22"},
      {15, {true, false, false}, "00:09"},   {8, {false, false, false}, "00:09"},
      {-3, {false, false, false}, "00:09"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    CarParkGameRule& rule = SceneObject::Create("Rule").AddComponent<CarParkGameRule>();
    rule.time = c.time;
    SceneObject& hud = SceneObject::Create("Stars");
    // Inactive until the controller, label and listener are in place, because stars already out of
    // time are lost on activation and the listener has to hear it.
    hud.SetActive(false);
    ShowUIStarsContr& stars = hud.AddComponent<ShowUIStarsContr>();
    stars.carParkGameRule = Ref<CarParkGameRule>(&rule);
    SceneObject& label = SceneObject::Create("Label", &hud);
    label.AddComponent<RectTransform>();
    stars.StarText = Ref<Text>(&label.AddComponent<Text>());
    std::vector<int> lost;
    // The listener holds a reference to this row's `lost`, so the display must be destroyed before
    // the row ends.
    stars.starLost.AddListener([&lost](int star) { lost.push_back(star); });
    hud.SetActive(true);
    EXPECT_EQ(stars.totalTime, 100);
    EXPECT_EQ(stars.showStarFlag, c.held);
    EXPECT_EQ(stars.StarText->text(), c.text);
    stars.FreshTime();  // a second check loses nothing more
    int lostCount = static_cast<int>(std::count(c.held.begin(), c.held.end(), false));
    EXPECT_EQ(static_cast<int>(lost.size()), lostCount);
    DestroyImmediate(hud);
    // Destroyed at once, so the next row does not start with an older controller beside its own.
    DestroyImmediate(rule.object());
  }
}

TEST(StarTextTest, TimesShowWholeMinutesAndSecondsAndANoTimeBarPlacesAtZero) {
  EXPECT_EQ(ShowUIStarsContr::TimeText(0), "00:00");
  EXPECT_EQ(ShowUIStarsContr::TimeText(-0.4f), "00:00");
  // Seconds are cut, not rounded: 125.7 is two minutes and 5.7 seconds, shown as 02:05. Negative
  // and not-a-number times show as zero.
  EXPECT_EQ(ShowUIStarsContr::TimeText(125.7f), "02:05");
  EXPECT_EQ(ShowUIStarsContr::TimeText(59.9f), "00:59");
  EXPECT_EQ(ShowUIStarsContr::TimeText(std::numeric_limits<float>::quiet_NaN()), "00:00");
  // 15 of 60 is a quarter, and a quarter of the 400 between the two ends is 100. A total of zero
  // or not a number gives 0 instead of a meaningless division.
  EXPECT_FLOAT_EQ(ShowUIStarsContr::StarX(15, 60, 0, -400), 100);
  EXPECT_EQ(ShowUIStarsContr::StarX(15, 0, 0, -400), 0);
  EXPECT_EQ(ShowUIStarsContr::StarX(15, std::numeric_limits<float>::quiet_NaN(), 0, -400), 0);
}

TEST_F(LevelObjectsTest, GaugesAndBedsKeepTheirBoundsAndShortListsAreSkipped) {
  SceneObject& plane = SceneObject::Create("Plane");
  PitArea& gauge = SceneObject::Create("Gauge").AddComponent<PitArea>();
  gauge.snowPlane = Ref<Transform>(&plane.transform());
  gauge.localPositionFull = {0, 2, 0};
  gauge.FreshValue(0.95f);
  // Sets the frame time by hand, without running a frame. A step at speed 1 over 0.1 s would take
  // 0.95 to 1.05, but the value stops at 1.
  engine().runtime().clock().BeginFrame(0.1);
  gauge.MoveStep(1);
  EXPECT_EQ(gauge.value, 1);
  gauge.FreshValue(3);  // kept, shown clamped
  EXPECT_EQ(gauge.value, 3);
  EXPECT_EQ(plane.transform().localPosition(), Vec3(0, 2, 0));

  DumpTruckArea& bed = SceneObject::Create("Bed").AddComponent<DumpTruckArea>();
  bed.boardPointLocalPointPairs = {
      {1, 0, 2}, {-1, 5, -2}, {9, 9, 9}};  // an odd corner spans nothing
  struct Case {
    Vec3 point;
    bool inside;
  };
  // The one full pair spans x from -1 to 1 and z from -2 to 2. Height is ignored, a point exactly
  // on the corner is inside, and 1.01 is just out. The point at the unpaired corner shows that it
  // adds no area.
  for (const Case& c : {Case{{0, 100, 0}, true}, Case{{1, 0, -2}, true}, Case{{1.01f, 0, 0}, false},
                        Case{{9, 9, 9}, false}}) {
    Transform& p = SceneObject::Create("P").transform();
    p.SetPosition(c.point);
    EXPECT_EQ(bed.isPointInRange(p), c.inside) << c.point.x << " " << c.point.y;
  }

  LogCapture log;
  WhetherChange& weather = SceneObject::Create("Weather").AddComponent<WhetherChange>();
  // Two presets make 0 and 1 the valid indexes, so 3 and -1 miss on either side and each logs
  // once.
  weather.weatherList.resize(2);
  weather.SetWeatherData(3);
  weather.SetWeatherData(-1);
  EXPECT_EQ(log.Count("no weather preset"), 2);

  MiniMap& map = SceneObject::Create("Map").AddComponent<MiniMap>();
  map.limits.resize(1);  // fewer limits than the box needs
  // Lets the map update several times with its short list; a caught count still at 0 is the whole
  // check.
  RunFor(0.1);
  EXPECT_EQ(Runtime::Get().caughtCount(), 0);
}

TEST_F(LevelObjectsTest, TheShovelPoursFullyOnlyWhenTippedAndOverTheBedOrHoldingMaterial) {
  SceneObject& shovelObject = SceneObject::Create("Shovel");
  PitArea& gauge = shovelObject.AddComponent<PitArea>();
  LoaderArea& shovel = shovelObject.AddComponent<LoaderArea>();
  shovel.pitArea = Ref<PitArea>(&gauge);
  shovel.valueDownSpeedRange = {0.25f, 2};
  SceneObject& plane = SceneObject::Create("Plane");
  plane.SetParent(&shovelObject);
  shovel.shovelPlane = Ref<Transform>(&plane.transform());
  struct Case {
    const char* what;
    float pitch;  // degrees, positive dips the tip
    bool overBed, outsideToo;
    float held, speed;
  };
  // Speed 2 is the full pour and 0.25 the slow one. Level counts as tipped, while a raised tip is
  // slow even over the bed. Over the bed an empty shovel still gets the full speed; away from it,
  // full speed needs both material held and pouring outside switched on.
  for (const Case& c : {Case{"tipped over the bed", 30, true, true, 0, 2},
                        Case{"level over the bed", 0, true, true, 0, 2},
                        Case{"tipped up over the bed", -30, true, true, 1, 0.25f},
                        Case{"tipped away from the bed, holding", 30, false, true, 1, 2},
                        Case{"tipped away from the bed, empty", 30, false, true, 0, 0.25f},
                        Case{"away from the bed, pouring there off", 30, false, false, 1, 0.25f}}) {
    SCOPED_TRACE(c.what);
    plane.transform().SetLocalEulerAngles({c.pitch, 0, 0});
    shovel.inDumpArea = c.overBed;
    shovel.showSnowOutSideDumpArea = c.outsideToo;
    // Pitch, both flags and the gauge are set afresh for each row, so nothing depends on what the
    // previous row's frame left, and the one frame after them works out the new speed.
    gauge.FreshValue(c.held);
    Frames(1);
    EXPECT_FLOAT_EQ(shovel.currentDownSpeed, c.speed);
  }
}

TEST_F(LevelObjectsTest, TheProgressCounterShowsDoneOverTotalFromItsFirstShowing) {
  SceneObject& holder = SceneObject::Create("Progress");
  // Activated only after its text is assigned, as the first showing writes "0/0" straight away.
  holder.SetActive(false);
  auto& counter = holder.AddComponent<NodeCalculate>();
  auto& label = SceneObject::Create("Label").AddComponent<Text>();
  counter.showtext = Ref<Text>(&label);
  holder.SetActive(true);
  EXPECT_EQ(label.text(), "0/0");
  EXPECT_EQ(NodeCalculate::GetInstance(), &counter);
  // SumNode raises the total and NodeChange the number done, so five and two calls read "2/5". The
  // label follows each call without a frame being stepped.
  for (int i = 0; i < 5; ++i) NodeCalculate::GetInstance()->SumNode();
  for (int i = 0; i < 2; ++i) NodeCalculate::GetInstance()->NodeChange();
  EXPECT_EQ(label.text(), "2/5");
}

}  // namespace
}  // namespace tipper
