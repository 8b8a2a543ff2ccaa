#include "game/gameplay/machines/loader_animator.h"

#include "engine/core/object.h"
#include "game/gameplay/vehicles/drivable_car.h"
#include "game/gameplay/vehicles/wheel_parts.h"

namespace tipper {

void LoaderAnimator::Describe(Type<LoaderAnimator>& type) {
  type.Field("targetCar", &LoaderAnimator::targetCar)
      .Field("wheelRotationAdjustList", &LoaderAnimator::wheelRotationAdjustList)
      .Operation("RotationWheel", &LoaderAnimator::RotationWheel)
      .Operation("EndRotationWheel", &LoaderAnimator::EndRotationWheel);
}

void LoaderAnimator::FindParts() {
  SceneObject* root = &object();
  while (root->parent()) root = root->parent();
  if (!targetCar) targetCar = Ref<DrivableCar>(root->GetComponentInChildren<DrivableCar>(true));
  if (wheelRotationAdjustList.empty()) {
    for (WheelRotationAdjust* adjust : root->GetComponentsInChildren<WheelRotationAdjust>(true)) {
      wheelRotationAdjustList.emplace_back(adjust);
    }
  }
}

const std::vector<Ref<WheelRotationAdjust>>& LoaderAnimator::GetWheelRotationAdjustList() {
  FindParts();
  return wheelRotationAdjustList;
}

void LoaderAnimator::RotationWheel(float distance, float time) {
  FindParts();
  if (DrivableCar* car = targetCar.get()) {
    car->keepEmitNormalExhaust = true;
    car->controlByOther = true;
  }
  for (const Ref<WheelRotationAdjust>& adjust : wheelRotationAdjustList) {
    if (adjust) adjust->AdjustRotation(distance, time);
  }
}

void LoaderAnimator::EndRotationWheel() {
  FindParts();
  if (DrivableCar* car = targetCar.get()) {
    car->keepEmitNormalExhaust = false;
    car->controlByOther = false;
  }
  for (const Ref<WheelRotationAdjust>& adjust : wheelRotationAdjustList) {
    if (adjust) adjust->SetAdjustSpeed(0);
  }
}

}  // namespace tipper
