#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/foundation/data/records.h"

namespace tipper {

class Garage;
class SceneObject;

/// The garage's badges: something can be unlocked or upgraded now.
class GarageUnlockCheck : public Component {
 public:
  static void Describe(Type<GarageUnlockCheck>& type);

  void FreshState();
  static bool CheckItemUnlock(const RecordList<ItemRecord>& itemList, int coinCount);
  static bool CheckUpgrade(const CarRecord& targetCar, int coinCount);
  static bool CheckBuyCar(const RecordList<CarRecord>& carList, int coinCount);

  Ref<Garage> targetGarage;
  Ref<SceneObject> paintUnlockAvailable, tyreUnlockAvailable, upgradeAvailable, buyCarAvailable;
  float freshInterval = 0.2f;  ///< seconds
  float freshLeftTime = 0;     ///< seconds
  int preCoinCount = -1;

 private:
  void OnFrame() override;
};

/// The one-shot tip that switches the garage between loaders and trucks. It
/// stands above the garage's canvas, so it steps aside while a panel is open.
class GarageChangeCarTip : public Component {
 public:
  static void Describe(Type<GarageChangeCarTip>& type);
  void OnClick();

 private:
  void OnFrame() override;
};

}  // namespace tipper
