/*
 * Feeds the garage's vehicle, paint and tyre carousels and handles clicks on their cells. Each
 * source repeats its list kCarouselRepeats times, so a cell's data index must be folded back to an
 * item index before the garage sees it. Refill builds the repeated list, the scroller asks for
 * cells through GetCellView, and SetData fills them. A click on a vehicle scrolls it to the centre
 * and then tells the garage; a click on a paint or tyre previews it and, if it is locked, offers
 * it for coins or an advert. Cells hold shared records, so an unlock changes the record itself,
 * not a copy.
 */
#include "game/progression/garage/garage_carousels.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/text.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/tween/tweens.h"
#include "game/foundation/messaging/notification_center.h"
#include "game/progression/economy/coins.h"
#include "game/progression/garage/garage.h"
#include "game/progression/unlock_type_panel.h"
#include "game/services/watch_ad_to_unlock_item.h"
#include "game/ui/dialogs/info_windows_ctrl.h"
#include "game/ui/panels/widget_manager.h"

namespace tipper {

namespace {

constexpr const char* kAdvertLabel = "Advert";  ///< a vehicle that an advert alone unlocks

constexpr EnumName<ItemType> kItemTypeNames[] = {
    {"wheel", ItemType::wheel}, {"paint", ItemType::paint}, {"board", ItemType::board}};

// The % operator keeps the sign of the value, so -1 with a count of 6 gives -1 and is lifted to 5.
// A count of zero or less gives 0, which also avoids dividing by zero.
int Wrap(int value, int count) {
  if (count <= 0) return 0;
  int folded = value % count;
  return folded < 0 ? folded + count : folded;
}

void PlayGroup(std::string_view group) {
  if (Audio::Exists()) Audio::Get().PlaySound(group);
}

}  // namespace

std::span<const EnumName<ItemType>> EnumNames(ItemType) { return kItemTypeNames; }

// Turns a cell index into an item index, or 0 for an empty carousel. With 6 items and centerNumber
// 2, cell 14 gives 16, folds to 4, and less 2 is item 2. The centre offset is added and taken away
// again, so the result equals the cell index modulo the item count.
int FoldCarouselIndex(int dataIndex, int cellCount, int centerNumber) {
  int n = cellCount / kCarouselRepeats;
  if (n <= 0) return 0;
  return Wrap(Wrap(dataIndex + centerNumber, n) - centerNumber, n);
}

// Finds the leading cell that puts dataIndex at the centre, centerNumber cells further on. It
// wraps over all the repeated cells, not over one copy: with 18 cells and centerNumber 2, cell 1
// gives -1, which becomes 17.
int CarouselJumpTarget(int dataIndex, int cellCount, int centerNumber) {
  return Wrap(dataIndex - centerNumber, cellCount);
}

// ---- data sources ----

template <class T>
void GarageCarousel::DescribeCommon(Type<T>& type) {
  // The casts turn members inherited from the shared base into members of T, the type being
  // described.
  type.Field("scroller", &T::scroller, Required)
      .Field("garage", &T::garage, Required)
      .Field("startNumber", &T::startNumber)
      .Field("cellTemplate", &T::cellTemplate, Required)
      .Operation("LoadData", static_cast<void (T::*)()>(&T::LoadData))
      .Operation("FreshView", static_cast<void (T::*)(bool)>(&T::FreshView))
      .Operation("JumpTo", static_cast<void (T::*)(int)>(&T::JumpTo));
}

// The delegate is set before LoadData, because the reload there needs a source for its cell count,
// sizes and views.
void GarageCarousel::OnStart() {
  if (!scroller) return;
  scroller->SetDelegate(this);
  LoadData();
  if (JumpsAtStart()) {
    // Runs on unscaled time, so a changed game time scale does not hold it back. The scroller and
    // item count are checked again when it fires, as a refill in between may have emptied the
    // list.
    Tweens::DelayedCall(*this, kFirstJumpDelay, [this] {
      if (scroller && itemCount_ > 0) {
        scroller->JumpToDataIndex(itemCount_ * kCarouselRepeats - startNumber);
      }
    }).SetUnscaled();
  }
}

// Setting loaded_ opens FreshView and JumpTo, which do nothing before the first load.
void GarageCarousel::LoadData() {
  Refill();
  loaded_ = true;
  if (scroller) scroller->ReloadData(0);
}

// Refill replaces the source list, but a cell keeps its record until GetCellView gives it another.
// Pass true when the list itself changed, such as after a switch of vehicle; false is enough when
// only the records' contents did.
void GarageCarousel::FreshView(bool reloadData) {
  if (!loaded_ || !scroller) return;
  Refill();
  if (reloadData) scroller->ReloadData(0);
  scroller->RefreshActiveCellViews();
}

// Lands two cells ahead of the wanted item. With 6 items, index 3 jumps to 6 * kCarouselRepeats +
// 1, which folds to item 1. An out-of-range index is clamped, and the check for an empty list
// comes first because the clamp needs an upper bound of at least 0.
void GarageCarousel::JumpTo(int i) {
  if (!loaded_ || !scroller || itemCount_ <= 0) return;
  int index = std::clamp(i, 0, itemCount_ - 1);
  scroller->JumpToDataIndex(index + itemCount_ * kCarouselRepeats - 2, 0, 0, true);
}

int GarageCarousel::GetNumberOfCells(Rolvane& /*list*/) { return itemCount_ * kCarouselRepeats; }

float GarageCarousel::GetCellViewSize(Rolvane& /*list*/, int /*dataIndex*/) { return kCellSize; }

void BuyCarControl::Describe(Type<BuyCarControl>& type) { DescribeCommon(type); }

// Copies pointers, so every repeat of a vehicle shows the same record. itemCount_ holds the length
// of one copy; it must change together with data, or the reported cell count and the list would
// disagree.
void BuyCarControl::Refill() {
  data.clear();
  if (!garage) {
    itemCount_ = 0;
    return;
  }
  for (int r = 0; r < kCarouselRepeats; ++r) {
    data.insert(data.end(), garage->cars.begin(), garage->cars.end());
  }
  itemCount_ = static_cast<int>(garage->cars.size());
}

RolvaneCellView* BuyCarControl::GetCellView(Rolvane& list, int dataIndex, int /*cellIndex*/) {
  if (!cellTemplate || dataIndex < 0 || dataIndex >= static_cast<int>(data.size())) return nullptr;
  auto* cell = dynamic_cast<BuyCarItemView*>(list.GetCellView(*cellTemplate));
  // The cast gives null for a template of another cell type, so a wrong binding is logged rather
  // than used.
  if (!cell) {
    Log::Error("{}: the cell template is no vehicle cell", Path());
    return nullptr;
  }
  cell->object().SetName("Cell " + std::to_string(dataIndex));
  cell->parentRolvane = &list;
  cell->garage = garage;
  cell->dataIndex = dataIndex;
  cell->SetData(data[static_cast<size_t>(dataIndex)]);
  return cell;
}

// Takes the list from the vehicle shown at this moment, so it has to run again when that vehicle
// changes. Clearing first leaves the carousel empty when there is no garage or no vehicle.
void GarageItemControl::Refill() {
  data.clear();
  itemCount_ = 0;
  if (!garage) return;
  std::shared_ptr<CarRecord> car = garage->GetNowCar();
  if (!car) return;
  const RecordList<ItemRecord>& source =
      kind() == ItemType::paint ? car->paint_list.get() : car->wheel_list.get();
  for (int r = 0; r < kCarouselRepeats; ++r) data.insert(data.end(), source.begin(), source.end());
  itemCount_ = static_cast<int>(source.size());
}

RolvaneCellView* GarageItemControl::GetCellView(Rolvane& list, int dataIndex, int /*cellIndex*/) {
  if (!cellTemplate || dataIndex < 0 || dataIndex >= static_cast<int>(data.size())) return nullptr;
  auto* cell = dynamic_cast<CarItemsView*>(list.GetCellView(*cellTemplate));
  if (!cell) {
    Log::Error("{}: the cell template is no item cell", Path());
    return nullptr;
  }
  cell->object().SetName("Cell " + std::to_string(dataIndex));
  cell->parentRolvane = &list;
  cell->garage = garage;
  // Must be set before SetData, whose refresh reads the type to decide whether to load a tyre
  // picture.
  cell->type = kind();
  cell->dataIndex = dataIndex;
  cell->SetData(data[static_cast<size_t>(dataIndex)]);
  return cell;
}

void PaintItemControl::Describe(Type<PaintItemControl>& type) { DescribeCommon(type); }
void WheelItemControl::Describe(Type<WheelItemControl>& type) { DescribeCommon(type); }

// ---- vehicle cells ----

void BuyCarItemView::Describe(Type<BuyCarItemView>& type) {
  type.Base<RolvaneCellView>()
      .Field("view", &BuyCarItemView::view)
      .Field("lockObj", &BuyCarItemView::lockObj)
      .Field("giftImage", &BuyCarItemView::giftImage)
      .Field("price", &BuyCarItemView::price)
      .Field("garage", &BuyCarItemView::garage)
      .Field("loaderSprite", &BuyCarItemView::loaderSprite)
      .Field("truckSprite", &BuyCarItemView::truckSprite)
      .Operation("OnClick", &BuyCarItemView::OnClick)
      .Operation("JumpOver", &BuyCarItemView::JumpOver);
}

void BuyCarItemView::SetData(std::shared_ptr<CarRecord> record) {
  data = std::move(record);
  RefreshCellView();
}

// True shows the lock, so callers pass the locked state, not the owned one.
void BuyCarItemView::SetLock(bool flag) {
  if (lockObj) lockObj->SetActive(flag);
}

void BuyCarItemView::RefreshCellView() {
  if (!data) return;
  bool locked = !data->isunlcok.get();
  SetLock(locked);
  // Each vehicle has its own picture; a row without one shows its kind's.
  bool loader = data->Key().find("Loader") != std::string::npos;
  const std::string& icon = data->iconPath.get();
  if (view) {
    view->SetSprite(icon.empty() ? (loader ? loaderSprite : truckSprite)
                                 : std::string(kIconFolder) + icon + ".png");
  }
  const auto& way = data->unlockType.get();
  // Follows the unlock key alone, whatever the lock state. A vehicle without an unlock type shows
  // no gift.
  if (giftImage) giftImage->SetActive(way && way->Key().find("Gift") != std::string::npos);
  if (!price) return;
  // A locked vehicle shows what it takes: its coin price, or the advert.
  std::string label;
  // Coins are tested first, so a vehicle that offers both ways shows its price.
  if (locked && UnlockTypePanel::UnlockTypeAvailable(way.get(), UnlockTypeKeys::Coin)) {
    label = CoinPurse::Format(data->money.get());
  } else if (locked && UnlockTypePanel::UnlockTypeAvailable(way.get(), UnlockTypeKeys::WatchAd)) {
    label = kAdvertLabel;
  }
  // Written even when the label is empty, which clears the text left from a locked state or from
  // an earlier record.
  price->SetText(label);
}

// Choosing a vehicle waits for the scroll: the garage is told by JumpOver once the cell has
// reached the centre. The callback holds a Ref and tests it, since the cell may be gone by then.
void BuyCarItemView::OnClick() {
  if (!parentRolvane) return;
  Rolvane& list = *parentRolvane;
  int target = CarouselJumpTarget(dataIndex, list.NumberOfCells(), list.centerNumber);
  list.JumpToDataIndex(target, 0, 0, true, Ease::kLinear, CarItemsView::kClickJumpSeconds,
                       [self = Ref<BuyCarItemView>(this)] {
                         if (self) self->JumpOver();
                       });
}

// Reads dataIndex when the jump ends, so it reports the item the cell stands for at that time.
void BuyCarItemView::JumpOver() {
  if (!parentRolvane || !garage) return;
  garage->BuyCarDragEnd(
      FoldCarouselIndex(dataIndex, parentRolvane->NumberOfCells(), parentRolvane->centerNumber));
}

// ---- paint and tyre cells ----

void CarItemsView::Describe(Type<CarItemsView>& type) {
  // Some of these names are also passed as strings: OnClick hands over "BuyYes" and "WatchBuyOk",
  // and BuyYes hands over "GoShop" and "OfferAgain". Rename them in both places.
  type.Base<RolvaneCellView>()
      .Field("view", &CarItemsView::view)
      .Field("lockObj", &CarItemsView::lockObj)
      .Field("price", &CarItemsView::price)
      .Field("type", &CarItemsView::type)
      .Field("color", &CarItemsView::color)
      .Field("garage", &CarItemsView::garage)
      .Operation("OnClick", &CarItemsView::OnClick)
      .Operation("OnClick_Jump", &CarItemsView::OnClick_Jump)
      .Operation("JumpOver", &CarItemsView::JumpOver)
      .Operation("ChangeData", &CarItemsView::ChangeData)
      .Operation("BuyYes", &CarItemsView::BuyYes)
      .Operation("WatchBuyOk", &CarItemsView::WatchBuyOk)
      .Operation("GoShop", &CarItemsView::GoShop)
      .Operation("OfferAgain", &CarItemsView::OfferAgain);
}

// A null item leaves the cell's former look and colour as they were.
void CarItemsView::SetData(std::shared_ptr<ItemRecord> item) {
  data = std::move(item);
  RefreshCellView();
  if (data) color = data->paintcolor.get();
}

void CarItemsView::SetLock(bool flag) {
  if (lockObj) lockObj->SetActive(flag);
}

void CarItemsView::RefreshCellView() {
  if (!data) return;
  bool locked = !data->isunlcok.get();
  SetLock(locked);
  if (view) {
    // A tyre shows its picture, its rim taking the item's colour.
    const std::string& icon = data->icon.get();
    if (type == ItemType::wheel && !icon.empty()) {
      view->SetSprite(std::string(kIconFolder) + icon + ".png");
    }
    // Applies to both kinds: a paint cell is nothing but this tint over its own sprite.
    view->SetColor(data->paintcolor.get());
  }
  if (price) price->SetText(locked ? CoinPurse::Format(data->money.get()) : std::string());
}

// An owned item closes any open offer, so a stale one cannot linger over a different choice. A
// locked item opens an offer that carries its key, by which the answer finds the item later.
void CarItemsView::OnClick() {
  if (!data) return;
  if (data->isunlcok.get()) {
    WatchAdToUnlockItem::CloseInfo();
  } else {
    const char* text = type == ItemType::paint ? "Do you wanna unlock this paint?"
                                               : "Do you wanna unlock this tyre?";
    WatchAdToUnlockItem::AddInfo(object(), text, CoinPurse::Format(data->money.get()), "BuyYes",
                                 "WatchBuyOk", data->Key());
  }
  // Posted for locked items too, so the player sees the item on the vehicle before paying.
  ChangeData();
}

// Only scrolls and selects, without opening an offer; the garage gets the folded index through the
// drag-end handler for this cell's type.
void CarItemsView::OnClick_Jump() {
  if (!parentRolvane) return;
  Rolvane& list = *parentRolvane;
  int target = CarouselJumpTarget(dataIndex, list.NumberOfCells(), list.centerNumber);
  list.JumpToDataIndex(target, 0, 0, true, Ease::kLinear, kClickJumpSeconds,
                       [self = Ref<CarItemsView>(this)] {
                         if (self) self->JumpOver();
                       });
}

void CarItemsView::JumpOver() {
  if (!parentRolvane || !garage) return;
  int index =
      FoldCarouselIndex(dataIndex, parentRolvane->NumberOfCells(), parentRolvane->centerNumber);
  if (type == ItemType::paint) {
    garage->PaintDragEnd(index);
  } else {
    garage->WheelDragEnd(index);
  }
}

// The cell posts itself as the sender, so its fields must already describe the chosen item.
void CarItemsView::ChangeData() {
  NotificationCenter::DefaultCenter().PostNotification(
      this, type == ItemType::paint ? "ChangeColor" : "ChangeWheel");
}

// Searches every vehicle, not just the shown one, so an offer can still be settled after the
// player has moved on. The first match wins, so keys have to be distinct across all vehicles and
// across both lists.
std::shared_ptr<ItemRecord> CarItemsView::Find(const std::string& itemKey) const {
  if (!garage) return nullptr;
  for (const auto& car : garage->cars_all) {
    if (!car) continue;
    for (const auto* list : {&car->paint_list.get(), &car->wheel_list.get()}) {
      for (const auto& item : *list) {
        if (item && item->Key() == itemKey) return item;
      }
    }
  }
  return nullptr;
}

// Takes no payment and checks nothing; callers must have done both. If the cell still shows the
// item, it updates itself and posts the change again, now for an owned item. Otherwise the whole
// page is refreshed.
void CarItemsView::Unlocked(ItemRecord& item) {
  item.isunlcok = true;
  // The cell may show another item since the offer was made.
  if (data && data->Key() == item.Key()) {
    SetLock(false);
    if (price) price->SetText("");
    ChangeData();
  } else if (garage) {
    garage->FreashPage();
  }
  PlayGroup("Buy");
}

void CarItemsView::BuyYes(std::string itemKey) {
  std::shared_ptr<ItemRecord> item = Find(itemKey.empty() && data ? data->Key() : itemKey);
  // Tested before Purchase, so a repeated answer for an item already owned costs nothing.
  if (!item || item->isunlcok.get()) return;
  if (!CoinPurse::Purchase(item->money.get())) {
    // Kept so that OfferAgain can tell whether the cell still shows the item the player could not
    // afford.
    pendingItem_ = item->Key();
    InfoWindowsCtrl::AddInfo(&object(), InfoWindowsCtrl::notEnoughMoney, "GoShop", false,
                             "OfferAgain");
    return;
  }
  Unlocked(*item);
}

// The advert is the payment, so no coins are taken. An empty key stands for the item now shown, as
// in BuyYes.
void CarItemsView::WatchBuyOk(std::string itemKey) {
  std::shared_ptr<ItemRecord> item = Find(itemKey.empty() && data ? data->Key() : itemKey);
  if (!item || item->isunlcok.get()) return;
  Unlocked(*item);
}

// Reopens the offer through OnClick, which also previews the item again. If the cell has moved on
// to another item, nothing happens, so the player is not offered the wrong one.
void CarItemsView::OfferAgain() {
  if (data && data->Key() == pendingItem_) OnClick();
}

void CarItemsView::GoShop() {
  if (Velmora::Widget::WidgetManager* stack = Velmora::Widget::WidgetManager::Instance()) {
    stack->Push(Velmora::Widget::WidgetName::ShopPanel, true, false, false, false, true);
  }
}

}  // namespace tipper
