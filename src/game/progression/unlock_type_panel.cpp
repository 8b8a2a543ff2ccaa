/*
 * Lets the player unlock one item with coins or a rewarded advert, and shows the buttons or lock
 * masks that fit the item's key. The owner passes key, lock state, price and callback through
 * SetUnlockData; the panel keeps them, and both purchase handlers test lock state and key again
 * before acting. A coin purchase is settled within the click, while an advert finishes later in
 * OnRewardAdCompleted with the callback saved when it was asked for. Both paths end in
 * UnlockSuccess, which runs the callback and then raises the wired event. The static helpers read
 * the ways out of a key and switch objects and buttons.
 */
#include "game/progression/unlock_type_panel.h"

#include <exception>
#include <string>

#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/type.h"
#include "game/foundation/util/extensity_method.h"
#include "game/progression/economy/coins.h"
#include "game/services/analytics_event.h"
#include "game/services/sdk_manager.h"
#include "game/ui/dialogs/info_windows_ctrl.h"
#include "game/ui/panels/widget_manager.h"

namespace tipper {

namespace {

constexpr int kPriceGroup = 3;
constexpr const char* kPriceSeparator = ",";
constexpr const char* kByCoins = "ByCoins";
constexpr const char* kByAdvert = "ByWatch Ad";

/// Runs an analytics action; one that fails never stops the purchase.
void RunGuarded(const std::function<void()>& action, const char* what) {
  // An unset action is skipped, which is how an empty keyword turns the analytics off.
  if (!action) return;
  try {
    action();
  } catch (const std::exception& e) {
    Log::Error("{}{}", what, e.what());
  }
}

}  // namespace

void UnlockTypePanel::Describe(Type<UnlockTypePanel>& type) {
  // The strings are registered separately from the C++ identifiers, so renaming a member does not
  // rename its entry here.
  type.Base<SDKComponent>()
      .Field("showDubugLog", &UnlockTypePanel::showDubugLog)
      .Field("analyticsKeyWord", &UnlockTypePanel::analyticsKeyWord)
      .Field("coin", &UnlockTypePanel::coin)
      .Field("successAdditionAction", &UnlockTypePanel::successAdditionAction)
      .Field("unlockTypesRoot", &UnlockTypePanel::unlockTypesRoot)
      .Field("unlockTypeMaskRoot", &UnlockTypePanel::unlockTypeMaskRoot)
      .Field("coinPriceText", &UnlockTypePanel::coinPriceText)
      .Field("coinUnlockRoot", &UnlockTypePanel::coinUnlockRoot)
      .Field("coinUnlockMaskRoot", &UnlockTypePanel::coinUnlockMaskRoot)
      .Field("watchUnlockRoot", &UnlockTypePanel::watchUnlockRoot)
      .Field("watchUnlockMaskRoot", &UnlockTypePanel::watchUnlockMaskRoot)
      .Field("giftUnlockRoot", &UnlockTypePanel::giftUnlockRoot)
      .Field("giftUnlockMaskRoot", &UnlockTypePanel::giftUnlockMaskRoot)
      .Operation("UpdatePriceTexts", &UnlockTypePanel::UpdatePriceTexts)
      .Operation("UnLockByCashBuy", &UnlockTypePanel::UnLockByCashBuy)
      .Operation("UnLockByWatchAd", &UnlockTypePanel::UnLockByWatchAd)
      .Operation("UnLockByOnGift", &UnlockTypePanel::UnLockByOnGift)
      .Operation("OnRewardAdCompleted", &UnlockTypePanel::OnRewardAdCompleted)
      .Operation("ShowNoEnoughCoinsDialog", &UnlockTypePanel::ShowNoEnoughCoinsDialog)
      .Operation("ShowNoAdDialog", &UnlockTypePanel::ShowNoAdDialog)
      .Operation("GoShop", &UnlockTypePanel::GoShop);
}

void UnlockTypePanel::SetUnlockData(std::string_view unlockTypeKey, bool available, int price,
                                    std::function<void()> callback) {
  // The price goes in first, because SetUnlockType below may write it into the price text.
  coin = price;
  successCallback = std::move(callback);
  SetUnlockType(unlockTypeKey, available);
}

void UnlockTypePanel::SetUnlockSuccessCallback(std::function<void()> callback) {
  successCallback = std::move(callback);
}

void UnlockTypePanel::SetUnlockType(std::string_view unlockTypeKey, bool available) {
  // Copied, because the view may not outlive this call while later clicks still check the key.
  key_ = std::string(unlockTypeKey);
  available_ = available;
  ToggleOjectActive(unlockTypesRoot.get(), available);
  ToggleOjectActive(unlockTypeMaskRoot.get(), !available);
  // A way the key lacks has both its root and its mask off. For "CoinAndWatchAd" on a locked item,
  // the coin and advert roots go on and everything for gifts stays off; once the item is owned,
  // the coin and advert masks replace their roots.
  const bool c = CoinUnlockAvailable(unlockTypeKey);
  if (c) UpdatePriceTexts();
  ToggleOjectActive(coinUnlockRoot.get(), available && c);
  ToggleOjectActive(coinUnlockMaskRoot.get(), c && !available);
  const bool w = WatchUnlockAvailable(unlockTypeKey);
  ToggleOjectActive(watchUnlockRoot.get(), available && w);
  ToggleOjectActive(watchUnlockMaskRoot.get(), w && !available);
  const bool g = GiftUnlockAvailable(unlockTypeKey);
  ToggleOjectActive(giftUnlockRoot.get(), available && g);
  ToggleOjectActive(giftUnlockMaskRoot.get(), g && !available);
}

void UnlockTypePanel::SetUnlockAnalyticsAction(std::function<void()> coinClick,
                                               std::function<void()> coinSuccess,
                                               std::function<void()> watchClick,
                                               std::function<void()> watchSuccess) {
  coinClickAnalyticsAction = std::move(coinClick);
  coinSuccessAnalyticsAction = std::move(coinSuccess);
  watchAdClickAnalyticsAction = std::move(watchClick);
  watchAdSuccessAnalyticsAction = std::move(watchSuccess);
}

void UnlockTypePanel::SetUnlockAnalyticsAction(const std::string& keyword) {
  analyticsKeyWord = keyword;
  // An empty keyword clears all four actions, so none from an earlier item keeps reporting.
  if (keyword.empty()) {
    SetUnlockAnalyticsAction(nullptr, nullptr, nullptr, nullptr);
    return;
  }
  // Captures the keyword by value, since the action runs long after this call returns; the way is
  // a pointer to a string literal, which lives as long as the program.
  auto click = [keyword](const char* way) {
    return [keyword, way] { AnalyticsEvent::LogUnlockItemClickEvent(keyword, "", way); };
  };
  auto success = [keyword](const char* way) {
    return [keyword, way] { AnalyticsEvent::LogUnlockItemSuccessEvent(keyword, "", way); };
  };
  SetUnlockAnalyticsAction(click(kByCoins), success(kByCoins), click(kByAdvert),
                           success(kByAdvert));
}

void UnlockTypePanel::UpdatePriceTexts() {
  if (coinPriceText) {
    coinPriceText->SetText(
        ExtensityMethod::ToSeparatedNumber(std::to_string(coin), kPriceGroup, kPriceSeparator));
  }
}

void UnlockTypePanel::DebugLog(std::string_view what) const {
  if (showDubugLog) Log::Info("{} : {}", what, Time::realtimeSinceStartup());
}

void UnlockTypePanel::UnLockByCashBuy() {
  DebugLog("UnLockByCashBuy");
  // A way the key does not offer, or a thing already owned, pays nothing.
  if (!available_ || !CoinUnlockAvailable(key_)) return;
  // The click is reported before the purchase is tried, so attempts without enough coins are
  // counted too.
  RunGuarded(coinClickAnalyticsAction, "Invoke Click Action Error:");
  // Nothing is unlocked unless the purse accepts the price; a refusal leads to the dialog and
  // leaves the panel as it was.
  if (!CoinPurse::Purchase(coin)) {
    ShowNoEnoughCoinsDialog();
    return;
  }
  RunGuarded(coinSuccessAnalyticsAction, "Invoke Success Action Error:");
  UnlockSuccess(successCallback);
}

void UnlockTypePanel::UnLockByWatchAd() {
  DebugLog("UnLockByWatchAd");
  if (!available_ || !WatchUnlockAvailable(key_)) return;
  RunGuarded(watchAdClickAnalyticsAction, "Invoke Click Action Error:");
  SDKManager* facade = SDKManager::Instance();
  // A missing manager is handled like an advert that is not ready: the player gets the dialog and
  // no callback is saved.
  if (facade && facade->IsRewardAdReady()) {
    // The reward is bound to the thing asked for: the owner may show another
    // thing on this panel while the advert runs.
    advertCallback_ = successCallback;
    // Set before the advert is started, so a completion reported from inside that call is already
    // accepted.
    advertAsked_ = true;
    facade->WatchRewardAd(*this);
  } else {
    ShowNoAdDialog();
  }
}

void UnlockTypePanel::OnRewardAdCompleted() {
  // Ignores a completion this panel did not ask for, as well as a second one for the same request.
  if (!advertAsked_) return;
  advertAsked_ = false;
  RunGuarded(watchAdSuccessAnalyticsAction, "Invoke Success Action Error:");
  // The saved callback is taken out and the member emptied before it runs. If the callback asks
  // for another advert, the new request is then not overwritten. The explicit null is needed
  // because a moved-from std::function has an unspecified value.
  std::function<void()> asked = std::move(advertCallback_);
  advertCallback_ = nullptr;
  UnlockSuccess(asked);
}

void UnlockTypePanel::UnLockByOnGift() {
  // A gift is a marker: its own panel never unlocks it.
  DebugLog("UnLockByOnGift");
}

// Takes the callback as a parameter because the two ways differ: coins pass the current
// successCallback, an advert passes the one saved at its request. Without a callback the error is
// logged and the event is still raised.
void UnlockTypePanel::UnlockSuccess(const std::function<void()>& callback) {
  if (showDubugLog) {
    Log::Error("{} Unlock Type Panel Unlock Success : --> Time :{}", object().name(),
               Time::realtimeSinceStartup());
  }
  if (callback) {
    // A copy: the callback may hand this panel a new thing.
    std::function<void()> run = callback;
    run();
  } else {
    Log::Error("Success Callback is null");
  }
  // Only the event is guarded here; an exception from the callback above leaves this method before
  // the event is raised.
  try {
    successAdditionAction.Raise();
  } catch (const std::exception& e) {
    Log::Error("{}: unlock event failed: {}", Path(), e.what());
  }
}

void UnlockTypePanel::ShowNoEnoughCoinsDialog() {
  // The dialog gets the operation by name, so this string must stay the same as the one registered
  // in Describe.
  InfoWindowsCtrl::AddInfo(&object(), kNotEnoughCoinsText, "GoShop");
}

void UnlockTypePanel::ShowNoAdDialog() { InfoWindowsCtrl::AddInfo(&object(), kNoAdText, "", true); }

void UnlockTypePanel::GoShop() {
  using Velmora::Widget::WidgetManager;
  using Velmora::Widget::WidgetName;
  if (WidgetManager* stack = WidgetManager::Instance()) {
    stack->Push(WidgetName::ShopPanel, true, true, false, false, true);
  }
}

// ---- unlock ways ----

std::string_view UnlockTypePanel::WayName(UnlockTypeKeys way) {
  // These names are searched for inside keys, so their spelling carries meaning: "CoinAndWatchAd"
  // contains both "Coin" and "WatchAd" and therefore offers both ways, while "None" contains
  // neither of them nor "Gift".
  switch (way) {
    case UnlockTypeKeys::None:
      return "None";
    case UnlockTypeKeys::Coin:
      return "Coin";
    case UnlockTypeKeys::WatchAd:
      return "WatchAd";
    case UnlockTypeKeys::CoinAndWatchAd:
      return "CoinAndWatchAd";
    case UnlockTypeKeys::Gift:
      return "Gift";
  }
  return "";
}

bool UnlockTypePanel::UnlockTypeAvailable(std::string_view key, UnlockTypeKeys way) {
  // An empty key offers every way. Otherwise the way's name may stand anywhere in the key, so
  // "CoinAndWatchAd" passes for Coin, but the key "Coin" does not pass for CoinAndWatchAd.
  return key.empty() || key.find(WayName(way)) != std::string_view::npos;
}
bool UnlockTypePanel::UnlockTypeAvailable(const UnlockTypeRecord* record, UnlockTypeKeys way) {
  // A null record counts as an empty key and so offers every way.
  return UnlockTypeAvailable(record ? std::string_view(record->Key()) : std::string_view(), way);
}
bool UnlockTypePanel::CoinUnlockAvailable(std::string_view key) {
  return UnlockTypeAvailable(key, UnlockTypeKeys::Coin);
}
bool UnlockTypePanel::WatchUnlockAvailable(std::string_view key) {
  return UnlockTypeAvailable(key, UnlockTypeKeys::WatchAd);
}
bool UnlockTypePanel::GiftUnlockAvailable(std::string_view key) {
  return UnlockTypeAvailable(key, UnlockTypeKeys::Gift);
}
bool UnlockTypePanel::OnlyUnlockTypeAvailable(std::string_view key, UnlockTypeKeys way) {
  // Needs an exact match, unlike UnlockTypeAvailable: "CoinAndWatchAd" is not coin-only. An empty
  // key offers every way, so it is never the only way of anything.
  return !key.empty() && key == WayName(way);
}
bool UnlockTypePanel::OnlyUnlockTypeAvailable(const UnlockTypeRecord* record, UnlockTypeKeys way) {
  return OnlyUnlockTypeAvailable(record ? std::string_view(record->Key()) : std::string_view(),
                                 way);
}
bool UnlockTypePanel::OnlyCoinUnlockAvailable(std::string_view key) {
  return OnlyUnlockTypeAvailable(key, UnlockTypeKeys::Coin);
}
bool UnlockTypePanel::OnlyWatchUnlockAvailable(std::string_view key) {
  return OnlyUnlockTypeAvailable(key, UnlockTypeKeys::WatchAd);
}
bool UnlockTypePanel::OnlyGiftUnlockAvailable(std::string_view key) {
  return OnlyUnlockTypeAvailable(key, UnlockTypeKeys::Gift);
}

// ---- switching objects ----

void UnlockTypePanel::ToggleOjectActive(std::span<const Ref<SceneObject>> list, bool flag) {
  // Copied: switching one may destroy or add others.
  const std::vector<Ref<SceneObject>> copy(list.begin(), list.end());
  for (const Ref<SceneObject>& object : copy) ToggleOjectActive(object.get(), flag);
}

void UnlockTypePanel::ToggleOjectActive(SceneObject* object, bool flag) {
  // Compares the object's own flag, not whether its parents are active, and skips a call that
  // would change nothing.
  if (object && object->activeSelf() != flag) object->SetActive(flag);
}

void UnlockTypePanel::ToggleButtonInteractable(Button* button, bool flag) {
  if (button && button->interactable() != flag) button->SetInteractable(flag);
}

void UnlockTypePanel::ToggleButtonInteractable(std::span<const Ref<Button>> buttons, bool flag) {
  // Walks the caller's list without copying it, so the list must not change while the buttons are
  // switched.
  for (const Ref<Button>& button : buttons) ToggleButtonInteractable(button.get(), flag);
}

void UnlockTypePanel::InvokeAction(Event<>& event) { event.Raise(); }

}  // namespace tipper
