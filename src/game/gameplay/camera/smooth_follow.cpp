/*
 * Moves a camera rig after a target, one step per UpdateCamera call, from the hook that updateType
 * selects. A step first eases the anchor, then either places the rig on the first-person point or
 * trails the target and, if asked, tests for walls. The wall test leaves its result in
 * crossWallOffset, which the anchor takes up in the following step. Apply copies a preset into the
 * live fields, at once or when a fade calls back, and the steps read those fields, never the
 * preset list.
 */
#include "game/gameplay/camera/smooth_follow.h"

#include "engine/core/log.h"
#include "engine/core/maths.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics.h"
#include "game/foundation/flow/fade_effect.h"

namespace tipper {

namespace {

constexpr EnumName<SmoothFollowUpdateType> kUpdateTypeNames[] = {
    {"Frame", SmoothFollowUpdateType::kFrame},
    {"LateFrame", SmoothFollowUpdateType::kLateFrame},
    {"PhysicsStep", SmoothFollowUpdateType::kPhysicsStep}};

/// The anchor closes this fraction of its gap a second (clamped to all of it).
constexpr float kAnchorEaseRate = 10;
// Says that there is no camera of this name; logged by both the direct change and the fade's call.
constexpr std::string_view kNoSuchCamera = "没有这个名字的摄像头.";
constexpr std::string_view kAnchorName = "AnchorPoint";
constexpr std::string_view kFirstPersonName = "FirstPersonCameraTarget";

}  // namespace

// The argument only picks the overload; the span views a static table and so stays valid.
std::span<const EnumName<SmoothFollowUpdateType>> EnumNames(SmoothFollowUpdateType) {
  return kUpdateTypeNames;
}

void SmoothFollowData::Describe(Struct<SmoothFollowData>& s) {
  s.Field("name", &SmoothFollowData::name)
      .Field("distance", &SmoothFollowData::distance)
      .Field("height", &SmoothFollowData::height)
      .Field("rotationDamping", &SmoothFollowData::rotationDamping)
      .Field("heightDamping", &SmoothFollowData::heightDamping)
      .Field("distanceScale", &SmoothFollowData::distanceScale)
      .Field("angleOffset", &SmoothFollowData::angleOffset)
      .Field("isFirstPerson", &SmoothFollowData::isFirstPerson)
      .Field("positionOffset", &SmoothFollowData::positionOffset)
      .Field("rotationOffset", &SmoothFollowData::rotationOffset)
      .Field("isDetectWall", &SmoothFollowData::isDetectWall)
      .Field("cullLayer", &SmoothFollowData::cullLayer);
}

void SmoothFollow::Describe(Type<SmoothFollow>& type) {
  type.Field("cameraName", &SmoothFollow::cameraName)
      .Field("updateType", &SmoothFollow::updateType)
      .Field("target", &SmoothFollow::target)
      .Field("distance", &SmoothFollow::distance)
      .Field("height", &SmoothFollow::height)
      .Field("rotationDamping", &SmoothFollow::rotationDamping)
      .Field("heightDamping", &SmoothFollow::heightDamping)
      .Field("distanceScale", &SmoothFollow::distanceScale)
      .Field("angleOffset", &SmoothFollow::angleOffset)
      .Field("positionOffset", &SmoothFollow::positionOffset)
      .Field("rotationOffset", &SmoothFollow::rotationOffset)
      .Field("isDetectWall", &SmoothFollow::isDetectWall)
      .Field("isFirstPerson", &SmoothFollow::isFirstPerson)
      .Field("cullLayer", &SmoothFollow::cullLayer)
      .Field("crossWallOffset", &SmoothFollow::crossWallOffset)
      .Field("cameraList", &SmoothFollow::cameraList)
      .Field("AnchorPoint", &SmoothFollow::AnchorPoint)
      .Field("firstPersonTarget", &SmoothFollow::firstPersonTarget)
      .Operation("ChangeCameraByName", &SmoothFollow::ChangeCameraByName)
      .Operation("ChangeCameraByNameWithFade", &SmoothFollow::ChangeCameraByNameWithFade)
      .Operation("FadeChange", &SmoothFollow::FadeChange)
      .Operation("UpdateCamera",
                 static_cast<void (SmoothFollow::*)(bool)>(&SmoothFollow::UpdateCamera));
}

const SmoothFollowData* SmoothFollow::ReturnCamera(const std::string& getCameraName) const {
  for (const SmoothFollowData& preset : cameraList) {
    if (preset.name == getCameraName) return &preset;
  }
  return nullptr;
}

void SmoothFollow::ChangeCameraByName(const std::string& getCameraName) {
  const SmoothFollowData* preset = ReturnCamera(getCameraName);
  if (!preset) {
    Log::Warning("{}", kNoSuchCamera);
    return;
  }
  Apply(*preset, true);
}

void SmoothFollow::ChangeCameraByNameWithFade(const std::string& getCameraName, float ftime,
                                              float keeptime) {
  const SmoothFollowData* preset = ReturnCamera(getCameraName);
  // A copy is kept, so edits to cameraList during the fade cannot affect it. An unknown name
  // clears any preset still waiting; the fade runs all the same and FadeChange then logs the
  // warning.
  sfdsave = preset ? std::optional<SmoothFollowData>(*preset) : std::nullopt;
  // The string must stay equal to the operation name registered in Describe.
  FadeEffect::DoFade(ftime, &object(), "FadeChange", keeptime);
}

void SmoothFollow::FadeChange() {
  if (!sfdsave) {
    Log::Warning("{}", kNoSuchCamera);
    return;
  }
  // The saved preset is not cleared, so a further call applies it again until another fade
  // replaces it.
  Apply(*sfdsave, false);
}

void SmoothFollow::FreashCameraData(const std::string& getCameraName,
                                    const SmoothFollowData& newData) {
  for (SmoothFollowData& preset : cameraList) {
    // The whole entry is overwritten, its name included, so newData may rename the preset. The
    // live fields keep their old values until the preset is applied again.
    if (preset.name == getCameraName) preset = newData;
  }
}

void SmoothFollow::Apply(const SmoothFollowData& preset, bool takeFirstPerson) {
  cameraName = preset.name;
  distance = preset.distance;
  height = preset.height;
  heightDamping = preset.heightDamping;
  rotationDamping = preset.rotationDamping;
  distanceScale = preset.distanceScale;
  angleOffset = preset.angleOffset;
  positionOffset = preset.positionOffset;
  rotationOffset = preset.rotationOffset;
  isDetectWall = preset.isDetectWall;
  cullLayer = preset.cullLayer;
  // An offset found under the previous preset would otherwise keep pulling the anchor, and for
  // good if the new preset does not detect walls.
  crossWallOffset = Vec3(0);
  if (!takeFirstPerson) return;
  isFirstPerson = preset.isFirstPerson;
  if (isFirstPerson) FindFirstPersonTarget();
}

void SmoothFollow::FindFirstPersonTarget() {
  // Cleared first, so a failed search leaves no point from an earlier target behind.
  firstPersonTarget = nullptr;
  if (!target) {
    Log::Warning("{}: a first-person camera with no target", Path());
    return;
  }
  // Depth first, the target itself included: the last one found wins.
  target->object().ForEachInTree([this](SceneObject& node) {
    if (node.name() == kFirstPersonName) firstPersonTarget = &node.transform();
  });
  if (!firstPersonTarget) {
    Log::Warning("{}: no {} below {}", Path(), kFirstPersonName, target->object().Path());
  }
}

void SmoothFollow::OnFrame() {
  if (updateType == SmoothFollowUpdateType::kFrame) UpdateCamera(false, Time::deltaTime());
}

void SmoothFollow::OnLateFrame() {
  if (updateType == SmoothFollowUpdateType::kLateFrame) UpdateCamera(false, Time::deltaTime());
}

void SmoothFollow::OnPhysicsStep() {
  if (updateType == SmoothFollowUpdateType::kPhysicsStep) {
    // Physics steps advance by the fixed step, so easing here must use that time and not the
    // frame's.
    UpdateCamera(false, Time::fixedDeltaTime());
  }
}

void SmoothFollow::UpdateCamera(bool ignoreTimedeltaTime) {
  // A manual step eases by the frame's time whatever updateType says.
  UpdateCamera(ignoreTimedeltaTime, Time::deltaTime());
}

void SmoothFollow::UpdateCamera(bool ignoreTimedeltaTime, float dt) {
  if (!target) {
    // The flag limits the warning to one for each spell without a target; it is reset once a
    // target is present.
    if (!reportedNoTarget_) Log::Warning("{}: nothing to follow", Path());
    reportedNoTarget_ = true;
    return;
  }
  reportedNoTarget_ = false;
  // Runs before the first-person branch, so the anchor takes its offsets in both modes.
  EaseAnchor(ignoreTimedeltaTime, dt);
  if (isFirstPerson) {
    // Without its point in the cab the rig stays where it is.
    if (firstPersonTarget) {
      transform().SetPositionAndRotation(firstPersonTarget->position(),
                                         Maths::LookRotation(firstPersonTarget->forward()));
    }
    return;
  }
  Trail(ignoreTimedeltaTime, dt);
  if (isDetectWall) DetectWall();
}

void SmoothFollow::EaseAnchor(bool ignoreTimedeltaTime, float dt) {
  if (!AnchorPoint) {
    SceneObject* anchor = object().FindChild(kAnchorName);
    if (anchor) AnchorPoint = &anchor->transform();
    // The step that looks for the anchor does not move it; easing or jumping begins with the next
    // one.
    return;
  }
  Transform& anchor = *AnchorPoint;
  const Quat wantedRotation = Maths::Euler(rotationOffset);
  if (ignoreTimedeltaTime) {
    // A jump leaves out crossWallOffset, so the anchor lands on the preset's own offset even with
    // a wall in the way.
    anchor.SetLocalPosition(positionOffset);
    anchor.SetLocalRotation(wantedRotation);
    return;
  }
  // At dt 0.02 k is 0.2, so a gap of 1 m shrinks to 0.8 m. From dt 0.1 upward k is 1 and the
  // anchor arrives in one step; without the clamp it would overshoot.
  const float k = Maths::Clamp01(kAnchorEaseRate * dt);
  const Vec3 current = anchor.localPosition();
  anchor.SetLocalPosition(current + (positionOffset + crossWallOffset - current) * k);
  anchor.SetLocalRotation(
      Maths::Slerp(anchor.localRotation(), wantedRotation, kAnchorEaseRate * dt));
}

void SmoothFollow::Trail(bool ignoreTimedeltaTime, float dt) {
  const Vec3 targetPosition = target->position();
  const float wantedYaw = target->eulerAngles().y + angleOffset;
  const float wantedHeight = targetPosition.y + height * distanceScale;
  float yaw = wantedYaw;
  float rigHeight = wantedHeight;
  if (!ignoreTimedeltaTime) {
    // The damping times dt is the share of the remaining gap closed in this step: damping 3 at dt
    // 0.02 closes 6 percent. The start value is the rig's present yaw, so anything else that turns
    // the rig feeds into the easing.
    yaw = Maths::LerpAngle(transform().eulerAngles().y, wantedYaw, rotationDamping * dt);
    rigHeight = Maths::Lerp(transform().position().y, wantedHeight, heightDamping * dt);
  }
  Vec3 position =
      targetPosition - Maths::Euler(0, yaw, 0) * Maths::kForward * (distance * distanceScale);
  // Height replaces whatever y the offset gave, so distance is measured along the ground: 10
  // behind and 5 above puts the rig about 11.2 m from the target.
  position.y = rigHeight;
  transform().SetPosition(position);
  // Must follow SetPosition, since the view direction is taken from the new place.
  transform().LookAt(targetPosition);
}

void SmoothFollow::DetectWall() {
  // Without physics crossWallOffset keeps its last value.
  if (!Physics::Exists()) return;
  RaycastHit hit;
  const Vec3 from = target->position();
  const Vec3 to = transform().position() + positionOffset;
  if (Physics::Get().Linecast(from, to, hit, static_cast<uint32_t>(cullLayer),
                              QueryTriggers::kIgnore)) {
    // The hit point is converted with the pose Trail has just set, so this must run after it.
    // Subtracting positionOffset makes the sum in EaseAnchor come out at the hit point: with
    // offset (0, 1, 0) and a hit at local (0, 1, 4), the result is (0, 0, 4) and the anchor heads
    // for (0, 1, 4).
    crossWallOffset = transform().InverseTransformPoint(hit.point) - positionOffset;
  } else {
    // With a clear line the anchor eases back to the preset's offset.
    crossWallOffset = Vec3(0);
  }
}

}  // namespace tipper
