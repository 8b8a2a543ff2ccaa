#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/gameplay/level/car_park_game_rule.h"
#include "game/gameplay/level/fill_gauges.h"
#include "game/gameplay/missions/car_nodes.h"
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

constexpr int kFirstLevel = 21, kLastLevel = 30;
constexpr Vec2 kBayHalf{3, 6.5f};  ///< metres
constexpr const char* kHarbourGround = "models/harbour_ground.gltf";

/// The third map's levels, on the harbour.
class HarbourLevelsTest : public LevelGoals {
 protected:
  /// Opens `level` as a player who has reached the harbour but still wears the
  /// first map's skin: the ground must follow the level, not the skin.
  CarParkGameRule& Start(int level) { return LevelGoals::Start(level, "scene1"); }

  static std::string StandingGround() {
    const SceneObject* map = nullptr;
    for (const SceneObject* root : Runtime::Get().activeScene()->roots()) {
      if (root->name() == "Map") map = root;
    }
    const SceneObject* ground = map ? map->FindChild("Ground") : nullptr;
    const MeshRenderer* renderer = ground ? ground->GetComponent<MeshRenderer>() : nullptr;
    return renderer ? renderer->model : std::string();
  }

  /// A goal or a start that stands at a place on the map.
  static bool StandsSomewhere(const MissionNode* node) {
    return dynamic_cast<const GuidePointNode*>(node) || dynamic_cast<const GetStoneArea*>(node) ||
           dynamic_cast<const ParkNode*>(node) || dynamic_cast<const SandMissionNode*>(node) ||
           dynamic_cast<const SetCarPositionNode*>(node);
  }

  /// Does what a player does at one goal of the chain.
  void Reach(CarParkGameRule& rule, MissionNode& node) {
    SceneObject& step = node.object();
    if (dynamic_cast<TipNode*>(&node)) {
      ReadTip();
    } else if (dynamic_cast<GuidePointNode*>(&node)) {
      DriveTo(rule, step);
    } else if (dynamic_cast<GetStoneArea*>(&node)) {
      SceneObject* stone = rule.levelObjectParent->FindChild("Stone");
      ASSERT_TRUE(stone) << step.name();
      // The stone starts in its ring, which wakes with the goal, and is pushed out of
      // it along the road.
      RunFor(0.2);
      Vec3 to = step.transform().position() + Vec3{8, 0, 0};
      stone->transform().SetPosition({to.x, Ground(to.x, to.z) + 0.1f, to.z});
    } else if (auto* park = dynamic_cast<ParkNode*>(&node)) {
      Park(rule, *park);
    } else if (auto* clear = dynamic_cast<SandMissionNode*>(&node)) {
      ClearAndPour(rule, *clear);
    }
  }

  /// How full the truck's bed is, 0 to 1.
  static float Bed(const CarParkGameRule& rule) {
    return rule.userDumpArea && rule.userDumpArea->pitArea ? rule.userDumpArea->pitArea->value : -1;
  }

  /// Plays `level` goal by goal; `afterStep` looks at the level as each step ends.
  void PlayToTheWin(
      int level, const std::function<void(const SceneObject&, CarParkGameRule&)>& afterStep = {}) {
    LogCapture log;
    CarParkGameRule& rule = Start(level);
    EXPECT_EQ(StandingGround(), kHarbourGround) << "the level opened on another map";
    PlayChain(
        rule, [&](MissionNode& node) { Reach(rule, node); }, afterStep);
    if (HasFatalFailure()) return;
    ExpectWon(rule);
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
  }
};

TEST_F(HarbourLevelsTest, EachLevelOpensOnTheHarbourAndIsWonGoalByGoal) {
  for (int level = kFirstLevel; level <= kLastLevel; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    PlayToTheWin(level);
    if (HasFatalFailure()) return;
  }
}

TEST_F(HarbourLevelsTest, DeliveriesStartWithAFullBedAndTheSecondPadFindsItToppedUp) {
  struct Case {
    int level;
    bool full;
  };
  for (Case c : {Case{21, true}, Case{25, true}, Case{22, false}, Case{24, false}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    CarParkGameRule& rule = Start(c.level);
    EXPECT_NEAR(Bed(rule), c.full ? 1 : 0, 0.05f);
  }
  // The crew fills the bed again once the first pad has taken its load.
  int tipped = 0;
  PlayToTheWin(25, [&](const SceneObject& step, CarParkGameRule& rule) {
    if (!step.name().starts_with("YardPad") && !step.name().starts_with("Tip3")) return;
    ++tipped;
    EXPECT_NEAR(Bed(rule), 1, 0.05f) << step.name() << ": the bed was not topped up";
  });
  EXPECT_EQ(tipped, 2);
}

TEST_F(HarbourLevelsTest, GoalsLieOnTheGroundBaysAreFlatWithRoomBehindAndNoRouteRepeats) {
  std::set<std::string> routes;
  for (int level = kFirstLevel; level <= kLastLevel; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    CarParkGameRule& rule = Start(level);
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
    // Both machines start on the ground, neither sunk into it nor dropped onto it.
    std::vector<SceneObject*> starts = chain->children();
    if (SceneObject* truckStart = rule.levelObjectParent->FindChild("TruckStart")) {
      starts.insert(starts.end(), truckStart->children().begin(), truckStart->children().end());
    }
    int placed = 0;
    for (SceneObject* step : starts) {
      if (!step->GetComponent<SetCarPositionNode>()) continue;
      ++placed;
      Vec3 at = step->transform().position();
      EXPECT_NEAR(at.y - Ground(at.x, at.z), 0.2f, 0.15f) << step->name();
    }
    EXPECT_EQ(placed, 2);
    // Where the quay's edge is deadly, no goal lies inside the dead zone.
    for (DeadZone* zone : FindObjectsOfType<DeadZone>()) {
      auto* box = zone->object().GetComponent<BoxCollider>();
      ASSERT_TRUE(box);
      for (SceneObject* step : chain->children()) {
        if (!StandsSomewhere(step->GetComponent<MissionNode>())) continue;
        Vec3 local = zone->transform().InverseTransformPoint(step->transform().position());
        EXPECT_FALSE(std::abs(local.x) < box->size().x / 2 + 4 &&
                     std::abs(local.z) < box->size().z / 2 + 4)
            << step->name() << " lies at the edge of " << zone->object().name();
      }
    }
    EXPECT_TRUE(routes.insert(route).second) << "the same route and missions as another level";
  }
}

TEST_F(HarbourLevelsTest, GoingOverTheQuaysEdgeFailsTheLevel) {
  int zones = 0;
  for (int level = kFirstLevel; level <= kLastLevel; ++level) {
    for (size_t k = 0;; ++k) {
      CarParkGameRule& rule = Start(level);
      std::vector<DeadZone*> edges = FindObjectsOfType<DeadZone>();
      if (k >= edges.size()) break;
      SCOPED_TRACE("level " + std::to_string(level) + ", " + edges[k]->object().name());
      ++zones;
      RunFor(PlacedTip::kReadSeconds + 1.2);  // the first tip read and put away
      Tap();
      // Whichever machine is in hand rolls off the edge into the water below it.
      DrivableCar& driven = rule.userCar->canControl ? *rule.userCar : *rule.userLoader;
      Vec3 over = edges[k]->transform().position();
      EXPECT_LT(Ground(over.x, over.z), 0.5f) << "the zone is not over the water";
      driven.transform().SetPosition(over + Vec3{0, 2, 0});
      EXPECT_TRUE(WaitFor([&] { return rule.isFail; }, 20)) << "no fail";
      EXPECT_FALSE(rule.hasWin);
    }
  }
  EXPECT_GE(zones, 5);  // the jetty's two sides and the quay's edge by the ships
}

}  // namespace
}  // namespace tipper
