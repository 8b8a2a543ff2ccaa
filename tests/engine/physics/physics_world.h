#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/engine.h"

namespace tipper {

/// An engine with the physics world installed, and builders of simple scenes.
class PhysicsWorld {
 public:
  PhysicsWorld() { RegisterPhysicsTypes(engine.runtime().types()); }

  /// Runs frames of `seconds` until `total` seconds of game time have passed.
  void RunFor(double total, double seconds = 1.0 / 50) {
    for (double t = 0; t < total - 1e-9; t += seconds) engine.Step(seconds);
  }

  static BoxCollider& Box(std::string name, Vec3 position, Vec3 size,
                          SceneObject* parent = nullptr) {
    SceneObject& o = SceneObject::Create(std::move(name), parent);
    o.transform().SetPosition(position);
    BoxCollider& box = o.AddComponent<BoxCollider>();
    box.SetSize(size);
    return box;
  }

  static Rigidbody& Body(BoxCollider& box, float mass) {
    Rigidbody& body = box.object().AddComponent<Rigidbody>();
    body.SetMass(mass);
    return body;
  }

  /// A flat square of two triangles, `half` metres each way, at the origin of
  /// its object.
  static MeshCollider& Plane(std::string name, float half, float pitchDegrees = 0) {
    SceneObject& o = SceneObject::Create(std::move(name));
    o.transform().SetRotation(Maths::Euler(pitchDegrees, 0, 0));
    MeshCollider& mesh = o.AddComponent<MeshCollider>();
    mesh.SetTriangles({{-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}},
                      {0, 2, 1, 0, 3, 2});
    return mesh;
  }

  Engine engine{Engine::Options{}};
  Physics physics{engine};
};

}  // namespace tipper
