#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>

#include <glm/geometric.hpp>

#include "engine/canvas/selectable.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/model.h"
#include "game/foundation/data/main.h"
#include "game/foundation/data/records.h"
#include "game/foundation/time/time_manager.h"
#include "game/gameplay/level/car_park_game_rule.h"
#include "game/gameplay/machines/snow_clearer.h"
#include "game/gameplay/missions/goal_nodes.h"
#include "game/gameplay/missions/mission_node.h"
#include "game/gameplay/missions/park_area.h"
#include "game/gameplay/missions/park_node.h"
#include "game/gameplay/missions/sand_mission_node.h"
#include "game/gameplay/missions/tips.h"
#include "game/gameplay/vehicles/drivable_car.h"
#include "mission_world.h"
#include "platform/input_event.h"
#include "support/log_capture.h"

namespace tipper {
namespace {

using testing_support::GameplayWorld;

constexpr int kFirstLevel = 3, kLastLevel = 10;
constexpr uint32_t kGroundOnly = ~(1u << 8);  // vehicles stand on layer 8
constexpr float kStepWait = 30;               ///< seconds a goal may take once reached
constexpr float kPourDrive = 45;              ///< metres from the last heap to the truck, at most

/// The first map's levels on the village, with its ground read from the model as the app does.
class VillageLevelsTest : public testing::Test, public GameplayWorld {
 protected:
  VillageLevelsTest() {
    MeshCollider::SetMeshSource([](std::string_view model, std::string_view node) {
      std::shared_ptr<Model> loaded = Model::Load(model);
      const Model::Node* found = loaded ? loaded->FindNode(node) : nullptr;
      if (!found || !found->mesh) return std::shared_ptr<const MeshCollider::Triangles>();
      auto triangles = std::make_shared<MeshCollider::Triangles>();
      triangles->vertices = found->mesh->positions;
      triangles->indices.assign(found->mesh->indices.begin(), found->mesh->indices.end());
      return std::shared_ptr<const MeshCollider::Triangles>(triangles);
    });
  }
  ~VillageLevelsTest() override { MeshCollider::SetMeshSource(nullptr); }

  CarParkGameRule& Start(int level) {
    Main::Sington().GetUserData()->nowlevel.set(level);
    TimeManager::SetScale(1);  // as the loading scene leaves it; a win left it at 0
    engine().scenes().LoadNow("ingame");
    RunFor(3.5);  // the curtain lifts
    CarParkGameRule* rule = CarParkGameRule::single();
    if (!rule || !rule->userCar || !rule->userLoader || !rule->levelObjectParent) {
      throw std::runtime_error("the level did not build");
    }
    return *rule;
  }

  /// The height of what stands still under (x, z): ground, houses and props, not
  /// vehicles, stones or triggers.
  static float Ground(float x, float z) {
    for (const RaycastHit& hit : Physics::Get().RaycastAll({x, 80, z}, {0, -1, 0}, 200, kGroundOnly,
                                                           QueryTriggers::kIgnore)) {
      if (!hit.rigidbody()) return hit.point.y;
    }
    return -100;
  }

  bool WaitFor(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 50); ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }

  static bool Finished(const SceneObject& step) {
    return step.name().ends_with(MissionNode::kDoneSuffix);
  }

  /// Stands `car` on the ground at `at`, facing `yaw`, at rest.
  void Put(DrivableCar& car, Vec3 at, float yaw) {
    car.transform().SetPosition({at.x, Ground(at.x, at.z) + 0.4f, at.z});
    car.transform().SetEulerAngles({0, yaw, 0});
    if (auto* body = car.object().GetComponent<Rigidbody>()) {
      body->SetVelocity({0, 0, 0});
      body->SetAngularVelocity({0, 0, 0});
    }
  }

  void Tap() {
    input().Push(PointerEvent{PointerAction::kDown, PointerSource::kMouse, 0, {640, 400}});
    Frames(1);
    input().Push(PointerEvent{PointerAction::kUp, PointerSource::kMouse, 0, {640, 400}});
    Frames(1);
  }

  /// At a dump the truck stops and the Unload button comes up; the player presses its key.
  void PressUnload(CarParkGameRule& rule) {
    ASSERT_TRUE(rule.unloadBtn);
    SceneObject& button = rule.unloadBtn->object();
    ASSERT_TRUE(WaitFor([&] { return button.activeInHierarchy(); }, kStepWait))
        << "the Unload button never showed";
    input().Push(KeyEvent{"E", true});
    Frames(1);
    input().Push(KeyEvent{"E", false});
    Frames(1);
    EXPECT_FALSE(button.activeInHierarchy()) << "a pressed Unload button stays up";
  }

  /// Does what a player does at one goal of the chain.
  void Reach(CarParkGameRule& rule, MissionNode& node) {
    SceneObject& step = node.object();
    DrivableCar& driven = rule.userCar->canControl ? *rule.userCar : *rule.userLoader;
    if (dynamic_cast<TipNode*>(&node)) {
      RunFor(PlacedTip::kReadSeconds + 1.2);
      Tap();
    } else if (dynamic_cast<GuidePointNode*>(&node)) {
      Put(driven, step.transform().position(), driven.transform().eulerAngles().y);
    } else if (dynamic_cast<GetStoneArea*>(&node)) {
      SceneObject* stone = rule.levelObjectParent->FindChild("Stone");
      ASSERT_TRUE(stone) << step.name();
      Vec3 from = stone->transform().position();
      Vec3 to = from + Vec3{-8, 0, 0};  // pushed off the road, away from the ice
      stone->transform().SetPosition({to.x, Ground(to.x, to.z) + 0.2f, to.z});
    } else if (auto* park = dynamic_cast<ParkNode*>(&node)) {
      ASSERT_TRUE(park->parkArea);
      Transform& area = park->parkArea->transform();
      // Parking and dumping are the truck's, so it must be the one in hand.
      EXPECT_TRUE(rule.userCar->canControl) << step.name();
      Put(*rule.userCar, area.position(), area.eulerAngles().y);
      if (park->isFinalPoint) PressUnload(rule);
    } else if (auto* clear = dynamic_cast<SandMissionNode*>(&node)) {
      ASSERT_TRUE(clear->clearMission);
      // The blade's own way: each piece counts itself off up the hierarchy and goes.
      std::vector<SceneObject*> pieces;
      std::function<void(SceneObject&)> collect = [&](SceneObject& o) {
        if (o.CompareTag("Garbage")) pieces.push_back(&o);
        for (SceneObject* child : o.children()) collect(*child);
      };
      collect(clear->clearMission->object());
      EXPECT_FALSE(pieces.empty()) << step.name();
      // The truck waits within a short drive of the cleared strip for the pour.
      float gap = 1e9f;
      for (SceneObject* piece : pieces) {
        gap = std::min(
            gap, glm::length(rule.userCar->transform().position() - piece->transform().position()));
      }
      EXPECT_LT(gap, kPourDrive) << step.name() << ": the truck is too far to pour into";
      for (SceneObject* piece : pieces) {
        for (SceneObject* o = piece; o; o = o->parent()) o->SendMessage("SubOne");
        Destroy(*piece);
      }
      Frames(2);
      EXPECT_TRUE(clear->clearMission->clearOver) << step.name() << ": a heap too few";
      EXPECT_TRUE(rule.loaderSnowClearer && rule.loaderSnowClearer->shovelFull) << step.name();
      clear->MissionComplete();  // the pour, emptied over the bed
    }
  }

  void PlayToTheWin(int level) {
    LogCapture log;
    CarParkGameRule& rule = Start(level);
    SceneObject* chain = rule.levelObjectParent->FindChild("Chain");
    ASSERT_TRUE(chain);
    std::vector<SceneObject*> steps = chain->children();
    for (SceneObject* step : steps) {
      MissionNode* node = step->GetComponent<MissionNode>();
      ASSERT_TRUE(node) << step->name();
      if (dynamic_cast<SuccessNode*>(node)) break;
      ASSERT_TRUE(WaitFor([&] { return node->isActive || Finished(*step); }, kStepWait))
          << step->name() << " never started";
      Reach(rule, *node);
      ASSERT_TRUE(WaitFor([&] { return Finished(*step); }, kStepWait))
          << step->name() << " was reached but did not end";
    }
    ASSERT_TRUE(WaitFor([&] { return rule.hasWin; }, 5)) << "no win";
    RunFor(3);
    EXPECT_FALSE(rule.isFail);
    EXPECT_GT(rule.time, 0);
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    EXPECT_EQ(Runtime::Get().caughtCount(), 0);
  }
};

TEST_F(VillageLevelsTest, EachLevelIsWonGoalByGoal) {
  for (int level = kFirstLevel; level <= kLastLevel; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    PlayToTheWin(level);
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
    ASSERT_FALSE(rule.isFail);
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
      route += step->name() + std::to_string(std::lround(at.x)) + "," +
               std::to_string(std::lround(at.z)) + ";";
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
      Transform& area = step->transform();
      // A vehicle parks and tips only on the flat: the bay's corners, and for a dump
      // the ground it backs onto, lie within a few centimetres of its middle.
      float middle = Ground(at.x, at.z);
      std::vector<Vec3> probes = {{-3, 0, -6.5f}, {3, 0, -6.5f}, {-3, 0, 6.5f}, {3, 0, 6.5f}};
      if (park->isFinalPoint) {
        for (float back : {-9.0f, -12.0f}) probes.push_back({0, 0, back});
      }
      for (Vec3 local : probes) {
        Vec3 p = area.TransformPoint(local);
        EXPECT_NEAR(Ground(p.x, p.z), middle, 0.25f)
            << step->name() << " is not flat at " << local.x << "," << local.z;
        EXPECT_TRUE(Physics::Get()
                        .RaycastAll({p.x, middle + 0.5f, p.z}, {0, 1, 0}, 5, kGroundOnly,
                                    QueryTriggers::kIgnore)
                        .empty())
            << step->name() << " has something standing at " << local.x << "," << local.z;
      }
    }
    EXPECT_TRUE(routes.insert(route).second) << "the same route and missions as another level";
  }
}

}  // namespace
}  // namespace tipper
