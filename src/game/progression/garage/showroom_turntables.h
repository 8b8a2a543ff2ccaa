#pragma once

#include "engine/core/component.h"
#include "engine/core/maths.h"

namespace tipper {

/// What the orbit camera and the turntables share: target angles eased
/// toward, driven by the drag pad's axes "TX" and "TY".
class ShowroomOrbit : public Component {
 public:
  static constexpr float kReferenceWidth = 1280;         ///< pixels at which `speed` holds
  static constexpr float kAutoTurn = 3;                  ///< degrees a second
  static constexpr float kEase = 5;                      ///< share of the gap closed a second
  static constexpr float kMinPitch = 2, kMaxPitch = 70;  ///< degrees

  void ResetCamera();

  float speed = 0.5f;  ///< degrees a second per unit of drag, at 1280 pixels wide
  Vec3 angle{0};       ///< target Euler angles, degrees
  Vec3 nowAngle{0};    ///< smoothed
  Vec3 oldAngle{0};    ///< at start
  bool useAutoRota = true;

 protected:
  template <class T>
  static void DescribeCommon(Type<T>& type);
  void OnStart() override;
  void Ease(float dt);
};

/// The showroom camera's pivot: drags orbit it, pitch held in 2..70 degrees.
class CameraTouchCtrl : public ShowroomOrbit {
 public:
  static void Describe(Type<CameraTouchCtrl>& type);

 private:
  void OnFrame() override;
};

/// A turntable under the showroom vehicles of one kind.
class CarTouchRota : public ShowroomOrbit {
 public:
  static void Describe(Type<CarTouchRota>& type);
  bool canRota = true;

 private:
  void OnFrame() override;
};

/// Moves the main camera to a spot each time its object shows.
class ShowCarCameraInfo : public Component {
 public:
  static void Describe(Type<ShowCarCameraInfo>& type);
  static constexpr float kMoveSeconds = 0.5f;
  void ReadTargetCamera();
  Vec3 targetPosition{0};

 private:
  void OnEnable() override;
};

}  // namespace tipper
