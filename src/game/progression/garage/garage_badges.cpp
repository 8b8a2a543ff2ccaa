/*
 * Keeps the garage's badges in step with what the player can get now, and runs the tip that
 * switches vehicle kinds. A countdown in the frame callback calls FreshState, which weighs the
 * shown vehicle, the coin balance and the state of the reward advert. The paint, tyre and upgrade
 * badges need an owned vehicle, while the buy badge looks through the garage's whole current list.
 */
#include "game/progression/garage/garage_badges.h"

#include <algorithm>
#include <string>

#include "engine/canvas/selectable.h"
#include "engine/core/object.h"
#include "game/progression/economy/coins.h"
#include "game/progression/garage/garage.h"
#include "game/progression/unlock_type_panel.h"
#include "game/services/sdk_manager.h"
#include "game/ui/panels/widget_manager.h"

namespace tipper {

namespace {

bool AdvertReady() {
  SDKManager* facade = SDKManager::Instance();
  return facade && facade->IsRewardAdReady();
}

bool Offers(const CarRecord& car, UnlockTypeKeys way) {
  return UnlockTypePanel::UnlockTypeAvailable(car.unlockType.get().get(), way);
}

// Touches the object only when its state differs, since this runs at every refresh. A badge that
// is not bound is skipped.
void Show(const Ref<SceneObject>& badge, bool on) {
  if (badge && badge->activeSelf() != on) badge->SetActive(on);
}

}  // namespace

void GarageUnlockCheck::Describe(Type<GarageUnlockCheck>& type) {
  type.Field("targetGarage", &GarageUnlockCheck::targetGarage, Required)
      .Field("paintUnlockAvailable", &GarageUnlockCheck::paintUnlockAvailable)
      .Field("tyreUnlockAvailable", &GarageUnlockCheck::tyreUnlockAvailable)
      .Field("upgradeAvailable", &GarageUnlockCheck::upgradeAvailable)
      .Field("buyCarAvailable", &GarageUnlockCheck::buyCarAvailable)
      .Field("freshInterval", &GarageUnlockCheck::freshInterval)
      .Field("freshLeftTime", &GarageUnlockCheck::freshLeftTime)
      .Operation("FreshState", &GarageUnlockCheck::FreshState);
}

// A negative freshLeftTime halts the countdown until FreshState is called directly. It starts at
// 0, so the first frame refreshes at once.
void GarageUnlockCheck::OnFrame() {
  if (freshLeftTime < 0) return;
  freshLeftTime -= Time::deltaTime();
  if (freshLeftTime <= 0) FreshState();
}

void GarageUnlockCheck::FreshState() {
  // Rearmed before the garage check, so a missing garage is simply tried again next time. An
  // interval of -1 becomes 0 and refreshes each frame instead of halting the countdown.
  freshLeftTime = std::max(freshInterval, 0.0f);
  if (!targetGarage) return;
  preCoinCount = CoinPurse::Balance();
  auto car = targetGarage->GetNowCar();
  // False for a null car too, which keeps the dereferences below from being reached.
  bool owned = car && car->isunlcok.get();
  Show(paintUnlockAvailable, owned && CheckItemUnlock(car->paint_list.get(), preCoinCount));
  Show(tyreUnlockAvailable, owned && CheckItemUnlock(car->wheel_list.get(), preCoinCount));
  Show(upgradeAvailable, owned && CheckUpgrade(*car, preCoinCount));
  Show(buyCarAvailable, CheckBuyCar(targetGarage->cars, preCoinCount));
}

// Coins play no part: one locked item and a ready advert are enough.
bool GarageUnlockCheck::CheckItemUnlock(const RecordList<ItemRecord>& itemList, int /*coinCount*/) {
  if (!AdvertReady()) return false;
  return std::any_of(itemList.begin(), itemList.end(),
                     [](const auto& item) { return item && !item->isunlcok.get(); });
}

bool GarageUnlockCheck::CheckUpgrade(const CarRecord& targetCar, int /*coinCount*/) {
  return AdvertReady() && targetCar.nowLevel.get() != Garage::kMaxLevel;
}

// With 600 coins, a locked vehicle priced 500 counts if its key offers Coin. With 400 it counts
// only if the key offers WatchAd and an advert is ready.
bool GarageUnlockCheck::CheckBuyCar(const RecordList<CarRecord>& carList, int coinCount) {
  bool advert = AdvertReady();
  return std::any_of(carList.begin(), carList.end(), [&](const auto& car) {
    if (!car || car->isunlcok.get()) return false;
    return (car->money.get() <= coinCount && Offers(*car, UnlockTypeKeys::Coin)) ||
           (advert && Offers(*car, UnlockTypeKeys::WatchAd));
  });
}

void GarageChangeCarTip::Describe(Type<GarageChangeCarTip>& type) {
  type.Operation("OnClick", &GarageChangeCarTip::OnClick);
}

void GarageChangeCarTip::OnClick() {
  if (Garage* garage = Garage::single(); garage && garage->changeCarToggle) {
    // The toggle's own change event runs the kind switch.
    garage->changeCarToggle->SetIsOn(!garage->changeCarToggle->isOn());
  }
  Destroy(object());
}

// Switches the children, not the object this check runs on. Without a widget manager the tip
// counts as uncovered.
void GarageChangeCarTip::OnFrame() {
  Velmora::Widget::WidgetManager* stack = Velmora::Widget::WidgetManager::Instance();
  const bool covered = stack && stack->nowStackSize() > 0;
  for (SceneObject* child : object().children()) {
    if (child->activeSelf() == covered) child->SetActive(!covered);
  }
}

}  // namespace tipper
