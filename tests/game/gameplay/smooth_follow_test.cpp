/*
 * Drives a camera rig in a running game and compares its place, yaw and anchor with positions
 * worked out by hand. The fixture parks the rig behind a vehicle and gives it three presets, and
 * each test picks one by name, lets frames run and then reads the transforms. Choosing a preset
 * copies its values into the rig at once, but the rig moves only when frames run, so position
 * checks come after a call to Frames or Seconds.
 */
#include "game/gameplay/camera/smooth_follow.h"

#include <gtest/gtest.h>

#include "engine/core/maths.h"
#include "engine/physics/collider.h"
#include "game/foundation/flow/fade_effect.h"
#include "gameplay_harness.h"
#include "support/log_capture.h"

namespace tipper {
namespace {

using testing_support::PlayingGame;

// The logged text must contain exactly this string, which says that no camera has the given name.
constexpr const char* kNoSuchCamera = "没有这个名字的摄像头.";

// Distance and height are both multiplied by the scale: 8 * 1.5 puts the rig 12 behind the target
// and 3 * 1.5 puts it 4.5 above. The tests below rely on these two products.
SmoothFollowData Trailing(std::string name, float damping) {
  SmoothFollowData preset;
  preset.name = std::move(name);
  preset.distance = 8;
  preset.height = 3;
  preset.distanceScale = 1.5f;
  preset.rotationDamping = damping;
  preset.heightDamping = damping;
  preset.positionOffset = {0, 0.5f, 0};
  return preset;
}

// The offset tilts the view about x only, so the yaw still equals that of the cab.
SmoothFollowData FirstPerson(std::string name) {
  SmoothFollowData preset;
  preset.name = std::move(name);
  preset.isFirstPerson = true;
  preset.rotationOffset = {10, 0, 0};
  return preset;
}

class SmoothFollowTest : public testing::Test {
 protected:
  SmoothFollowTest()
      : vehicle(SceneObject::Create("Vehicle")),
        cameraTarget(SceneObject::Create("CameraTarget", &vehicle)),
        rigObject(SceneObject::Create("Rig")),
        anchor(SceneObject::Create("AnchorPoint", &rigObject)),
        rig(rigObject.AddComponent<SmoothFollow>()) {
    cameraTarget.transform().SetLocalPosition({0, 1.5f, 0});
    rig.target = &cameraTarget.transform();
    rig.cameraList = {Trailing("Still", 0), Trailing("Snap", 1000), FirstPerson("CameraTruck")};
    rigObject.transform().SetPosition({0, 10, -20});
  }

  Vec3 RigPosition() { return rigObject.transform().position(); }
  float RigYaw() { return rigObject.transform().eulerAngles().y; }

  // Members are initialised in this order, whatever the constructor's list says. The game must
  // come first because the objects are created in it, and the vehicle must precede the target that
  // is parented to it.
  PlayingGame game;
  SceneObject& vehicle;
  SceneObject& cameraTarget;
  SceneObject& rigObject;
  SceneObject& anchor;
  SmoothFollow& rig;
};

TEST_F(SmoothFollowTest, WithNoDampingTheRigOnlyFollowsAndWithEnoughItSnapsBehind) {
  rig.ChangeCameraByName("Still");
  game.Frames(1);
  const float yaw = RigYaw();
  const float height = RigPosition().y;
  vehicle.transform().SetPositionAndRotation({5, 2, 5}, Maths::Euler(0, 90, 0));
  // With zero damping neither yaw nor height may move in these 30 frames, yet the rig still keeps
  // its horizontal distance of 12 from the target above (5, 5).
  game.Frames(30);
  EXPECT_NEAR(RigYaw(), yaw, 0.01f);
  EXPECT_NEAR(RigPosition().y, height, 1e-4f);
  EXPECT_NEAR(glm::length(Vec2(RigPosition().x - 5, RigPosition().z - 5)), 12, 1e-3f);

  // A damping of a frame's worth or more: straight behind the vehicle, looking at it.
  rig.ChangeCameraByName("Snap");
  EXPECT_EQ(rig.cameraName, "Snap");
  game.Frames(1);
  const Vec3 target = cameraTarget.transform().position();
  EXPECT_NEAR(RigYaw(), 90, 0.01f);
  // The vehicle faces +x after its 90 degree turn, so behind is -x. From the target at (5, 3.5, 5)
  // this gives (-7, 8, 5).
  const Vec3 expected = target - Vec3(1, 0, 0) * 12.0f + Vec3(0, 4.5f, 0);
  EXPECT_NEAR(glm::length(RigPosition() - expected), 0, 1e-3f);
  EXPECT_GT(glm::dot(rigObject.transform().forward(), Maths::Normalize(target - RigPosition())),
            0.9999f);

  // The anchor eases toward its offset: a factor of 10 a second.
  EXPECT_GT(anchor.transform().localPosition().y, 0);
  // At that rate about e^-10 of the gap is left after a second, far below the tolerance.
  game.Seconds(1);
  EXPECT_NEAR(anchor.transform().localPosition().y, 0.5f, 1e-3f);
}

TEST_F(SmoothFollowTest, PresetsAreFoundByNameAndAnUnknownOneChangesNothing) {
  rig.ChangeCameraByName("Snap");
  // A second entry of the same name, at index 3: lookup returns the first match, with damping
  // 1000, not 5.
  rig.cameraList.push_back(Trailing("Snap", 5));
  EXPECT_EQ(rig.ReturnCamera("Snap")->rotationDamping, 1000);
  EXPECT_EQ(rig.ReturnCamera("Nowhere"), nullptr);

  LogCapture log;
  rig.ChangeCameraByName("Nowhere");
  EXPECT_TRUE(log.Contains(kNoSuchCamera));
  EXPECT_EQ(rig.cameraName, "Snap");
  EXPECT_EQ(rig.rotationDamping, 1000);

  SmoothFollowData replacement = Trailing("Snap", 2);
  replacement.distance = 20;
  // Unlike the lookup, this replaces every entry with the name, so indices 1 and 3 both change
  // while "Still" keeps its 8.
  rig.FreashCameraData("Snap", replacement);
  EXPECT_EQ(rig.cameraList[1].distance, 20);
  EXPECT_EQ(rig.cameraList[3].distance, 20);
  EXPECT_EQ(rig.cameraList[0].distance, 8);
}

TEST_F(SmoothFollowTest, AFirstPersonPresetSitsInTheCabAndAFadeKeepsIt) {
  SceneObject& cab = SceneObject::Create("FirstPersonCameraTarget", &cameraTarget);
  cab.transform().SetLocalPosition({0, 1, 0.5f});
  vehicle.transform().SetRotation(Maths::Euler(0, 30, 0));
  rig.ChangeCameraByName("CameraTruck");
  // The point is looked up by object name below the target when the preset is chosen.
  EXPECT_EQ(rig.firstPersonTarget.get(), &cab.transform());
  game.Frames(1);
  EXPECT_NEAR(glm::length(RigPosition() - cab.transform().position()), 0, 1e-4f);
  EXPECT_NEAR(RigYaw(), 30, 0.01f);

  // Behind a fade (in real time, so also while the game stands still) the new
  // preset comes in at full black, but the rig stays in the cab.
  game.app().engine().runtime().clock().SetTimeScale(0);
  rig.ChangeCameraByNameWithFade("Snap", 0.2f, 0.1f);
  ASSERT_NE(FadeEffect::single(), nullptr);
  game.Seconds(0.1);
  EXPECT_EQ(rig.cameraName, "CameraTruck");
  game.Seconds(0.2);
  EXPECT_EQ(rig.cameraName, "Snap");
  // "Snap" is not a first person preset, but a change made through the fade leaves this flag as it
  // was.
  EXPECT_TRUE(rig.isFirstPerson);
  game.Seconds(0.5);
  EXPECT_EQ(FadeEffect::single(), nullptr);

  // With no point in the cab the rig stays where it is.
  rig.isFirstPerson = false;
  rigObject.transform().SetPosition({3, 3, 3});
  // Renaming the point makes the next lookup fail, even though the object still exists.
  cab.SetName("Seat");
  LogCapture log;
  rig.ChangeCameraByName("CameraTruck");
  EXPECT_TRUE(log.Contains("no FirstPersonCameraTarget below"));
  game.Frames(5);
  EXPECT_NEAR(glm::length(RigPosition() - Vec3(3, 3, 3)), 0, 1e-5f);
}

TEST_F(SmoothFollowTest, WithoutATargetTheRigSaysSoOnceAndStandsStill) {
  rig.ChangeCameraByName("Snap");
  rig.target = nullptr;
  // The capture starts after the preset change, so the single line counted below comes from the
  // ten frames.
  LogCapture log;
  game.Frames(10);
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_NEAR(glm::length(RigPosition() - Vec3(0, 10, -20)), 0, 1e-5f);
}

TEST_F(SmoothFollowTest, AWallBetweenTargetAndCameraPullsTheAnchorInFront) {
  SmoothFollowData walled = Trailing("Walled", 1000);
  walled.isDetectWall = true;
  walled.cullLayer = 1 << 0;
  rig.cameraList.push_back(walled);
  rig.ChangeCameraByName("Walled");
  game.Frames(2);
  EXPECT_EQ(rig.crossWallOffset, Vec3(0));

  SceneObject& wall = SceneObject::Create("Wall");
  wall.transform().SetPosition({0, 3, -6});
  wall.AddComponent<BoxCollider>().SetSize({20, 20, 0.5f});
  game.Frames(2);
  // The line from the target (0, 1.5, 0) to the rig's anchor (0, 6.5, -12)
  // meets the wall's face at z = -5.75.
  const Vec3 hit{0, 1.5f + 5 * 5.75f / 12, -5.75f};
  // The offset is kept in the rig's local space and without the preset's own 0.5 lift, which is
  // added separately when the anchor is placed.
  const Vec3 expected = rigObject.transform().InverseTransformPoint(hit) - Vec3(0, 0.5f, 0);
  EXPECT_NEAR(glm::length(rig.crossWallOffset - expected), 0, 0.01f);
  // Local z points from the rig to the target. The hit lies 6.25 ahead and 2.1 below the rig at
  // (0, 6, -12), about 6.6 along its tilted view.
  EXPECT_GT(rig.crossWallOffset.z, 6);
  // Half a second of easing leaves roughly e^-5 of that way, about 0.044, hence the wide
  // tolerance.
  game.Seconds(0.5);
  EXPECT_NEAR(anchor.transform().localPosition().z, rig.crossWallOffset.z, 0.05f);

  // Changing preset forgets the wall until it is seen again.
  rig.ChangeCameraByName("Snap");
  EXPECT_EQ(rig.crossWallOffset, Vec3(0));
}

}  // namespace
}  // namespace tipper
