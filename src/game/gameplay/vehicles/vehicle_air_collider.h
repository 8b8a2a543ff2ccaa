#pragma once

#include "engine/core/component.h"

namespace tipper {

class DrivableCar;
class TruckAni;

/// Stand-in colliders for a parked player vehicle: shown, on the vehicle's
/// pose, while nobody drives it and its bed is closed.
class VehicleAirCollider : public Component {
 public:
  static void Describe(Type<VehicleAirCollider>& type);

  Ref<DrivableCar> carTarget;
  Ref<TruckAni> truckAni;
  Ref<Transform> airCollideRoot;
  bool preShowState = false;

  void FreshAirCollider();
  void HideAirCollider();
  void ShowAirCollider();
  void FreshPosition();

 private:
  void OnStart() override;
  void OnFrame() override;
  void ShowColliders(bool show);
  bool driven() const;
};

}  // namespace tipper
