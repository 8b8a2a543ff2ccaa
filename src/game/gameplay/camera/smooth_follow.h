#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace tipper {

/// One camera preset of the follow rig. Distances in metres, angles in
/// degrees, dampings in easing rate a second (0 never eases: that axis stays).
struct SmoothFollowData {
  static void Describe(Struct<SmoothFollowData>& s);

  std::string name = "Camera";
  float distance = 10;  ///< behind the target, before scaling
  float height = 5;     ///< above the target, before scaling
  float rotationDamping = 0;
  float heightDamping = 0;
  float distanceScale = 1;  ///< multiplies distance and height
  float angleOffset = 0;    ///< added to the target's yaw
  /// Sit on the target's "FirstPersonCameraTarget" instead of trailing.
  bool isFirstPerson = false;
  Vec3 positionOffset{0};  ///< the anchor's local position
  Vec3 rotationOffset{0};  ///< the anchor's local Euler angles
  /// Pull the anchor in front of whatever of `cullLayer` stands in the way.
  bool isDetectWall = false;
  int cullLayer = 0;  ///< layer mask of obstacles

  bool operator==(const SmoothFollowData&) const = default;
};

/// When the rig moves: with the frame hooks, after them (following the drawn,
/// blended pose of bodies), or once per physics step.
enum class SmoothFollowUpdateType { kFrame, kLateFrame, kPhysicsStep };
std::span<const EnumName<SmoothFollowUpdateType>> EnumNames(SmoothFollowUpdateType);

/// The follow-camera rig: trails `target` from behind and above with damped
/// yaw and height, or sits in its cab, by named presets. The camera itself is
/// on the child "AnchorPoint", eased toward the preset's offsets and pulled in
/// front of walls.
class SmoothFollow : public Component {
 public:
  static void Describe(Type<SmoothFollow>& type);

  /// The first preset of that name, or none.
  const SmoothFollowData* ReturnCamera(const std::string& getCameraName) const;
  /// Applies a preset at once; an unknown name is logged and changes nothing.
  void ChangeCameraByName(const std::string& getCameraName);
  /// Applies a preset behind a black fade of `ftime` seconds each way, held
  /// `keeptime` seconds.
  void ChangeCameraByNameWithFade(const std::string& getCameraName, float ftime, float keeptime);
  /// The fade's call at full black: the waiting preset, first-person mode kept.
  void FadeChange();
  /// Replaces every preset of that name.
  void FreashCameraData(const std::string& getCameraName, const SmoothFollowData& newData);
  /// One step of the rig; with `ignoreTimedeltaTime` it jumps to where it eases.
  void UpdateCamera(bool ignoreTimedeltaTime);

  std::string cameraName = "Camera1";
  SmoothFollowUpdateType updateType = SmoothFollowUpdateType::kFrame;
  Ref<Transform> target;
  float distance = 10;
  float height = 5;
  float rotationDamping = 0;
  float heightDamping = 0;
  float distanceScale = 1;
  float angleOffset = 0;
  Vec3 positionOffset{0};
  Vec3 rotationOffset{0};
  bool isDetectWall = false;
  bool isFirstPerson = false;
  int cullLayer = 0;
  Vec3 crossWallOffset{0};  ///< the anchor's extra local offset found by wall detection
  std::vector<SmoothFollowData> cameraList;
  Ref<Transform> AnchorPoint;
  Ref<Transform> firstPersonTarget;

  void OnFrame() override;
  void OnLateFrame() override;
  void OnPhysicsStep() override;

 private:
  void Apply(const SmoothFollowData& preset, bool takeFirstPerson);
  void FindFirstPersonTarget();
  void EaseAnchor(bool ignoreTimedeltaTime, float dt);
  void Trail(bool ignoreTimedeltaTime, float dt);
  void DetectWall();
  void UpdateCamera(bool ignoreTimedeltaTime, float dt);

  std::optional<SmoothFollowData> sfdsave;
  bool reportedNoTarget_ = false;
};

}  // namespace tipper
