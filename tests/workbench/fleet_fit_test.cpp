#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/wheel_collider.h"
#include "game/gameplay/level/car_park_game_rule.h"
#include "game/gameplay/missions/car_nodes.h"
#include "game/gameplay/missions/park_area.h"
#include "game/gameplay/missions/park_triger.h"
#include "game/gameplay/vehicles/drivable_car.h"
#include "game/gameplay/vehicles/vehicle_air_collider.h"
#include "workbench/drive_harness.h"
#include "workbench/workbench.h"

// The largest truck and the largest loader fit every level they may be taken
// to: each stands at its start place clear of the site's houses and props, fits
// through the level's narrow passes, and fits inside each park area it has to
// stop in, along the area's arrow.

namespace tipper {
namespace {

constexpr const char* kLargestTruck = "car7";
constexpr const char* kLargestLoader = "Loader7";
constexpr float kParkSlack = 0.5f;  ///< metres of room a driver needs at each end and side
constexpr float kPassSlack = 0.4f;  ///< metres either side in a narrow pass

/// A box on the ground, seen from above, in the world.
struct Box {
  Vec3 centre{0, 0, 0};
  Vec3 right{1, 0, 0}, forward{0, 0, 1};
  Vec3 half{0, 0, 0};  ///< along right, up and forward
};

Box BoxOf(const BoxCollider& box) {
  const Transform& t = box.transform();
  Box b;
  b.centre = t.TransformPoint(box.center());
  b.right = t.right();
  b.forward = t.forward();
  Vec3 scale = t.lossyScale();
  b.half = Vec3(std::abs(box.size().x * scale.x), std::abs(box.size().y * scale.y),
                std::abs(box.size().z * scale.z)) *
           0.5f;
  return b;
}

float Reach(const Box& b, Vec3 axis) {
  return b.half.x * std::abs(glm::dot(b.right, axis)) +
         b.half.z * std::abs(glm::dot(b.forward, axis));
}

/// Whether two boxes overlap, from above and in height.
bool Overlap(const Box& a, const Box& b) {
  if (std::abs(a.centre.y - b.centre.y) > a.half.y + b.half.y) return false;
  Vec3 d = b.centre - a.centre;
  d.y = 0;
  for (Vec3 axis : {a.right, a.forward, b.right, b.forward}) {
    axis.y = 0;
    if (glm::length(axis) < 1e-4f) continue;
    axis = glm::normalize(axis);
    if (std::abs(glm::dot(d, axis)) > Reach(a, axis) + Reach(b, axis)) return false;
  }
  return true;
}

/// The vehicle's parking sensor: the box the park areas judge it by.
Box SensorOf(DrivableCar& car) {
  SceneObject* cube = car.object().FindChild("ParkCube");
  BoxCollider* box = cube ? cube->GetComponent<BoxCollider>() : nullptr;
  return box ? BoxOf(*box) : Box{};
}

/// Its width over the wheels and the box colliders, metres.
float WidthOf(DrivableCar& car) {
  const Transform& t = car.transform();
  float half = 0;
  for (BoxCollider* box : car.object().GetComponentsInChildren<BoxCollider>()) {
    if (box->isTrigger()) continue;
    Box b = BoxOf(*box);
    half = std::max(half,
                    std::abs(glm::dot(b.centre - t.position(), t.right())) + Reach(b, t.right()));
  }
  for (WheelCollider* wheel : car.object().GetComponentsInChildren<WheelCollider>()) {
    // A tyre is about 0.85 of its radius wide.
    float x = std::abs(glm::dot(wheel->transform().position() - t.position(), t.right()));
    half = std::max(half, x + 0.42f * wheel->radius);
  }
  return 2 * half;
}

/// A static, solid box of the site: a house, a prop, a barrier; not the
/// stand-ins a parked vehicle leaves in its own place.
bool IsSiteSolid(const BoxCollider& box) {
  if (box.isTrigger() || box.attachedRigidbody() || !box.enabled() ||
      !box.object().activeInHierarchy()) {
    return false;
  }
  for (const SceneObject* o = &box.object(); o; o = o->parent()) {
    if (o->GetComponent<VehicleAirCollider>()) return false;
  }
  return true;
}

std::vector<std::string> StartPlaceProblems(DrivableCar& truck, DrivableCar& loader) {
  std::vector<std::string> problems;
  for (SetCarPositionNode* place : FindObjectsOfType<SetCarPositionNode>(true)) {
    DrivableCar& car = place->isLoader ? loader : truck;
    // The sensor moved onto the start place, as the node will put the vehicle.
    Box sensor = SensorOf(car);
    const Transform& at = place->transform();
    Vec3 offset = car.transform().InverseTransformPoint(sensor.centre);
    sensor.centre = at.TransformPoint(offset);
    sensor.right = at.right();
    sensor.forward = at.forward();
    for (BoxCollider* box : FindObjectsOfType<BoxCollider>()) {
      if (IsSiteSolid(*box) && Overlap(sensor, BoxOf(*box))) {
        problems.push_back(fmt::format("{}: {} stands in {}", place->object().Path(),
                                       car.object().name(), box->object().Path()));
      }
    }
  }
  return problems;
}

std::vector<std::string> PassProblems(float width) {
  std::vector<std::string> problems;
  for (Transform* node : FindObjectsOfType<Transform>(true)) {
    if (node->object().name() != "NarrowPass") continue;
    SceneObject* pass = &node->object();
    for (SceneObject* left : pass->children()) {
      if (!left->name().starts_with("BarrierL")) continue;
      SceneObject* right = pass->FindChild(fmt::format("BarrierR{}", left->name().substr(8)));
      BoxCollider* a = left->GetComponent<BoxCollider>();
      BoxCollider* b = right ? right->GetComponent<BoxCollider>() : nullptr;
      if (!a || !b) continue;
      Box l = BoxOf(*a), r = BoxOf(*b);
      // Across the pass is across the barriers' length.
      float gap = std::abs(glm::dot(r.centre - l.centre, l.forward)) - l.half.z - r.half.z;
      if (gap < width + 2 * kPassSlack) {
        problems.push_back(
            fmt::format("{}: a gap of {:.2f} m for {:.2f} m", left->Path(), gap, width));
      }
    }
  }
  return problems;
}

std::vector<std::string> ParkProblems(DrivableCar& truck, DrivableCar& loader) {
  std::vector<std::string> problems;
  for (ParkArea* area : FindObjectsOfType<ParkArea>(true)) {
    const std::string& message = area->ParkCompleteSendMessge;
    // The loader's work cycles start in bays of their own; every other stop is the truck's.
    bool forLoader = message == "LoadObject" || message == "UnloadObject";
    DrivableCar& car = forLoader ? loader : truck;
    Box sensor = SensorOf(car);
    // The room between the sides' inner faces, in the area's own frame.
    const Transform& frame = area->transform();
    float across = 1e9f, along = 1e9f;
    for (const Ref<ParkTriger>& side : area->Sides) {
      BoxCollider* box = side ? side->GetComponent<BoxCollider>() : nullptr;
      if (!box) continue;
      Box b = BoxOf(*box);
      Vec3 c = frame.InverseTransformPoint(b.centre);
      if (std::abs(c.x) > std::abs(c.z)) {
        across = std::min(across, 2 * (std::abs(c.x) - Reach(b, frame.right())));
      } else {
        along = std::min(along, 2 * (std::abs(c.z) - Reach(b, frame.forward())));
      }
    }
    float width = 2 * sensor.half.x, length = 2 * sensor.half.z;
    if (across < width + 2 * kParkSlack || along < length + 2 * kParkSlack) {
      problems.push_back(fmt::format("{}: {:.2f} x {:.2f} m for {}'s {:.2f} x {:.2f} m",
                                     area->object().Path(), across, along, car.object().name(),
                                     width, length));
    }
  }
  return problems;
}

class FleetFitTest : public testing::TestWithParam<int> {};

TEST_P(FleetFitTest, TheLargestPairStandsPassesAndParks) {
  WorkbenchOptions options;
  options.fps = 30;
  Workbench bench(options);
  Do(bench, fmt::format("pref UserData_nowlevel {}", GetParam()));
  Do(bench, fmt::format("pref UserData_nowTruck {}", kLargestTruck));
  Do(bench, fmt::format("pref UserData_nowLoader {}", kLargestLoader));
  Do(bench, "load ingame");
  Do(bench, "wait 1");
  CarParkGameRule* rule = CarParkGameRule::single();
  ASSERT_TRUE(rule && rule->userCar && rule->userLoader);
  DrivableCar& truck = *rule->userCar;
  DrivableCar& loader = *rule->userLoader;
  std::vector<std::string> problems = StartPlaceProblems(truck, loader);
  for (const std::string& p : PassProblems(std::max(WidthOf(truck), WidthOf(loader)))) {
    problems.push_back(p);
  }
  for (const std::string& p : ParkProblems(truck, loader)) problems.push_back(p);
  for (const std::string& p : problems) ADD_FAILURE() << "level " << GetParam() << ": " << p;
}

// Every one of the forty levels passes today.
INSTANTIATE_TEST_SUITE_P(Levels, FleetFitTest, testing::Range(1, 41),
                         [](const testing::TestParamInfo<int>& info) {
                           return fmt::format("Level{}", info.param);
                         });

}  // namespace
}  // namespace tipper
