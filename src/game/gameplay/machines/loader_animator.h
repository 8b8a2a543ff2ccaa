#pragma once

#include <vector>

#include "engine/core/component.h"

namespace tipper {

class DrivableCar;
class WheelRotationAdjust;

/// The loader's vehicle side: spins its wheel models while a script moves it.
class LoaderAnimator : public Component {
 public:
  static void Describe(Type<LoaderAnimator>& type);

  Ref<DrivableCar> targetCar;
  std::vector<Ref<WheelRotationAdjust>> wheelRotationAdjustList;

  /// Keeps the exhaust going, takes the car from the player, and spins every
  /// wheel to roll `distance` metres in `time` seconds.
  void RotationWheel(float distance, float time);
  void EndRotationWheel();
  const std::vector<Ref<WheelRotationAdjust>>& GetWheelRotationAdjustList();

 private:
  void FindParts();
};

}  // namespace tipper
