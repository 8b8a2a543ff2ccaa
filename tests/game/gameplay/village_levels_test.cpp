/*
 * Plays levels 3 to 10 goal by goal, checks that leaving the play area loses them, and checks how
 * their goals are laid out on the terrain. For a win, PlayChain hands each node to Reach, which
 * picks the player's action from the node's dynamic type. An ASSERT leaves only the function it
 * stands in, so callers look at HasFatalFailure before they go on. Starting levels, driving and
 * parking come from the LevelGoals base.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/canvas/selectable.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/gameplay/level/car_park_game_rule.h"
#include "game/gameplay/missions/goal_nodes.h"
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

// Both ends are included, so the loops below run over eight levels.
constexpr int kFirstLevel = 3, kLastLevel = 10;
// Half extents: the whole bay is 6 by 13.
constexpr Vec2 kBayHalf{3, 6.5f};  ///< metres

/// The first map's levels on the village.
class VillageLevelsTest : public LevelGoals {
 protected:
  /// At a dump the truck stops and the Unload button comes up; the player presses its key.
  void PressUnload(CarParkGameRule& rule) {
    ASSERT_TRUE(rule.unloadBtn);
    SceneObject& button = rule.unloadBtn->object();
    ASSERT_TRUE(WaitFor([&] { return button.activeInHierarchy(); }, kStepWait))
        << "the Unload button never showed";
    // Press and release each get a frame of their own, so that the game sees the key go down and
    // come up again.
    input().Push(KeyEvent{"E", true});
    Frames(1);
    input().Push(KeyEvent{"E", false});
    Frames(1);
    EXPECT_FALSE(button.activeInHierarchy()) << "a pressed Unload button stays up";
  }

  /// Does what a player does at one goal of the chain.
  void Reach(CarParkGameRule& rule, MissionNode& node) {
    SceneObject& step = node.object();
    // The first matching cast wins, so a type derived from one tested here would have to be tested
    // before it. A node that matches no branch is left alone; a level using a new kind of goal
    // needs a branch of its own.
    if (dynamic_cast<TipNode*>(&node)) {
      ReadTip();
    } else if (dynamic_cast<GuidePointNode*>(&node)) {
      DriveTo(rule, step);
    } else if (dynamic_cast<GetStoneArea*>(&node)) {
      SceneObject* stone = rule.levelObjectParent->FindChild("Stone");
      ASSERT_TRUE(stone) << step.name();
      Vec3 from = stone->transform().position();
      Vec3 to = from + Vec3{-8, 0, 0};  // pushed off the road, away from the ice
      // The height is looked up at the new place, not carried over from the old one, and 0.2 is
      // added so that the stone does not start inside the ground.
      stone->transform().SetPosition({to.x, Ground(to.x, to.z) + 0.2f, to.z});
    } else if (auto* park = dynamic_cast<ParkNode*>(&node)) {
      Park(rule, *park);
      // Only the final parking place is a dump with an Unload button. After a fatal failure in
      // Park, waiting for that button would just add a second, misleading error.
      if (park->isFinalPoint && !HasFatalFailure()) PressUnload(rule);
    } else if (auto* clear = dynamic_cast<SandMissionNode*>(&node)) {
      ClearAndPour(rule, *clear);
    }
  }

  void PlayToTheWin(int level) {
    // Made before Start, so errors logged while the level loads count as well.
    LogCapture log;
    CarParkGameRule& rule = Start(level);
    PlayChain(rule, [&](MissionNode& node) { Reach(rule, node); });
    if (HasFatalFailure()) return;
    ExpectWon(rule);
    // The message is built only when the check fails, so front() is never called on an empty list.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
  }
};

TEST_F(VillageLevelsTest, EachLevelIsWonGoalByGoal) {
  for (int level = kFirstLevel; level <= kLastLevel; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    PlayToTheWin(level);
    // Without this the loop would carry on with the next level after a fatal failure in this one.
    if (HasFatalFailure()) return;
  }
}

TEST_F(VillageLevelsTest, LeavingTheVillageFailsTheLevel) {
  // At each edge of the play area in turn: the street's ends, the north lane past
  // the snow dump, and the hillside behind the upper lane.
  const Vec3 edges[] = {{-113, 0, 8}, {113, 0, 8}, {10, 0, 126}, {-40, 0, -112}};
  for (int level = kFirstLevel; level <= kLastLevel; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    CarParkGameRule& rule = Start(level);
    RunFor(PlacedTip::kReadSeconds + 1.2);
    Tap();  // the first tip holds the game still
    RunFor(1);
    // Had the level failed already, the check after the move would pass for the wrong reason.
    ASSERT_FALSE(rule.isFail);
    // Level 3 takes the last edge, level 4 the first, and so on; eight levels try each of the four
    // edges twice.
    Vec3 out = edges[level % std::size(edges)];
    Put(*rule.userLoader, out, 0);
    RunFor(2);
    EXPECT_TRUE(rule.isFail) << "the loader left at " << out.x << "," << out.z;
  }
}

TEST_F(VillageLevelsTest, GoalsLieOnTheGroundAndBaysAreFlatWithRoomBehindEachDump) {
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
      ExpectFlatBay(*step, park->isFinalPoint, kBayHalf);
    }
    // insert() reports false when an equal string is already in the set, so two levels with the
    // same entries in the same order fail here.
    EXPECT_TRUE(routes.insert(route).second) << "the same route and missions as another level";
  }
}

}  // namespace
}  // namespace tipper
