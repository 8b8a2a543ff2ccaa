#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/runtime.h"
#include "engine/render/material.h"

namespace tipper {

class Collider;

/// The 3D arrow on a mount of the scene that points at the current navigation
/// target, hidden when the target is very near or very far.
class MissionArrow : public Component {
 public:
  static void Describe(Type<MissionArrow>& type);

  void ChangeColor(Color color);

  Ref<Transform> target;      ///< the mount
  Ref<Transform> lookTarget;  ///< set by the level controller every second
  Vec3 angleOffset{0, 0, 0};  ///< degrees, recomputed each frame
  float value1 = 15;          ///< tilt about x, degrees, with the target ahead or behind
  float value2 = 20;          ///< tilt about z, degrees, with the target to the side
  bool show = true;
  MaterialRef arrowMat;
  float maxDitance = 5000;  ///< metres
  float minDitance = 20;    ///< metres

 private:
  void OnLateFrame() override;
};

/// The guide arrow that rides along with a vehicle and points at a target.
class Arrow : public Component {
 public:
  static void Describe(Type<Arrow>& type);
  static constexpr float kHideDistance = 10;  ///< metres, in x and z

  /// One step of following and aiming, also run by the controller at once.
  void Fresh();
  /// Rides on the object tagged "Player".
  void GetPlayer();

  Ref<Transform> target;
  Ref<Transform> followtarget;
  bool isloaderTarget = false;
  Vec3 offset{0, 0, 0};        ///< mount in the followed vehicle's frame, truck case
  Vec3 loaderOffset{0, 0, 0};  ///< the same, loader case

 private:
  void OnCreate() override;
  void OnFrame() override;
};

/// Shows the guide arrow while the player is inside its area.
class ArrowTriger : public Component {
 public:
  static void Describe(Type<ArrowTriger>& type);

  Arrow* GetArrowComponent();
  void ChangeTargetToExit();

  Ref<SceneObject> arrow;
  Ref<Arrow> arrowComponent;
  Ref<SceneObject> exit;
  bool hasShowTip = false;

 private:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

/// Scrolls an arrow texture; instances sharing a material scroll it once.
class ArrowControl : public Component {
 public:
  static void Describe(Type<ArrowControl>& type);

  MaterialRef arrow;
  float offsetSpeed = 1;  ///< texture units a second
  Vec2 materialOffset{0, 0};
  Vec2 saveOffset{0, 0};
  bool moveMaterial = false;

 private:
  void OnCreate() override;
  void OnFrame() override;
  void OnDisable() override;
  static AppStatic<std::vector<MaterialRef>> arrowMaterialList;
};

/// Pulses a sign's colour between white and half white.
class Pai : public Component {
 public:
  static void Describe(Type<Pai>& type);
  static constexpr float kPulseSeconds = 0.8f;

  MaterialRef mat;

 private:
  void OnStart() override;
};

}  // namespace tipper
