#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include <glm/geometric.hpp>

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

constexpr int kFirstLevel = 11, kLastLevel = 20;
constexpr uint32_t kGroundOnly = ~(1u << 8);  // vehicles stand on layer 8
constexpr float kStepWait = 30;               ///< seconds a goal may take once reached
constexpr float kPourDrive = 45;              ///< metres from the last heap to the truck, at most
constexpr float kPitFloor = -14;              ///< the quarry's floor, below the rim at 0

/// The second map's levels on the quarry, with its ground read from the model as the app does.
class QuarryLevelsTest : public testing::Test, public GameplayWorld {
 protected:
  QuarryLevelsTest() {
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
  ~QuarryLevelsTest() override { MeshCollider::SetMeshSource(nullptr); }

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

  /// The height of what stands still under (x, z): ground and props, not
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

  static void Collect(SceneObject& root, const std::function<bool(SceneObject&)>& wanted,
                      std::vector<SceneObject*>& found) {
    if (wanted(root)) found.push_back(&root);
    for (SceneObject* child : root.children()) Collect(*child, wanted, found);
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
      ASSERT_TRUE(park->parkArea);
      Transform& area = park->parkArea->transform();
      EXPECT_TRUE(rule.userCar->canControl) << step.name() << ": parking is the truck's";
      Put(*rule.userCar, area.position(), area.eulerAngles().y);
    } else if (auto* clear = dynamic_cast<SandMissionNode*>(&node)) {
      ASSERT_TRUE(clear->clearMission);
      EXPECT_TRUE(rule.userLoader->canControl) << step.name() << ": clearing is the loader's";
      std::vector<SceneObject*> pieces;
      Collect(
          clear->clearMission->object(), [](SceneObject& o) { return o.CompareTag("Garbage"); },
          pieces);
      EXPECT_FALSE(pieces.empty()) << step.name();
      float gap = 1e9f;
      for (SceneObject* piece : pieces) {
        gap = std::min(
            gap, glm::length(rule.userCar->transform().position() - piece->transform().position()));
      }
      EXPECT_LT(gap, kPourDrive) << step.name() << ": the truck waits too far to pour into";
      // The blade's own way: each piece counts itself off up the hierarchy and goes.
      for (SceneObject* piece : pieces) {
        for (SceneObject* o = piece; o; o = o->parent()) o->SendMessage("SubOne");
        Destroy(*piece);
      }
      Frames(2);
      EXPECT_TRUE(clear->clearMission->clearOver) << step.name() << ": a piece too few";
      EXPECT_TRUE(rule.loaderSnowClearer && rule.loaderSnowClearer->shovelFull) << step.name();
      clear->MissionComplete();  // the pour, emptied over the bed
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
      ASSERT_TRUE(WaitFor(
          [&] {
            testing_support::TapUnloadWhenShown(rule);
            return Finished(*step);
          },
          kStepWait))
          << step->name() << " was reached but did not end";
      ASSERT_FALSE(rule.isFail) << "failed at " << step->name();
    }
    ASSERT_TRUE(WaitFor([&] { return rule.hasWin; }, 5)) << "no win";
    RunFor(3);
    EXPECT_FALSE(rule.isFail);
    EXPECT_GT(rule.time, 0);
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    EXPECT_EQ(Runtime::Get().caughtCount(), 0);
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
      route += step->name() + std::to_string(std::lround(at.x)) + "," +
               std::to_string(std::lround(at.z)) + ";";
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
      Transform& area = step->transform();
      // A vehicle parks and tips only on the flat: the bay's corners, and for a dump
      // the ground it backs onto, lie within a few centimetres of its middle.
      float middle = Ground(at.x, at.z);
      std::vector<Vec3> probes = {{-3.4f, 0, -7}, {3.4f, 0, -7}, {-3.4f, 0, 7}, {3.4f, 0, 7}};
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
