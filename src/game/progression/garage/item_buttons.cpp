/*
 * Shows paints, tyres and boards as buttons that sell a locked item or apply an owned one, and
 * lays those buttons out in a row. The list hands each button a shared record, whose unlock flag
 * decides how the button looks and what a click does. A click on an owned item posts a change
 * notification, while a locked one opens an offer that names the methods for its answers. Coins
 * and adverts both end in the same unlock step, which writes the flag into the record.
 */
#include "game/progression/garage/item_buttons.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/foundation/flow/change_scene.h"
#include "game/foundation/messaging/notification_center.h"
#include "game/progression/economy/coins.h"
#include "game/ui/dialogs/info_windows_ctrl.h"

namespace tipper {

namespace {

// Stays silent when no audio object exists, so Get is reached only after the check.
void PlayGroup(std::string_view group) {
  if (Audio::Exists()) Audio::Get().PlaySound(group);
}

/// The place of the object among its parent's children; 0 at a root.
int SiblingIndex(const SceneObject& object) {
  const SceneObject* parent = object.parent();
  if (!parent) return 0;
  const auto& siblings = parent->children();
  auto at = std::find(siblings.begin(), siblings.end(), &object);
  return static_cast<int>(at - siblings.begin());
}

}  // namespace

// OnClick and BuyYes hand BuyYes, SuccedWatchADs and GoShop to the dialogs as text, so those
// strings and the names given here must stay equal.
void ItemBuyButton::Describe(Type<ItemBuyButton>& type) {
  type.Field("paintColor", &ItemBuyButton::paintColor)
      .Field("button", &ItemBuyButton::button)
      .Field("carlock", &ItemBuyButton::carlock)
      .Field("needmoney", &ItemBuyButton::needmoney)
      .Field("type", &ItemBuyButton::type)
      .Field("installedSprite", &ItemBuyButton::installedSprite)
      .Operation("SetLock", &ItemBuyButton::SetLock)
      .Operation("SetUnLock", &ItemBuyButton::SetUnLock)
      .Operation("OnClick", &ItemBuyButton::OnClick)
      .Operation("ChangeData", &ItemBuyButton::ChangeData)
      .Operation("BuyYes", &ItemBuyButton::BuyYes)
      .Operation("SuccedWatchADs", &ItemBuyButton::SuccedWatchADs)
      .Operation("GoShop", &ItemBuyButton::GoShop);
}

// A null record still replaces the old one but leaves the look as it was; clicks then play their
// sound and do nothing else.
void ItemBuyButton::LoadData(std::shared_ptr<ItemRecord> item) {
  data = std::move(item);
  if (!data) return;
  if (data->isunlcok.get()) {
    SetUnLock();
  } else {
    SetLock();
  }
}

void ItemBuyButton::SetUnLock() {
  if (!data) return;
  if (paintColor) {
    paintColor->SetColor(data->paintcolor.get());
    if (type == ItemType::board) {
      paintColor->SetSprite(installedSprite);
      paintColor->SetNativeSize();
      // White replaces the record's colour set above, so that the installed sprite is drawn
      // untinted.
      paintColor->SetColor(Color::White());
    }
  }
  if (button) button->SetColor(Color::White());
  if (carlock) carlock->SetActive(false);
  if (needmoney) needmoney->SetText("");
}

void ItemBuyButton::SetLock() {
  if (!data) return;
  const Color shade(kLockedShade, kLockedShade, kLockedShade, 1);
  if (paintColor) {
    if (type == ItemType::paint) {
      Color c = data->paintcolor.get();
      // Half of each channel with full opacity: a paint of (0.8, 0.4, 0.2) shows as (0.4, 0.2,
      // 0.1) and is not see-through.
      paintColor->SetColor(Color(c.r * kLockedShade, c.g * kLockedShade, c.b * kLockedShade, 1));
    } else if (type == ItemType::wheel) {
      paintColor->SetColor(shade);
    } else {
      paintColor->SetNativeSize();
    }
  }
  if (button) button->SetColor(shade);
  if (carlock) carlock->SetActive(true);
  if (needmoney) needmoney->SetText(CoinPurse::Format(data->money.get()));
}

void ItemBuyButton::OnClick() {
  PlayGroup("Menu_Click01");
  if (!data) return;
  if (data->isunlcok.get()) {
    ChangeData();
    return;
  }
  const char* text = type == ItemType::paint   ? "Do you wanna unlock this PAINT?"
                     : type == ItemType::wheel ? "Do you wanna unlock this TYRE?"
                                               : "Do you wanna unlock this breast board?";
  // The last argument but one carries the price, and BuyYes reads the price from the record again
  // when it charges.
  InfoWindowsCtrl::AddInfo(&object(), text, "BuyYes", false, "", true,
                           static_cast<float>(data->money.get()), "SuccedWatchADs");
}

void ItemBuyButton::ChangeData() {
  const char* name = type == ItemType::paint   ? "ChangeColor"
                     : type == ItemType::wheel ? "ChangeWheel"
                                               : "ChangeBoard";
  NotificationCenter::DefaultCenter().PostNotification(this, name);
}

// The callers check that data is set. The flag is written before the change is posted, so a
// listener that reads the record finds the item owned, and the new item is applied at once.
void ItemBuyButton::Unlocked() {
  data->isunlcok = true;
  SetUnLock();
  ChangeData();
  PlayGroup("Buy");
}

void ItemBuyButton::BuyYes() {
  // A repeated answer for an owned item stops here, before Purchase could take the coins a second
  // time.
  if (!data || data->isunlcok.get()) return;
  // When the purchase is refused the item stays locked and the player is asked about going to the
  // shop instead.
  if (!CoinPurse::Purchase(data->money.get())) {
    InfoWindowsCtrl::AddInfo(&object(), InfoWindowsCtrl::notEnoughMoney, "GoShop");
    return;
  }
  Unlocked();
}

// The advert path skips the purse, but keeps the same guard against unlocking twice.
void ItemBuyButton::SuccedWatchADs() {
  if (data && !data->isunlcok.get()) Unlocked();
}

void ItemBuyButton::GoShop() { ChangeScene::StartChange("Shop", ChangeScene::kMenuSpeed); }

void ItemListCtrl::Describe(Type<ItemListCtrl>& type) {
  type.Field("plane", &ItemListCtrl::plane)
      .Field("copyobj", &ItemListCtrl::copyobj)
      .Field("itemSize", &ItemListCtrl::itemSize)
      .Field("itemButtonList", &ItemListCtrl::itemButtonList)
      .Operation("GetChildrenItemList", &ItemListCtrl::GetChildrenItemList);
}

void ItemListCtrl::OnStart() {
  // The template is only a pattern for copies, so it is hidden, and CreatList switches each copy
  // on.
  if (copyobj) copyobj->object().SetActive(false);
}

void ItemListCtrl::CreatList(const RecordList<ItemRecord>& items) {
  // Without a template the buttons already in place are filled in order. With 5 items and 3
  // buttons the first 3 items are shown and the shortfall is logged; with fewer items than buttons
  // the spare buttons are left untouched.
  if (!copyobj) {
    size_t count = std::min(items.size(), itemButtonList.size());
    if (count < items.size())
      Log::Error("{}: {} item buttons for {} items", Path(), count, items.size());
    for (size_t i = 0; i < count; ++i) {
      if (itemButtonList[i]) itemButtonList[i]->LoadData(items[i]);
    }
    return;
  }
  // Copies from an earlier call go first, so calling again replaces the row rather than adding to
  // it.
  for (const auto& copy : list) {
    if (copy) Destroy(*copy);
  }
  list.clear();
  if (!plane) return;
  // The width comes from itemSize and the spacing from kStepX, so changing one does not alter the
  // other: 4 items at the default size give a width of 400.
  plane->SetSizeDelta(Vec2(itemSize.x * static_cast<float>(items.size()), itemSize.y));
  for (size_t i = 0; i < items.size(); ++i) {
    SceneObject& copy = Instantiate(copyobj->object(), &plane->object());
    copy.transform().SetLocalScale(Vec3(1));
    copy.SetActive(true);
    if (auto* rect = copy.GetComponent<RectTransform>()) {
      // Copies sit at x = 50, 113, 176 and so on, 63 apart.
      rect->SetAnchoredPosition(Vec2(kStepX * static_cast<float>(i) + kFirstX, 0));
    }
    if (auto* item = copy.GetComponent<ItemBuyButton>()) item->LoadData(items[i]);
    list.emplace_back(&copy);
  }
}

void ItemListCtrl::GetChildrenItemList() {
  itemButtonList.clear();
  std::vector<ItemBuyButton*> found;
  // An explicit stack walks this object and everything below it. The last child is taken first, so
  // the buttons are found out of display order.
  std::vector<SceneObject*> pending{&object()};
  while (!pending.empty()) {
    SceneObject* at = pending.back();
    pending.pop_back();
    for (ItemBuyButton* button : at->GetComponents<ItemBuyButton>()) found.push_back(button);
    for (SceneObject* child : at->children()) pending.push_back(child);
  }
  // Sorts by place under each button's own parent. Buttons with equal places under different
  // parents keep the order in which the walk met them.
  std::stable_sort(found.begin(), found.end(), [](ItemBuyButton* a, ItemBuyButton* b) {
    return SiblingIndex(a->object()) < SiblingIndex(b->object());
  });
  for (ItemBuyButton* button : found) itemButtonList.emplace_back(button);
}

}  // namespace tipper
