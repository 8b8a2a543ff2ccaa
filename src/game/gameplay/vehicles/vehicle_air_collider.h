#pragma once

#include <vector>

#include "engine/core/component.h"

namespace tipper {

class Collider;
class DrivableCar;
class TruckAni;

/// Stand-in colliders for a parked player vehicle: shown, on the vehicle's
/// pose, while nobody drives it and its bed is closed. They are static, so
/// the other vehicle meets a parked one as a wall instead of shoving it, and
/// they cover its wheels too; the vehicle itself passes through them.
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
  /// Moves onto the vehicle once it has settled away from the stand-ins.
  void Follow();
  std::vector<Collider*> Colliders() const;
  bool driven() const;
};

}  // namespace tipper
