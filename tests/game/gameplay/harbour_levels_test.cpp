#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "game/foundation/data/main.h"
#include "game/foundation/data/records.h"
#include "game/foundation/time/time_manager.h"
#include "game/gameplay/level/car_park_game_rule.h"
#include "game/gameplay/level/fill_gauges.h"
#include "game/gameplay/machines/snow_clearer.h"
#include "game/gameplay/missions/car_nodes.h"
#include "game/gameplay/missions/goal_nodes.h"
#include "game/gameplay/missions/level_triggers.h"
#include "game/gameplay/missions/mission_node.h"
#include "game/gameplay/missions/park_area.h"
#include "game/gameplay/missions/park_node.h"
#include "game/gameplay/missions/sand_mission_node.h"
#include "game/gameplay/missions/tips.h"
#include "game/gameplay/vehicles/drivable_car.h"
#include "level_play.h"
#include "mission_world.h"
#include "platform/input_event.h"
#include "support/log_capture.h"

namespace tipper {
namespace {

using testing_support::GameplayWorld;

constexpr int kFirstLevel = 21, kLastLevel = 30;
constexpr uint32_t kGroundOnly = ~(1u << 8);  // vehicles stand on layer 8
constexpr float kStepWait = 30;               ///< seconds a goal may take once reached
constexpr float kPourDrive = 45;  ///< metres from the nearest heap to the truck, at most
constexpr const char* kHarbourGround = "models/harbour_ground.gltf";

/// The third map's levels, on the harbour's ground read from its model as the app does.
class HarbourLevelsTest : public testing::Test, public GameplayWorld {
 protected:
  HarbourLevelsTest() {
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
  ~HarbourLevelsTest() override { MeshCollider::SetMeshSource(nullptr); }

  /// Opens `level` as a player who has reached the harbour but still wears the
  /// first map's skin: the ground must follow the level, not the skin.
  CarParkGameRule& Start(int level) {
    Main::Sington().GetUserData()->nowlevel.set(level);
    Main::Sington().GetUserData()->nowScene.set("scene1");
    TimeManager::SetScale(1);  // as the loading scene leaves it; a win left it at 0
    engine().scenes().LoadNow("ingame");
    RunFor(3.5);  // the curtain lifts
    CarParkGameRule* rule = CarParkGameRule::single();
    if (!rule || !rule->userCar || !rule->userLoader || !rule->levelObjectParent) {
      throw std::runtime_error("the level did not build");
    }
    return *rule;
  }

  static std::string StandingGround() {
    const SceneObject* map = nullptr;
    for (const SceneObject* root : Runtime::Get().activeScene()->roots()) {
      if (root->name() == "Map") map = root;
    }
    const SceneObject* ground = map ? map->FindChild("Ground") : nullptr;
    const MeshRenderer* renderer = ground ? ground->GetComponent<MeshRenderer>() : nullptr;
    return renderer ? renderer->model : std::string();
  }

  /// The height of what stands still under (x, z): ground, buildings and props,
  /// not vehicles, stones or triggers.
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

  /// A goal or a start that stands at a place on the map.
  static bool StandsSomewhere(const MissionNode* node) {
    return dynamic_cast<const GuidePointNode*>(node) || dynamic_cast<const GetStoneArea*>(node) ||
           dynamic_cast<const ParkNode*>(node) || dynamic_cast<const SandMissionNode*>(node) ||
           dynamic_cast<const SetCarPositionNode*>(node);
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
      // The stone starts in its ring, which wakes with the goal, and is pushed out of
      // it along the road.
      RunFor(0.2);
      Vec3 to = step.transform().position() + Vec3{8, 0, 0};
      stone->transform().SetPosition({to.x, Ground(to.x, to.z) + 0.1f, to.z});
    } else if (auto* park = dynamic_cast<ParkNode*>(&node)) {
      ASSERT_TRUE(park->parkArea);
      Transform& area = park->parkArea->transform();
      // Parking and dumping are the truck's, so it must be the one in hand.
      EXPECT_TRUE(rule.userCar->canControl) << step.name();
      Put(*rule.userCar, area.position(), area.eulerAngles().y);
    } else if (auto* clear = dynamic_cast<SandMissionNode*>(&node)) {
      ASSERT_TRUE(clear->clearMission);
      EXPECT_TRUE(rule.userLoader->canControl) << step.name();
      std::vector<SceneObject*> pieces;
      std::function<void(SceneObject&)> collect = [&](SceneObject& o) {
        if (o.CompareTag("Garbage")) pieces.push_back(&o);
        for (SceneObject* child : o.children()) collect(*child);
      };
      collect(clear->clearMission->object());
      ASSERT_FALSE(pieces.empty()) << step.name();
      // The truck waits within a short drive of the spill for the pour.
      float gap = 1e9f;
      for (SceneObject* piece : pieces) {
        gap = std::min(
            gap, glm::length(rule.userCar->transform().position() - piece->transform().position()));
      }
      EXPECT_LT(gap, kPourDrive) << step.name() << ": the truck is too far to pour into";
      // The bucket's own way: each heap counts itself off up the hierarchy and goes.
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
      if (HasFatalFailure()) return;
      ASSERT_TRUE(WaitFor(
          [&] {
            testing_support::TapUnloadWhenShown(rule);
            return Finished(*step);
          },
          kStepWait))
          << step->name() << " was reached but did not end";
      ASSERT_FALSE(rule.isFail) << step->name() << " ended the level in a fail";
      if (afterStep) afterStep(*step, rule);
    }
    ASSERT_TRUE(WaitFor([&] { return rule.hasWin; }, 5)) << "no win";
    RunFor(3);
    EXPECT_FALSE(rule.isFail);
    EXPECT_GT(rule.time, 0);
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    EXPECT_EQ(Runtime::Get().caughtCount(), 0);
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
      // A truck parks and tips only on the flat and in the open: the bay's corners,
      // and for a dump the ground it backs onto, lie level with its middle.
      Transform& area = step->transform();
      float middle = Ground(at.x, at.z);
      EXPECT_NEAR(at.y, middle, 0.3f) << step->name() << " floats or is buried";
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
