/*
 * Sets up small scenes in code or from JSON templates, runs some frames and checks what each
 * component wrote to a material, transform, camera or light. Where fields have to be in place
 * before a component starts, its object is made inactive, filled in and only then switched on.
 * Several expected values follow from a speed multiplied by the frame or run time, so they depend
 * on the step the world uses.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/canvas/graphic.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/gameplay/camera/view_components.h"
#include "game/gameplay/map/guide_arrows.h"
#include "game/gameplay/map/mini_map.h"
#include "mission_world.h"

// Material animations of arrows and signs, the mini-map's marker tracker and
// the small camera and lamp components.

namespace tipper {
namespace {

using testing_support::GameplayWorld;

class ViewMarksTest : public testing::Test, public GameplayWorld {};

TEST_F(ViewMarksTest, ArrowsSharingAMaterialScrollItOnceWrapAndPutItBackWhenHidden) {
  MaterialRef chevrons = std::make_shared<Material>();
  chevrons->mainTextureOffset = {0.25f, 0.5f};
  auto arrow = [&](const char* name) -> ArrowControl& {
    SceneObject& o = SceneObject::Create(name);
    o.SetActive(false);  // fields first, as a template sets them
    ArrowControl& scroll = o.AddComponent<ArrowControl>();
    scroll.arrow = chevrons;
    scroll.offsetSpeed = 0.5f;
    o.SetActive(true);
    return scroll;
  };
  ArrowControl& first = arrow("First");
  ArrowControl& second = arrow("Second");
  // The arrow switched on first takes charge of the shared material, and the later one finds it
  // taken. Swapping the two calls above would swap these results.
  EXPECT_TRUE(first.moveMaterial);
  EXPECT_FALSE(second.moveMaterial);  // the material scrolls once, not twice as fast
  // 0.01 a frame from 0.5: it wraps to 0 on reaching 1, once in 60 frames.
  float highest = 0;
  int wraps = 0;
  // From 0.5 the offset needs 50 frames to reach 1 and wrap to 0, and the remaining 10 bring it to
  // 0.1. The tolerance of 0.011 below allows for rounding that moves the wrap by one frame.
  for (int i = 0; i < 60; ++i) {
    float before = chevrons->mainTextureOffset.y;
    Frames(1);
    highest = std::max(highest, chevrons->mainTextureOffset.y);
    // The scroll only goes up, so a value lower than the last one marks a wrap; the comparison
    // adds 1 for it.
    wraps += chevrons->mainTextureOffset.y < before;
  }
  EXPECT_LT(highest, 1);
  EXPECT_EQ(wraps, 1);
  EXPECT_NEAR(chevrons->mainTextureOffset.y, 0.1f, 0.011f);
  EXPECT_EQ(chevrons->mainTextureOffset.x, 0.25f);

  first.object().SetActive(false);
  // No frame is run after hiding, so the starting offset must be put back by the deactivation
  // itself.
  EXPECT_EQ(chevrons->mainTextureOffset, Vec2(0.25f, 0.5f));
  Frames(5);
  EXPECT_EQ(chevrons->mainTextureOffset, Vec2(0.25f, 0.5f));  // the idle one stays idle
}

TEST_F(ViewMarksTest, ASignPulsesItsOwnMaterialToHalfWhiteAndBack) {
  SceneObject& sign = Make("Test/Sign", R"({"name": "Sign", "components": {
      "MeshRenderer": {"model": "models/site_props.gltf", "node": "Arrow"}, "Pai": {}}})");
  MeshRenderer& renderer = *sign.GetComponent<MeshRenderer>();
  MaterialRef shared = renderer.sharedMaterial();
  Color before = shared ? shared->color() : Color::White();
  // The component needs a frame to start before its `mat` can be read.
  Frames(1);
  MaterialRef own = sign.GetComponent<Pai>()->mat;
  ASSERT_NE(own, nullptr);
  // One period takes the colour from white down to half and the next brings it back, so a full
  // cycle lasts twice kPulseSeconds.
  RunFor(Pai::kPulseSeconds);
  EXPECT_NEAR(own->color().r, 0.5f, 0.02f);
  RunFor(Pai::kPulseSeconds);
  EXPECT_NEAR(own->color().r, 1, 0.02f);
  if (shared && shared != own) {
    EXPECT_EQ(shared->color(), before);  // a copy pulses, not the model's own
  }
}

TEST_F(ViewMarksTest, AHudPieceTracksTheLastMatchingMarkerOfTheMiniMap) {
  // T, B, L and R mark the map's limits, 300 from the centre on each side. Halo starts at depth 5
  // so that a change of its z would show.
  SceneObject& ui = Make("UI/TrackMap", R"({"name": "MapRoot", "components": {"RectTransform": {},
      "Canvas": {}, "MiniMap": {"map": "Map", "center": ".", "limits": ["T", "B", "L", "R"]}},
      "children": [{"name": "Map", "components": {"RectTransform": {}}},
                   {"name": "T", "position": [0, 300, 0]}, {"name": "B", "position": [0, -300, 0]},
                   {"name": "L", "position": [-300, 0, 0]}, {"name": "R", "position": [300, 0, 0]},
                   {"name": "Halo", "position": [0, 0, 5], "components": {"RectTransform": {}}}]})");
  auto marker = [](const char* name, Vec3 at, MiniMapPoint::MiniPointType type) {
    SceneObject& o = SceneObject::Create(name);
    o.transform().SetPosition(at);
    o.AddComponent<MiniMapPoint>().type = type;
  };
  marker("Truck", {10, 0, 20}, MiniMapPoint::MiniPointType::Player);
  marker("Loader", {-40, 0, 30}, MiniMapPoint::MiniPointType::Player);
  // Its name also contains the key word and it is made last, so it would be chosen if the tracker
  // looked at names without the marker type.
  marker("LoaderGoal", {50, 0, -60}, MiniMapPoint::MiniPointType::Other);
  SceneObject& tracker = SceneObject::Create("Tracker");
  tracker.SetActive(false);
  MiniMapPointTrack& track = tracker.AddComponent<MiniMapPointTrack>();
  track.keyWord = "Loader";
  track.alwayTrack = true;
  track.currentTransform = Ref<Transform>(&ui.FindChild("Halo")->transform());
  tracker.SetActive(true);
  Frames(3);
  ASSERT_NE(track.targetMiniMapPoint, nullptr);
  EXPECT_EQ(track.targetMiniMapPoint->object().name(), "Loader");  // a player marker, by name
  Vec3 spot = track.targetMiniMapPoint->inMiniMapUI->transform().position();
  Vec3 halo = track.currentTransform->position();
  EXPECT_NEAR(halo.x, spot.x, 1e-3);
  EXPECT_NEAR(halo.y, spot.y, 1e-3);
  // Only x and y come from the marker's icon; z is still the root's depth plus the 5 from the
  // template.
  EXPECT_NEAR(halo.z, ui.transform().position().z + 5, 1e-3);  // its own depth kept

  FindObject("Loader")->transform().SetPosition({-80, 0, 10});
  Frames(2);
  // Read again because `spot` is a copy: the move in the world has to reach the icon first and the
  // tracked piece through it.
  spot = track.targetMiniMapPoint->inMiniMapUI->transform().position();
  EXPECT_NEAR(track.currentTransform->position().x, spot.x, 1e-3);
  EXPECT_EQ(track.targetPosition, track.currentTransform->position());
}

TEST_F(ViewMarksTest, CamerasTakeTheirOrthoSetUpAndLayerDistancesAndLampsFollowSight) {
  SceneObject& flat = SceneObject::Create("Flat");
  Camera& flatCamera = flat.AddComponent<Camera>();
  OrthoCameraSetter& ortho = flat.AddComponent<OrthoCameraSetter>();
  ortho.targetWidth = 800;
  ortho.targetHeight = 600;
  SceneObject& eye = SceneObject::Create("Eye");
  Camera& camera = eye.AddComponent<Camera>();
  camera.farClip = 500;
  CameraCullByDistanceWithLayer& cull = eye.AddComponent<CameraCullByDistanceWithLayer>();
  // The index is a layer number. The other layers are left at 0, so layer 9 can show what an unset
  // distance means.
  cull.cullDistance[8] = 60;
  SceneObject& post = SceneObject::Create("Post");
  Light& lamp = post.AddComponent<Light>();
  LampCull& sight = post.AddComponent<LampCull>();
  sight.light = Ref<Light>(&lamp);
  SceneObject& disco = SceneObject::Create("Disco");
  Light& party = disco.AddComponent<Light>();
  disco.AddComponent<LightChange>();
  Frames(1);

  EXPECT_TRUE(flatCamera.orthographic);
  // The size is half the height, 600 / 2 = 300, and the camera stands over the middle of the 800
  // by 600 area.
  EXPECT_EQ(flatCamera.orthographicSize, 300);
  EXPECT_EQ(flatCamera.farClip, 10000);
  EXPECT_EQ(flat.transform().position(), Vec3(400, 300, -1500));  // a unit a pixel from the corner
  EXPECT_EQ(OrthoCameraSetter::screenSize(), Vec2(800, 600));

  EXPECT_EQ(camera.CullDistance(8), 60);
  EXPECT_EQ(camera.CullDistance(9), 500);  // 0 is the far plane
  // Fills the array with the distances in force, so layer 9 goes from 0 to 500 while layer 8 keeps
  // its 60. DefaultData below then puts layer 8 at the far plane too.
  cull.FreashData();
  EXPECT_EQ(cull.cullDistance[8], 60);
  EXPECT_EQ(cull.cullDistance[9], 500);
  cull.DefaultData();
  EXPECT_EQ(cull.cullDistance[8], 500);

  EXPECT_FALSE(lamp.enabled());  // dark until a camera sees it
  // Called by hand, so the test does not depend on a camera really drawing the lamp.
  sight.OnBecameVisible();
  EXPECT_TRUE(lamp.enabled());
  sight.OnBecameInvisible();
  EXPECT_FALSE(lamp.enabled());

  // Red, green, blue, then back the same way.
  const Color steps[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {0, 1, 0, 1}, {1, 0, 0, 1}};
  // Each sample is taken half a second after the last, so this checks the time given to each
  // colour as well as the order.
  for (const Color& c : steps) {
    RunFor(0.5);
    EXPECT_NEAR(party.color.r, c.r, 0.1f);
    EXPECT_NEAR(party.color.g, c.g, 0.1f);
    EXPECT_NEAR(party.color.b, c.b, 0.1f);
  }
}

}  // namespace
}  // namespace tipper
