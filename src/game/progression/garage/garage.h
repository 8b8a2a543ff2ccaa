#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "game/foundation/data/records.h"
#include "game/foundation/messaging/notification_center.h"
#include "game/services/sdk_component.h"

namespace tipper {

class BuyCarControl;
class CarTouchRota;
class PartyBus;
class PaintItemControl;
class Rolvane;
class SceneObject;
class Text;
class ThreeStateButton;
class Toggle;
class Transform;
class UiImage;
class UnlockAllItems_Cars;
class WheelItemControl;

enum class CarType { Loader = 0, Truck = 1 };
std::span<const EnumName<CarType>> EnumNames(CarType);

/// The screen between levels: the player picks a loader and a truck, buys and
/// upgrades them, previews and applies paints and tyres, then plays. The
/// vehicle records are loaded once here and shared by every list and cell, so
/// a purchase shows everywhere at once.
class Garage : public SDKComponent {
 public:
  static void Describe(Type<Garage>& type);
  static constexpr int kMaxLevel = 5;
  static constexpr float kSpeedBarFull = 70;      ///< top speed that fills a bar
  static constexpr float kHandlBarFull = 60;      ///< steering degrees that fill a bar
  static constexpr float kJumpDelay = 0.2f;       ///< seconds of game time
  static constexpr float kPlayRetryDelay = 0.1f;  ///< seconds of real time
  /// Seconds of real time before the daily bonus, then the first tip, come up.
  static constexpr float kDailyDelay = 2;
  static constexpr const char* kTipPreference = "ShowGarageTip2";
  static constexpr const char* kTipTemplate = "Garege_Tip2";
  static constexpr const char* kShowroomFolder = "ShowBus/";
  static constexpr const char* kLevelScene = "ingame";
  static constexpr const char* kLoadingScene = "Loading";

  /// The garage of the loaded scene; null once it is gone.
  static Garage* single() { return single_->get(); }

  // Bound to the scene's controls.
  void OnChangeCar();
  void BuyCar();
  void BuyCarYes();
  void OnClickUpdate();
  void UpgradeYes();
  void OnFullUpdate();
  void Play();
  void OnBack();
  void OnLeft();
  void OnRight();
  void WatchAdSuccess();
  void GoShop();
  void BuyCarClick();
  void PaintClick();
  void WheelClick();
  void UpgradeClick();
  void UnlockVehicleSuccess();

  void FreashPage();
  /// Reads the vehicle table again and refreshes the page (a makers' check).
  void FreshCarData();
  void ChangeColor(NotificationCenter::Notification notification);
  void ChangeWheel(NotificationCenter::Notification notification);
  void BuyCarDragEnd(int index);
  void PaintDragEnd(int index);
  void WheelDragEnd(int index);
  void ShowGarageTip2();
  /// The first visit of a day opens the daily bonus, unless the player has
  /// opened it already (the bar's button would close it again).
  void OpenDailyOnFirstVisit();
  void OnRewardAdCompleted() override;

  /// The shown vehicle; null while the shown list is empty.
  std::shared_ptr<CarRecord> GetNowCar() const;
  std::shared_ptr<CarRecord> GetNowTruck() const;
  std::shared_ptr<CarRecord> GetNowLoader() const;
  /// Where the paint carousel opens: the preview, or the paint in use when
  /// the preview is owned (an owned preview is an old one, never a choice).
  int GetNowPaintNumber() const;
  int GetNowWheelNumber() const;
  /// Upgrades and Play are refused here, whatever the covers show.
  bool CanUpgrade() const;
  bool CanPlay() const;
  /// The shown vehicle is locked and its unlock key offers that way ("Coin",
  /// "WatchAd"); a gift is never bought or watched for here.
  bool Offers(UnlockTypeKeys way) const;

  Ref<BuyCarControl> CarControl;
  Ref<PaintItemControl> paintItemControl;
  Ref<WheelItemControl> wheelControl;
  Ref<Rolvane> buyCarScroller, paintScroller, wheelScroller;
  Ref<ThreeStateButton> paintButton, wheelButton, upgredeButton, buyCarButton;
  Ref<Toggle> changeCarToggle;  ///< on: loaders shown
  Ref<CarTouchRota> CarTouchRota_Truck, CarTouchRota_Loader;
  Ref<Transform> busSpace_Loader, busSpace_Truck;
  Ref<UiImage> speedLevel, speedMaxLevel, handlLevel, handlMaxLevel;
  Ref<UiImage> speedLevel2, speedMaxLevel2, handlLevel2, handlMaxLevel2;
  Ref<Text> upDateNeedMoney;
  Ref<Text> carPrice;  ///< the shown vehicle's price, on its buy button
  Ref<Text> carName;   ///< "Loader 3", "Truck 5"
  Ref<Text> carLevel;  ///< "Level 2 / 5"
  /// The cover's buy and advert controls, each shown while the locked
  /// vehicle's unlock key offers that way.
  Ref<SceneObject> coinWay, advertWay;
  Ref<UnlockAllItems_Cars> unlockAllCars;  ///< the offer to unlock every vehicle at once
  std::vector<Ref<UiImage>> garageButtonImages;
  std::vector<std::string> garageButtonSprites;  ///< 0 for loaders, 1 for trucks

  int nowCar = 0;
  int nowCar_Loader = 1;
  int nowCar_Truck = 1;
  CarType nowCarType = CarType::Loader;
  bool isnowPageLock = false;

  RecordList<CarRecord> cars_all, cars, cars_Loader, cars_Truck;
  std::vector<Ref<SceneObject>> carShows, carShows_Loader, carShows_Truck;
  std::vector<Ref<PartyBus>> party_Loader, party_Truck;

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void MakeShowroom(const RecordList<CarRecord>& records, Transform* space,
                    std::vector<Ref<SceneObject>>& shows, std::vector<Ref<PartyBus>>& parties,
                    const std::string& chosenKey, int& chosenIndex);
  /// Shows the kind the toggle asks for; `keepShown` stores the index of the
  /// kind that was shown under that kind first.
  void SwitchKind(bool keepShown);
  void SelectTab(int tab);
  void RefillCarousels(bool reload);
  void JumpItemsLater();
  void UpgradeVehicleSuccess();
  void EnterLevelSelect();
  void ClampNowCar();
  std::shared_ptr<CarRecord> At(const RecordList<CarRecord>& list, int index) const;
  /// Plays a cover's tween only when its state changes, so refreshes never
  /// restart it.
  static void ShowOnChange(const char* tween, bool show, std::optional<bool>& shown);

  std::optional<bool> playLockShown_, upgradeShown_;

  static AppStatic<Ref<Garage>> single_;
};

}  // namespace tipper
