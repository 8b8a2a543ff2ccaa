/*
 * Loads models, textures, materials and node data by path or from JSON and checks what reaches the
 * engine. Asking twice for one path must give the same object, so many checks compare pointers and
 * not contents. A load that fails gives null and leaves a message in the log, which a LogCapture
 * opened beforehand counts. The later tests follow materials and models into MeshRenderer, which
 * can share a material with other renderers or take a copy of its own.
 */
#include <gtest/gtest.h>

#include "engine/render/model.h"
#include "render_test_support.h"
#include "support/log_capture.h"

namespace tipper {
namespace {

using RenderAssetsTest = RenderTest;

TEST_F(RenderAssetsTest, GltfIsMirroredIntoOurSpaceWithFrontFacesKept) {
  std::shared_ptr<Model> model = Model::Load("Models/cube.gltf");
  ASSERT_TRUE(model);
  EXPECT_EQ(Model::Load("Models/cube.gltf"), model) << "kept by path";

  const Model::Node* cube = model->FindNode("Cube");
  ASSERT_NE(cube, nullptr);
  EXPECT_FLOAT_EQ(cube->world[3].x, -2) << "glTF's +x is our -x";
  const Model::Node* tall = model->FindNode("Tall");
  ASSERT_NE(tall, nullptr);
  EXPECT_FLOAT_EQ(tall->world[3].z, 3) << "z is untouched";

  const Mesh& mesh = *cube->mesh;
  ASSERT_EQ(mesh.triangleCount(), 12u);
  // Mirroring one axis reverses the sense of a cross product, so flipping x while keeping the
  // index order would turn the faces inside out. The cross product of two edges must still point
  // to the same side as the normal of the triangle's first corner.
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    const Vec3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
               c = mesh.positions[mesh.indices[i + 2]];
    const Vec3 winding = glm::cross(b - a, c - a);
    EXPECT_GT(glm::dot(winding, mesh.normals[mesh.indices[i]]), 0) << "triangle " << i / 3;
  }
  // The red face looked along glTF's +x; mirrored, it looks along our -x.
  for (size_t v = 0; v < mesh.positions.size(); ++v) {
    if (mesh.colors[v] == Color(1, 0, 0, 1)) {
      EXPECT_EQ(mesh.normals[v], Vec3(-1, 0, 0));
    }
  }

  // The whole model: both meshes, placed by their nodes.
  const Mesh& whole = *model->whole().mesh;
  // 12 triangles from each of the two nodes. The cube is 1 m wide about x = -2, which puts the
  // model's left side at -2 - 0.5 = -2.5.
  EXPECT_EQ(whole.triangleCount(), 24u);
  EXPECT_FLOAT_EQ(whole.bounds.min.x, -2.5f);
  EXPECT_FLOAT_EQ(whole.bounds.max.y, 2.0f) << "the tall one is scaled 2 high at y = 1";
}

TEST_F(RenderAssetsTest, MissingOrBrokenFilesAreLoggedOnceAndSkipped) {
  const char* models[] = {"Models/none.gltf", "Models/garbage.gltf", "Models/overrun.gltf"};
  for (const char* path : models) {
    // A new capture for each path, opened before the first load. Both loads return null but one
    // message is expected, so a failure has to be remembered by path just as a success is.
    LogCapture log;
    EXPECT_EQ(Model::Load(path), nullptr) << path;
    EXPECT_EQ(Model::Load(path), nullptr) << path;
    EXPECT_EQ(log.Count(path), 1) << path;
  }
  const char* pictures[] = {"Textures/none.png", "Textures/huge.png"};
  for (const char* path : pictures) {
    LogCapture log;
    EXPECT_EQ(Texture::Load(path), nullptr) << path;
    EXPECT_EQ(Texture::Load(path), nullptr) << path;
    EXPECT_EQ(log.Count(path), 1) << path;
  }
  LogCapture log;
  SceneObject& object = SceneObject::Create("Prop");
  auto& renderer = object.AddComponent<MeshRenderer>();
  renderer.model = "Models/cube.gltf";
  renderer.node = "Wheel";
  // The model itself loads here and the node name is what fails. The renderer then has a null mesh
  // and empty bounds, and users of mesh() must allow for that.
  EXPECT_EQ(renderer.mesh(), nullptr);
  EXPECT_TRUE(renderer.worldBounds().empty());
  EXPECT_TRUE(log.Contains("no node \"Wheel\""));
}

TEST_F(RenderAssetsTest, MaterialPropertiesByNameAndSharedVersusOwnCopies) {
  MaterialRef red = Material::Load("Materials/red");
  ASSERT_TRUE(red);
  EXPECT_EQ(Material::Load("Materials/red"), red);
  EXPECT_EQ(red->shader(), Shader::kUnlit);
  EXPECT_EQ(red->blend, BlendMode::kAlpha);
  EXPECT_EQ(red->GetColor("_Color"), Color(1, 0, 0, 1));
  EXPECT_FLOAT_EQ(red->GetFloat("_Exposure"), 1.5f);
  EXPECT_EQ(red->mainTextureOffset, Vec2(0.25f, 0));
  ASSERT_TRUE(red->mainTexture());
  EXPECT_EQ(red->mainTexture()->width(), 4);

  MeshRenderer& a = MakeBox({0, 0, 0}, Vec3(1), Color::White(), red);
  MeshRenderer& b = MakeBox({2, 0, 0}, Vec3(1), Color::White(), red);
  // Writing the shared material reaches every user...
  a.sharedMaterial()->SetColor("_Tint", {0, 1, 0, 1});
  EXPECT_EQ(b.sharedMaterial()->GetColor("_Tint"), Color(0, 1, 0, 1));
  // ...while a renderer's own material is a copy, made once.
  MaterialRef own = a.material();
  EXPECT_NE(own, red);
  EXPECT_EQ(a.material(), own);
  // Asking for the own material also puts the copy in the renderer's slot, so sharedMaterial()
  // returns it from now on. Writes to it stay with this renderer, while the other box keeps the
  // loaded one.
  EXPECT_EQ(a.sharedMaterial(), own);
  own->SetColor({0, 0, 1, 1});
  EXPECT_EQ(red->color(), Color(1, 0, 0, 1));
  EXPECT_EQ(b.sharedMaterial(), red);

  // Shared materials outlive the scene that used them.
  engine.scenes().LoadScene("Empty");
  engine.Step(0.016);
  // Pointers are compared: had the material been dropped with the scene, this load would make a
  // second object.
  EXPECT_EQ(Material::Load("Materials/red"), red);
}

TEST_F(RenderAssetsTest, RendererFieldsLoadFromData) {
  std::optional<Json> node = Json::Parse(R"({"name": "Crate", "components": {
      "MeshRenderer": {"model": "Models/cube.gltf", "node": "Tall", "static": true,
                       "materials": ["Materials/red", {"shader": "Water", "_horizonColor": "#00ff00"}]}}})");
  ASSERT_TRUE(node);
  ReadContext context("crate.json");
  SceneObject& crate = engine.templates().BuildNode(*node, nullptr, nullptr, context);
  EXPECT_TRUE(context.errors().empty());
  auto* renderer = crate.GetComponent<MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_TRUE(renderer->isStatic);
  ASSERT_EQ(renderer->sharedMaterials.size(), 2u);
  // An entry that is a path resolves to the very object Material::Load returns, so it is shared
  // with other users. An entry that is an object describes a material in place.
  EXPECT_EQ(renderer->sharedMaterials[0], Material::Load("Materials/red"));
  EXPECT_EQ(renderer->sharedMaterials[1]->shader(), Shader::kWater);
  // The colour has no alpha digits, and alpha comes out as 1.
  EXPECT_EQ(renderer->sharedMaterials[1]->GetColor("_horizonColor"), Color(0, 1, 0, 1));
  ASSERT_TRUE(renderer->mesh());
  // One node's 12 triangles, not the 24 of the whole model, so the node name was applied.
  EXPECT_EQ(renderer->mesh()->triangleCount(), 12u);
}

}  // namespace
}  // namespace tipper
