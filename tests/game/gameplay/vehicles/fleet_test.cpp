// The fourteen shipped machines as templates: each stands up with the parts
// the levels rely on, drives, takes its figures from its row, and every
// loader can pour into every truck.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/foundation/data/data_table_extensions.h"
#include "game/foundation/data/records.h"
#include "game/foundation/util/extensity_method.h"
#include "game/gameplay/level/fill_gauges.h"
#include "game/gameplay/machines/rotation_item.h"
#include "game/gameplay/machines/truck_ani.h"
#include "game/gameplay/vehicles/drivable_car.h"
#include "game/gameplay/vehicles/proving_ground.h"
#include "game/progression/garage/party_bus.h"

namespace tipper {
namespace {

using namespace testing_support;

struct Machine {
  const char* name;
  const char* model;  ///< every part of it is drawn from this file
};

constexpr Machine kLoaders[] = {
    {"Loader1", "models/loader.glb"},  {"Loader2", "models/loader2.glb"},
    {"Loader3", "models/loader3.glb"}, {"Loader4", "models/loader4.glb"},
    {"Loader5", "models/loader5.glb"}, {"Loader6", "models/loader6.glb"},
    {"Loader7", "models/loader7.glb"},
};
constexpr Machine kTrucks[] = {
    {"car1", "models/truck.glb"},  {"car2", "models/truck2.glb"}, {"car3", "models/truck3.glb"},
    {"car4", "models/truck4.glb"}, {"car5", "models/truck5.glb"}, {"car6", "models/truck6.glb"},
    {"car7", "models/truck7.glb"},
};

std::vector<Machine> AllMachines() {
  std::vector<Machine> all(std::begin(kLoaders), std::end(kLoaders));
  all.insert(all.end(), std::begin(kTrucks), std::end(kTrucks));
  return all;
}

std::string BusPath(const Machine& m) { return std::string("Bus/") + m.name; }
bool IsLoader(const Machine& m) { return std::string(m.name).starts_with("Loader"); }

bool HasTaggedCollider(SceneObject& root, std::string_view tag) {
  bool found = false;
  root.ForEachInTree([&](SceneObject& o) {
    if (o.CompareTag(tag) && o.GetComponent<BoxCollider>()) found = true;
  });
  return found;
}

class FleetTest : public ::testing::TestWithParam<Machine> {
 protected:
  ProvingGround world{Ground::kMesh};
};

TEST_P(FleetTest, StandsWithItsPartsDrivesAndTakesItsFiguresFromItsRow) {
  const Machine& m = GetParam();
  DrivableCar& car = world.Vehicle(BusPath(m).c_str(), {0, 0.05f, 0});
  SceneObject& o = car.object();
  for (const char* direct : {"ParkCube", "CameraTarget"}) {
    SceneObject* child = o.FindChild(direct);
    ASSERT_NE(child, nullptr) << direct;
    EXPECT_EQ(child->parent(), &o) << direct;
  }
  EXPECT_TRUE(HasTaggedCollider(o, "Player"));
  for (MeshRenderer* part : o.GetComponentsInChildren<MeshRenderer>(true)) {
    if (part->model.find("loads") != std::string::npos ||
        part->model.find("site_props") != std::string::npos ||
        part->model.find("ore_heap") != std::string::npos) {
      continue;  // the heap, the ring and the ore in the bucket are shared
    }
    EXPECT_EQ(part->model, m.model) << part->object().Path();
  }
  if (IsLoader(m)) {
    EXPECT_NE(o.FindChild("Body/Arm/Bucket/Cube 2"), nullptr);
    EXPECT_TRUE(HasTaggedCollider(o, "LoaderCube"));
    ASSERT_NE(o.GetComponentInChildren<LoaderArea>(true), nullptr);
  } else {
    EXPECT_TRUE(HasTaggedCollider(o, "TriggerPatking"));
    for (const char* part :
         {"Body/Bed", "Body/Bed/Tailgate", "ParkCube/Walk0", "ParkCube/Walk1", "ParkCube/Walk2"}) {
      EXPECT_NE(o.FindChild(part), nullptr) << part;
    }
    TruckAni* bed = o.GetComponent<TruckAni>();
    ASSERT_NE(bed, nullptr);
    EXPECT_TRUE(bed->backCover);
    EXPECT_NE(o.GetComponentInChildren<DumpTruckArea>(true), nullptr);
  }
  PartyBus* paint = o.GetComponent<PartyBus>();
  ASSERT_NE(paint, nullptr);
  EXPECT_EQ(paint->CarName, m.name);
  auto row = DataTableExtensions::TryGetCustom<CarRecord>(m.name);
  ASSERT_TRUE(row);
  EXPECT_FLOAT_EQ(car.maxspeed, row->speed.get());
  EXPECT_FLOAT_EQ(car.steerAngle, row->handl.get());
  // Its paint and wheel colour show in play, on every part that wears them.
  auto tint = [&](const char* part, const std::string& material) {
    for (const MaterialRef& own : o.FindChild(part)->GetComponent<MeshRenderer>()->materials()) {
      if (own->name() == material) return own->color();
    }
    return Color::Clear();  // no such material
  };
  EXPECT_EQ(tint("Body/Cab", "Body"), row->nowpaint->paintcolor.get());
  EXPECT_EQ(tint("Wheel_FL/Model", "Wheel"), row->nowwheel->paintcolor.get());

  world.RunFor(1);  // settles on its springs
  float height = car.GetRigidbody()->position().y;
  world.Throttle(1);
  world.RunFor(4);
  world.Throttle(0);
  EXPECT_GT(car.forwardSpeed(), 0.55f * car.maxspeed / 3) << "it pulls away briskly";
  EXPECT_GT(car.object().transform().up().y, 0.98f);
  EXPECT_NEAR(car.GetRigidbody()->position().y, height, 0.15f);
}

INSTANTIATE_TEST_SUITE_P(Shipped, FleetTest, ::testing::ValuesIn(AllMachines()),
                         [](const auto& info) { return std::string(info.param.name); });

/// The garage fills its bars from speed and handling at level 5; past them a
/// machine would show full bars and still differ.
TEST(FleetRows, EveryUpgradeLevelStaysWithinTheGaragesBarsAndAddsSomething) {
  ProvingGround world{Ground::kBoxes};
  for (const Machine& m : AllMachines()) {
    auto row = DataTableExtensions::TryGetCustom<CarRecord>(m.name);
    ASSERT_TRUE(row) << m.name;
    EXPECT_LE(row->speed.get() + 5 * row->speedAdd.get(), 70) << m.name;
    EXPECT_LE(row->handl.get() + 5 * row->handlAdd.get(), 60) << m.name;
    EXPECT_GT(row->speedAdd.get(), 0) << m.name;
    EXPECT_GT(row->handlAdd.get(), 0) << m.name;
    EXPECT_EQ(row->paint_list.get().size(), 5u) << m.name;
    EXPECT_EQ(row->wheel_list.get().size(), 6u) << m.name;
  }
}

/// An upgraded machine is faster on the same road, by more than a driver
/// could miss.
TEST(FleetRows, AnUpgradeIsFeltAtTheWheel) {
  auto topSpeed = [](int level) {
    ProvingGround world{Ground::kBoxes};
    auto row = DataTableExtensions::TryGetCustom<CarRecord>("car1");
    row->nowLevel = level;
    DrivableCar& car = world.Vehicle("Bus/car1", {0, 0.05f, -150});
    world.Throttle(1);
    world.RunFor(10);
    float v = car.forwardSpeed();
    row->nowLevel = 0;
    return v;
  };
  float base = topSpeed(0);
  float tuned = topSpeed(5);
  EXPECT_GT(tuned, base * 1.15f) << base << " m/s at level 0";
}

/// Everything that pours: a loader with its arm up, moved so its shovel is
/// over the middle of the truck's bed.
class FleetPourTest : public ::testing::Test {
 protected:
  ProvingGround world{Ground::kBoxes};

  struct Fit {
    bool over = false;    ///< every corner of the shovel above the bed
    bool beside = false;  ///< moved one bed across, none of them
    float clearance = 0;  ///< lowest shovel corner above the bed's rim, metres
  };

  Fit Pour(const Machine& loaderKind, const Machine& truckKind) {
    DrivableCar& truck = world.Vehicle(BusPath(truckKind).c_str(), {0, 0.05f, 0});
    DrivableCar& loader = world.Vehicle(BusPath(loaderKind).c_str(), {0, 0.05f, 30});
    loader.canControl = truck.canControl = false;
    world.RunFor(0.1);
    auto* crank = loader.object().FindChild("Body/Arm")->GetComponent<RotationItem>();
    crank->SetPercentValue(0);  // raised
    // Curled back, as it is carried full.
    loader.object().FindChild("Body/Arm/Bucket")->GetComponent<RotationItem>()->SetPercentValue(0);
    world.RunFor(0.05);
    auto* shovel = loader.object().GetComponentInChildren<LoaderArea>(true);
    auto* bed = truck.object().GetComponentInChildren<DumpTruckArea>(true);
    Vec3 middle = (bed->boardPointPairs[0]->position() + bed->boardPointPairs[1]->position()) / 2.f;
    Vec3 corners(0);
    for (const auto& p : shovel->loaderLimitPoints) corners += p->position();
    corners /= static_cast<float>(shovel->loaderLimitPoints.size());
    Transform& t = loader.object().transform();
    Vec3 shift = middle - corners;
    t.SetPosition(t.position() + Vec3(shift.x, 0, shift.z));
    Fit fit;
    fit.over = bed->isLoaderShovelInRange(*shovel);
    SceneObject* side = truck.object().FindChild("Body/Bed/BedLeft");
    float rim = side->transform().position().y + side->GetComponent<BoxCollider>()->size().y / 2;
    float lowest = 1e9f;
    for (const auto& p : shovel->loaderLimitPoints) lowest = std::min(lowest, p->position().y);
    // The bucket's heel hangs below the corners it pours from.
    for (BoxCollider* box : shovel->object().GetComponentsInChildren<BoxCollider>()) {
      if (box->isTrigger()) continue;
      const Transform& at = box->transform();
      for (float x : {-1.f, 1.f}) {
        for (float y : {-1.f, 1.f}) {
          for (float z : {-1.f, 1.f}) {
            Vec3 corner = box->center() + Vec3(x, y, z) * box->size() * 0.5f;
            lowest = std::min(lowest, at.TransformPoint(corner).y);
          }
        }
      }
    }
    fit.clearance = lowest - rim;
    float across =
        2 * std::abs(bed->boardPointPairs[1]->position().x - bed->boardPointPairs[0]->position().x);
    t.SetPosition(t.position() + Vec3(across, 0, 0));
    fit.beside = bed->isLoaderShovelAllNoInRange(*shovel);
    ExtensityMethod::DestroyObject(&loader.object());
    ExtensityMethod::DestroyObject(&truck.object());
    world.RunFor(0.05);
    return fit;
  }
};

TEST_F(FleetPourTest, EveryLoaderPoursIntoEveryTruck) {
  for (const Machine& l : kLoaders) {
    for (const Machine& t : kTrucks) {
      Fit fit = Pour(l, t);
      EXPECT_TRUE(fit.over) << l.name << " over " << t.name;
      EXPECT_TRUE(fit.beside) << l.name << " beside " << t.name;
      EXPECT_GT(fit.clearance, 0) << l.name << " over " << t.name;
    }
  }
}

}  // namespace
}  // namespace tipper
