#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/foundation/data/records.h"
#include "game/services/sdk_component.h"

namespace tipper {

class Button;
class SceneObject;
class Text;

/// Offers the ways to unlock one thing (a vehicle, a map, a whole group):
/// coins, a rewarded advert or a gift marker, as the thing's unlock-type key
/// names them. Coins go through the purse; success runs the owner's callback
/// and then the wired `successAdditionAction`.
class UnlockTypePanel : public SDKComponent {
 public:
  static void Describe(Type<UnlockTypePanel>& type);

  static constexpr const char* kNoAdText =
      "No Ad Available!\nPLEASE CHECK YOUR INTERNET CONNECTION.";
  static constexpr const char* kNotEnoughCoinsText = "Not enough cash!\nDo you want to buy some?";

  /// `available`: the thing is still locked.
  void SetUnlockData(std::string_view unlockTypeKey, bool available, int price,
                     std::function<void()> callback);
  /// For any record with `unlockType`, `isunlcok` and `money`.
  template <class R>
  void SetUnlockData(R& record, std::function<void()> callback) {
    const auto& type = record.unlockType.get();
    SetUnlockData(type ? std::string_view(type->Key()) : std::string_view(), !record.isunlcok.get(),
                  record.money.get(), std::move(callback));
  }
  void SetUnlockSuccessCallback(std::function<void()> callback);
  void SetUnlockType(std::string_view unlockTypeKey, bool available);
  void SetUnlockAnalyticsAction(std::function<void()> coinClick, std::function<void()> coinSuccess,
                                std::function<void()> watchClick,
                                std::function<void()> watchSuccess);
  void SetUnlockAnalyticsAction(const std::string& keyword);
  void UpdatePriceTexts();

  void UnLockByCashBuy();
  void UnLockByWatchAd();
  void UnLockByOnGift();
  void OnRewardAdCompleted() override;
  void ShowNoEnoughCoinsDialog();
  void ShowNoAdDialog();
  void GoShop();

  // ---- unlock ways of a key ----
  static bool UnlockTypeAvailable(std::string_view key, UnlockTypeKeys way);
  static bool UnlockTypeAvailable(const UnlockTypeRecord* record, UnlockTypeKeys way);
  static bool CoinUnlockAvailable(std::string_view key);
  static bool WatchUnlockAvailable(std::string_view key);
  static bool GiftUnlockAvailable(std::string_view key);
  static bool OnlyUnlockTypeAvailable(std::string_view key, UnlockTypeKeys way);
  static bool OnlyUnlockTypeAvailable(const UnlockTypeRecord* record, UnlockTypeKeys way);
  static bool OnlyCoinUnlockAvailable(std::string_view key);
  static bool OnlyWatchUnlockAvailable(std::string_view key);
  static bool OnlyGiftUnlockAvailable(std::string_view key);
  static std::string_view WayName(UnlockTypeKeys way);

  // ---- switching objects ----
  /// Switches each object whose own flag differs from `flag`; missing ones
  /// are skipped.
  static void ToggleOjectActive(std::span<const Ref<SceneObject>> list, bool flag);
  static void ToggleOjectActive(SceneObject* object, bool flag);
  static void ToggleButtonInteractable(Button* button, bool flag);
  static void ToggleButtonInteractable(std::span<const Ref<Button>> buttons, bool flag);
  static void InvokeAction(Event<>& event);

  bool showDubugLog = false;
  std::string analyticsKeyWord;
  int coin = 0;  ///< price in coins
  Event<> successAdditionAction;
  Ref<SceneObject> unlockTypesRoot;
  Ref<SceneObject> unlockTypeMaskRoot;
  Ref<Text> coinPriceText;
  Ref<SceneObject> coinUnlockRoot;
  Ref<SceneObject> coinUnlockMaskRoot;
  Ref<SceneObject> watchUnlockRoot;
  Ref<SceneObject> watchUnlockMaskRoot;
  Ref<SceneObject> giftUnlockRoot;
  Ref<SceneObject> giftUnlockMaskRoot;

  std::function<void()> successCallback;
  std::function<void()> coinClickAnalyticsAction;
  std::function<void()> coinSuccessAnalyticsAction;
  std::function<void()> watchAdClickAnalyticsAction;
  std::function<void()> watchAdSuccessAnalyticsAction;

 private:
  void UnlockSuccess(const std::function<void()>& callback);
  void DebugLog(std::string_view what) const;
  /// Whether the thing is still locked, as the owner last said; a panel
  /// whose owner sets only the callback (an unlock-all) offers every way.
  bool available_ = true;
  std::string key_;
  std::function<void()> advertCallback_;  ///< the thing an advert was asked for
  bool advertAsked_ = false;
};

}  // namespace tipper
