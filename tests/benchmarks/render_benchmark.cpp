/*
 * Builds a toy town in code and times how long the renderer takes to draw a frame of it with a HUD
 * on top. The mesh helpers append triangles to a Mesh, the prop builders combine them into
 * finished meshes, and Place puts those into the scene as objects. DrawSite ties it together: it
 * sets up context, engine and renderer, builds the scene, draws a few untimed frames and then
 * measures Engine::Step. The benchmarks at the end run this one scene under different
 * anti-aliasing and shadow settings.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/object.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/particle_system.h"
#include "engine/render/register_render_types.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/ui_draw.h"
#include "engine/scene/engine.h"
#include "engine/scene/screen.h"

// A toy building site by a road at 1280x720: what a level costs to draw on the
// software rasteriser. Set TIPPER_SHOT_DIR to keep a picture of it.

namespace tipper {
namespace {

constexpr IVec2 kScreen{1280, 720};

/// Flat-shaded faces, each with its own corners, for the low-poly look.
void AddTriangle(Mesh& mesh, Vec3 a, Vec3 b, Vec3 c, Color color) {
  // The corner order sets the facing, as the normal follows (b - a) x (c - a). Where two corners
  // coincide the cross product is zero and has no direction to normalise, so callers leave such
  // triangles out.
  const Vec3 n = Maths::Normalize(glm::cross(b - a, c - a));
  for (Vec3 p : {a, b, c}) {
    // Taken before the push, when the vertex count is the new vertex's index. Corners are not
    // shared, so in a mesh built by these helpers index i is simply i; Loader relies on that when
    // it copies wheels.
    mesh.indices.push_back(static_cast<uint32_t>(mesh.positions.size()));
    mesh.positions.push_back(p);
    mesh.normals.push_back(n);
    mesh.colors.push_back(color);
    mesh.uvs.push_back({0, 0});
  }
}

/// Shaded a little darker towards the bottom, as baked occlusion would.
Color Darker(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// Builds a tapered tube upwards from base, the centre of its bottom; a topRadius of 0 makes a
// cone. With caps each side costs four triangles, or two for a cone, so a 20-sided wheel takes 80.
void AddCylinder(Mesh& mesh, Vec3 base, float radius, float topRadius, float height, int sides,
                 Color color, bool capped = true) {
  for (int i = 0; i < sides; ++i) {
    const float a0 = 2 * Maths::kPi * i / sides, a1 = 2 * Maths::kPi * (i + 1) / sides;
    const Vec3 d0{std::sin(a0), 0, std::cos(a0)}, d1{std::sin(a1), 0, std::cos(a1)};
    const Vec3 b0 = base + d0 * radius, b1 = base + d1 * radius;
    const Vec3 t0 = base + Vec3(0, height, 0) + d0 * topRadius;
    const Vec3 t1 = base + Vec3(0, height, 0) + d1 * topRadius;
    // Seen from outside, (b - a) x (c - a) points out.
    AddTriangle(mesh, b0, b1, t1, color);
    // On a cone t0 and t1 are the same point, so this triangle and the top cap would have no area.
    if (topRadius > 0) AddTriangle(mesh, b0, t1, t0, color);
    if (capped && topRadius > 0) AddTriangle(mesh, base + Vec3(0, height, 0), t0, t1, color);
    if (capped) AddTriangle(mesh, base, b1, b0, Darker(color, 0.7f));
  }
}

// Rings run from the top pole, ring 0, to the bottom one, and radii scales each axis on its own.
// The result has 2 * sides * (rings - 1) triangles: 224 for the 9 by 14 crown of RoundTree.
void AddSphere(Mesh& mesh, Vec3 centre, Vec3 radii, int rings, int sides, Color color) {
  auto at = [&](int ring, int side) {
    const float v = Maths::kPi * ring / rings, u = 2 * Maths::kPi * side / sides;
    return centre + Vec3(std::sin(v) * std::sin(u), std::cos(v), std::sin(v) * std::cos(u)) * radii;
  };
  for (int r = 0; r < rings; ++r) {
    const float shade = 0.75f + 0.25f * (1 - float(r) / rings);
    for (int s = 0; s < sides; ++s) {
      const Vec3 a = at(r, s), b = at(r + 1, s), c = at(r + 1, s + 1), d = at(r, s + 1);
      // In the last ring b and c both lie on the bottom pole, in the first a and d both on the top
      // one, so each pole's ring keeps only the triangle that has an area.
      if (r < rings - 1) AddTriangle(mesh, a, b, c, Darker(color, shade));
      if (r > 0) AddTriangle(mesh, a, c, d, Darker(color, shade));
    }
  }
}

void AddBox(Mesh& mesh, Vec3 centre, Vec3 size, Color color) {
  const Vec3 h = size * 0.5f;
  auto quad = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color col) {
    AddTriangle(mesh, a, b, c, col);
    AddTriangle(mesh, a, c, d, col);
  };
  const Vec3 p[8] = {centre + Vec3(-h.x, -h.y, -h.z), centre + Vec3(h.x, -h.y, -h.z),
                     centre + Vec3(h.x, h.y, -h.z),   centre + Vec3(-h.x, h.y, -h.z),
                     centre + Vec3(-h.x, -h.y, h.z),  centre + Vec3(h.x, -h.y, h.z),
                     centre + Vec3(h.x, h.y, h.z),    centre + Vec3(-h.x, h.y, h.z)};
  // The corners are listed so that normals point out of the box. For -z, p[3] - p[0] is along +y
  // and p[2] - p[0] along +x and +y, whose cross product is along -z.
  quad(p[0], p[3], p[2], p[1], color);                // -z
  quad(p[5], p[6], p[7], p[4], color);                // +z
  quad(p[4], p[7], p[3], p[0], color);                // -x
  quad(p[1], p[2], p[6], p[5], color);                // +x
  quad(p[3], p[7], p[6], p[2], color);                // top
  quad(p[0], p[1], p[5], p[4], Darker(color, 0.6f));  // bottom
}

std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> mesh) {
  mesh->RecalculateBounds();
  return mesh;
}

std::shared_ptr<Mesh> RoundTree() {
  auto mesh = std::make_shared<Mesh>();
  AddCylinder(*mesh, {0, 0, 0}, 0.22f, 0.16f, 1.6f, 7, {0.45f, 0.3f, 0.18f, 1});
  AddSphere(*mesh, {0, 2.4f, 0}, {1.3f, 1.2f, 1.3f}, 9, 14, {0.36f, 0.7f, 0.22f, 1});
  return Finish(mesh);
}

std::shared_ptr<Mesh> PineTree() {
  auto mesh = std::make_shared<Mesh>();
  AddCylinder(*mesh, {0, 0, 0}, 0.2f, 0.15f, 1.0f, 7, {0.42f, 0.28f, 0.16f, 1});
  const Color green{0.16f, 0.5f, 0.26f, 1};
  // Each cone starts below the tip of the one beneath, at 1.9 under 2.6 and 2.9 under 3.5, so no
  // gap shows. Factors above 1 make Darker lighten the upper tiers.
  AddCylinder(*mesh, {0, 0.8f, 0}, 1.3f, 0, 1.8f, 12, green);
  AddCylinder(*mesh, {0, 1.9f, 0}, 1.0f, 0, 1.6f, 12, Darker(green, 1.1f));
  AddCylinder(*mesh, {0, 2.9f, 0}, 0.7f, 0, 1.4f, 12, Darker(green, 1.2f));
  return Finish(mesh);
}

std::shared_ptr<Mesh> House(Color walls, Color roof) {
  auto mesh = std::make_shared<Mesh>();
  AddBox(*mesh, {0, 1.2f, 0}, {4, 2.4f, 3.4f}, walls);
  // A gabled roof: two slopes and two ends.
  const Vec3 l0{-2.3f, 2.4f, -1.9f}, l1{-2.3f, 2.4f, 1.9f}, r0{2.3f, 2.4f, -1.9f},
      r1{2.3f, 2.4f, 1.9f}, t0{0, 3.9f, -1.9f}, t1{0, 3.9f, 1.9f};
  AddTriangle(*mesh, l0, t1, t0, roof);
  AddTriangle(*mesh, l0, l1, t1, roof);
  AddTriangle(*mesh, r0, t1, r1, Darker(roof, 0.9f));
  AddTriangle(*mesh, r0, t0, t1, Darker(roof, 0.9f));
  AddTriangle(*mesh, l0, t0, r0, walls);
  AddTriangle(*mesh, l1, r1, t1, walls);
  for (float x : {-1.2f, 0.0f, 1.2f}) {
    // The wall face is at z = -1.7 and the pane's at -1.73; without that step the two would share
    // a plane and flicker. The door stands out from the +x wall by the same 0.03.
    AddBox(*mesh, {x, 1.5f, -1.71f}, {0.6f, 0.7f, 0.04f}, {0.25f, 0.35f, 0.55f, 1});
  }
  AddBox(*mesh, {2.01f, 0.9f, 0}, {0.04f, 1.8f, 0.9f}, {0.5f, 0.32f, 0.2f, 1});
  return Finish(mesh);
}

std::shared_ptr<Mesh> Loader() {
  auto mesh = std::make_shared<Mesh>();
  const Color yellow{1.0f, 0.78f, 0.1f, 1}, dark{0.15f, 0.15f, 0.17f, 1};
  AddBox(*mesh, {0, 1.3f, 0.3f}, {2.0f, 1.0f, 3.4f}, yellow);                   // body
  AddBox(*mesh, {0, 2.4f, -0.3f}, {1.5f, 1.3f, 1.5f}, yellow);                  // cab
  AddBox(*mesh, {0, 2.5f, -0.3f}, {1.55f, 0.8f, 1.2f}, {0.3f, 0.5f, 0.7f, 1});  // glass
  AddBox(*mesh, {0, 3.1f, -0.3f}, {1.7f, 0.1f, 1.7f}, dark);                    // roof
  AddCylinder(*mesh, {0.5f, 1.8f, 1.6f}, 0.08f, 0.08f, 0.9f, 8, dark);          // exhaust
  for (float side : {-0.85f, 0.85f}) {
    AddBox(*mesh, {side, 1.4f, 2.6f}, {0.2f, 0.3f, 2.2f}, yellow);  // arms
  }
  AddBox(*mesh, {0, 0.9f, 3.7f}, {2.6f, 0.9f, 0.5f}, Darker(yellow, 0.85f));  // bucket
  for (float x : {-1.15f, 1.15f}) {
    for (float z : {-0.9f, 1.5f}) {
      Mesh wheel;
      AddCylinder(wheel, {0, -0.35f, 0}, 0.7f, 0.7f, 0.7f, 20, dark);
      AddCylinder(wheel, {0, 0.35f, 0}, 0.38f, 0.38f, 0.02f, 12, {0.8f, 0.7f, 0.2f, 1}, false);
      // The wheel is modelled around the y axis with its hub on the +y end. Turning by -90 degrees
      // about z takes +y to +x, and by +90 to -x, so the hub faces outwards on either side.
      // Lifting by 0.7, the radius, rests the wheel on the ground.
      const Mat4 m = glm::translate(Mat4(1), Vec3(x, 0.7f, z)) *
                     glm::rotate(Mat4(1), (x > 0 ? -1.0f : 1.0f) * Maths::kPi / 2, Vec3(0, 0, 1));
      for (size_t i = 0; i < wheel.positions.size(); ++i) {
        // Fresh running indices are enough because the wheel's own are 0, 1, 2 and so on. Normals
        // go through with w = 0 so that the translation leaves them alone.
        mesh->indices.push_back(static_cast<uint32_t>(mesh->positions.size()));
        mesh->positions.push_back(Vec3(m * Vec4(wheel.positions[i], 1)));
        mesh->normals.push_back(Maths::Normalize(Vec3(m * Vec4(wheel.normals[i], 0))));
        mesh->colors.push_back(wheel.colors[i]);
        mesh->uvs.push_back({0, 0});
      }
    }
  }
  return Finish(mesh);
}

// Many props may share one mesh and material, so a change to either reaches all of them. The
// renderer is returned for callers that adjust it further, such as its castShadows.
MeshRenderer& Place(std::shared_ptr<Mesh> mesh, Vec3 at, float yaw, bool isStatic,
                    MaterialRef material = nullptr) {
  SceneObject& object = SceneObject::Create("Prop");
  object.transform().SetPosition(at);
  object.transform().SetEulerAngles({0, yaw, 0});
  auto& renderer = object.AddComponent<MeshRenderer>();
  renderer.SetMesh(std::move(mesh));
  renderer.isStatic = isStatic;
  if (material) renderer.SetSharedMaterial(std::move(material));
  return renderer;
}

/// The site: grass, a road with markings, trees, houses, cones and a loader.
void BuildTown(Random& random) {
  const auto plain = std::make_shared<Material>();
  auto ground = std::make_shared<Mesh>();
  AddBox(*ground, {0, -0.5f, 150}, {600, 1, 700}, {0.42f, 0.72f, 0.28f, 1});
  // Flat ground casts nothing worth a pass over the whole shadow map.
  Place(Finish(ground), {0, 0, 0}, 0, true, plain).castShadows = false;
  auto road = std::make_shared<Mesh>();
  // The tops are kept apart in height so that the upper layer wins: grass at 0, asphalt at 0.02,
  // markings at 0.035.
  AddBox(*road, {0, 0.01f, 150}, {9, 0.02f, 700}, {0.36f, 0.37f, 0.39f, 1});
  for (float side : {-4.1f, 4.1f})
    AddBox(*road, {side, 0.025f, 150}, {0.25f, 0.02f, 700}, {0.95f, 0.95f, 0.9f, 1});
  for (float z = -190; z < 500; z += 8)
    AddBox(*road, {0, 0.025f, z}, {0.22f, 0.02f, 3.5f}, {0.95f, 0.95f, 0.9f, 1});
  Place(Finish(road), {0, 0, 0}, 0, true, plain).castShadows = false;

  const std::shared_ptr<Mesh> round = RoundTree(), pine = PineTree();
  const std::shared_ptr<Mesh> houses[] = {House({0.93f, 0.86f, 0.72f, 1}, {0.85f, 0.3f, 0.22f, 1}),
                                          House({0.8f, 0.85f, 0.9f, 1}, {0.35f, 0.4f, 0.5f, 1})};
  for (int i = 0; i < 260; ++i) {
    const float side = i % 2 ? 1.0f : -1.0f;
    const Vec3 at{side * random.Range(9.0f, 70.0f), 0, random.Range(-20.0f, 260.0f)};
    Place(i % 3 ? pine : round, at, random.Range(0.0f, 360.0f), true, plain);
  }
  for (int i = 0; i < 24; ++i) {
    const float side = i % 2 ? 1.0f : -1.0f;
    // Yaw is 180 on the +x side and 0 on the other. The door is in the house's +x wall, so it
    // faces the road from both sides.
    Place(houses[i % 2], {side * random.Range(14.0f, 40.0f), 0, 10.0f + i * 9}, side * 90 + 90,
          true, plain);
  }
  auto cone = std::make_shared<Mesh>();
  AddCylinder(*cone, {0, 0, 0}, 0.22f, 0.03f, 0.7f, 10, {1, 0.45f, 0.1f, 1});
  AddCylinder(*cone, {0, 0.3f, 0}, 0.14f, 0.1f, 0.12f, 10, {1, 1, 1, 1}, false);
  for (int i = 0; i < 40; ++i) Place(Finish(cone), {4.9f, 0, 20.0f + i * 2.5f}, 0, true, plain);

  MeshRenderer& loader = Place(Loader(), {1.5f, 0, 8}, 0, false, plain);
  Place(Loader(), {-2, 0, 26}, 180, false, plain);

  // Exhaust puffs and the tracks the loader left on the way.
  SceneObject& exhaust = SceneObject::Create("Exhaust", &loader.object());
  // The pipe in Loader ends at 1.8 + 0.9 = 2.7, so the smoke starts just above it and, as a child
  // object, moves with the loader.
  exhaust.transform().SetLocalPosition({0.5f, 2.75f, 1.6f});
  exhaust.transform().SetLocalEulerAngles({-80, 0, 0});
  auto& smoke = exhaust.AddComponent<ParticleSystem>();
  smoke.emissionRate = 12;
  smoke.startSpeed = 1.2f;
  smoke.startSize = 0.35f;
  smoke.endSize = 2.5f;
  smoke.startLifetime = 1.6f;
  smoke.startColor = {0.35f, 0.35f, 0.38f, 0.6f};
  smoke.coneAngle = 12;
  SceneObject& tracks = SceneObject::Create("Tracks");
  auto& marks = tracks.AddComponent<GroundMarks>();
  marks.width = 0.6f;
  for (float side : {-1.15f, 1.15f}) {
    // The offsets match the wheels' x in Loader, which puts the tracks at 0.35 and 2.65. EndStrip
    // closes the first track before the second begins at z = 40 again.
    for (float z = 40; z > 9; z -= 0.5f) marks.AddPoint({1.5f + side, 0.02f, z}, {0, 1, 0}, 0.7f);
    marks.EndStrip();
  }

  // A pond beside the road.
  auto water = std::make_shared<Material>(Shader::kWater);
  water->SetColor({0.12f, 0.38f, 0.52f, 0.85f});
  water->SetColor("_horizonColor", {0.7f, 0.85f, 0.95f, 1});
  water->blend = BlendMode::kAlpha;
  MeshRenderer& pond = Place(Mesh::Plane({14, 10}), {-14, 0.05f, 30}, 0, false, water);
  pond.castShadows = false;
}

void BuildLight() {
  SceneObject& sun = SceneObject::Create("Sun");
  sun.transform().SetEulerAngles({50, 35, 0});
  auto& light = sun.AddComponent<Light>();
  light.intensity = 0.85f;
  light.color = {1, 0.97f, 0.9f, 1};
  light.shadowDistance = 70;
  SceneObject& settings = SceneObject::Create("Sky");
  auto& sky = settings.AddComponent<RenderSettings>();
  // Fog is complete at 320, short of the camera's far clip of 400, so distant props fade out
  // before they would be cut off.
  sky.fogStart = 60;
  sky.fogEnd = 320;
}

Camera& BuildCamera() {
  SceneObject& object = SceneObject::Create("Camera");
  object.SetTag("MainCamera");
  object.transform().SetPosition({1.5f, 5.5f, -2});
  object.transform().SetEulerAngles({17, 0, 0});
  auto& camera = object.AddComponent<Camera>();
  camera.fieldOfView = 55;
  camera.farClip = 400;
  return camera;
}

/// Two rows of round buttons in the corners and two big pads, as a level's HUD.
UiDrawList BuildHud() {
  constexpr int kRing = 64;
  Image ring{kRing, kRing, std::vector<uint8_t>(kRing * kRing * 4)};
  for (int y = 0; y < kRing; ++y) {
    for (int x = 0; x < kRing; ++x) {
      // 0 in the middle and 1 where the circle touches the image's sides. In the corners it
      // exceeds 1, and the clamp below makes them transparent.
      const float r = glm::length(Vec2(x + 0.5f, y + 0.5f) / float(kRing) * 2.0f - 1.0f);
      // (1 - r) * 32 is the distance to the circle in texels, so alpha climbs from 0 to full
      // within one texel and smooths the outline.
      const float edge = Maths::Clamp01((1 - r) * kRing * 0.5f);
      const float rim = r > 0.86f ? 1.0f : 0.0f;
      ring.SetPixel(x, y,
                    {1 - 0.7f * (1 - rim), 1 - 0.65f * (1 - rim), 1 - 0.55f * (1 - rim),
                     edge * (rim > 0 ? 0.95f : 0.8f)});
    }
  }
  auto texture = Texture::FromImage(std::move(ring), {.filter = TextureFilter::kLinear});
  UiDrawList list;
  auto quad = [&](Vec2 min, float size, Color color) {
    const auto base = static_cast<uint32_t>(list.vertices.size());
    list.vertices.push_back({min, {0, 0}, color});
    list.vertices.push_back({min + Vec2(size, 0), {1, 0}, color});
    list.vertices.push_back({min + Vec2(size), {1, 1}, color});
    list.vertices.push_back({min + Vec2(0, size), {0, 1}, color});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) list.indices.push_back(base + i);
  };
  for (int row = 0; row < 2; ++row) {
    for (int i = 0; i < 8; ++i) {
      quad({20.0f + i * 58, 14.0f + row * 58}, 52, Color::White());
      quad({kScreen.x - 484.0f + i * 58, 14.0f + row * 58}, 52, Color::White());
    }
  }
  for (int i = 0; i < 3; ++i) quad({250.0f + i * 110, 580}, 100, {1, 1, 1, 0.9f});
  quad({24, 500}, 190, {1, 1, 1, 0.9f});
  quad({kScreen.x - 214.0f, 500}, 190, {1, 1, 1, 0.9f});
  // A single command can cover everything because all 37 quads use the same texture, 222 indices
  // in total. It has to follow the last quad, as the count is taken here.
  list.commands.push_back(
      {texture, UiShade::kImage, 0, static_cast<uint32_t>(list.indices.size())});
  return list;
}

void DrawSite(benchmark::State& state, AntiAliasing antiAliasing, int shadowTaps) {
  // Declared first so that it is destroyed last, after the engine and the HUD's texture. When it
  // is null the function must return without entering the timed loop.
  std::unique_ptr<OffscreenContext> context = OffscreenContext::Create(kScreen);
  if (!context) {
    state.SkipWithError("no GL ES 3.0 context");
    return;
  }
  Engine engine({});
  RegisterRenderTypes(engine.runtime().types());
  Screen::SetSize(kScreen);
  std::unique_ptr<Renderer> renderer =
      Renderer::Install(engine, {.antiAliasing = antiAliasing, .shadowTaps = shadowTaps});
  renderer->SetPresent([&] { context->Finish(); });
  BuildTown(engine.runtime().random());
  BuildLight();
  BuildCamera();
  const UiDrawList hud = BuildHud();
  for (int warm = 0; warm < 3; ++warm) {
    SubmitUi(&hud);
    engine.Step(1.0 / 60);
  }
  if (const char* dir = std::getenv("TIPPER_SHOT_DIR")) {
    // The capture is requested before the extra frame below. That frame belongs inside this block,
    // because the callback holds dir by reference.
    renderer->CaptureScreen([&](Image image) {
      const std::vector<uint8_t> png = EncodePng(image);
      std::ofstream(std::string(dir) + "/site_" + std::to_string(int(antiAliasing)) + ".png",
                    std::ios::binary)
          .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    });
    SubmitUi(&hud);
    engine.Step(1.0 / 60);
  }
  for (auto _ : state) {
    SubmitUi(&hud);
    engine.Step(1.0 / 60);
  }
  // A reference into the renderer, so the counters must be filled in before reset destroys it. The
  // triangle total includes the shadow pass, hence the subtraction.
  const RenderStats& stats = renderer->stats();
  state.counters["viewTriangles"] = stats.triangles - stats.shadowTriangles;
  state.counters["shadowTriangles"] = stats.shadowTriangles;
  state.counters["drawCalls"] = stats.drawCalls;
  renderer.reset();
}

// The other two variants each change one setting of this one, the anti-aliasing or the shadow
// taps, so a difference in time can be put down to that setting.
void BM_DrawSiteMsaa(benchmark::State& state) { DrawSite(state, AntiAliasing::kMsaa4, 1); }
void BM_DrawSiteFxaa(benchmark::State& state) { DrawSite(state, AntiAliasing::kFxaa, 1); }
void BM_DrawSiteMsaaSoftShadows(benchmark::State& state) {
  DrawSite(state, AntiAliasing::kMsaa4, 4);
}
BENCHMARK(BM_DrawSiteMsaa)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_DrawSiteFxaa)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_DrawSiteMsaaSoftShadows)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
}  // namespace tipper
