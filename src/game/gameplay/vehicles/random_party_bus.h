#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"

namespace tipper {

/// A party bus that comes in a random paint and tyre, with fixed driving
/// limits, whenever it is made.
class RandomPartyBus : public Component {
 public:
  static void Describe(Type<RandomPartyBus>& type);

  static constexpr int kPaints = 4;         ///< pictures of each kind, numbered from 1
  static constexpr float kSteerAngle = 30;  ///< degrees
  static constexpr float kMaxSpeed = 50;    ///< on the car's speed scale
  /// "CarTex/truck_0" + truck number + "_0" + paint; "CarTex/truck_wheel0" + tyre.
  static std::string BodyPicture(int truckNum, int paint);
  static std::string WheelPicture(int tyre);

  MaterialRef body;
  MaterialRef wheel;
  std::string CarName = "truck1";
  std::vector<Ref<SceneObject>> borads;
  std::vector<Ref<SceneObject>> boradHolders;
  std::vector<Ref<SceneObject>> boradItems;
  Ref<Transform> lan;

 private:
  void OnCreate() override;
};

/// A scenery car that only stands there.
class RandomCar : public Component {
 public:
  static void Describe(Type<RandomCar>&) {}
};

}  // namespace tipper
