#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/gameplay/level/car_park_game_rule.h"
#include "game/gameplay/level/fill_gauges.h"
#include "game/gameplay/map/road_map.h"
#include "game/gameplay/missions/bus_passengers.h"
#include "game/gameplay/missions/goal_nodes.h"
#include "game/gameplay/missions/level_triggers.h"
#include "game/gameplay/missions/mission_node.h"
#include "game/gameplay/missions/park_area.h"
#include "game/gameplay/missions/park_node.h"
#include "game/gameplay/missions/sand_mission_node.h"
#include "game/gameplay/missions/tips.h"
#include "game/gameplay/vehicles/drivable_car.h"
#include "level_goals.h"
#include "support/log_capture.h"

namespace tipper {
namespace {

using testing_support::LevelGoals;

constexpr int kFirstLevel = 31, kLastLevel = 40;
constexpr float kMesaTop = 7;      ///< the borrow pit's floor
constexpr Vec2 kBayHalf{3, 6.5f};  ///< metres

/// Where the loader pushes each level's stone: off the road, clear of soft sand.
const std::map<int, Vec3> kStonePush = {
    {33, {9, 0, 0}}, {36, {0, 0, -9}}, {38, {0, 0, -9}}, {40, {0, 0, -9}}};

/// The last map's levels, on the desert.
class DesertLevelsTest : public LevelGoals {
 protected:
  CarParkGameRule& Start(int level) { return LevelGoals::Start(level, "scene4"); }

  /// Does what a player does at one goal of the chain.
  void Reach(int level, CarParkGameRule& rule, MissionNode& node) {
    SceneObject& step = node.object();
    // A scripted cycle of the loader hands control back when it is done.
    ASSERT_TRUE(
        WaitFor([&] { return rule.userCar->canControl || rule.userLoader->canControl; }, kStepWait))
        << step.name() << ": no vehicle to drive";
    if (dynamic_cast<TipNode*>(&node)) {
      ReadTip();
    } else if (dynamic_cast<GuidePointNode*>(&node)) {
      // A guide point that marks a bay is reached squared up to the bay.
      DrivableCar& driven = Driven(rule);
      Vec3 at = step.transform().position();
      float yaw = driven.transform().eulerAngles().y;
      if (ParkArea* bay = FreeArea(at)) yaw = bay->transform().eulerAngles().y;
      Put(driven, at, yaw);
    } else if (typeid(node) == typeid(MissionNode)) {
      // A waiting node, ended by the level's wiring: at a crew's stop the truck
      // parks beside them; ore is poured by the loader's own cycle.
      if (FindObjectOfType<BusParkMission>()) {
        ParkArea* stop = FindObjectOfType<BusParkMission>()->object().GetComponent<ParkArea>();
        ASSERT_TRUE(stop) << step.name();
        EXPECT_TRUE(rule.userCar->canControl) << step.name();
        Put(*rule.userCar, stop->transform().position(), stop->transform().eulerAngles().y);
      }
    } else if (dynamic_cast<GetStoneArea*>(&node)) {
      SceneObject* stone = rule.levelObjectParent->FindChild("Stone");
      ASSERT_TRUE(stone) << step.name();
      ASSERT_TRUE(kStonePush.contains(level)) << "no way off the road for the stone";
      Vec3 to = stone->transform().position() + kStonePush.at(level);
      stone->transform().SetPosition({to.x, Ground(to.x, to.z) + 0.2f, to.z});
    } else if (auto* park = dynamic_cast<ParkNode*>(&node)) {
      Park(rule, *park);
    } else if (auto* clear = dynamic_cast<SandMissionNode*>(&node)) {
      ClearAndPour(rule, *clear);
    }
  }

  /// A park area that no mission node owns, within a metre of `at`.
  static ParkArea* FreeArea(Vec3 at) {
    for (ParkArea* area : FindObjectsOfType<ParkArea>()) {
      bool owned = false;
      for (ParkNode* node : FindObjectsOfType<ParkNode>(true)) {
        owned = owned || node->parkArea.get() == area;
      }
      if (!owned && glm::length(area->transform().position() - at) < 1) return area;
    }
    return nullptr;
  }

  void PlayToTheWin(int level) {
    LogCapture log;
    CarParkGameRule& rule = Start(level);
    // A delivery starts with the truck loaded.
    if (rule.levelObjectParent->GetComponent<RoadMapCreator>()) {
      EXPECT_EQ(rule.userDumpArea->pitArea->value, 1) << "the bed starts empty";
    }
    PlayChain(
        rule, [&](MissionNode& node) { Reach(level, rule, node); },
        [&](const SceneObject& step, CarParkGameRule&) {
          if (typeid(*step.GetComponent<MissionNode>()) != typeid(MissionNode)) return;
          // What a waiting node waits for has happened: the crew is aboard, the ore in the bed.
          EXPECT_EQ(FindObjectOfType<BusParkMission>(), nullptr) << step.name();
          if (FindObjectOfType<GoodTriger>()) {
            EXPECT_GT(rule.nowGoods, 0) << step.name();
          }
        });
    if (HasFatalFailure()) return;
    ExpectWon(rule);
    // The campaign's last win asks for a next level's record and is told there is none.
    std::vector<std::string> expected;
    if (level == kLastLevel)
      expected.push_back("Null Item Of Target Key: (LevelDataRecord).(level41)");
    EXPECT_EQ(log.errors, expected);
  }
};

TEST_F(DesertLevelsTest, EachLevelIsWonGoalByGoal) {
  for (int level = kFirstLevel; level <= kLastLevel; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    PlayToTheWin(level);
    if (HasFatalFailure()) return;
  }
}

TEST_F(DesertLevelsTest, OpensOnTheDesertWithGoalsOnTheGroundAndFlatBaysWithRoomBehindEachDump) {
  std::set<std::string> routes;
  for (int level = kFirstLevel; level <= kLastLevel; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    CarParkGameRule& rule = Start(level);
    // The borrow pit's mesa stands where the village has none, and the village's
    // mini-map blocks are gone with its map: the desert's own is left.
    EXPECT_NEAR(Ground(-90, -82), kMesaTop, 0.2f);
    SceneObject* blocks = FindObject("MapBlocks");
    ASSERT_TRUE(blocks);
    ASSERT_EQ(blocks->childCount(), 1u);
    EXPECT_EQ(blocks->child(0).name(), "DesertRoadCamp");
    SceneObject* chain = rule.levelObjectParent->FindChild("Chain");
    ASSERT_TRUE(chain);
    std::string route;
    for (SceneObject* step : chain->children()) {
      Vec3 at = step->transform().position();
      route += RouteEntry(*step);
      MissionNode* node = step->GetComponent<MissionNode>();
      if (dynamic_cast<GuidePointNode*>(node) || dynamic_cast<GetStoneArea*>(node)) {
        EXPECT_NEAR(at.y, Ground(at.x, at.z), 0.5f) << step->name() << " floats or is buried";
      }
      if (auto* clear = dynamic_cast<SandMissionNode*>(node)) {
        for (SceneObject* heap : clear->clearMission->object().children()) {
          Vec3 h = heap->transform().position();
          EXPECT_NEAR(h.y, Ground(h.x, h.z), 0.3f) << step->name() << "/" << heap->name();
        }
      }
      auto* park = dynamic_cast<ParkNode*>(node);
      if (!park) continue;
      EXPECT_NEAR(at.y, Ground(at.x, at.z), 0.3f) << step->name() << " floats or is buried";
      ExpectFlatBay(*step, park->isFinalPoint, kBayHalf);
    }
    EXPECT_TRUE(routes.insert(route).second) << "the same route and missions as another level";
  }
}

}  // namespace
}  // namespace tipper
