#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "game/foundation/data/main.h"
#include "game/foundation/data/records.h"
#include "game/gameplay/level/car_park_game_rule.h"
#include "game/gameplay/machines/transmission_control.h"
#include "game/gameplay/missions/goal_nodes.h"
#include "game/gameplay/missions/level_triggers.h"
#include "game/gameplay/missions/mission_node.h"
#include "game/gameplay/missions/park_area.h"
#include "game/gameplay/missions/park_node.h"
#include "game/gameplay/missions/sand_mission_node.h"
#include "game/gameplay/missions/tips.h"
#include "game/gameplay/vehicles/drivable_car.h"
#include "level_goals.h"
#include "platform/input_event.h"
#include "support/log_capture.h"

namespace tipper {
namespace {

using testing_support::LevelGoals;

constexpr int kFirstLevel = 11, kLastLevel = 20;
constexpr float kPitFloor = -14;   ///< the quarry's floor, below the rim at 0
constexpr Vec2 kBayHalf{3.4f, 7};  ///< metres

/// The second map's levels on the quarry.
class QuarryLevelsTest : public LevelGoals {
 protected:
  /// Does what a player does at one goal of the chain.
  void Reach(CarParkGameRule& rule, MissionNode& node) {
    SceneObject& step = node.object();
    if (dynamic_cast<TipNode*>(&node)) {
      ReadTip();
    } else if (dynamic_cast<GuidePointNode*>(&node)) {
      DriveTo(rule, step);
    } else if (dynamic_cast<GetStoneArea*>(&node)) {
      EXPECT_FALSE(rule.userCar->canControl) << step.name() << ": the loader pushes stones";
      std::vector<SceneObject*> stones;
      Collect(
          *rule.levelObjectParent,
          [](SceneObject& o) { return o.CompareTag(TriggerNames::kStoneTag); }, stones);
      ASSERT_FALSE(stones.empty()) << step.name();
      auto nearest = std::min_element(stones.begin(), stones.end(), [&](auto* a, auto* b) {
        return glm::length(a->transform().position() - step.transform().position()) <
               glm::length(b->transform().position() - step.transform().position());
      });
      RunFor(0.5);  // the ring has seen the stone inside it: no player is quicker
      // Pushed along the road's edge, out of the ring.
      Vec3 to = (*nearest)->transform().position() + Vec3{0, 0, 7};
      (*nearest)->transform().SetPosition({to.x, Ground(to.x, to.z) + 0.3f, to.z});
    } else if (auto* park = dynamic_cast<ParkNode*>(&node)) {
      Park(rule, *park);
    } else if (auto* clear = dynamic_cast<SandMissionNode*>(&node)) {
      ClearAndPour(rule, *clear);
    } else if (typeid(node) == typeid(MissionNode)) {
      // A plain wait, ended by the level's wiring: the belt's goods landing in
      // the bed, once the truck stands in the bay under it.
      for (ParkArea* area : FindObjectsOfType<ParkArea>()) {
        if (area->ParkCompleteSendMessge != "TransmissionMove") continue;
        Transform& bay = area->transform();
        Put(*rule.userCar, bay.position(), bay.eulerAngles().y);
      }
    }
  }

  void PlayToTheWin(int level) {
    LogCapture log;
    CarParkGameRule& rule = Start(level);
    PlayChain(rule, [&](MissionNode& node) { Reach(rule, node); });
    if (HasFatalFailure()) return;
    ExpectWon(rule);
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
  }
};

TEST_F(QuarryLevelsTest, ALevelStandsOnTheMapItBelongsTo) {
  struct Case {
    int level;
    float floorAtPit;  ///< the ground at the quarry pit's middle
  };
  // The pit is the quarry's alone; the village is all but flat there.
  for (Case c : {Case{11, kPitFloor}, Case{1, 0}, Case{20, kPitFloor}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    CarParkGameRule& rule = Start(c.level);
    EXPECT_NEAR(Ground(0, -30), c.floorAtPit, 1.5f);
    std::vector<SceneObject*> maps;
    ForEachObject(
        [&](SceneObject& o) {
          if (!o.parent() && o.name() == "Map") maps.push_back(&o);
        },
        true);
    EXPECT_EQ(maps.size(), 1u) << "the scene's own map is replaced, not joined";
    EXPECT_EQ(rule.site.get(), maps.empty() ? nullptr : maps.front());
  }
}

TEST_F(QuarryLevelsTest, EachLevelIsWonGoalByGoal) {
  Main::Sington().GetUserData()->nowScene.set("scene2");
  for (int level = kFirstLevel; level <= kLastLevel; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    PlayToTheWin(level);
    if (HasFatalFailure()) return;
  }
}

TEST_F(QuarryLevelsTest, ATruckOverTheRampsInnerEdgeIsWrecked) {
  CarParkGameRule& rule = Start(14);
  SceneObject* drop = FindObject("Level14/Site/DropEast");
  ASSERT_TRUE(drop);
  RunFor(PlacedTip::kReadSeconds + 1.2);
  Tap();  // the first tip, which holds the game
  Put(*rule.userCar, drop->transform().position(), 0);
  RunFor(5);
  EXPECT_TRUE(rule.isFail);
  EXPECT_FALSE(rule.hasWin);
}

// The belt bay is wider than the belt's line. A truck stopped in the bay off
// that line keeps the wheel, with the clock running, and the belt starts once
// it stands under it.
TEST_F(QuarryLevelsTest, ATruckInTheBeltBayOffTheBeltsLineKeepsTheWheel) {
  CarParkGameRule& rule = Start(20);
  RunFor(2);
  ReadTip();  // the level's first tip holds the clock
  ParkArea* bay = nullptr;
  for (ParkArea* area : FindObjectsOfType<ParkArea>()) {
    if (area->ParkCompleteSendMessge == "TransmissionMove") bay = area;
  }
  ASSERT_TRUE(bay);
  Transform& at = bay->transform();
  Put(*rule.userCar, at.position() + at.right() * 1.2f, at.eulerAngles().y);
  float clock = rule.time;
  RunFor(4);
  EXPECT_TRUE(rule.userCar->canControl) << "held in the bay with the belt never starting";
  EXPECT_LT(rule.time, clock);
  Put(*rule.userCar, at.position(), at.eulerAngles().y);
  RunFor(8);
  TransmissionControl* belt = TransmissionControl::GetInstance();
  ASSERT_TRUE(belt);
  EXPECT_EQ(belt->objectIndex, belt->goodsCount);
  EXPECT_TRUE(rule.userCar->canControl) << "handed back once the belt has run";
}

TEST_F(QuarryLevelsTest, GoalsLieOnTheGroundBaysAreFlatWithRoomBehindEachDumpAndRoutesDiffer) {
  std::set<std::string> routes;
  for (int level = kFirstLevel; level <= kLastLevel; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    CarParkGameRule& rule = Start(level);
    EXPECT_EQ(rule.nowLevelData()->belongscene.get(), "scene2");
    SceneObject* chain = rule.levelObjectParent->FindChild("Chain");
    ASSERT_TRUE(chain);
    std::vector<SceneObject*> drops;
    Collect(
        *rule.levelObjectParent,
        [](SceneObject& o) { return o.GetComponent<DeadZone>() != nullptr; }, drops);
    std::string route;
    for (SceneObject* step : chain->children()) {
      Vec3 at = step->transform().position();
      route += RouteEntry(*step);
      MissionNode* node = step->GetComponent<MissionNode>();
      // No goal lies where a vehicle is wrecked.
      for (SceneObject* drop : drops) {
        if (auto* box = drop->GetComponent<BoxCollider>()) {
          Vec3 local = drop->transform().InverseTransformPoint(at) - box->center();
          Vec3 half = box->size() * 0.5f;
          EXPECT_FALSE(std::abs(local.x) < half.x && std::abs(local.z) < half.z)
              << step->name() << " lies in " << drop->name();
        }
      }
      if (dynamic_cast<GuidePointNode*>(node) || dynamic_cast<GetStoneArea*>(node)) {
        EXPECT_NEAR(at.y, Ground(at.x, at.z), 0.5f) << step->name() << " floats or is buried";
      }
      if (auto* clear = dynamic_cast<SandMissionNode*>(node)) {
        for (SceneObject* piece : clear->clearMission->object().children()) {
          if (!piece->CompareTag("Garbage")) continue;  // the beacon over the spill
          Vec3 p = piece->transform().position();
          EXPECT_NEAR(p.y, Ground(p.x, p.z), 0.3f) << step->name() << "/" << piece->name();
        }
      }
      auto* park = dynamic_cast<ParkNode*>(node);
      if (!park) continue;
      ExpectFlatBay(*step, park->isFinalPoint, kBayHalf);
    }
    EXPECT_TRUE(routes.insert(route).second) << "the same route and missions as another level";
  }
}

}  // namespace
}  // namespace tipper
