#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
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
#include "game/gameplay/level/fill_gauges.h"
#include "game/gameplay/machines/snow_clearer.h"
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
#include "level_play.h"
#include "mission_world.h"
#include "platform/input_event.h"
#include "support/log_capture.h"

namespace tipper {
namespace {

using testing_support::GameplayWorld;

constexpr int kFirstLevel = 31, kLastLevel = 40;
constexpr uint32_t kGroundOnly = ~(1u << 8);  // vehicles stand on layer 8
constexpr float kStepWait = 30;               ///< seconds a goal may take once reached
constexpr float kPourDrive = 45;              ///< metres from the last heap to the truck, at most
constexpr float kMesaTop = 7;                 ///< the borrow pit's floor

/// Where the loader pushes each level's stone: off the road, clear of soft sand.
const std::map<int, Vec3> kStonePush = {
    {33, {9, 0, 0}}, {36, {0, 0, -9}}, {38, {0, 0, -9}}, {40, {0, 0, -9}}};

/// The last map's levels, on the desert, with its ground read from the model as the app does.
class DesertLevelsTest : public testing::Test, public GameplayWorld {
 protected:
  DesertLevelsTest() {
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
  ~DesertLevelsTest() override { MeshCollider::SetMeshSource(nullptr); }

  CarParkGameRule& Start(int level) {
    Main::Sington().GetUserData()->nowlevel.set(level);
    Main::Sington().GetUserData()->nowScene.set("scene4");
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
  void Reach(int level, CarParkGameRule& rule, MissionNode& node) {
    SceneObject& step = node.object();
    // A scripted cycle of the loader hands control back when it is done.
    ASSERT_TRUE(
        WaitFor([&] { return rule.userCar->canControl || rule.userLoader->canControl; }, kStepWait))
        << step.name() << ": no vehicle to drive";
    DrivableCar& driven = rule.userCar->canControl ? *rule.userCar : *rule.userLoader;
    if (dynamic_cast<TipNode*>(&node)) {
      RunFor(PlacedTip::kReadSeconds + 1.2);
      Tap();
    } else if (dynamic_cast<GuidePointNode*>(&node)) {
      // A guide point that marks a bay is reached squared up to the bay.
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
      ASSERT_TRUE(park->parkArea);
      Transform& area = park->parkArea->transform();
      EXPECT_TRUE(rule.userCar->canControl) << step.name();
      Put(*rule.userCar, area.position(), area.eulerAngles().y);
    } else if (auto* clear = dynamic_cast<SandMissionNode*>(&node)) {
      ASSERT_TRUE(clear->clearMission);
      std::vector<SceneObject*> pieces;
      std::function<void(SceneObject&)> collect = [&](SceneObject& o) {
        if (o.CompareTag("Garbage")) pieces.push_back(&o);
        for (SceneObject* child : o.children()) collect(*child);
      };
      collect(clear->clearMission->object());
      EXPECT_FALSE(pieces.empty()) << step.name();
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
    SceneObject* chain = rule.levelObjectParent->FindChild("Chain");
    ASSERT_TRUE(chain);
    // A delivery starts with the truck loaded.
    if (rule.levelObjectParent->GetComponent<RoadMapCreator>()) {
      EXPECT_EQ(rule.userDumpArea->pitArea->value, 1) << "the bed starts empty";
    }
    std::vector<SceneObject*> steps = chain->children();
    for (SceneObject* step : steps) {
      MissionNode* node = step->GetComponent<MissionNode>();
      ASSERT_TRUE(node) << step->name();
      if (dynamic_cast<SuccessNode*>(node)) break;
      ASSERT_TRUE(WaitFor([&] { return node->isActive || Finished(*step); }, kStepWait))
          << step->name() << " never started";
      Reach(level, rule, *node);
      if (HasFatalFailure()) return;
      ASSERT_TRUE(WaitFor(
          [&] {
            testing_support::TapUnloadWhenShown(rule);
            return Finished(*step);
          },
          kStepWait))
          << step->name() << " was reached but did not end";
      if (typeid(*node) == typeid(MissionNode)) {
        // What a waiting node waits for has happened: the crew is aboard, the ore in the bed.
        EXPECT_EQ(FindObjectOfType<BusParkMission>(), nullptr) << step->name();
        if (FindObjectOfType<GoodTriger>()) {
          EXPECT_GT(rule.nowGoods, 0) << step->name();
        }
      }
    }
    ASSERT_TRUE(WaitFor([&] { return rule.hasWin; }, 5)) << "no win";
    RunFor(3);
    EXPECT_FALSE(rule.isFail);
    EXPECT_GT(rule.time, 0);
    // The campaign's last win asks for a next level's record and is told there is none.
    std::vector<std::string> expected;
    if (level == kLastLevel)
      expected.push_back("Null Item Of Target Key: (LevelDataRecord).(level41)");
    EXPECT_EQ(log.errors, expected);
    EXPECT_EQ(Runtime::Get().caughtCount(), 0);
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
    EXPECT_TRUE(routes.insert(route).second) << "the same route and missions as another level";
  }
}

}  // namespace
}  // namespace tipper
