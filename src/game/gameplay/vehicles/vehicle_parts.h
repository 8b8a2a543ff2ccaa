#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/maths.h"
#include "engine/render/material.h"

namespace tipper {

class SpriteRenderer;

/// A turn indicator: fades in while the vehicle drives and steers to its side.
class BackLight : public Component {
 public:
  static void Describe(Type<BackLight>& type);
  static constexpr float kFadeRate = 5;  ///< per second

  Ref<SpriteRenderer> sprender;
  bool isRight = false;

 private:
  void OnFrame() override;
};

/// A door whose colour cycles red, green, yellow.
class ColorDoor : public Component {
 public:
  static void Describe(Type<ColorDoor>& type);
  static constexpr float kStepSeconds = 0.3f;

  MaterialRef mat;

 private:
  void OnStart() override;
};

/// Places an object on the highest solid ground below it.
class SetGroundPosition : public Component {
 public:
  static void Describe(Type<SetGroundPosition>& type);

  int groundLayer = -1;          ///< mask of the layers that count as ground; -1 all
  float groundDetectOffset = 1;  ///< metres above and below searched
  float upOffset = 0.05f;        ///< metres above the ground
  bool setTOGroundInAwake = false;
  bool setTOGroundStart = false;
  Vec3 groundPosiiton{0};

  void SetTOGround();
  void SetToGroundPosiiton(SceneObject& targetObject, float targetUpOffset);
  Vec3 GetGroundPosition(Vec3 sourcePosition) const;
  /// The highest solid hit (or trigger named with "Ground") within `detectOffset`
  /// above and below; the bottom of that band when nothing is hit.
  static Vec3 GetGroundPosition(Vec3 sourcePosition, float detectOffset, uint32_t layerMask);

 private:
  void OnCreate() override;
  void OnStart() override;
};

/// Aims its object at a target, keeping its root's up.
class AxisForward : public Component {
 public:
  static void Describe(Type<AxisForward>& type);

  Ref<Transform> targetTransform;
  float rotationAdjust = 0;  ///< degrees about its own z after aiming

  void LookForwardWithAxis();

 private:
  void OnFrame() override;
};

/// Keeps a rod or cylinder stretched between two moving parts.
class LookTarget : public Component {
 public:
  static void Describe(Type<LookTarget>& type);

  Ref<Transform> target;
  Ref<Transform> positionTarget;
  Vec3 positionOffset{0};  ///< in positionTarget's space
  Vec3 rotateOffeset{0};   ///< degrees, in its own space
  bool scaleZ = false;
  float unitLength = 1;  ///< metres at scale 1
  bool executeInEditMode = true;

 private:
  void OnFrame() override;
};

}  // namespace tipper
