/*
 * Renders small scenes into a 320 x 180 offscreen context and judges them by the mean colour of
 * small patches, so that slight rasteriser differences do not matter. A test normally calls Start
 * to install a renderer, builds objects through the base fixture's helpers, then calls Draw, which
 * steps the engine once and reads the screen back. World positions are turned into pixels with
 * WorldToScreenPoint, which ties the sample points to the camera of the test. Exact pixel
 * comparison is kept for frames that must repeat one another. The renderer depends on the GL
 * context and is released before it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/render/offscreen_context.h"
#include "engine/render/particle_system.h"
#include "engine/render/ui_draw.h"
#include "engine/scene/screen.h"
#include "render_test_support.h"
#include "support/log_capture.h"

// Pictures drawn by the GPU (Mesa's software rasteriser will do), checked by
// what regions look like. Set TIPPER_SHOT_DIR to keep the pictures.

namespace tipper {
namespace {

constexpr IVec2 kSize{320, 180};

// The weights add up to 1, so white gives 1 and black 0, and thresholds such as 0.3 are fractions
// of full brightness.
float Luma(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

/// The mean colour of a small square around a pixel.
Color Around(const Image& image, Vec2 at, int radius = 2) {
  // The position is truncated to a whole pixel and the square has sides of 2 * radius + 1: the
  // default radius of 2 averages 25 pixels. Keep the square inside one surface, since an edge
  // within it blends two colours.
  Color sum{0, 0, 0, 0};
  int n = 0;
  for (int y = int(at.y) - radius; y <= int(at.y) + radius; ++y) {
    for (int x = int(at.x) - radius; x <= int(at.x) + radius; ++x) {
      const Color c = image.Pixel(x, y);
      sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + c.a};
      ++n;
    }
  }
  return {sum.r / n, sum.g / n, sum.b / n, sum.a / n};
}

// Does nothing unless the variable is set. The stream does not create the directory, and a picture
// that cannot be written is dropped without failing the test.
void Keep(const Image& image, const std::string& name) {
  const char* dir = std::getenv("TIPPER_SHOT_DIR");
  if (!dir) return;
  const std::vector<uint8_t> png = EncodePng(image);
  std::ofstream(std::string(dir) + "/" + name + ".png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
}

class DrawingTest : public RenderTest {
 protected:
  // GTEST_SKIP returns from here and keeps the test body from running, so the bodies may rely on a
  // context. The screen size has to equal the context's, because projected points are used
  // directly as pixel positions in the shots.
  void SetUp() override {
    context = OffscreenContext::Create(kSize);
    if (!context) GTEST_SKIP() << "no GL ES 3.0 context here";
    Screen::SetSize(kSize);
  }
  void Start(AntiAliasing antiAliasing = AntiAliasing::kMsaa4) {
    renderer = Renderer::Install(engine, {.antiAliasing = antiAliasing});
  }
  // This also runs after a skipped SetUp, when the pointer is still null and the reset has no
  // effect.
  void TearDown() override { renderer.reset(); }

  // Every call advances the engine by a sixtieth of a second, so two calls give two successive
  // frames. A failed read-back gives an empty image of width 0 and not an error, which the first
  // test guards against by asserting the width.
  Image Draw() {
    engine.Step(1.0 / 60);
    std::optional<Image> shot = renderer->ReadScreen();
    return shot ? *shot : Image{};
  }

  /// A red box standing on a pale ground, lit by a sun that throws its shadow
  /// to the box's right (+x).
  Camera& CubeOnPlane() {
    // The slab is 0.1 thick and centred at -0.05, which puts its top at y = 0. The box of side 2
    // centred at y = 1 then stands exactly on it, with its front face at z = -1.
    MakeBox({0, -0.05f, 0}, {30, 0.1f, 30}, {0.75f, 0.8f, 0.7f, 1});
    MakeBox({0, 1, 0}, {2, 2, 2}, {0.9f, 0.1f, 0.1f, 1});
    // The pitch of 45 and yaw of 90 send the light down and towards +x. At that slope the 2 unit
    // high box throws a 2 unit long shadow, from its right face at x = 1 to x = 3, which the
    // sample points below depend on.
    Light& sun = MakeSun({45, 90, 0});
    sun.shadowDistance = 30;
    Camera& camera = MakeCamera({0, 5, -9}, {25, 0, 0});
    camera.farClip = 200;
    return camera;
  }

  // Members are destroyed in reverse order, so the context is declared first to outlive the
  // renderer.
  std::unique_ptr<OffscreenContext> context;
  std::unique_ptr<Renderer> renderer;
};

TEST_F(DrawingTest, LitCubeOnAPlaneCastsItsShadowUnderASky) {
  LogCapture log;
  const AntiAliasing modes[] = {AntiAliasing::kMsaa4, AntiAliasing::kFxaa, AntiAliasing::kNone};
  for (AntiAliasing mode : modes) {
    // The old renderer has to go first: the assignment in Start would otherwise install the new
    // one while the old one still exists.
    renderer.reset();
    Start(mode);
    Camera& camera = CubeOnPlane();
    const Image shot = Draw();
    Keep(shot, "cube_" + std::to_string(int(mode)));
    ASSERT_EQ(shot.width, kSize.x);
    const auto at = [&](Vec3 world) { return Vec2(camera.WorldToScreenPoint(world)); };

    // The centre of the face towards the camera.
    const Color cube = Around(shot, at({0, 1, -1}));
    EXPECT_GT(cube.r, cube.g + 0.3f) << int(mode);
    EXPECT_GT(cube.r, cube.b + 0.3f) << int(mode);
    // x = 2 is the middle of the shadow and z = -0.5 lies within the box's depth of -1 to 1. The
    // two lit points are on the same ground: one on the sun's side of the box, the other at the
    // same x but at z = -3, in front of the shadow's edge.
    const Color shadow = Around(shot, at({2, 0, -0.5f}));
    const Color lit = Around(shot, at({-2.5f, 0, -0.5f}));
    const Color litFront = Around(shot, at({2, 0, -3}));
    EXPECT_LT(Luma(shadow), Luma(lit) * 0.8f) << int(mode);
    EXPECT_LT(Luma(shadow), Luma(litFront) * 0.8f) << int(mode);
    const Color sky = Around(shot, {kSize.x / 2.0f, 3});
    EXPECT_GT(sky.b, sky.r + 0.1f) << "blue above: " << int(mode);
    // Face facing the sun is brighter than the one facing away (left is lit).
    const Color sunSide = Around(shot, at({-1, 1.2f, -0.2f}), 1);
    const Color shade = Around(shot, at({0, 1.2f, -1}), 1);
    EXPECT_GE(sunSide.r, shade.r) << int(mode);

    // Each frame is the same picture.
    EXPECT_EQ(Draw().rgba, shot.rgba) << int(mode);
    // CubeOnPlane adds new objects on every pass, so the scene is replaced by an empty one, and a
    // step run, before the next mode builds its own. Leftover cameras and suns would change the
    // next picture.
    engine.scenes().LoadScene("Empty");
    engine.Step(1.0 / 60);
  }
  // The streamed message is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST_F(DrawingTest, ACameraThatSeesNothingShowsItsBackgroundWhateverCameBefore) {
  const Color background{0.2f, 0.4f, 0.6f, 1};
  // Alpha is ignored. The tolerance of 0.02 is about five steps of an 8-bit channel.
  const auto near = [](Color a, Color b) {
    return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f &&
           std::abs(a.b - b.b) < 0.02f;
  };
  const Vec2 middle{kSize.x / 2.0f, kSize.y / 2.0f}, corner{4, 4};
  const AntiAliasing modes[] = {AntiAliasing::kMsaa4, AntiAliasing::kFxaa, AntiAliasing::kNone};
  for (AntiAliasing mode : modes) {
    renderer.reset();
    Start(mode);
    Camera& camera = MakeCamera({0, 1, -10});
    camera.clearFlags = ClearFlags::kColor;
    camera.backgroundColor = background;
    // From the second mode on, this frame follows one drawn by another renderer, so it also shows
    // that nothing carries over between them.
    EXPECT_TRUE(near(Around(Draw(), middle), background)) << "nothing in view: " << int(mode);

    // The box is centred at the camera's height, so it covers the middle pixel and leaves the
    // corner to the background.
    MeshRenderer& box = MakeBox({0, 1, 0}, {2, 2, 2}, {0.9f, 0.1f, 0.1f, 1});
    const Image drawn = Draw();
    const Color red = Around(drawn, middle);
    // There is no sun here, so the margin is small, yet it still tells the two apart: in the
    // background red is 0.4 below blue.
    EXPECT_GT(red.r, red.b + 0.1f) << "the box: " << int(mode);
    EXPECT_TRUE(near(Around(drawn, corner), background)) << int(mode);

    // The previous frame left red in the middle, so a frame that skipped its clear because nothing
    // is visible would still show the box.
    box.object().SetActive(false);
    EXPECT_TRUE(near(Around(Draw(), middle), background)) << "the box gone: " << int(mode);

    // Both go at once, so the next mode starts without a second camera or a leftover box.
    DestroyImmediate(box.object());
    DestroyImmediate(camera.object());
  }
}

TEST_F(DrawingTest, SkyMaterialTintsAndBrightensTheSky) {
  Start();
  MakeCamera({0, 1, 0});
  SceneObject& object = SceneObject::Create("Settings");
  auto& settings = object.AddComponent<RenderSettings>();
  // Taken while the settings have no skybox material, as the reference for the default sky.
  const Color before = Around(Draw(), {kSize.x / 2.0f, 5});
  settings.skybox = std::make_shared<Material>(Shader::kSky);
  settings.skybox->SetColor("_Tint", {1, 0.3f, 0.3f, 1});
  const Color tinted = Around(Draw(), {kSize.x / 2.0f, 5});
  EXPECT_GT(tinted.r, tinted.b) << "the blue sky turned red";
  // The material is changed in place after it has been drawn with, so this also requires the new
  // value to reach the next frame. Half the exposure must give half the red.
  settings.skybox->SetFloat("_Exposure", 0.5f);
  const Color dimmed = Around(Draw(), {kSize.x / 2.0f, 5});
  EXPECT_NEAR(dimmed.r, tinted.r * 0.5f, 0.02f);
  // Confirms that the untinted sky was blue, without which the tint check above would prove
  // nothing.
  EXPECT_GT(before.b, before.r);
}

TEST_F(DrawingTest, MultisampledScenesReachAScreenWithAlphaToo) {
  // The window may come with an alpha channel, which a multisampled RGB8 scene
  // cannot be resolved into directly.
  context.reset();
  context = OffscreenContext::Create(kSize, true);
  // SetUp has already obtained a context on this machine, so failing to get one with alpha is a
  // failure and not a reason to skip.
  ASSERT_TRUE(context);
  Start(AntiAliasing::kMsaa4);
  Camera& camera = CubeOnPlane();
  const Image shot = Draw();
  const Color cube = Around(shot, Vec2(camera.WorldToScreenPoint({0, 1, -1})));
  EXPECT_GT(cube.r, cube.b + 0.3f);
  EXPECT_GT(Around(shot, {kSize.x / 2.0f, 3}).b, 0.5f);
}

TEST_F(DrawingTest, LampsLightTheGroundAroundThemAtNight) {
  Start();
  SceneObject& night = SceneObject::Create("Night");
  auto& settings = night.AddComponent<RenderSettings>();
  // Ambient light is almost black, so any clear brightness on the ground has to come from the
  // lamps.
  settings.ambientSkyColor = settings.ambientGroundColor = {0.05f, 0.05f, 0.08f, 1};
  settings.fog = false;
  MakeBox({0, -0.05f, 0}, {40, 0.1f, 40}, {0.8f, 0.8f, 0.8f, 1});
  Camera& camera = MakeCamera({0, 8, -10}, {40, 0, 0});
  SceneObject& bulb = SceneObject::Create("Bulb");
  bulb.transform().SetPosition({-4, 1.5f, 0});
  auto& lamp = bulb.AddComponent<Light>();
  lamp.type = LightType::kPoint;
  lamp.color = {1, 0.8f, 0.4f, 1};
  lamp.intensity = 2;
  // The origin, used below as the dark reference, is about 4.27 from the bulb (4 across and 1.5
  // up), just outside this range.
  lamp.range = 4;
  SceneObject& torch = SceneObject::Create("Torch");
  torch.transform().SetPosition({4, 4, 0});
  torch.transform().SetEulerAngles({90, 0, 0});  // straight down
  auto& spot = torch.AddComponent<Light>();
  spot.type = LightType::kSpot;
  spot.intensity = 2;
  spot.range = 8;
  // From 4 units up, a full angle of 40 degrees lights a circle with a radius of about 4 *
  // tan(20°) = 1.46. It holds the point straight below but neither (4, 0, 3) nor the origin.
  spot.spotAngle = 40;
  LogCapture log;
  const Image shot = Draw();
  Keep(shot, "lamps");
  const auto at = [&](Vec3 world) { return Around(shot, Vec2(camera.WorldToScreenPoint(world))); };
  const float dark = Luma(at({0, 0, 0}));
  EXPECT_GT(Luma(at({-4, 0, 0})), dark + 0.3f) << "under the lamp";
  EXPECT_GT(at({-4, 0, 0}).r, at({-4, 0, 0}).b) << "in its warm colour";
  EXPECT_GT(Luma(at({4, 0, 0})), dark + 0.3f) << "inside the spot's cone";
  EXPECT_LT(Luma(at({4, 0, 3})), dark + 0.1f) << "outside it";
  EXPECT_TRUE(log.errors.empty());
}

TEST_F(DrawingTest, ToneCurveKeepsBrightSnowTexturedAndPaintSaturated) {
  Start();
  SceneObject& day = SceneObject::Create("Day");
  auto& settings = day.AddComponent<RenderSettings>();
  settings.ambientSkyColor = settings.ambientGroundColor = Color::White();
  settings.fog = false;
  // Two snows a tenth apart and a yellow paint, seen from straight above.
  const struct {
    float x;
    Color color;
  } tiles[] = {
      {-2, {0.9f, 0.92f, 0.95f, 1}}, {0, {0.8f, 0.82f, 0.85f, 1}}, {2, {0.95f, 0.75f, 0.1f, 1}}};
  // Tiles 1.8 wide and 2 apart leave gaps of 0.2, so a patch around a tile's centre never mixes
  // two colours.
  for (const auto& tile : tiles) MakeBox({tile.x, 0, 0}, {1.8f, 0.1f, 4}, tile.color);
  Camera& camera = MakeCamera({0, 10, 0}, {90, 0, 0});
  camera.orthographic = true;
  camera.orthographicSize = 3;
  // Every call draws a new frame, so light changes made just before it are in the colour it
  // returns.
  const auto at = [&](float x) {
    return Around(Draw(), Vec2(camera.WorldToScreenPoint({x, 0.05f, 0})));
  };

  // In plain light, colours show as authored.
  settings.ambientIntensity = 0.7f;
  // With ambient light alone, the middle tile's green should be 0.82 * 0.7 = 0.574, so the tone
  // curve must leave this range unchanged.
  const Color plain = at(0);
  EXPECT_NEAR(plain.g, 0.82f * 0.7f, 0.02f);

  // A strong sun on top: nothing clips to flat white, and the yellow stays yellow.
  Light& sun = MakeSun({90, 0, 0});
  sun.intensity = 1.2f;
  // The sun now comes on top of the 0.7 ambient, enough to push the snow past full white if it
  // were simply clipped.
  const Color brighter = at(-2), darker = at(0), paint = at(2);
  EXPECT_LT(brighter.g, 0.99f);
  // The authored colours differ by 0.1. The curve may squeeze that difference near white but must
  // not lose it.
  EXPECT_GT(Luma(brighter) - Luma(darker), 0.015f) << "the grain of the snow shows";
  EXPECT_GT(Luma(darker), Luma(plain)) << "the sun still brightens";
  // Hue is checked as the ratio of green to red, 0.75 / 0.95 or about 0.79. Clipping each channel
  // on its own would pull it towards 1.
  EXPECT_NEAR(paint.g / paint.r, 0.75f / 0.95f, 0.05f) << "the paint keeps its hue";
  EXPECT_LT(paint.b, 0.2f) << "and its saturation";
}

TEST_F(DrawingTest, CameraTargetsAndReadBackKeepTheTopRowFirst) {
  Start();
  Camera& camera = CubeOnPlane();
  std::shared_ptr<Texture> target = Texture::RenderTarget(160, 90);
  // Same pose as the main camera, and 160 x 90 has the screen's proportions, so the same relative
  // positions show the same things in both pictures.
  Camera& spy = MakeCamera({0, 5, -9}, {25, 0, 0});
  spy.targetTexture = target;
  const Image screen = Draw();
  std::optional<Image> picture = renderer->ReadTexture(*target);
  ASSERT_TRUE(picture);
  Keep(*picture, "target");
  // The sky is at the top and the box in the middle, in both.
  for (const Image* image : {&screen, static_cast<const Image*>(&*picture)}) {
    const Color top = Around(*image, {image->width / 2.0f, 2});
    const Color middle = Around(*image, {image->width / 2.0f, image->height * 0.55f});
    EXPECT_GT(top.b, top.r);
    EXPECT_GT(middle.r, middle.b + 0.3f);
  }

  Camera* chosen[] = {&camera};
  // Draws only the listed cameras, at a size unrelated to the screen's.
  std::optional<Image> shot = renderer->RenderCameras(chosen, {64, 36});
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width, 64);
  EXPECT_GT(Around(*shot, {32, 1}).b, Around(*shot, {32, 1}).r);

  int captured = 0;
  // The request is served by a later frame, and only once: two draws follow and the count must
  // stay at 1. The callback refers to locals, so those draws must happen inside this test.
  renderer->CaptureScreen([&](Image image) {
    ++captured;
    EXPECT_EQ(image.rgba, screen.rgba);
  });
  Draw();
  Draw();
  EXPECT_EQ(captured, 1);
}

TEST_F(DrawingTest, ParticleBurstShowsWhereItIs) {
  Start();
  Camera& camera = MakeCamera({0, 1, -10});
  MakeSun({50, 30, 0});
  SceneObject& object = SceneObject::Create("Burst");
  object.transform().SetPosition({2, 1, 0});
  auto& burst = object.AddComponent<ParticleSystem>();
  // With no steady emission, the first frame is free of particles and the 40 emitted below are the
  // only ones.
  burst.emissionRate = 0;
  burst.startColor = {1, 0.2f, 0, 1};
  burst.startSpeed = 0.5f;
  burst.startSize = 0.6f;
  burst.startLifetime = 5;
  const Vec2 where(camera.WorldToScreenPoint({2, 1, 0}));
  const Color before = Around(Draw(), where);
  burst.Emit(40);
  const Image shot = Draw();
  Keep(shot, "particles");
  const Color after = Around(shot, where);
  // Compares the excess of red over blue with that of the same spot before the burst, so the
  // colour of the sky behind does not matter.
  EXPECT_GT(after.r - after.b, before.r - before.b + 0.3f);
  EXPECT_EQ(Around(shot, {10, 10}), Around(Draw(), {10, 10})) << "the sky elsewhere is untouched";
}

// Builds four quads, each with its own command. Indices are absolute within the shared vertex
// array: the second quad starts at vertex 4 and index 6 and adds 4, 5, 6, 4, 6, 7. Commands draw
// in order, so the translucent red quad must come after the green one it covers.
UiDrawList Quads() {
  UiDrawList list;
  auto quad = [&](Vec2 min, Vec2 max, Color color, std::shared_ptr<Texture> texture, UiShade shade,
                  Vec4 clip) {
    const auto base = static_cast<uint32_t>(list.vertices.size());
    list.vertices.push_back({min, {0, 0}, color});
    list.vertices.push_back({{max.x, min.y}, {1, 0}, color});
    list.vertices.push_back({max, {1, 1}, color});
    list.vertices.push_back({{min.x, max.y}, {0, 1}, color});
    const auto first = static_cast<uint32_t>(list.indices.size());
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) list.indices.push_back(base + i);
    list.commands.push_back({texture, shade, first, 6, clip});
  };
  // A glyph-like texture: left half covered, right half empty.
  Image coverage{2, 1, {0, 0, 0, 255, 0, 0, 0, 0}};
  // Nearest filtering keeps the edge between the two texels sharp. Stretched over x = 20 to 100,
  // ink ends at x = 60, between the sample points at 40 and 90.
  auto glyphs = Texture::FromImage(coverage, {.filter = TextureFilter::kNearest});
  // A clip with negative width and height leaves the quad whole.
  quad({20, 20}, {100, 60}, {0, 1, 0, 1}, nullptr, UiShade::kImage, {0, 0, -1, -1});
  quad({20, 100}, {100, 140}, {1, 1, 0, 1}, glyphs, UiShade::kText, {0, 0, -1, -1});
  // Clipped to a 30 x 30 square at (200, 100).
  quad({150, 50}, {300, 170}, {0, 0, 1, 1}, nullptr, UiShade::kImage, {200, 100, 30, 30});
  // Half see-through red over the green quad's right end.
  quad({80, 20}, {140, 60}, {1, 0, 0, 0.5f}, nullptr, UiShade::kImage, {0, 0, -1, -1});
  return list;
}

TEST_F(DrawingTest, CanvasListsDrawOverTheSceneWithShadesAndClips) {
  Start();
  MakeCamera({0, 1, -10}).clearFlags = ClearFlags::kColor;
  const UiDrawList list = Quads();
  SubmitUi(&list);
  const Image shot = Draw();
  Keep(shot, "ui");
  const auto is = [&](Vec2 at, Color want) {
    const Color c = Around(shot, at, 1);
    return std::abs(c.r - want.r) < 0.05f && std::abs(c.g - want.g) < 0.05f &&
           std::abs(c.b - want.b) < 0.05f;
  };
  EXPECT_TRUE(is({40, 40}, {0, 1, 0}));
  EXPECT_TRUE(is({40, 120}, {1, 1, 0})) << "text ink where the glyph covers";
  EXPECT_FALSE(is({90, 120}, {1, 1, 0})) << "no ink where it does not";
  // The clip spans x 200 to 230 and y 100 to 130. Both this point and the next lie inside the blue
  // quad, so only the clip separates them.
  EXPECT_TRUE(is({215, 115}, {0, 0, 1})) << "inside the clip";
  EXPECT_FALSE(is({170, 80}, {0, 0, 1})) << "outside the clip";
  // Green reaches x = 100 and red starts at x = 80, so here red at alpha 0.5 gives half red and
  // half green.
  EXPECT_TRUE(is({90, 40}, {0.5f, 0.5f, 0})) << "straight alpha over green";
  EXPECT_EQ(renderer->stats().drawCalls >= 4, true);

  // Lists live one frame: the next frame draws none.
  const Image next = Draw();
  EXPECT_NE(Around(next, {40, 40}, 1), Around(shot, {40, 40}, 1));

  // A texture drawn under one context draws again under the next, and the old
  // context's handles are not deleted from the new one.
  renderer.reset();
  context.reset();
  context = OffscreenContext::Create(kSize);
  ASSERT_TRUE(context);
  Start();
  SubmitUi(&list);
  const Image again = Draw();
  EXPECT_EQ(again.rgba, shot.rgba);
}

}  // namespace
}  // namespace tipper
