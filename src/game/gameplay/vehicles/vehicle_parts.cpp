/*
 * Five independent components dress up or place parts of a scene and share no state. The indicator
 * light, the aiming part and the stretched rod recompute their result every frame from the input
 * axes or other transforms, and skip the frame while a reference they need is unset. The door
 * hands its colour loop to the tween system once at start. Ground placement runs at creation, at
 * start or on request, and its ray search can also be used without an instance.
 */
#include "game/gameplay/vehicles/vehicle_parts.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game/gameplay/input/cross_platform_input_manager.h"

namespace tipper {

void BackLight::Describe(Type<BackLight>& type) {
  type.Field("sprender", &BackLight::sprender, Required).Field("isRight", &BackLight::isRight);
}

void BackLight::OnFrame() {
  SpriteRenderer* sprite = sprender.get();
  if (!sprite) return;
  float vertical = CrossPlatformInputManager::GetAxis("Vertical");
  float horizontal = CrossPlatformInputManager::GetAxis("Horizontal");
  // Any throttle counts, reversing included. With the steering centred neither side is lit.
  bool on = vertical != 0 && (isRight ? horizontal > 0 : horizontal < 0);
  Color c = sprite->color;
  // Closes a share of the remaining gap each frame, so the fade slows as it nears its goal: at
  // 0.02 s a frame the share is 0.1, and alpha goes 0, 0.1, 0.19.
  c.a = Maths::Lerp(c.a, on ? 1.0f : 0.0f, kFadeRate * Time::deltaTime());
  sprite->color = c;
}

void ColorDoor::Describe(Type<ColorDoor>& type) { type.Field("mat", &ColorDoor::mat); }

void ColorDoor::OnStart() {
  if (!mat) {
    Log::Error("{}: no material to colour", Path());
    return;
  }
  MaterialRef material = mat;
  // The getter and setter hold their own copy of the material handle because the tweens run long
  // after OnStart has returned.
  auto step = [this, material](Color to) {
    return Tweens::To<Color>(
               *this, [material] { return material->color(); },
               [material](Color c) { material->SetColor(c); }, to, kStepSeconds)
        .SetEase(Ease::kLinear);
  };
  Tweens::NewSequence(*this)
      .Append(step({0.5f, 0, 0, 1}))
      .Append(step({0, 0.5f, 0, 1}))
      .Append(step({0.5f, 0.5f, 0, 1}))
      .SetLoops(-1, LoopKind::kRestart);
}

void SetGroundPosition::Describe(Type<SetGroundPosition>& type) {
  type.Field("groundLayer", &SetGroundPosition::groundLayer)
      .Field("groundDetectOffset", &SetGroundPosition::groundDetectOffset)
      .Field("upOffset", &SetGroundPosition::upOffset)
      .Field("setTOGroundInAwake", &SetGroundPosition::setTOGroundInAwake)
      .Field("setTOGroundStart", &SetGroundPosition::setTOGroundStart)
      .Operation("SetTOGround", &SetGroundPosition::SetTOGround);
}

void SetGroundPosition::OnCreate() {
  if (setTOGroundInAwake) SetTOGround();
}

void SetGroundPosition::OnStart() {
  if (setTOGroundStart) SetTOGround();
}

void SetGroundPosition::SetTOGround() { SetToGroundPosiiton(object(), upOffset); }

// The ground is searched for around the object's present position, so it must already be within
// groundDetectOffset of it. The object ends up active, whatever it was before.
void SetGroundPosition::SetToGroundPosiiton(SceneObject& targetObject, float targetUpOffset) {
  // Its own colliders must not count as ground.
  targetObject.SetActive(false);
  groundPosiiton =
      GetGroundPosition(targetObject.transform().position()) + Maths::kUp * targetUpOffset;
  targetObject.transform().SetPosition(groundPosiiton);
  targetObject.SetActive(true);
}

Vec3 SetGroundPosition::GetGroundPosition(Vec3 sourcePosition) const {
  // A mask of -1 becomes all ones when cast, which selects all 32 layers.
  return GetGroundPosition(sourcePosition, groundDetectOffset, static_cast<uint32_t>(groundLayer));
}

Vec3 SetGroundPosition::GetGroundPosition(Vec3 sourcePosition, float detectOffset,
                                          uint32_t layerMask) {
  // Starting from the bottom of the band gives the fallback and the height to beat in one value.
  // With a source at y 3 and an offset of 1 the ray runs from 4 down to 2; hits at 2.5 and 3.2
  // give 3.2, no hit gives 2.
  Vec3 result = sourcePosition - Maths::kUp * detectOffset;
  if (!Physics::Exists()) return result;
  Vec3 from = sourcePosition + Maths::kUp * detectOffset;
  for (const RaycastHit& hit :
       Physics::Get().RaycastAll(from, -Maths::kUp, 2 * detectOffset, layerMask)) {
    bool solid = !hit.collider || !hit.collider->isTrigger() ||
                 hit.collider->object().name().find("Ground") != std::string::npos;
    if (solid && hit.point.y > result.y) result = hit.point;
  }
  return result;
}

void AxisForward::Describe(Type<AxisForward>& type) {
  type.Field("targetTransform", &AxisForward::targetTransform)
      .Field("rotationAdjust", &AxisForward::rotationAdjust)
      .Operation("LookForwardWithAxis", &AxisForward::LookForwardWithAxis);
}

void AxisForward::OnFrame() { LookForwardWithAxis(); }

void AxisForward::LookForwardWithAxis() {
  if (!targetTransform) return;
  SceneObject* root = &object();
  while (root->parent()) root = root->parent();
  // LookAt sets the whole rotation afresh, so the adjustment that follows does not build up from
  // frame to frame.
  transform().LookAt(targetTransform->position(), root->transform().up());
  transform().Rotate(Vec3(0, 0, rotationAdjust));
}

void LookTarget::Describe(Type<LookTarget>& type) {
  type.Field("target", &LookTarget::target)
      .Field("positionTarget", &LookTarget::positionTarget)
      .Field("positionOffset", &LookTarget::positionOffset)
      .Field("rotateOffeset", &LookTarget::rotateOffeset)
      .Field("scaleZ", &LookTarget::scaleZ)
      .Field("unitLength", &LookTarget::unitLength)
      .Field("executeInEditMode", &LookTarget::executeInEditMode);
}

void LookTarget::OnFrame() {
  if (!target || !positionTarget) return;
  // Position comes first because the aim is taken from where the object stands.
  transform().SetPosition(positionTarget->TransformPoint(positionOffset));
  transform().LookAt(target->position());
  transform().Rotate(rotateOffeset);
  if (scaleZ) {
    // A reach of 3 m with a unitLength of 1.5 gives a z scale of 2. The x and y scales are
    // overwritten with 1.
    float reach = Maths::Distance(target->position(), positionTarget->position());
    transform().SetLocalScale(Vec3(1, 1, Maths::SafeDivide(reach, unitLength)));
  }
}

}  // namespace tipper
