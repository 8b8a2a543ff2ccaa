#include <benchmark/benchmark.h>

#include <vector>

#include "app/game_app.h"

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/engine.h"
#include "engine/scene/templates.h"
#include "game/gameplay/vehicles/drivable_car.h"

namespace tipper {
namespace {

constexpr int kVehicles = 2;
constexpr int kStatics = 600;
constexpr int kTriggers = 300;
constexpr int kLoose = 50;

BoxCollider& Box(Vec3 position, Vec3 size, SceneObject* parent = nullptr) {
  SceneObject& o = SceneObject::Create("Box", parent);
  o.transform().SetPosition(position);
  BoxCollider& box = o.AddComponent<BoxCollider>();
  box.SetSize(size);
  return box;
}

/// A 10 t loader circling at a steady throttle.
void Vehicle(Vec3 position) {
  SceneObject& root = SceneObject::Create("Loader");
  root.transform().SetPosition(position);
  Rigidbody& body = root.AddComponent<Rigidbody>();
  body.SetMass(10000);
  body.SetCenterOfMass({0, 0.9f, 0});
  body.drag = 0.5f;
  body.maxAngularVelocity = 5;
  Box(position + Vec3(0, 1.6f, 0), {2.2f, 1.4f, 4.5f}, &root);
  for (float z : {1.5f, -1.5f}) {
    for (float x : {1.05f, -1.05f}) {
      SceneObject& w = SceneObject::Create("Wheel", &root);
      w.transform().SetLocalPosition({x, 1.1f, z});
      WheelCollider& wheel = w.AddComponent<WheelCollider>();
      wheel.radius = 0.7f;
      wheel.spring = 400000;
      wheel.damperCompression = 38000;
      wheel.damperRelaxation = 50000;
      wheel.motorTorque = 2000;
      wheel.steerAngle = z > 0 ? 20 : 0;
    }
  }
}

/// The shipped loader and truck, circling under their own controllers.
void ShippedVehicles(Engine& engine) {
  const char* paths[] = {"Bus/Loader1", "Bus/car1"};
  for (int i = 0; i < kVehicles; ++i) {
    SceneObject* o = engine.templates().Instantiate(paths[i]);
    if (!o) continue;
    // Beyond the posts, so they circle clear of them.
    o->transform().SetPosition({static_cast<float>(i) * 40 - 20, 0.05f, 150});
    DrivableCar* car = o->GetComponent<DrivableCar>();
    car->controlByOther = true;
    car->motorInput = 0.6f;
    car->steerInput = 0.5f;
  }
}

/// One physics step of a busy level: 2 vehicles, 600 static boxes, 300
/// triggers and 50 loose bodies, after they have settled for 2 s. With the
/// first argument 1 the loose bodies are kept awake, as while a loader digs
/// into them; with the second 1 the vehicles are the shipped templates, with
/// their controllers, joints and effects.
void BM_PhysicsStep(benchmark::State& state) {
  Engine engine{Engine::Options{}};
  RegisterAllTypes(engine.runtime().types());
  Physics physics(engine);
  Box({0, -0.5f, 0}, {400, 1, 400});
  for (int i = 1; i < kStatics; ++i) {
    float x = static_cast<float>(i % 30) * 12 - 180, z = static_cast<float>(i / 30) * 12 - 120;
    Box({x, 1, z}, {1, 2, 1});
  }
  for (int i = 0; i < kTriggers; ++i) {
    float x = static_cast<float>(i % 20) * 15 - 150, z = static_cast<float>(i / 20) * 15 - 110;
    Box({x + 6, 1, z + 6}, {3, 2, 3}).SetTrigger(true);
  }
  std::vector<Rigidbody*> loose;
  for (int i = 0; i < kLoose; ++i) {
    float x = static_cast<float>(i % 10) * 3 - 15, z = static_cast<float>(i / 10) * 3 + 40;
    BoxCollider& piece = Box({x, 0.5f, z}, {0.6f, 0.6f, 0.6f});
    loose.push_back(&piece.object().AddComponent<Rigidbody>());
    loose.back()->SetMass(200);
  }
  if (state.range(1) != 0) {
    ShippedVehicles(engine);
  } else {
    for (int i = 0; i < kVehicles; ++i) Vehicle({static_cast<float>(i) * 30 - 15, 0.1f, -20});
  }
  for (int i = 0; i < 100; ++i) engine.Step(Clock::kPhysicsStep);
  bool awake = state.range(0) != 0;
  for (auto _ : state) {
    if (awake) {
      for (Rigidbody* body : loose) body->WakeUp();
    }
    engine.Step(Clock::kPhysicsStep);
  }
}
BENCHMARK(BM_PhysicsStep)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tipper
