/*
 * Gives render tests an engine over the render fixture folder and one-call helpers that add a
 * camera, a box or a light. A helper creates a new object on each call and returns the added
 * component, so a test can go on to configure it directly.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/register_render_types.h"
#include "engine/render/renderer.h"
#include "engine/scene/engine.h"

namespace tipper {

// Without TIPPER_TEST_ASSETS the path is relative, so it is found only from a working directory
// that holds tests/fixtures.
inline std::filesystem::path RenderFixtures() {
  const char* root = std::getenv("TIPPER_TEST_ASSETS");
  return std::filesystem::path(root ? root : "tests/fixtures") / "render";
}

/// An engine over the render fixtures with the render types registered.
class RenderTest : public testing::Test {
 protected:
  RenderTest() : engine({.assetRoots = {RenderFixtures()}}) {
    RegisterRenderTypes(engine.runtime().types());
  }

  Camera& MakeCamera(Vec3 position, Vec3 eulerDegrees = Vec3(0)) {
    SceneObject& object = SceneObject::Create("Camera");
    object.transform().SetPosition(position);
    object.transform().SetEulerAngles(eulerDegrees);
    return object.AddComponent<Camera>();
  }

  // With a null material the renderer keeps whatever it has after SetMesh.
  MeshRenderer& MakeBox(Vec3 position, Vec3 size, Color color, MaterialRef material = nullptr) {
    SceneObject& object = SceneObject::Create("Box");
    object.transform().SetPosition(position);
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.SetMesh(Mesh::Box(size, color));
    if (material) renderer.SetSharedMaterial(material);
    return renderer;
  }

  Light& MakeSun(Vec3 eulerDegrees) {
    SceneObject& object = SceneObject::Create("Sun");
    object.transform().SetEulerAngles(eulerDegrees);
    return object.AddComponent<Light>();
  }

  Engine engine;
};

}  // namespace tipper
