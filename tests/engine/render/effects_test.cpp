/*
 * Checks particles, ground marks and sprites on the CPU, without a renderer. Particle tests
 * advance a system by calling Simulate with chosen steps, so counts and positions can be worked
 * out by hand. Geometry is inspected by passing a ViewInfo to Gather, which appends draw items
 * whose meshes the tests read. Items accumulate in the caller's vector, so it is cleared between
 * calls.
 */
#include <gtest/gtest.h>

#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "render_test_support.h"

namespace tipper {
namespace {

using EffectsTest = RenderTest;

// The scene object owns the component, so the reference is valid only while that object exists.
ParticleSystem& MakeParticles(float rate) {
  SceneObject& object = SceneObject::Create("Smoke");
  auto& particles = object.AddComponent<ParticleSystem>();
  particles.emissionRate = rate;
  return particles;
}

TEST_F(EffectsTest, EmissionBurstsLifetimeAndPlayState) {
  ParticleSystem& smoke = MakeParticles(20);
  smoke.startLifetime = 1;
  smoke.variation = 0;
  smoke.bursts = {{0.5f, 7}};
  EXPECT_TRUE(smoke.isPlaying()) << "plays on awake";
  // Ten steps of 0.05 reach 0.5 s: 20 a second gives 10 particles, and the burst set for 0.5 s
  // adds its 7 on the last step.
  for (int i = 0; i < 10; ++i) smoke.Simulate(0.05f);
  EXPECT_EQ(smoke.particleCount(), 10 + 7) << "20 a second for half a second and a burst";
  smoke.Stop();
  EXPECT_FALSE(smoke.isPlaying());
  // At 0.9 s even the oldest particle is younger than its lifetime of 1. The next step reaches 1.6
  // s, when the youngest, born at 0.5 s, are 1.1 s old.
  smoke.Simulate(0.4f);
  EXPECT_EQ(smoke.particleCount(), 17) << "stopping lets the living live";
  smoke.Simulate(0.7f);
  EXPECT_EQ(smoke.particleCount(), 0) << "and they die at their lifetime";

  smoke.Play();
  smoke.Emit(5);
  EXPECT_EQ(smoke.particleCount(), 5);
  smoke.Clear();
  EXPECT_EQ(smoke.particleCount(), 0);
  EXPECT_TRUE(smoke.worldBounds().empty());

  smoke.maxParticles = 3;
  // Emission beyond the cap is dropped, so 3 of the 10 appear.
  smoke.Emit(10);
  EXPECT_EQ(smoke.particleCount(), 3);
}

TEST_F(EffectsTest, OneShotSystemsStopAtTheEndOfTheirCycle) {
  ParticleSystem& puff = MakeParticles(0);
  puff.looping = false;
  puff.duration = 1;
  puff.bursts = {{0, 4}};
  puff.startLifetime = 10;
  puff.Simulate(0.5f);
  // The steps add up to 1.1 s, past the duration of 1. With a lifetime of 10 the first four are
  // still alive at the end, so a repeated burst would show as 8.
  puff.Simulate(0.6f);
  EXPECT_FALSE(puff.isPlaying());
  puff.Simulate(1.0f);
  EXPECT_EQ(puff.particleCount(), 4) << "no second burst";
}

TEST_F(EffectsTest, ParticlesLeaveAlongTheObjectsForwardAndFall) {
  ParticleSystem& jet = MakeParticles(0);
  jet.coneAngle = 0;
  jet.variation = 0;
  jet.startSpeed = 10;
  jet.gravityModifier = 1;
  jet.transform().SetEulerAngles({0, 90, 0});  // +z turned to +x
  jet.Emit(1);
  // The result depends on the step: velocity is updated before position, so one step of 0.5 s
  // falls 9.81 * 0.5 * 0.5 = 2.45. Splitting it into smaller steps would give a shorter fall.
  jet.Simulate(0.5f);
  const Bounds b = jet.worldBounds();
  EXPECT_NEAR(b.center().x, 5, 0.01f);
  EXPECT_NEAR(b.center().y, -9.81f * 0.5f * 0.5f, 0.01f);
  EXPECT_NEAR(b.center().z, 0, 0.01f);
}

TEST_F(EffectsTest, StretchedParticlesAreLongAlongTheirMotionOnScreen) {
  ParticleSystem& rain = MakeParticles(0);
  rain.coneAngle = 0;
  rain.variation = 0;
  rain.startSpeed = 20;
  rain.startSize = 0.1f;
  rain.endSize = 1;
  rain.transform().SetEulerAngles({90, 0, 0});  // falling
  rain.Emit(1);
  rain.Simulate(0.01f);
  ViewInfo view;  // looking along +z, so the fall is across the screen
  // Gathers afresh on every call, so changes to the stretch or the view take effect. The first two
  // vertices span the quad's edge along the motion.
  auto extent = [&] {
    std::vector<DrawItem> items;
    rain.Gather(view, items);
    const Mesh& mesh = *items.at(0).mesh;
    return mesh.positions[1] - mesh.positions[0];
  };
  EXPECT_NEAR(glm::length(extent()), 0.1f, 1e-4f) << "round by default";
  rain.velocityStretch = 0.05f;
  // Speed times stretch is added to the size: 0.1 + 20 * 0.05 = 1.1.
  EXPECT_NEAR(glm::length(extent()), 0.1f + 20 * 0.05f, 1e-3f) << "a metre of streak";
  EXPECT_NEAR(std::abs(extent().y), glm::length(extent()), 1e-3f) << "upright on screen";
  view.forward = {0, -1, 0};  // seen from above, the fall has no length on screen
  // Up has to change along with forward, since the default up would be parallel to the new view
  // direction.
  view.up = {0, 0, 1};
  EXPECT_NEAR(glm::length(extent()), 0.1f, 1e-3f);
}

TEST_F(EffectsTest, TheSeedDecidesWhereParticlesGo) {
  auto positions = [&](uint64_t seed) {
    // Seeded before the system exists, so whatever it draws from the engine's shared generator
    // follows from the seed.
    engine.runtime().random().Seed(seed);
    ParticleSystem& spray = MakeParticles(0);
    spray.Emit(20);
    spray.Simulate(0.1f);
    return spray.worldBounds();
  };
  const Bounds a = positions(7), b = positions(7), c = positions(8);
  EXPECT_EQ(a.min, b.min);
  EXPECT_NE(a.min, c.min);
}

TEST_F(EffectsTest, GroundMarksLayAStripBehindAPoint) {
  SceneObject& object = SceneObject::Create("Skids");
  auto& marks = object.AddComponent<GroundMarks>();
  marks.width = 0.5f;
  marks.minDistance = 0.25f;
  marks.maxPoints = 6;
  ViewInfo view;
  std::vector<DrawItem> items;

  // The return value tells whether the point was kept. The next one is only 0.1 away, below
  // minDistance, and is refused.
  EXPECT_TRUE(marks.AddPoint({0, 0, 0}, {0, 1, 0}));
  EXPECT_FALSE(marks.AddPoint({0, 0, 0.1f}, {0, 1, 0})) << "too close to the last";
  EXPECT_TRUE(marks.AddPoint({0, 0, 1}, {0, 1, 0}));
  EXPECT_TRUE(marks.AddPoint({0, 0, 2}, {0, 1, 0}));
  marks.Gather(view, items);
  ASSERT_EQ(items.size(), 1u);
  const Mesh& mesh = *items[0].mesh;
  // Three points make two segments of two triangles each.
  EXPECT_EQ(mesh.triangleCount(), 4u);
  EXPECT_FLOAT_EQ(mesh.bounds.max.x - mesh.bounds.min.x, 0.5f);
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    const Vec3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
               c = mesh.positions[mesh.indices[i + 2]];
    EXPECT_GT(glm::cross(b - a, c - a).y, 0) << "faces up";
  }

  // A lifted wheel starts a new strip; nothing joins the two.
  marks.EndStrip();
  EXPECT_TRUE(marks.AddPoint({5, 0, 2.1f}, {0, 1, 0}));
  EXPECT_TRUE(marks.AddPoint({5, 0, 3}, {0, 1, 0}));
  items.clear();
  marks.Gather(view, items);
  // Two segments in the first strip and one in the second give 6 triangles. A join between them
  // would make 8.
  EXPECT_EQ(items[0].mesh->triangleCount(), 6u);

  // The oldest points go first.
  EXPECT_TRUE(marks.AddPoint({5, 0, 4}, {0, 1, 0}));
  EXPECT_TRUE(marks.AddPoint({5, 0, 5}, {0, 1, 0}));
  // Seven points have been accepted against a limit of 6, so the one at z = 0 is gone and the
  // marks now begin at z = 1.
  EXPECT_EQ(marks.pointCount(), 6);
  items.clear();
  marks.Gather(view, items);
  EXPECT_GE(items[0].mesh->bounds.min.z, 1 - 0.01f);
  marks.ClearMarks();
  items.clear();
  marks.Gather(view, items);
  // Without points no draw item is added at all, not even an empty mesh.
  EXPECT_TRUE(items.empty());
}

TEST_F(EffectsTest, SpriteTakesItsSizeFromThePicture) {
  SceneObject& object = SceneObject::Create("Lamp");
  auto& sprite = object.AddComponent<SpriteRenderer>();
  sprite.sprite = Texture::Load("Textures/two_rows.png");
  EXPECT_EQ(sprite.drawnSize(), Vec2(0.04f, 0.02f)) << "100 pixels a metre";
  sprite.size = {2, 0};
  // A zero component falls back to the size taken from the picture, separately for each axis.
  EXPECT_EQ(sprite.drawnSize(), Vec2(2, 0.02f));
  object.transform().SetPosition({1, 2, 3});
  EXPECT_FLOAT_EQ(sprite.worldBounds().center().x, 1);
}

}  // namespace
}  // namespace tipper
