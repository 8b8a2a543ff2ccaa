/*
 * Offers to unlock every car or every map in one go. A screen hands its record list to SetDatas,
 * which shows or hides the offer; when the unlock panel reports success, UnlockAllSuccess opens
 * the records, sends the notices and has the owning screen redraw. The lists hold shared pointers,
 * so the records opened here are the ones the screen displays.
 */
#include "game/progression/screens/unlock_all_items.h"

#include "engine/audio/audio.h"
#include "engine/core/object.h"
#include "engine/core/type.h"
#include "game/foundation/messaging/notification_center.h"
#include "game/progression/garage/garage.h"
#include "game/progression/screens/map_screens.h"
#include "game/progression/unlock_type_panel.h"

namespace tipper {

namespace {
constexpr const char* kPurchaseRewardEvent = "PurchaseRewardEvent";
}  // namespace

template <class T>
template <class Self>
void UnlockAllItems_Base<T>::DescribeBase(Type<Self>& type) {
  type.template Base<AnalyticsEvent>()
      .Field("unlockTypePanel", &Self::unlockTypePanel, Required)
      .Field("unlockSuccessMessages", &Self::unlockSuccessMessages)
      .Operation("FreshState", static_cast<void (Self::*)()>(&Self::FreshState))
      .Operation("PurchaseRewardEvent", static_cast<void (Self::*)()>(&Self::PurchaseRewardEvent))
      .Operation("UnlockAllSuccess", static_cast<void (Self::*)()>(&Self::UnlockAllSuccess));
}

template <class T>
void UnlockAllItems_Base<T>::OnStart() {
  AnalyticsEvent::OnStart();
  if (unlockTypePanel) {
    unlockTypePanel->UpdatePriceTexts();
    unlockTypePanel->SetUnlockAnalyticsAction(analyticsKeyWord);
    unlockTypePanel->SetUnlockSuccessCallback([this] { UnlockAllSuccess(); });
  }
  NotificationCenter::DefaultCenter().AddObserver(*this, kPurchaseRewardEvent);
}

template <class T>
void UnlockAllItems_Base<T>::SetDatas(std::vector<std::shared_ptr<T>> datas) {
  allDatas = std::move(datas);
  FreshState();
}

template <class T>
void UnlockAllItems_Base<T>::FreshState() {
  const bool show = IsInShowCondition();
  // Touches the active flag only on a change, so repeated refreshes cause no needless switching.
  if (object().activeSelf() != show) object().SetActive(show);
}

// An empty list, or one with just null entries, has nothing locked.
template <class T>
bool UnlockAllItems_Base<T>::HasLockItems(const std::vector<std::shared_ptr<T>>& list) {
  for (const std::shared_ptr<T>& item : list) {
    if (item && !item->isunlcok.get()) return true;
  }
  return false;
}

template <class T>
void UnlockAllItems_Base<T>::UnlockAllSuccess() {
  // The records are opened before the first notice, so listeners see the finished state. This
  // object also observes the closing event, having registered for it in OnStart.
  for (const std::shared_ptr<T>& item : allDatas) {
    if (item) SetItemUnlock(*item);
  }
  NotificationCenter& bus = NotificationCenter::DefaultCenter();
  for (const std::string& name : unlockSuccessMessages) bus.PostNotification(this, name);
  FreshState();
  bus.PostNotification(this, kPurchaseRewardEvent);
}

// The template bodies live in this .cpp, so another record type needs its own line here to link.
template class UnlockAllItems_Base<SceneDataRecord>;
template class UnlockAllItems_Base<CarRecord>;

void UnlockAllItems_Cars::Describe(Type<UnlockAllItems_Cars>& type) {
  DescribeBase(type);
  type.Field("targetGarage", &UnlockAllItems_Cars::targetGarage);
}

void UnlockAllItems_Cars::SetGarage(Garage* garage) {
  targetGarage = garage;
  // No garage means an empty list, which also drops the cars held before.
  SetDatas(garage ? garage->cars_all : RecordList<CarRecord>{});
}

void UnlockAllItems_Cars::UnlockAllSuccess() {
  UnlockAllItems_Base::UnlockAllSuccess();
  if (Audio::Exists()) Audio::Get().PlaySound("Buy");
  if (targetGarage) targetGarage->FreashPage();
}

void UnlockAllItems_Scenes::Describe(Type<UnlockAllItems_Scenes>& type) {
  DescribeBase(type);
  type.Field("targetSceneSelect", &UnlockAllItems_Scenes::targetSceneSelect);
}

void UnlockAllItems_Scenes::SetSceneSelect(SceneSelect* screen) {
  targetSceneSelect = screen;
  SetDatas(screen ? screen->sceneDatas : std::vector<std::shared_ptr<SceneDataRecord>>{});
}

void UnlockAllItems_Scenes::UnlockAllSuccess() {
  UnlockAllItems_Base::UnlockAllSuccess();
  // Reloads the existing cards and calls SetSceneSelect on the screen's offer, which rechecks its
  // visibility. That path doesn't lead back to UnlockAllSuccess, so it ends there.
  if (targetSceneSelect) targetSceneSelect->InitSceneItems();
}

}  // namespace tipper
