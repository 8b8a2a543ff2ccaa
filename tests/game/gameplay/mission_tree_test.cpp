/*
 * Builds trees of mission nodes from JSON templates and checks the order in which nodes start,
 * finish and hand over to each other. RecordingNode appends its name to the shared `started` list,
 * so a test completes a chosen node and compares the list with the expected order. Tests of
 * vehicles and guide points add a CarParkGameRule and link it to the cars or to the mission
 * component before the first frame. The later tests cover node fields saved as text and a recorded
 * tree rebuilt from its list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/messaging/notification_center.h"
#include "game/gameplay/level/car_park_game_rule.h"
#include "game/gameplay/missions/car_nodes.h"
#include "game/gameplay/missions/easy_prefab_node.h"
#include "game/gameplay/missions/goal_nodes.h"
#include "game/gameplay/missions/in_game_mission.h"
#include "game/gameplay/missions/mission_node.h"
#include "game/gameplay/vehicles/drivable_car.h"
#include "mission_world.h"
#include "support/log_capture.h"

namespace tipper {
namespace {

using testing_support::GameplayWorld;

// File-wide because the engine builds the nodes from JSON, so they hold no pointer to the fixture.
// It outlives a single test, hence the clearing in the fixture's constructor.
std::vector<std::string> started;

/// A node that writes its name when it starts and completes only when told.
class RecordingNode : public MissionNode {
 public:
  // Adds no fields of its own: nodeName, isParent and the jump fields that the templates set under
  // "RecordingNode" come from the base.
  static void Describe(Type<RecordingNode>& type) { type.Base<MissionNode>(); }
  void MissionStart() override {
    // Recorded before the base call, because that call may start children at once; the other order
    // would list "A" ahead of "Tree".
    started.push_back(nodeName);
    MissionNode::MissionStart();
  }
};

/// Counts the wins posted on the bus.
class WinCounter : public Component {
 public:
  static void Describe(Type<WinCounter>& type) {
    // The registered name has to equal the string given to AddObserver, which names the method by
    // text.
    type.Operation("MissionComplete", &WinCounter::MissionComplete);
  }
  void MissionComplete() { ++wins; }
  int wins = 0;
};

// GameplayWorld is a base class, so its engine is already running when the constructor body
// registers the two extra types. That must come before a template naming them is built.
class MissionTreeTest : public testing::Test, public GameplayWorld {
 protected:
  MissionTreeTest() {
    started.clear();
    engine().runtime().types().Register<RecordingNode>("RecordingNode");
    engine().runtime().types().Register<WinCounter>("WinCounter");
  }

  /// A parent holding recording children "A", "B", ... with the given extra fields.
  SceneObject& Tree(const std::string& parentFields, const std::vector<std::string>& children) {
    // A template is read once, so each tree gets a file of its own.
    std::string path = "Mission/TestTree" + std::to_string(++trees_);
    // The text stops right after the nodeName value, so parentFields must be empty or begin with a
    // comma. The same holds for each entry of `children`.
    std::string json = R"({"name": "Tree", "components": {"RecordingNode": {"nodeName": "Tree")" +
                       parentFields + R"(}}, "children": [)";
    for (size_t i = 0; i < children.size(); ++i) {
      // Index 0 gives "A" and index 2 gives "C"; the letters last for 26 children.
      std::string name(1, static_cast<char>('A' + i));
      json += (i ? "," : "") + std::string(R"({"name": ")") + name +
              R"(", "components": {"RecordingNode": {"nodeName": ")" + name + "\"" + children[i] +
              "}}}";
    }
    return Make(path, json + "]}");
  }
  // Looks the node up by its base type, so it serves every kind of mission node. The child must
  // exist and carry one, since the result is dereferenced unchecked.
  static MissionNode& Node(SceneObject& tree, size_t child) {
    return *tree.child(child).GetComponent<MissionNode>();
  }

 private:
  int trees_ = 0;
};

TEST_F(MissionTreeTest, ChildrenRunInTurnAndTheLastClosesItsParent) {
  // Only C has isCompleteParent, so completing A or B just moves the turn along.
  SceneObject& tree = Tree(R"(, "isParent": true)", {"", "", R"(, "isCompleteParent": true)"});
  MissionNode& root = *tree.GetComponent<MissionNode>();
  Frames(1);
  EXPECT_EQ(tree.name(), "Tree");  // initialised: named after its node

  root.MissionStart();
  EXPECT_EQ(started, (std::vector<std::string>{"Tree", "A"}));
  EXPECT_EQ(tree.name(), "Tree--Running...");
  // No jumpType is given, and the default goes to the next sibling: A starts B, then B starts C,
  // all without a frame in between.
  Node(tree, 0).MissionComplete();
  Node(tree, 1).MissionComplete();
  EXPECT_EQ(started, (std::vector<std::string>{"Tree", "A", "B", "C"}));
  EXPECT_TRUE(root.isActive);

  Node(tree, 2).MissionComplete();
  EXPECT_FALSE(root.isActive);
  EXPECT_EQ(tree.name(), "Tree--Done");
  EXPECT_EQ(tree.child(0).name(), "A--Done");
}

TEST_F(MissionTreeTest, AJumpStartsOnlyASiblingThatExists) {
  // JumpTo counts siblings from 0, so among A, B and C the value 1 is B itself and 3 is one past
  // the end. An index outside the list starts nothing.
  struct Case {
    const char* fields;  // of the middle child B, the one completed
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"", {"C"}},
      {R"(, "jumpType": "BACK")", {"A"}},
      {R"(, "jumpType": "JUMP", "JumpTo": 0)", {"A"}},
      {R"(, "jumpType": "JUMP", "JumpTo": 1)", {"B"}},  // restarts itself
      {R"(, "jumpType": "JUMP", "JumpTo": 3)", {}},
      {R"(, "jumpType": "JUMP", "JumpTo": -1)", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    SceneObject& tree = Tree("", {"", c.fields, ""});
    started.clear();
    // B is completed without having been started, so the list shows only what its jump starts.
    Node(tree, 1).MissionComplete();
    EXPECT_EQ(started, c.expected);
    DestroyImmediate(tree);
  }

  // The ends of the list: NEXT on the last and BACK on the first start nothing.
  SceneObject& tree = Tree("", {R"(, "jumpType": "BACK")", ""});
  started.clear();
  Node(tree, 0).MissionComplete();
  Node(tree, 1).MissionComplete();
  EXPECT_TRUE(started.empty());
}

TEST_F(MissionTreeTest, ParallelParentsStartAllAndAutoCompletionDoesNotWaitForChildren) {
  SceneObject& tree =
      Tree(R"(, "isParent": true, "isParallel": true, "isAutoComplete": true)", {"", "", ""});
  tree.GetComponent<MissionNode>()->MissionStart();
  // isParallel starts all the children in order; without it only A would run, as in the first
  // test. isAutoComplete then closes the parent while they are still active.
  EXPECT_EQ(started, (std::vector<std::string>{"Tree", "A", "B", "C"}));
  EXPECT_FALSE(tree.GetComponent<MissionNode>()->isActive);
  EXPECT_TRUE(Node(tree, 0).isActive);

  // A parent with no children stays active.
  SceneObject& lone =
      Make("Mission/Lone", R"({"components": {"RecordingNode": {"isParent": true}}})");
  lone.GetComponent<MissionNode>()->MissionStart();
  EXPECT_TRUE(lone.GetComponent<MissionNode>()->isActive);
}

TEST_F(MissionTreeTest, AChildThatClosesItsParentLetsTheParentJumpFirst) {
  Make("Mission/Pair", R"({"name": "Outer", "children": [
      {"name": "P", "components": {"RecordingNode": {"nodeName": "P", "isParent": true}},
       "children": [{"name": "X", "components": {"RecordingNode": {"nodeName": "X"}}},
                    {"name": "Y", "components": {"RecordingNode": {"nodeName": "Y",
                      "isCompleteParent": true, "jumpType": "BACK"}}}]},
      {"name": "Q", "components": {"RecordingNode": {"nodeName": "Q"}}}]})");
  SceneObject& p = *FindObject("P");
  started.clear();
  // Y closes P before making its own jump. P goes on to its next sibling, Q, and only then does Y
  // step back to X, so Q comes first in the list.
  p.child(1).GetComponent<MissionNode>()->MissionComplete();
  EXPECT_EQ(started, (std::vector<std::string>{"Q", "X"}));
}

TEST_F(MissionTreeTest, PassThroughNodesFlowToTheWinAndACycleStopsWithOneError) {
  WinCounter& counter = SceneObject::Create("Rule").AddComponent<WinCounter>();
  // The observer must be in place before the first node starts, as the win is posted within that
  // one call.
  NotificationCenter::DefaultCenter().AddObserver(counter, "MissionComplete");
  SceneObject& tree = Make("Mission/Flow", R"({"name": "Flow", "children": [
      {"name": "a", "components": {"NoUseNode": {"nodeName": "a"}}},
      {"name": "b", "components": {"NoUseNode": {"nodeName": "b"}}},
      {"name": "win", "components": {"SuccessNode": {"nodeName": "win"}}}]})");
  // Each NoUseNode completes as soon as it starts, so a, b and win all run inside this call with
  // no frame stepped. The win node itself stays active.
  tree.child(0).GetComponent<MissionNode>()->MissionStart();
  EXPECT_EQ(counter.wins, 1);
  EXPECT_EQ(tree.child(1).name(), "b--Done");
  EXPECT_TRUE(tree.child(2).GetComponent<MissionNode>()->isActive);

  // x goes on to y and y goes back to x, and neither waits for anything, so the calls would nest
  // without end if the nodes did not detect the cycle. The count of 1 also requires that the error
  // is not repeated as the calls unwind.
  SceneObject& loop = Make("Mission/Loop", R"({"name": "Loop", "children": [
      {"components": {"NoUseNode": {"nodeName": "x"}}},
      {"components": {"NoUseNode": {"nodeName": "y", "jumpType": "BACK"}}}]})");
  LogCapture log;
  loop.child(0).GetComponent<MissionNode>()->MissionStart();
  EXPECT_EQ(log.Count("start each other in a cycle"), 1);
}

TEST_F(MissionTreeTest, VehicleNodesPlaceTheTruckThenHandControlToTheLoader) {
  SceneObject& truck = SceneObject::Create("Truck");
  DrivableCar& truckCar = truck.AddComponent<DrivableCar>();
  DrivableCar& loaderCar = SceneObject::Create("Loader").AddComponent<DrivableCar>();
  CarParkGameRule& rule = SceneObject::Create("Rule").AddComponent<CarParkGameRule>();
  rule.userCar = Ref<DrivableCar>(&truckCar);
  rule.userLoader = Ref<DrivableCar>(&loaderCar);
  // Control begins with the truck, so that the later hand-over shows as a change on both cars.
  truckCar.canControl = true;

  SceneObject& tree = Make("Mission/Start", R"({"name": "Start", "children": [
      {"name": "put", "position": [5, 0, -3], "rotation": [0, 90, 0],
       "components": {"SetCarPositionNode": {"nodeName": "put"}}},
      {"name": "swap", "components": {"ChangeVehicle": {"nodeName": "swap", "changeToTruck": false}}}]})");
  Frames(1);
  EXPECT_EQ(tree.child(0).name(), "put--Running...");  // it starts itself
  // RunFor rounds to frames of 1/50 s: 0.02 is one frame, 0.04 two and 0.12 six. The truck is
  // still at the origin after two frames in all and has been placed by the fourth.
  RunFor(0.02);
  EXPECT_EQ(truck.transform().position(), Vec3(0));
  RunFor(0.04);
  EXPECT_NEAR(truck.transform().position().x, 5, 1e-4);
  EXPECT_NEAR(truck.transform().eulerAngles().y, 90, 1e-3);
  // Placing the truck leaves control alone; the swap node takes it away, because changeToTruck is
  // false.
  EXPECT_TRUE(truckCar.canControl);
  RunFor(0.12);
  EXPECT_FALSE(truckCar.canControl);
  EXPECT_TRUE(loaderCar.canControl);
  EXPECT_EQ(tree.child(1).name(), "swap--Done");
}

TEST_F(MissionTreeTest, NodesWithoutAControllerLogTheSkippedStepAndTheTreeGoesOn) {
  LogCapture log;
  // No CarParkGameRule exists in this scene. The first node logs that and still completes, which
  // is what starts the second; the guide point then keeps waiting.
  SceneObject& tree = Make("Mission/Orphan", R"({"name": "Orphan", "children": [
      {"name": "put", "components": {"SetCarPositionNode": {"nodeName": "put", "isLoader": true}}},
      {"name": "goal", "components": {"GuidePointNode": {"nodeName": "goal"}}}]})");
  RunFor(0.1);
  EXPECT_EQ(tree.child(0).name(), "put--Done");
  EXPECT_EQ(tree.child(1).name(), "goal--Running...");
  EXPECT_TRUE(log.Contains("no level controller to place a vehicle"));
  EXPECT_TRUE(log.Contains("no level controller to add the guide point"));
  // The missing controller has to be handled by a log line, not by an exception that the runtime
  // catches.
  EXPECT_EQ(Runtime::Get().caughtCount(), 0);
}

TEST_F(MissionTreeTest, AGuidePointIsATargetUntilAParkingSensorReachesIt) {
  InGameMission& missions = SceneObject::Create("Missions").AddComponent<InGameMission>();
  CarParkGameRule& rule = SceneObject::Create("Rule").AddComponent<CarParkGameRule>();
  rule.ingameMission = Ref<InGameMission>(&missions);
  // The trigger is 4 m wide around z = 20, so it spans z from 18 to 22. `view` names the child
  // that is shown only while the goal is active.
  SceneObject& point = Make("Mission/Point", R"({"name": "Point", "position": [0, 0, 20],
      "components": {"BoxCollider": {"isTrigger": true, "size": [4, 4, 4]},
                     "GuidePointNode": {"nodeName": "Point", "view": "Marker"}},
      "children": [{"name": "Marker"}]})");
  GuidePointNode& node = *point.GetComponent<GuidePointNode>();
  Frames(1);
  EXPECT_FALSE(point.child(0).activeSelf());

  // Standing inside the trigger before the goal starts, so neither its presence nor its later move
  // to z = 21, still inside, may complete the node.
  BoxCollider& bumper = Sensor("Bumper", {0, 0, 20});  // not a parking sensor
  RunFor(0.1);
  node.MissionStart();
  node.MissionStart();  // a second start is refused
  // One entry, not two, shows that the refused start did not add the target again.
  ASSERT_EQ(missions.mainTarget.size(), 1u);
  EXPECT_TRUE(point.child(0).activeSelf());

  bumper.transform().SetPosition({0, 0, 21});
  RunFor(0.1);
  EXPECT_TRUE(node.isActive);
  // Made by the same helper as Bumper, with the same size and empty tag, so its name is what makes
  // it count. It is moved from z = 60 to 19, inside the trigger, before the next frame.
  Sensor("ParkCube", {0, 0, 60}).transform().SetPosition({0, 0, 19});
  RunFor(0.1);
  EXPECT_FALSE(node.isActive);
  EXPECT_TRUE(missions.mainTarget.empty());
  EXPECT_FALSE(point.child(0).activeSelf());
}

TEST_F(MissionTreeTest, SavedParametersApplyByNameAndBadOnesAreLoggedAndSkipped) {
  SceneObject& o = Make("Mission/Params", R"({"components": {"ChangeVehicle": {}}})");
  ChangeVehicle& node = *o.GetComponent<ChangeVehicle>();
  LogCapture log;
  // Entries hold a name, a type and a value as text, and are applied in turn. Names match by exact
  // case, so "isparallel" finds no field, and "x" is no integer; the entries after them still
  // apply.
  node.SetExData({{"isParent", "System.Boolean", "True"},
                  {"isparallel", "System.Boolean", "True"},
                  {"JumpTo", "System.Int32", "x"},
                  {"nodeName", "System.String", "a,b"},
                  {"jumpType", MissionNode::kJumpTypeName, "JUMP"},
                  {"changeToTruck", "System.Boolean", "False"}});
  EXPECT_TRUE(node.isParent);
  EXPECT_FALSE(node.isParallel);
  EXPECT_TRUE(log.Contains("didn't have a field :(isparallel)"));
  EXPECT_TRUE(
      log.Contains("-> Field Name JumpTo Set Value Error  -> type System.Int32 ->value  x"));
  // The comma stays part of a string value; it separates items only in lists.
  EXPECT_EQ(node.nodeName, "a,b");
  EXPECT_EQ(node.jumpType, MissionNode::JumpType::JUMP);
  EXPECT_FALSE(node.changeToTruck);
  // An unknown member name leaves the earlier value standing and does not reset it.
  node.SetExData({{"jumpType", MissionNode::kJumpTypeName, "Sideways"}});
  EXPECT_EQ(node.jumpType, MissionNode::JumpType::JUMP);

  o.SetName("Swap");
  // Saving takes nodeName from the object's name, so entry 6 reads "Swap" although the field was
  // set to "a,b" above.
  node.GetExData();
  std::vector<std::string> keys;
  for (const auto& entry : node.dataList) keys.push_back(entry.Name);
  // The order counts too: the fields shared by all mission nodes come first, then the one
  // ChangeVehicle adds.
  EXPECT_EQ(keys, (std::vector<std::string>{"jumpType", "JumpTo", "isParent", "isParallel",
                                            "isAutoComplete", "isCompleteParent", "nodeName",
                                            "changeToTruck"}));
  EXPECT_EQ(node.dataList.front().value, "JUMP");
  EXPECT_EQ(node.dataList[6].value, "Swap");
}

TEST(ExDataListsTest, ListsWriteWithoutSpacesAndReadBackTrimmed) {
  EXPECT_EQ(EasyPrefabExData::ListToString(std::vector<int>{1, 2, 3}), "1,2,3");
  EXPECT_EQ(EasyPrefabExData::ListToString(std::vector<int>{}), "");
  EXPECT_EQ(EasyPrefabExData::ListToString(std::vector<float>{0.1f, 2}), "0.1,2");
  EXPECT_EQ(EasyPrefabExData::StringToList<int>(" 1 , 2 ,3"), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(EasyPrefabExData::StringToList<int>(""), std::vector<int>{});
  EXPECT_EQ(EasyPrefabExData::StringToList<bool>("True,false"), (std::vector<bool>{true, false}));
  // An empty item makes the whole list fail and yields no value, whereas an empty text is a valid
  // list of no items.
  EXPECT_FALSE(EasyPrefabExData::StringToList<int>("1,,2"));
  // Compared exactly: the text must carry enough digits to give back the same float.
  EXPECT_EQ(EasyPrefabExData::ParseFloat(EasyPrefabExData::ValueText(0.3f)), 0.3f);
  EXPECT_FALSE(EasyPrefabExData::ParseFloat("nan"));
}

TEST(ExDataListsTest, AnEnumerationReadsBackByItsMemberNameOnly) {
  using Jump = MissionNode::JumpType;
  EXPECT_EQ(EasyPrefabExData::GetEnumValue<Jump>("BACK"), Jump::BACK);
  // Opened after the successful read, so the message can only come from the failed one.
  LogCapture log;
  EXPECT_FALSE(EasyPrefabExData::GetEnumValue<Jump>("back"));
  EXPECT_TRUE(log.Contains("Parse Error:"));
}

TEST_F(MissionTreeTest, ARecordedTreeRebuildsOnceWithItsParameters) {
  // Written to disk before the holder is built, because the holder's children name this template.
  folder.Write("Mission/Recorded", R"({"components": {"EasyPrefabNode": {"assetName": "Leaf",
      "prefab": "Mission/Recorded"}, "NoUseNode": {}}})");
  SceneObject& root =
      Make("Mission/Holder", R"({"name": "Holder", "components": {"EasyPrefabNode": {}},
      "children": [{"template": "Mission/Recorded", "name": "one", "position": [1, 0, 0],
                    "components": {"NoUseNode": {"isParent": true}},
                    "children": [{"template": "Mission/Recorded", "name": "inner"}]},
                   {"template": "Mission/Recorded", "name": "two", "position": [2, 0, 0]}]})");
  EasyPrefabNode& holder = *root.GetComponent<EasyPrefabNode>();
  // Lists the tree depth first, parents before their children: one, inner, two. Entry 1 is
  // therefore inner, one level down and first among its siblings, and entry 2 is two.
  holder.GetNowData();
  ASSERT_EQ(holder.nodeList.size(), 3u);
  EXPECT_EQ(holder.nodeList[1].depth, 1);
  EXPECT_TRUE(holder.nodeList[1].isFirsrOfChild);
  EXPECT_FALSE(holder.nodeList[2].isFirsrOfChild);

  holder.LoadAsset();
  // The second load must replace the first; if it added to it, the root would have four children
  // instead of two.
  holder.LoadAsset();
  Frames(1);
  ASSERT_EQ(root.childCount(), 2u);
  EXPECT_EQ(root.child(0).childCount(), 1u);
  EXPECT_EQ(root.child(1).transform().localPosition(), Vec3(2, 0, 0));
  // The template leaves isParent unset, so this value can only come from the recorded parameters.
  EXPECT_TRUE(root.child(0).GetComponent<MissionNode>()->isParent);
  EXPECT_EQ(root.child(0).name(), "one");
}

}  // namespace
}  // namespace tipper
