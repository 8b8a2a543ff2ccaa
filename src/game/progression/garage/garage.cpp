/*
 * Runs the garage screen, where the player browses loaders and trucks, buys and upgrades them, and
 * picks paint and wheels. OnCreate sorts the car records by kind and builds a display model for
 * each; SwitchKind then makes one kind current by filling cars, carShows and nowCar. User actions
 * change a record or nowCar and then call FreashPage, which redraws the page from them. Paint and
 * wheel choices come back as notifications to ChangeColor and ChangeWheel. Play needs an owned
 * vehicle of both kinds and saves their keys before the level choice opens.
 */
#include "game/progression/garage/garage.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "engine/audio/audio.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/scene/engine.h"
#include "engine/tween/tweens.h"
#include "game/foundation/data/data_table_extensions.h"
#include "game/foundation/data/main.h"
#include "game/foundation/flow/change_scene.h"
#include "game/foundation/flow/loading.h"
#include "game/progression/economy/coins.h"
#include "game/progression/garage/garage_carousels.h"
#include "game/progression/garage/item_buttons.h"
#include "game/progression/garage/party_bus.h"
#include "game/progression/garage/showroom_turntables.h"
#include "game/progression/screens/daily_bonus.h"
#include "game/progression/screens/top_bar.h"
#include "game/progression/screens/unlock_all_items.h"
#include "game/progression/unlock_type_panel.h"
#include "game/services/sdk_manager.h"
#include "game/services/watch_ad_to_unlock_item.h"
#include "game/ui/controls/three_state_button.h"
#include "game/ui/dialogs/info_windows_ctrl.h"
#include "game/ui/lists/rolvane.h"
#include "game/ui/panels/widget_manager.h"
#include "game/ui/tweens/ui_tween.h"
#include "platform/preferences.h"

namespace tipper {

AppStatic<Ref<Garage>> Garage::single_;

namespace {

constexpr EnumName<CarType> kCarTypeNames[] = {{"Loader", CarType::Loader},
                                               {"Truck", CarType::Truck}};

// Banners, the Tab values and the button array in SelectTab share one order, since the tab number
// indexes them all; a new tab has to go into the three at the same place.
constexpr const char* kBanners[] = {"BuyCarBanner", "PaintBanner", "WheelBanner", "UpgardeBanner"};
enum Tab { kBuyCarTab, kPaintTab, kWheelTab, kUpgradeTab };

// Any key without "Loader" in it makes the record a truck; there is no third kind.
bool IsLoader(const CarRecord& car) { return car.Key().find("Loader") != std::string::npos; }

bool Owned(const std::shared_ptr<CarRecord>& car) { return car && car->isunlcok.get(); }

void PlayGroup(std::string_view group) {
  if (Audio::Exists()) Audio::Get().PlaySound(group);
}

/// The position in `list` of the item with that key, or -1.
int IndexOf(const RecordList<ItemRecord>& list, const std::shared_ptr<ItemRecord>& item) {
  if (!item) return -1;
  for (size_t i = 0; i < list.size(); ++i) {
    // Keys are compared rather than pointers, because a preview is a separate record object from
    // its twin in the list.
    if (list[i] && list[i]->Key() == item->Key()) return static_cast<int>(i);
  }
  return -1;
}

/// The tab opens on the preview while it is a locked item the player is
/// looking at; an owned preview is left over, and the item in use wins.
int OpeningIndex(const RecordList<ItemRecord>& list, const std::shared_ptr<ItemRecord>& preview,
                 const std::shared_ptr<ItemRecord>& inUse) {
  int previewed = IndexOf(list, preview);
  bool previewOwned = previewed >= 0 && list[static_cast<size_t>(previewed)]->isunlcok.get();
  // A locked preview at 4 opens at 4. If that preview is owned and the item in use is at 1, the
  // tab opens at 1. An item found nowhere gives -1, which becomes 0.
  int index = previewOwned ? IndexOf(list, inUse) : previewed;
  return std::max(index, 0);
}

void SetFill(const Ref<UiImage>& image, float amount) {
  if (image) image->SetFillAmount(std::clamp(amount, 0.0f, 1.0f));
}

/// The item a garage notification's sender (a cell or item button) carries.
std::shared_ptr<ItemRecord> SentItem(const NotificationCenter::Notification& notification) {
  if (auto* cell = dynamic_cast<CarItemsView*>(notification.sender.get())) return cell->data;
  if (auto* button = dynamic_cast<ItemBuyButton*>(notification.sender.get())) return button->data;
  return nullptr;
}

}  // namespace

std::span<const EnumName<CarType>> EnumNames(CarType) { return kCarTypeNames; }

// Some of these operation names are also used as plain strings: the dialogs are given "BuyCarYes",
// "UpgradeYes" and "GoShop", and OnStart observes "ChangeColor", "ChangeWheel" and "FreashPage". A
// rename here has to be made there too.
void Garage::Describe(Type<Garage>& type) {
  type.Base<SDKComponent>()
      .Field("CarControl", &Garage::CarControl, Required)
      .Field("paintItemControl", &Garage::paintItemControl, Required)
      .Field("wheelControl", &Garage::wheelControl, Required)
      .Field("buyCarScroller", &Garage::buyCarScroller, Required)
      .Field("paintScroller", &Garage::paintScroller, Required)
      .Field("wheelScroller", &Garage::wheelScroller, Required)
      .Field("paintButton", &Garage::paintButton)
      .Field("wheelButton", &Garage::wheelButton)
      .Field("upgredeButton", &Garage::upgredeButton)
      .Field("buyCarButton", &Garage::buyCarButton)
      .Field("changeCarToggle", &Garage::changeCarToggle, Required)
      .Field("CarTouchRota_Truck", &Garage::CarTouchRota_Truck)
      .Field("CarTouchRota_Loader", &Garage::CarTouchRota_Loader)
      .Field("busSpace_Loader", &Garage::busSpace_Loader, Required)
      .Field("busSpace_Truck", &Garage::busSpace_Truck, Required)
      .Field("speedLevel", &Garage::speedLevel)
      .Field("speedMaxLevel", &Garage::speedMaxLevel)
      .Field("handlLevel", &Garage::handlLevel)
      .Field("handlMaxLevel", &Garage::handlMaxLevel)
      .Field("speedLevel2", &Garage::speedLevel2)
      .Field("speedMaxLevel2", &Garage::speedMaxLevel2)
      .Field("handlLevel2", &Garage::handlLevel2)
      .Field("handlMaxLevel2", &Garage::handlMaxLevel2)
      .Field("upDateNeedMoney", &Garage::upDateNeedMoney)
      .Field("carPrice", &Garage::carPrice)
      .Field("carName", &Garage::carName)
      .Field("carLevel", &Garage::carLevel)
      .Field("coinWay", &Garage::coinWay)
      .Field("advertWay", &Garage::advertWay)
      .Field("unlockAllCars", &Garage::unlockAllCars)
      .Field("garageButtonImages", &Garage::garageButtonImages)
      .Field("garageButtonSprites", &Garage::garageButtonSprites)
      .Field("nowCar", &Garage::nowCar)
      .Field("nowCar_Loader", &Garage::nowCar_Loader)
      .Field("nowCar_Truck", &Garage::nowCar_Truck)
      .Field("nowCarType", &Garage::nowCarType)
      .Field("isnowPageLock", &Garage::isnowPageLock)
      .Operation("OnChangeCar", &Garage::OnChangeCar)
      .Operation("BuyCar", &Garage::BuyCar)
      .Operation("BuyCarYes", &Garage::BuyCarYes)
      .Operation("OnClickUpdate", &Garage::OnClickUpdate)
      .Operation("UpgradeYes", &Garage::UpgradeYes)
      .Operation("OnFullUpdate", &Garage::OnFullUpdate)
      .Operation("Play", &Garage::Play)
      .Operation("OnBack", &Garage::OnBack)
      .Operation("OnLeft", &Garage::OnLeft)
      .Operation("OnRight", &Garage::OnRight)
      .Operation("WatchAdSuccess", &Garage::WatchAdSuccess)
      .Operation("GoShop", &Garage::GoShop)
      .Operation("BuyCarClick", &Garage::BuyCarClick)
      .Operation("PaintClick", &Garage::PaintClick)
      .Operation("WheelClick", &Garage::WheelClick)
      .Operation("UpgradeClick", &Garage::UpgradeClick)
      .Operation("FreashPage", &Garage::FreashPage)
      .Operation("FreshCarData", &Garage::FreshCarData)
      .Operation("ChangeColor", &Garage::ChangeColor)
      .Operation("ChangeWheel", &Garage::ChangeWheel)
      .Operation("BuyCarDragEnd", &Garage::BuyCarDragEnd)
      .Operation("PaintDragEnd", &Garage::PaintDragEnd)
      .Operation("WheelDragEnd", &Garage::WheelDragEnd)
      .Operation("ShowGarageTip2", &Garage::ShowGarageTip2)
      .Operation("OpenDailyOnFirstVisit", &Garage::OpenDailyOnFirstVisit);
}

// An empty `shown` equals neither true nor false, so the first call after a reset always plays a
// tween. Later calls play one only on a change; without that, each page refresh would start the
// tween again.
void Garage::ShowOnChange(const char* tween, bool show, std::optional<bool>& shown) {
  if (shown == show) return;
  shown = show;
  if (show) {
    UITween::ShowTween(tween);
  } else {
    UITween::HideTween(tween);
  }
}

std::shared_ptr<CarRecord> Garage::At(const RecordList<CarRecord>& list, int index) const {
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<size_t>(index)];
}

std::shared_ptr<CarRecord> Garage::GetNowCar() const { return At(cars, nowCar); }
// For the kind on show, nowCar is the live index; nowCar_Truck and nowCar_Loader are brought up to
// date only on a switch of kind or on Play. Reading the stored index for the shown kind could give
// a vehicle the player has already scrolled away from.
std::shared_ptr<CarRecord> Garage::GetNowTruck() const {
  return nowCarType == CarType::Truck ? GetNowCar() : At(cars_Truck, nowCar_Truck);
}
std::shared_ptr<CarRecord> Garage::GetNowLoader() const {
  return nowCarType == CarType::Loader ? GetNowCar() : At(cars_Loader, nowCar_Loader);
}

// An empty list leaves the index at 0, which At then answers with null, so callers still have to
// test the record.
void Garage::ClampNowCar() {
  int count = static_cast<int>(cars.size());
  nowCar = count > 0 ? std::clamp(nowCar, 0, count - 1) : 0;
}

void Garage::OnCreate() {
  single_.get() = this;
  cars_all = DataTableExtensions::GetDataList<CarRecord>();
  for (const auto& car : cars_all) {
    // Null records are dropped here, which is why MakeShowroom can dereference its records without
    // a test.
    if (car) (IsLoader(*car) ? cars_Loader : cars_Truck).push_back(car);
  }
  auto user = Main::Sington().GetUserData();
  MakeShowroom(cars_Loader, busSpace_Loader.get(), carShows_Loader, party_Loader,
               user ? user->nowLoader.get() : std::string(), nowCar_Loader);
  MakeShowroom(cars_Truck, busSpace_Truck.get(), carShows_Truck, party_Truck,
               user ? user->nowTruck.get() : std::string(), nowCar_Truck);
  nowCarType = CarType::Loader;
  // There is no shown kind to store yet: passing true would overwrite the index MakeShowroom has
  // just found for the saved vehicle.
  SwitchKind(false);
}

// Makes one hidden model per record and shows the one whose key was saved. When no model matches
// the saved key, chosenIndex keeps the value it came in with.
void Garage::MakeShowroom(const RecordList<CarRecord>& records, Transform* space,
                          std::vector<Ref<SceneObject>>& shows, std::vector<Ref<PartyBus>>& parties,
                          const std::string& chosenKey, int& chosenIndex) {
  for (size_t i = 0; i < records.size(); ++i) {
    const CarRecord& car = *records[i];
    SceneObject* show =
        Engine::Get().templates().Instantiate(kShowroomFolder + car.toshow.get(), nullptr);
    if (!show) {
      Log::Error("{}: no showroom vehicle {}{}", Path(), kShowroomFolder, car.toshow.get());
      // Empty entries stand in for a model that could not be made, so that shows and parties keep
      // the same indices as the records.
      shows.emplace_back();
      parties.emplace_back();
      continue;
    }
    if (space) show->SetParent(&space->object(), false);
    PartyBus* party = show->GetComponent<PartyBus>();
    parties.emplace_back(party);
    show->SetActive(false);
    shows.emplace_back(show);
    if (car.Key() == chosenKey) {
      chosenIndex = static_cast<int>(i);
      show->SetActive(true);
    }
  }
}

void Garage::OnDestroy() {
  // Cleared only while it still points here, so a garage created before this one is destroyed
  // keeps its place.
  if (single_.get() == this) single_.get() = nullptr;
}

void Garage::OnChangeCar() { SwitchKind(true); }

// Makes the kind chosen by the toggle the current one, with its lists, index, models and
// carousels. keepShown says whether nowCar belongs to the kind being left and should be stored for
// the way back.
void Garage::SwitchKind(bool keepShown) {
  // This has to come before nowCarType changes, because nowCar still indexes the old kind's list.
  if (keepShown) {
    (nowCarType == CarType::Loader ? nowCar_Loader : nowCar_Truck) = nowCar;
  }
  // Without a toggle the garage shows loaders.
  bool loaders = !changeCarToggle || changeCarToggle->isOn();
  nowCarType = loaders ? CarType::Loader : CarType::Truck;
  if (loaders) {
    UITween::HideTween("LargeCircle");
  } else {
    UITween::ShowTween("LargeCircle");
  }
  if (CarTouchRota_Truck) CarTouchRota_Truck->canRota = !loaders;
  if (CarTouchRota_Loader) CarTouchRota_Loader->canRota = loaders;
  UITween::HideTween("BottomPanel");
  size_t sprite = loaders ? 0 : 1;
  for (const auto& image : garageButtonImages) {
    if (image && sprite < garageButtonSprites.size()) image->SetSprite(garageButtonSprites[sprite]);
  }
  cars = loaders ? cars_Loader : cars_Truck;
  carShows = loaders ? carShows_Loader : carShows_Truck;
  // The index is taken after cars has been switched, because ClampNowCar measures it against the
  // new list.
  nowCar = loaders ? nowCar_Loader : nowCar_Truck;
  ClampNowCar();
  // Both kinds share the turntable spot: only the shown kind stands on it.
  for (const auto& show : loaders ? carShows_Truck : carShows_Loader) {
    if (show) show->SetActive(false);
  }
  for (const auto& party : party_Truck) {
    if (party) party->canFresh = !loaders;
  }
  for (const auto& party : party_Loader) {
    if (party) party->canFresh = loaders;
  }
  RefillCarousels(true);
  FreashPage();
  BuyCarClick();
  // The indices are read when the delay is over, not now, so the carousels land on whatever
  // vehicle is current by then.
  Tweens::DelayedCall(*this, kJumpDelay, [this] {
    if (CarControl) CarControl->JumpTo(nowCar);
    if (paintItemControl) paintItemControl->JumpTo(GetNowPaintNumber());
    if (wheelControl) wheelControl->JumpTo(GetNowWheelNumber());
  });
}

void Garage::RefillCarousels(bool reload) {
  if (CarControl) CarControl->freshData(reload);
  if (paintItemControl) paintItemControl->FreshView(reload);
  if (wheelControl) wheelControl->FreshView(reload);
}

void Garage::OnStart() {
  // Tweens are found among the loaded scenes, which this one joins only after
  // its objects are made: the covers are set again now.
  playLockShown_.reset();
  upgradeShown_.reset();
  // The CarLock tween and isnowPageLock must agree before FreashPage runs: with the flag left
  // true, a locked vehicle would be taken as already covered and its lock would not be shown.
  UITween::SetTweenHide("CarLock");
  isnowPageLock = false;
  FreashPage();
  BuyCarClick();
  auto& bus = NotificationCenter::DefaultCenter();
  for (const char* name : {"ChangeColor", "ChangeWheel", "ChangeBoard", "FreashPage"}) {
    bus.AddObserver(*this, name);
  }
  if (buyCarScroller)
    buyCarScroller->DragEndEvent.AddListener(*this, [this](int i) { BuyCarDragEnd(i); });
  if (paintScroller)
    paintScroller->DragEndEvent.AddListener(*this, [this](int i) { PaintDragEnd(i); });
  if (wheelScroller)
    wheelScroller->DragEndEvent.AddListener(*this, [this](int i) { WheelDragEnd(i); });
  auto bind = [this](const Ref<ThreeStateButton>& tab, void (Garage::*click)()) {
    // A tab that is unassigned or has no button is passed over and simply gets no click handler.
    if (tab && tab->_button)
      tab->_button->onClick.AddListener(*this, [this, click] { (this->*click)(); });
  };
  bind(paintButton, &Garage::PaintClick);
  bind(wheelButton, &Garage::WheelClick);
  bind(upgredeButton, &Garage::UpgradeClick);
  bind(buyCarButton, &Garage::BuyCarClick);
  // Both wait two seconds; the daily bonus goes first, so the tip never lands on it.
  Tweens::DelayedCall(*this, kDailyDelay, [this] {
    OpenDailyOnFirstVisit();
    if (Prefs().GetInt(kTipPreference, 0) <= 0) ShowGarageTip2();
  }).SetUnscaled();
}

void Garage::OpenDailyOnFirstVisit() {
  // The panel opens only on the first entry of the day, and not when it is already on the widget
  // stack.
  if (!DailyBonusControl::TodayIsFirstEnterGame()) return;
  Velmora::Widget::WidgetManager* stack = Velmora::Widget::WidgetManager::Instance();
  if (stack && stack->CheckWidget(Velmora::Widget::WidgetName::DailyPanel)) return;
  if (TopBarW* bar = FindObjectOfType<TopBarW>()) bar->OnDailyClick();
}

// Puts up the tip unless a widget is open. The counter grows only after the tip has been made, so
// a tip that was held back or failed to load is tried again on the next start; OnStart stops
// asking once the counter is above 0.
void Garage::ShowGarageTip2() {
  Velmora::Widget::WidgetManager* stack = Velmora::Widget::WidgetManager::Instance();
  if (stack && stack->nowStackSize() > 0) return;
  if (!Engine::Get().templates().Instantiate(kTipTemplate, nullptr)) return;
  Prefs().SetInt(kTipPreference, Prefs().GetInt(kTipPreference, 0) + 1);
}

// Redraws the whole page from nowCar and its record, so it has to run after any change to either.
// The index is clamped first, because the carousels and models below use it.
void Garage::FreashPage() {
  if (unlockAllCars) unlockAllCars->SetGarage(this);
  ClampNowCar();
  RefillCarousels(false);
  // All models of the kind are hidden before one is shown, so the previous vehicle need not be
  // known. A vehicle without a model leaves the spot empty.
  for (const auto& show : carShows) {
    if (show) show->SetActive(false);
  }
  std::shared_ptr<CarRecord> car = GetNowCar();
  if (nowCar < static_cast<int>(carShows.size()) && carShows[static_cast<size_t>(nowCar)]) {
    carShows[static_cast<size_t>(nowCar)]->SetActive(true);
  }
  // Set before the test for a missing record, so that a garage without vehicles still covers the
  // Play button.
  ShowOnChange("CarLock_Play", !CanPlay(), playLockShown_);
  if (!car) return;
  if (!car->isunlcok.get()) {
    // The flag limits the lock tween to the change from owned to locked, while the camera reset is
    // posted at each refresh of a locked vehicle.
    if (!isnowPageLock) {
      UITween::SetTweenTarget("CarLock");
      isnowPageLock = true;
    }
    NotificationCenter::DefaultCenter().PostNotification(this, "ResetCamera");
  } else if (isnowPageLock) {
    UITween::SetTweenHide("CarLock");
    isnowPageLock = false;
  }
  if (upDateNeedMoney) upDateNeedMoney->SetText(CoinPurse::Format(car->upDateMoney.get()));
  if (carPrice) carPrice->SetText(CoinPurse::Format(car->money.get()));
  // Row keys end in the vehicle's number within its kind.
  std::string number = car->Key().substr(car->Key().find_first_of("0123456789") == std::string::npos
                                             ? car->Key().size()
                                             : car->Key().find_first_of("0123456789"));
  // The number starts at the first digit of the key: "Truck12" is shown as "Truck 12". A key
  // without digits leaves just the kind.
  if (carName) carName->SetText((IsLoader(*car) ? "Loader " : "Truck ") + number);
  if (carLevel) {
    carLevel->SetText(
        fmt::format("Level {} / {}", std::clamp(car->nowLevel.get(), 0, kMaxLevel), kMaxLevel));
  }
  // Offers is false for an owned vehicle, so both ways to buy disappear as soon as it is unlocked.
  if (coinWay) coinWay->SetActive(Offers(UnlockTypeKeys::Coin));
  if (advertWay) advertWay->SetActive(Offers(UnlockTypeKeys::WatchAd));
  ShowOnChange("UpgradeButton", car->nowLevel.get() < kMaxLevel, upgradeShown_);
  float level = static_cast<float>(std::clamp(car->nowLevel.get(), 0, kMaxLevel));
  // The level adds to the base value before it is scaled to the bar: a speed of 40 with 5 a level
  // makes 50 at level 2, which is then divided by kSpeedBarFull. The Max values do the same at
  // kMaxLevel, to show how far upgrades can go.
  float speedNow = (car->speed.get() + car->speedAdd.get() * level) / kSpeedBarFull;
  float speedMax = (car->speed.get() + car->speedAdd.get() * kMaxLevel) / kSpeedBarFull;
  float handlNow = (car->handl.get() + car->handlAdd.get() * level) / kHandlBarFull;
  float handlMax = (car->handl.get() + car->handlAdd.get() * kMaxLevel) / kHandlBarFull;
  SetFill(speedLevel, speedNow);
  SetFill(speedMaxLevel, speedMax);
  SetFill(handlLevel, handlNow);
  SetFill(handlMaxLevel, handlMax);
  // The second set of bars shows the same four values as the first.
  SetFill(speedLevel2, speedNow);
  SetFill(speedMaxLevel2, speedMax);
  SetFill(handlLevel2, handlNow);
  SetFill(handlMaxLevel2, handlMax);
}

void Garage::FreshCarData() {
  // Records are fresh at each lookup: reading them all is the check.
  static_cast<void>(DataTableExtensions::GetDataList<CarRecord>());
  FreashPage();
  Log::Info(">>>>>>>>>>FreshCarData");
}

// Shows one tab's banner and marks its button as chosen, and does the reverse for the other three.
// The array holds pointers to the button fields, so an unassigned button is tested just before
// use.
void Garage::SelectTab(int tab) {
  const Ref<ThreeStateButton>* buttons[] = {&buyCarButton, &paintButton, &wheelButton,
                                            &upgredeButton};
  for (int i = 0; i < 4; ++i) {
    if (i == tab) {
      UITween::ShowTween(kBanners[i]);
    } else {
      UITween::HideTween(kBanners[i]);
    }
    if (*buttons[i]) (*buttons[i])->SetChoosed(i == tab);
  }
}

void Garage::BuyCarClick() {
  SelectTab(kBuyCarTab);
  FreashPage();
  WatchAdToUnlockItem::CloseInfo();
}

void Garage::PaintClick() {
  SelectTab(kPaintTab);
  // Opening the tab runs the same steps as a finished drag to that item, so the item is clicked
  // and previewed without the player touching the carousel.
  PaintDragEnd(GetNowPaintNumber());
}

void Garage::WheelClick() {
  SelectTab(kWheelTab);
  WheelDragEnd(GetNowWheelNumber());
}

void Garage::UpgradeClick() { SelectTab(kUpgradeTab); }

int Garage::GetNowPaintNumber() const {
  auto car = GetNowCar();
  return car ? OpeningIndex(car->paint_list.get(), car->temppaint.get(), car->nowpaint.get()) : 0;
}

int Garage::GetNowWheelNumber() const {
  auto car = GetNowCar();
  return car ? OpeningIndex(car->wheel_list.get(), car->tempwheel.get(), car->nowwheel.get()) : 0;
}

// True only for an existing, owned vehicle below the top level; callers rely on this when they use
// GetNowCar() afterwards without a null test.
bool Garage::CanUpgrade() const {
  auto car = GetNowCar();
  return Owned(car) && car->nowLevel.get() < kMaxLevel;
}

// Tells whether the current vehicle can still be had in the given way; a missing or already owned
// one is offered in none.
bool Garage::Offers(UnlockTypeKeys way) const {
  auto car = GetNowCar();
  if (!car || car->isunlcok.get()) return false;
  // The same reading as the cells': an empty key offers every way.
  return UnlockTypePanel::UnlockTypeAvailable(car->unlockType.get().get(), way);
}

bool Garage::CanPlay() const { return Owned(GetNowLoader()) && Owned(GetNowTruck()); }

void Garage::BuyCar() {
  if (!Offers(UnlockTypeKeys::Coin)) return;
  InfoWindowsCtrl::AddInfo(&object(), "Do you wanna buy this vehicle?", "BuyCarYes");
}

void Garage::BuyCarYes() {
  // Asked again because the current vehicle can change or become owned while the dialog is open.
  // Without this, a second yes would pay for the same vehicle twice.
  if (!Offers(UnlockTypeKeys::Coin)) return;
  auto car = GetNowCar();
  // Purchase takes the coins or changes nothing, so the unlock below is reached only after
  // payment.
  if (!CoinPurse::Purchase(car->money.get())) {
    InfoWindowsCtrl::AddInfo(&object(), InfoWindowsCtrl::notEnoughMoney, "GoShop");
    return;
  }
  UnlockVehicleSuccess();
}

// The common end of buying with coins and with an ad. The record is unlocked before the refresh,
// which reads it to remove the lock, the price ways and perhaps the Play cover.
void Garage::UnlockVehicleSuccess() {
  auto car = GetNowCar();
  if (!car) return;
  car->isunlcok = true;
  FreashPage();
  PlayGroup("Buy");
}

void Garage::WatchAdSuccess() {
  if (Offers(UnlockTypeKeys::WatchAd)) UnlockVehicleSuccess();
}

void Garage::OnClickUpdate() {
  if (!CanUpgrade()) return;
  InfoWindowsCtrl::AddInfo(&object(), "Do you wanna upgrade this vehicle?", "UpgradeYes");
}

void Garage::UpgradeYes() {
  // The same second check as in BuyCarYes: the vehicle on show when the answer comes is the one
  // that pays and is upgraded.
  if (!CanUpgrade()) return;
  if (!CoinPurse::Purchase(GetNowCar()->upDateMoney.get())) {
    InfoWindowsCtrl::AddInfo(&object(), InfoWindowsCtrl::notEnoughMoney, "GoShop");
    return;
  }
  UpgradeVehicleSuccess();
}

// Offers an ad in place of coins. Its reward is a single level, the same step a paid upgrade
// gives.
void Garage::OnFullUpdate() {
  if (!CanUpgrade()) return;
  Log::Info("{}", GetNowCar()->fullUpdatekey.get());
  if (SDKManager* facade = SDKManager::Instance()) facade->WatchRewardAd(*this);
}

void Garage::OnRewardAdCompleted() {
  // The vehicle on show may have changed while the ad ran, so the right to upgrade is tested again
  // before the level is given.
  if (CanUpgrade()) UpgradeVehicleSuccess();
}

void Garage::UpgradeVehicleSuccess() {
  auto car = GetNowCar();
  if (!car) return;
  // The cap keeps the level at kMaxLevel, even if this is reached with the vehicle already there.
  car->nowLevel = std::min(car->nowLevel.get() + 1, kMaxLevel);
  FreashPage();
  PlayGroup("upgrade");
}

void Garage::GoShop() {
  if (Velmora::Widget::WidgetManager* stack = Velmora::Widget::WidgetManager::Instance()) {
    stack->Push(Velmora::Widget::WidgetName::ShopPanel, true, false, false, false, true);
  }
}

// Applies the paint carried by the notification's sender. An owned paint becomes the one in use, a
// locked one only the preview, and each case posts its own notification for the vehicle's surface.
// A sender without an item changes nothing.
void Garage::ChangeColor(NotificationCenter::Notification notification) {
  auto car = GetNowCar();
  auto item = SentItem(notification);
  if (!car || !item) return;
  const auto& preview = car->temppaint.get();
  // The sound is for an item other than the current preview, so clicking the same locked paint
  // again is silent. The comparison stands before temppaint is written.
  if (!preview || preview->Key() != item->Key()) PlayGroup("Paint");
  auto& bus = NotificationCenter::DefaultCenter();
  if (item->isunlcok.get()) {
    car->nowpaint = item;
    bus.PostNotification(this, "FreashPartyBusSurface");
  } else {
    car->temppaint = item;
    bus.PostNotification(this, "FreashPartyBusSurface_Temp_Color");
  }
}

// Works as ChangeColor does, on nowwheel and tempwheel and with the wheel's own preview
// notification.
void Garage::ChangeWheel(NotificationCenter::Notification notification) {
  auto car = GetNowCar();
  auto item = SentItem(notification);
  if (!car || !item) return;
  const auto& preview = car->tempwheel.get();
  if (!preview || preview->Key() != item->Key()) PlayGroup("WheelUpdate");
  auto& bus = NotificationCenter::DefaultCenter();
  if (item->isunlcok.get()) {
    car->nowwheel = item;
    bus.PostNotification(this, "FreashPartyBusSurface");
  } else {
    car->tempwheel = item;
    bus.PostNotification(this, "FreashPartyBusSurface_Temp_Wheel");
  }
}

// Moves the item carousels after a delay, with the positions worked out when the delay ends, so
// they fit the vehicle that is current then.
void Garage::JumpItemsLater() {
  Tweens::DelayedCall(*this, kJumpDelay, [this] {
    if (paintItemControl) paintItemControl->JumpTo(GetNowPaintNumber());
    if (wheelControl) wheelControl->JumpTo(GetNowWheelNumber());
  });
}

void Garage::BuyCarDragEnd(int index) {
  if (cars.empty()) return;
  nowCar = std::clamp(index, 0, static_cast<int>(cars.size()) - 1);
  FreashPage();
  // FreashPage refills the carousels without a reload; a different vehicle brings its own paints
  // and wheels, so these two are reloaded here.
  if (paintItemControl) paintItemControl->FreshView(true);
  if (wheelControl) wheelControl->FreshView(true);
  JumpItemsLater();
}

namespace {

/// The visible cell, at the centre or next to it, that shows `item`.
CarItemsView* CentredCell(Rolvane& list, const ItemRecord& item, bool byTexture) {
  const auto& cells = list.activeCellViews();
  for (int position : {3, 2}) {
    // Position 3 is tried before 2 and wins if both match; the test skips positions that a short
    // list of visible cells does not have.
    if (position >= cells.Count) continue;
    auto* cell = dynamic_cast<CarItemsView*>(cells[position]);
    if (!cell || !cell->data) continue;
    // Paints match by their resouce, so two paints that share one count as the same here even if
    // their keys differ. Wheels match by key.
    bool same = byTexture ? cell->data->resouce.get() == item.resouce.get()
                          : cell->data->Key() == item.Key();
    if (same) return cell;
  }
  return nullptr;
}

}  // namespace

// Turns the end of a drag into a click on the matching visible cell, which carries the choice on.
// With no visible cells, an index outside the list or no matching cell nothing is clicked, but the
// page is still refreshed.
void Garage::PaintDragEnd(int index) {
  auto car = GetNowCar();
  if (car && paintScroller && paintScroller->activeCellViews().Count != 0) {
    const auto& list = car->paint_list.get();
    if (index >= 0 && index < static_cast<int>(list.size()) && list[static_cast<size_t>(index)]) {
      if (CarItemsView* cell =
              CentredCell(*paintScroller, *list[static_cast<size_t>(index)], true)) {
        // The type is set before the click, so that OnClick already finds the cell marked as
        // paint.
        cell->type = ItemType::paint;
        cell->OnClick();
      }
    }
  }
  FreashPage();
}

// The wheel counterpart of PaintDragEnd; its cells are matched by key.
void Garage::WheelDragEnd(int index) {
  auto car = GetNowCar();
  if (car && wheelScroller && wheelScroller->activeCellViews().Count != 0) {
    const auto& list = car->wheel_list.get();
    if (index >= 0 && index < static_cast<int>(list.size()) && list[static_cast<size_t>(index)]) {
      if (CarItemsView* cell =
              CentredCell(*wheelScroller, *list[static_cast<size_t>(index)], false)) {
        cell->type = ItemType::wheel;
        cell->OnClick();
      }
    }
  }
  FreashPage();
}

// Stores the live index for the shown kind, then goes on only if both vehicles are owned. Locked
// previews are first put back to the items in use, so the player does not drive off with something
// not yet unlocked.
void Garage::Play() {
  (nowCarType == CarType::Loader ? nowCar_Loader : nowCar_Truck) = nowCar;
  if (!CanPlay()) {
    Log::Info("{}: both vehicles must be owned to play", Path());
    return;
  }
  // Not null here: CanPlay has just found the shown kind's vehicle owned.
  auto car = GetNowCar();
  // The previews are separate records; their list twins say whether they are owned.
  int paint = IndexOf(car->paint_list.get(), car->temppaint.get());
  int wheel = IndexOf(car->wheel_list.get(), car->tempwheel.get());
  // A preview missing from its list has index -1 and counts as not owned. These two tests must
  // come first, since they keep -1 from being used as an index below.
  bool previewsOwned = paint >= 0 && wheel >= 0 &&
                       car->paint_list.get()[static_cast<size_t>(paint)]->isunlcok.get() &&
                       car->wheel_list.get()[static_cast<size_t>(wheel)]->isunlcok.get();
  if (previewsOwned) {
    EnterLevelSelect();
    return;
  }
  // A vehicle with no paint in use keeps its preview, rather than having it replaced by null; the
  // wheel is treated the same way.
  if (car->nowpaint.get()) car->temppaint = car->nowpaint.get();
  if (car->nowwheel.get()) car->tempwheel = car->nowwheel.get();
  NotificationCenter::DefaultCenter().PostNotification(this, "FreashPartyBusSurface");
  // The wait comes after the surface notification, and the level choice opens only when it is
  // over.
  Tweens::DelayedCall(*this, kPlayRetryDelay, [this] { EnterLevelSelect(); }).SetUnscaled();
}

void Garage::EnterLevelSelect() {
  auto user = Main::Sington().GetUserData();
  auto truck = GetNowTruck();
  auto loader = GetNowLoader();
  // The two keys are saved together or not at all. OnCreate reads them to show the same vehicles
  // when the garage is next opened.
  if (user && truck && loader) {
    user->nowTruck = truck->Key();
    user->nowLoader = loader->Key();
  }
  Velmora::Widget::WidgetManager* stack = Velmora::Widget::WidgetManager::Instance();
  if (stack &&
      stack->Push(Velmora::Widget::WidgetName::LevelSelectPanel, true, false, false, false, true))
    return;
  // Without a level grid in the scene, Play goes straight to the player's level.
  Loading::LoadScene(kLevelScene, kLoadingScene);
}

void Garage::OnBack() { ChangeScene::StartChange("SceneSelect", ChangeScene::kMenuSpeed); }

// Stops at the first vehicle instead of wrapping round to the last.
void Garage::OnLeft() {
  nowCar = std::max(nowCar - 1, 0);
  FreashPage();
}

void Garage::OnRight() {
  // Stops at the last vehicle; with an empty list the index stays where it is.
  if (nowCar + 1 < static_cast<int>(cars.size())) ++nowCar;
  FreashPage();
}

}  // namespace tipper
