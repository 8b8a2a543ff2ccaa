#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/services/sdk_component.h"
#include "game/ui/panels/widget.h"

namespace tipper {

class Button;
class Text;
class ThreeStateButton;

/// The bar over the menus: daily bonus (with its red dot while today's
/// advert reward waits), coins (the shop) and settings. Placed in its scene.
class TopBarW : public Velmora::Widget::Widget {
 public:
  static void Describe(Type<TopBarW>& type);

  static constexpr float kRedPointDelay = 3;        ///< seconds of real time
  static constexpr float kButtonCheckDelay = 0.6f;  ///< seconds of game time
  static constexpr const char* kSettingTween = "SettingButton";

  void OnDailyClick();
  void OnCashClick() { OnShopClick(); }
  void OnShopClick();
  void OnSettingClick();
  void OnBack();
  void SetAllUnchoosed();
  void FreshRedPointSymbol();
  void ChechTweenOverButtonState();

  Ref<ThreeStateButton> settingButton;
  Ref<ThreeStateButton> dailyButton;
  Ref<Button> cashButton;

 protected:
  void OnCreate() override;

 private:
  void OnStart() override;
  void LightDailyButton();
};

/// The player's coins as a plain number, refreshed twice a second.
class Coins : public Component {
 public:
  static void Describe(Type<Coins>& type);

  static constexpr float kRefreshPeriod = 0.5f;  ///< seconds
  static constexpr float kFirstRefresh = 0.01f;  ///< seconds

  void FreashCoins();
  void OnShop();
  static std::string ToSeparatedNumber(const std::string& targetString, int targetSeparatedCount,
                                       const std::string& targetSeparatedString);

  Ref<Text> text;

 private:
  void OnStart() override;
};

/// The shop panel: the coin-adder button hides while it is up.
class ShopW : public Velmora::Widget::Widget {
 public:
  static void Describe(Type<ShopW>& type);

  static constexpr const char* kCoinAdderTween = "CoinAdder";

  void OnShopShow();
  void OnShopHide();

 protected:
  void OnCreate() override;
};

/// The shop's rewarded advert: `coinCount` coins, at most three times before
/// a wait of ten minutes that survives restarts.
class ShopWacthAd : public SDKComponent {
 public:
  static void Describe(Type<ShopWacthAd>& type);

  static constexpr const char* kCanWatchKey = "CanWatch";
  static constexpr const char* kTimesKey = "CanWatchTimes";
  static constexpr const char* kLastTimeKey = "LastReTime";
  static constexpr int kTimesBeforeWait = 3;
  static constexpr double kWaitSeconds = 600;
  static constexpr const char* kWatchTween = "WatchAd";
  static constexpr const char* kNoAdTween = "NoAdToWatch";
  static constexpr const char* kWaitTween = "Wait";

  void OnWatchVideo();
  void OnRewardAdCompleted() override;
  void ChangeCoin(int count);

  bool nowAdState = false;
  bool wait = false;
  double lastTime = 0;  ///< end of the wait, seconds-of-year stamp
  Ref<Text> text;       ///< minutes left
  int coinCount = 1000;

 private:
  void OnStart() override;
  void OnFrame() override;
  void ShowAdvertState();
};

}  // namespace tipper
