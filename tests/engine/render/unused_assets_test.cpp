/*
 * Checks when loaded assets are let go, by watching weak pointers expire. The first test goes
 * through scene changes and frames, with UnusedAssets attached to the engine; the second calls the
 * static Release directly. The third covers pixels dropped from a live texture and read back on
 * demand.
 */
#include "engine/render/unused_assets.h"

#include <gtest/gtest.h>

#include "engine/render/model.h"
#include "render_test_support.h"

namespace tipper {
namespace {

class UnusedAssetsTest : public RenderTest {
 protected:
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Step(1.0 / 60);
  }

  // Declared in the derived class, so it is built after the engine it refers to and destroyed
  // before it.
  UnusedAssets unused{engine};
};

// Cube draws a model on an object switched off, which has never drawn;
// Passage keeps the assets of the scene before it.
TEST_F(UnusedAssetsTest, WhatTheLastSceneUsedIsFreedOnceTheNextHasDrawnUnlessItIsAPassage) {
  // The weak pointer owns nothing. Had the model been freed and read anew at some point, this
  // pointer would stay expired, so held() also proves that it is the same object all along.
  const std::weak_ptr<Model> model = Model::Load("Models/cube.gltf");
  engine.scenes().LoadNow("Cube");
  Frames(2);
  const auto held = [&] { return !model.expired(); };
  EXPECT_TRUE(held()) << "the scene holds its meshes, its hidden object's too";

  engine.scenes().LoadNow("Passage");
  Frames(3);
  EXPECT_TRUE(held()) << "a passage keeps them for the scene after it";

  engine.scenes().LoadNow("Cube");
  Frames(2);
  EXPECT_TRUE(held()) << "the scene after uses the same ones";

  engine.scenes().LoadNow("Empty");
  Frames(1);
  EXPECT_TRUE(held()) << "kept until the new scene has drawn a frame";
  Frames(1);
  EXPECT_TRUE(model.expired());

  // Loading again reads the files again.
  std::shared_ptr<Model> again = Model::Load("Models/cube.gltf");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->whole().mesh->triangleCount(), 24u);
}

TEST_F(UnusedAssetsTest, ReleaseKeepsWhatAnythingHolds) {
  std::shared_ptr<Model> held = Model::Load("Models/cube.gltf");
  // Only the mesh is kept: the model handle is a temporary that is gone at the end of the line.
  std::shared_ptr<Mesh> tall = Model::Load("Models/cube.gltf")->FindNode("Tall")->mesh;
  const std::weak_ptr<Texture> dropped = Texture::Load("Textures/two_rows.png");
  const std::weak_ptr<Material> material = Material::Load("Materials/red");
  // The count is only a lower bound; the expiry checks name the assets that must go.
  EXPECT_GE(UnusedAssets::Release(), 1u);
  EXPECT_TRUE(dropped.expired());
  EXPECT_TRUE(material.expired());
  // Pointers are compared, so a second model read from the same file would fail here.
  EXPECT_EQ(Model::Load("Models/cube.gltf"), held);

  held.reset();
  const std::weak_ptr<Model> model = Model::Load("Models/cube.gltf");
  UnusedAssets::Release();
  EXPECT_FALSE(model.expired()) << "a renderer holding one of its meshes keeps it";
  tall.reset();
  UnusedAssets::Release();
  EXPECT_TRUE(model.expired());
}

}  // namespace
}  // namespace tipper

namespace tipper {
namespace {

TEST_F(UnusedAssetsTest, ALoadedTextureLetsItsPixelsGoAndReadsThemAgainWhenAsked) {
  std::shared_ptr<Texture> loaded = Texture::Load("Textures/two_rows.png");
  ASSERT_TRUE(loaded);
  const Image before = loaded->image();
  loaded->ReleasePixels();
  EXPECT_EQ(loaded->width(), before.width) << "the size stays";
  EXPECT_EQ(loaded->image().rgba, before.rgba);
  loaded->ReleasePixels();
  // The pixels are released again first, so an update of one pixel has to end with the whole image
  // back. The size check below would catch a texture left with that lone pixel.
  loaded->UpdateRegion(0, 0, Image{1, 1, {1, 2, 3, 4}});
  EXPECT_EQ(std::vector<uint8_t>(loaded->image().rgba.begin(), loaded->image().rgba.begin() + 4),
            (std::vector<uint8_t>{1, 2, 3, 4}));
  EXPECT_EQ(loaded->image().rgba.size(), before.rgba.size());

  // A texture made from pixels has no file to read them from: it keeps them.
  std::shared_ptr<Texture> made = Texture::FromImage(before);
  made->ReleasePixels();
  EXPECT_EQ(made->image().rgba, before.rgba);
}

}  // namespace
}  // namespace tipper
