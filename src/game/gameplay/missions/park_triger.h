#pragma once

#include "engine/core/component.h"

namespace tipper {

class Collider;

/// One trigger box of a parking area: counts the vehicle parking sensors inside.
class ParkTriger : public Component {
 public:
  static void Describe(Type<ParkTriger>& type);

  int hitCount = 0;       ///< "ParkCube" colliders inside now
  Ref<Transform> target;  ///< the sensor that entered last; cleared when one leaves

 private:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

}  // namespace tipper
