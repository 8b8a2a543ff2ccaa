/*
 * Checks which things a frame shows, and how many draws and triangles they cost, without a GPU.
 * Some tests call the box tests, the camera mappings or the draw counts directly. The others build
 * a scene, run engine.Step and then read visibility flags, hook counts, static batches and the
 * renderer's statistics. Those results belong to the latest step, so a change to the scene has to
 * be followed by another step before it is checked.
 */
#include <gtest/gtest.h>

#include "engine/render/culling.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/screen.h"
#include "render_test_support.h"

namespace tipper {
namespace {

/// Counts the visibility hooks its object gets.
class Watcher : public Component {
 public:
  static void Describe(Type<Watcher>&) {}
  void OnBecameVisible() override { ++shown; }
  void OnBecameInvisible() override { ++hidden; }
  int shown = 0, hidden = 0;
};

// Installs a renderer on the engine with the GPU turned off. The screen is fixed at 1280 by 720,
// which the pixel positions and aspect ratios in the tests rely on: its centre is (640, 360).
// Watcher is registered before a test adds one to an object.
class CullingTest : public RenderTest {
 protected:
  CullingTest() {
    engine.runtime().types().Register<Watcher>("Watcher");
    renderer = Renderer::Install(engine, {.gpu = false});
    Screen::SetSize({1280, 720});
  }
  // Lets go of the renderer while the base class, through which the engine is reached, still
  // exists.
  ~CullingTest() override { renderer.reset(); }

  Watcher& Watch(MeshRenderer& r) { return r.object().AddComponent<Watcher>(); }

  std::unique_ptr<Renderer> renderer;
};

TEST_F(CullingTest, FrustumKeepsWhatIsInFrontAndDropsTheRest) {
  Camera& camera = MakeCamera({0, 0, 0});
  camera.farClip = 100;
  const Mat4 viewProjection = camera.ProjectionMatrix(16.0f / 9) * camera.ViewMatrix();
  const Frustum frustum = Frustum::FromMatrix(viewProjection);
  const struct {
    Vec3 centre;
    bool seen;
  } cases[] = {
      {{0, 0, 10}, true},    // straight ahead
      {{0, 0, -10}, false},  // behind
      {{30, 0, 10}, false},  // far off to the right
      {{6, 0, 10}, true},    // right edge, partly in
      {{0, 0, 150}, false},  // beyond the far plane
      {{0, 0, 0.1f}, true},  // around the eye
      {{0, 40, 20}, false},  // overhead
  };
  for (const auto& c : cases) {
    // Bounds start empty and grow with each point added, so two opposite corners make a box 2 m on
    // a side. The case at x = 6 covers 5 to 7 m, and the one at z = 150 starts at 149 m, past the
    // far plane at 100.
    Bounds box;
    box.Add(c.centre - Vec3(1));
    box.Add(c.centre + Vec3(1));
    EXPECT_EQ(frustum.Intersects(box), c.seen)
        << c.centre.x << "," << c.centre.y << "," << c.centre.z;
  }
  EXPECT_FALSE(frustum.Intersects(Bounds{})) << "an empty box is never seen";
}

TEST(ReachTest, ShadowMapAndLampsAreLeftOutOnlyWhereTheyCannotLight) {
  // A shadow map over x and y from -10 to 10 m, its depth from -10 to 10 m in z.
  const Mat4 toTexture = glm::translate(Mat4(1), Vec3(0.5f)) * glm::scale(Mat4(1), Vec3(0.5f)) *
                         glm::orthoLH_NO(-10.0f, 10.0f, -10.0f, 10.0f, -10.0f, 10.0f);
  // Position in x, y, z and reach in w. A box is lit when its nearest point is within that reach:
  // one starting at x = 4.5 is 4.5 m from the first lamp, under its 5 m, and one ending at x = 39
  // is 1 m from the second, under its 2 m.
  const std::vector<Vec4> lamps = {{0, 0, 0, 5}, {40, 0, 0, 2}};
  const struct {
    Vec3 lo, hi;
    float offset;
    bool shadowed, lamplit;
  } cases[] = {
      {{-1, -1, -1}, {1, 1, 1}, 0, true, true},        // in the middle of both
      {{30, -1, -1}, {32, 1, 1}, 0, false, false},     // off the map's side, between the lamps
      {{9, -1, -1}, {12, 1, 1}, 0, true, false},       // across the map's edge
      {{10.2f, 0, 0}, {11, 1, 1}, 0.5f, true, false},  // the normal offset pushes it in
      {{10.2f, 0, 0}, {11, 1, 1}, 0, false, false},
      {{-1, -1, 12}, {1, 1, 14}, 0, false, false},   // beyond the map's depth: always lit
      {{-1, -1, -14}, {1, 1, -12}, 0, true, false},  // nearer the sun than the map
      {{4.5f, 0, 0}, {6, 1, 1}, 0, true, true},      // just inside a lamp's reach
      {{38.5f, 0, 0}, {39, 1, 1}, 0, false, true},   // the second lamp
  };
  for (const auto& c : cases) {
    Bounds box;
    box.Add(c.lo);
    box.Add(c.hi);
    // The offset widens the test. A box starting at x = 10.2 misses the map's edge at 10, but with
    // an offset of 0.5 it may be sampled from 9.7, which is inside. Depth is treated unevenly: a
    // box past the far end is out, while one before the near end still counts as shadowed.
    EXPECT_EQ(ReachesShadowMap(box, c.offset, toTexture), c.shadowed) << c.lo.x << "," << c.lo.z;
    EXPECT_EQ(ReachesLamp(box, lamps), c.lamplit) << c.lo.x << "," << c.lo.z;
  }
  // An empty box gives no place to rule out, so the answer errs towards doing the work. With no
  // lamps there is nothing to reach, and that outweighs the unknown place.
  EXPECT_TRUE(ReachesShadowMap(Bounds{}, 0, toTexture)) << "an empty box may be anywhere";
  EXPECT_TRUE(ReachesLamp(Bounds{}, lamps));
  EXPECT_FALSE(ReachesLamp(Bounds{}, {})) << "no lamps light nothing";
}

TEST_F(CullingTest, VisibilityHooksFollowCameraLayersDistancesAndHiding) {
  Camera& camera = MakeCamera({0, 1, 0});
  camera.layerCullDistances[8] = 30;
  MeshRenderer& ahead = MakeBox({0, 1, 10}, Vec3(1), Color::White());
  MeshRenderer& behind = MakeBox({0, 1, -10}, Vec3(1), Color::White());
  MeshRenderer& farProp = MakeBox({0, 1, 50}, Vec3(1), Color::White());
  farProp.object().SetLayer(8);
  // Directly behind the box at 10 m as the camera sees it, and still expected to be visible:
  // visibility here does not consider one object hiding another. At 20 m it is within its layer's
  // 30 m, where the one at 50 m is not.
  MeshRenderer& nearProp = MakeBox({0, 1, 20}, Vec3(1), Color::White());
  nearProp.object().SetLayer(8);
  MeshRenderer& hiddenLayer = MakeBox({0, 1, 12}, Vec3(1), Color::White());
  hiddenLayer.object().SetLayer(5);
  // All layer bits set except bit 5.
  camera.cullingMask = ~(1 << 5);
  Watcher& aheadWatch = Watch(ahead);
  Watcher& behindWatch = Watch(behind);

  engine.Step(0.016);
  EXPECT_TRUE(ahead.isVisible());
  EXPECT_FALSE(behind.isVisible());
  EXPECT_FALSE(farProp.isVisible()) << "past its layer's cull distance";
  EXPECT_TRUE(nearProp.isVisible());
  EXPECT_FALSE(hiddenLayer.isVisible()) << "its layer is out of the mask";
  EXPECT_EQ(aheadWatch.shown, 1);
  EXPECT_EQ(behindWatch.shown, 0);
  // The box at 10 m and the layer 8 box at 20 m. The other three are behind, too far or masked
  // out.
  EXPECT_EQ(renderer->stats().visibleRenderers, 2);

  engine.Step(0.016);
  EXPECT_EQ(aheadWatch.shown, 1) << "told once, not every frame";

  // Turning round swaps them.
  camera.transform().SetEulerAngles({0, 180, 0});
  engine.Step(0.016);
  EXPECT_EQ(aheadWatch.hidden, 1);
  EXPECT_EQ(behindWatch.shown, 1);

  // Scale 0, a disabled renderer and an inactive object are not seen.
  behind.transform().SetLocalScale({1, 0, 1});
  engine.Step(0.016);
  EXPECT_EQ(behindWatch.hidden, 1);
  behind.transform().SetLocalScale(Vec3(1));
  engine.Step(0.016);
  EXPECT_EQ(behindWatch.shown, 2);
  behind.SetEnabled(false);
  engine.Step(0.016);
  EXPECT_EQ(behindWatch.hidden, 2);
  EXPECT_FALSE(behind.isVisible());
}

TEST_F(CullingTest, CameraMapsWorldToScreenBothWays) {
  Camera& camera = MakeCamera({0, 0, -10});
  // Left-handed: +x is on the right of the screen and +y at the top.
  const Vec3 right = camera.WorldToScreenPoint({3, 0, 0});
  EXPECT_GT(right.x, 640);
  EXPECT_NEAR(right.y, 360, 0.01);
  // z carries the depth along the view, from the camera at -10 to the point at 0.
  // ScreenToWorldPoint needs that depth to find its way back, since a pixel alone fixes just a
  // ray.
  EXPECT_NEAR(right.z, 10, 1e-4);
  EXPECT_LT(camera.WorldToScreenPoint({0, 3, 0}).y, 360) << "up is towards the top row";
  const Vec3 back = camera.ScreenToWorldPoint(right);
  EXPECT_NEAR(back.x, 3, 1e-3);
  EXPECT_NEAR(back.z, 0, 1e-3);
  const Ray ray = camera.ScreenPointToRay({640, 360});
  EXPECT_NEAR(ray.direction.z, 1, 1e-4);

  // Orthographic: depth no longer shrinks things; 5 m up is the top edge.
  camera.orthographic = true;
  // Half the height of the view, so a point 5 m above the camera's axis falls on row 0 at whatever
  // depth.
  camera.orthographicSize = 5;
  EXPECT_NEAR(camera.WorldToScreenPoint({0, 5, 30}).y, 0, 0.01);
  EXPECT_NEAR(camera.WorldToScreenPoint({1, 0, 3}).x, camera.WorldToScreenPoint({1, 0, 90}).x,
              0.01);
  // A camera on the right half of the screen puts its centre at three quarters.
  camera.rect = {0.5f, 0, 0.5f, 1};
  // The view now starts at pixel 640 and is 640 wide, so its centre is at 640 + 320 = 960. The
  // aspect follows the camera's own part of the screen and not the whole.
  EXPECT_NEAR(camera.WorldToScreenPoint({0, 0, 10}).x, 960, 0.01);
  EXPECT_NEAR(camera.aspect(), 640.0f / 720, 1e-5);
}

TEST_F(CullingTest, StaticRenderersShareOneDrawPerMaterialAndPatch) {
  MakeCamera({0, 5, -20}, {10, 0, 0});
  MaterialRef stone = std::make_shared<Material>();
  MaterialRef wood = std::make_shared<Material>();
  std::vector<MeshRenderer*> props;
  for (int i = 0; i < 20; ++i) {
    // A grid of 5 by 4 boxes, 2 m apart, with the materials alternating: even numbers are wood and
    // odd ones stone, ten of each.
    MeshRenderer& r = MakeBox({float(i % 5) * 2, 0, float(i / 5) * 2}, Vec3(1), Color::White(),
                              i % 2 ? stone : wood);
    r.isStatic = true;
    props.push_back(&r);
  }
  // A far patch of ground gets a batch of its own; a moving box stays apart.
  MeshRenderer& far = MakeBox({200, 0, 10}, Vec3(1), Color::White(), stone);
  far.isStatic = true;
  MakeBox({0, 0, 5}, Vec3(1), Color::White(), stone);

  engine.Step(0.016);
  // Wood nearby, stone nearby and stone in the far patch. The moving box shares the stone material
  // but is not static, so it joins none of them.
  ASSERT_EQ(renderer->batcher().batches().size(), 3u);
  EXPECT_EQ(renderer->batcher().rebuilds(), 1);
  int members = 0;
  for (const auto& batch : renderer->batcher().batches()) {
    members += batch.members;
    EXPECT_EQ(batch.mesh->triangleCount(), size_t(batch.members) * 12);
  }
  EXPECT_EQ(members, 21);
  EXPECT_TRUE(props[0]->batched());
  EXPECT_EQ(renderer->stats().drawCalls, 3) << "two batches in view and the moving box";
  // The same number as the batch members above, but of other boxes: the 20 near static ones and
  // the moving one. The members were those 20 and the far box, which is out of view and adds no
  // triangles here.
  EXPECT_EQ(renderer->stats().triangles, 21 * 12);
  EXPECT_TRUE(props[3]->isVisible()) << "batched renderers are still told they are seen";

  engine.Step(0.016);
  EXPECT_EQ(renderer->batcher().rebuilds(), 1) << "nothing changed";
  // Moving a member makes the merged mesh stale, because its vertices are stored in world space.
  // The box is 1 m high, so once its centre is at y = 3 the rebuilt mesh reaches 3 + 0.5 = 3.5. It
  // has an even number, which puts it in the wood batch.
  props[0]->transform().SetPosition({0, 3, 0});
  engine.Step(0.016);
  EXPECT_EQ(renderer->batcher().rebuilds(), 2) << "a static thing was moved";
  EXPECT_FLOAT_EQ(renderer->batcher().batches()[0].mesh->bounds.max.y, 3.5f);
}

TEST_F(CullingTest, StaticBatchesTakeEachSubMeshsOwnVerticesInWorldSpace) {
  // Two sub-meshes over one set of four vertices: the first uses 0, 1, 2 and
  // the second 2, 1, 3, so each batch must renumber from its own first use.
  auto quad = std::make_shared<Mesh>();
  quad->positions = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}};
  quad->normals.assign(4, Vec3(0, 1, 0));
  quad->colors = {Color::White(), Color::White(), Color::Black(), Color::Black()};
  quad->indices = {0, 2, 1, 1, 2, 3};
  // First index and index count: the second sub-mesh starts at the fourth index.
  quad->subMeshes = {{0, 3}, {3, 3}};
  MaterialRef first = std::make_shared<Material>();
  MaterialRef second = std::make_shared<Material>();
  auto place = [&](Vec3 position, Vec3 scale) {
    SceneObject& object = SceneObject::Create("Tile");
    object.transform().SetPosition(position);
    object.transform().SetLocalScale(scale);
    auto& r = object.AddComponent<MeshRenderer>();
    r.SetMesh(quad);
    r.sharedMaterials = {first, second};
    r.isStatic = true;
  };
  place({10, 0, 0}, Vec3(1));
  place({20, 0, 0}, Vec3(-1, 1, 1));  // mirrored: its triangles turn round
  engine.Step(0.016);

  const auto& batches = renderer->batcher().batches();
  ASSERT_EQ(batches.size(), 2u);
  const struct {
    std::vector<Vec3> positions;
    std::vector<uint32_t> indices;
  } expected[] = {
      {{{10, 0, 0}, {10, 0, 1}, {11, 0, 0}, {20, 0, 0}, {20, 0, 1}, {19, 0, 0}},
       {0, 1, 2, 3, 5, 4}},
      {{{11, 0, 0}, {10, 0, 1}, {11, 0, 1}, {19, 0, 0}, {20, 0, 1}, {19, 0, 1}},
       {0, 1, 2, 3, 5, 4}},
  };
  for (size_t b = 0; b < 2; ++b) {
    const Mesh& merged = *batches[b].mesh;
    EXPECT_EQ(batches[b].material, b == 0 ? first : second);
    ASSERT_EQ(merged.positions.size(), expected[b].positions.size()) << "batch " << b;
    for (size_t v = 0; v < merged.positions.size(); ++v) {
      EXPECT_EQ(merged.positions[v], expected[b].positions[v]) << "batch " << b << " vertex " << v;
    }
    EXPECT_EQ(merged.indices, expected[b].indices) << "batch " << b;
    EXPECT_EQ(merged.colors.size(), merged.positions.size());
  }
  EXPECT_EQ(batches[1].mesh->colors[0], Color::White()) << "vertex 1 of the source";
  EXPECT_EQ(batches[1].mesh->colors[2], Color::Black()) << "vertex 3 of the source";
}

TEST_F(CullingTest, WithNothingDrawnDrawsAreCountedAsTheyWouldBeBuilt) {
  MakeCamera({0, 0, -10});
  MeshRenderer& box = MakeBox({0, 0, 0}, Vec3(1), Color::White());
  auto& snow = SceneObject::Create("Snow").AddComponent<ParticleSystem>();
  // No flakes arrive with time, so Emit alone sets their number and the step at the end still
  // finds the last seven.
  snow.emissionRate = 0;
  auto& sprite = SceneObject::Create("Sign").AddComponent<SpriteRenderer>();
  sprite.size = {1, 1};
  const ViewInfo view{{0, 0, -10}};
  // The reference answer: gathers the real draw items and adds them up, one call for each item and
  // a triangle for every three indices.
  auto built = [&](Renderable& r) {
    std::vector<DrawItem> items;
    r.Gather(view, items);
    Renderable::DrawCount count{static_cast<int>(items.size()), 0};
    for (const DrawItem& item : items) count.triangles += int(item.range.indexCount / 3);
    return count;
  };
  // Snowflakes are counted without building their quads: the count must agree.
  for (int flakes : {0, 1, 7}) {
    // Without this the flakes of earlier rounds would add up, and the last round would hold 8 and
    // not 7.
    snow.Clear();
    snow.Emit(flakes);
    snow.Simulate(0.01f);
    for (Renderable* r : std::initializer_list<Renderable*>{&box, &snow, &sprite}) {
      const Renderable::DrawCount counted = r->CountDraws(view), gathered = built(*r);
      EXPECT_EQ(counted.calls, gathered.calls) << r->object().name() << ", " << flakes;
      EXPECT_EQ(counted.triangles, gathered.triangles) << r->object().name() << ", " << flakes;
    }
  }
  engine.Step(0.016);
  EXPECT_EQ(renderer->stats().drawCalls, 1 + 1 + built(sprite).calls) << "the box, the snow";
  // The box has 12 triangles and each of the seven flakes is a quad of two. The sprite's share is
  // taken from its gathered items, so the test does not depend on how a sprite is built.
  EXPECT_EQ(renderer->stats().triangles, 12 + 7 * 2 + built(sprite).triangles);
  EXPECT_TRUE(snow.isVisible()) << "counted things are seen all the same";
}

}  // namespace
}  // namespace tipper
