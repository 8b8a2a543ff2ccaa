/*
 * Drives the bar over the menus, the coin counter, the shop panel's hooks and the shop's rewarded
 * advert. The bar opens panels on the shared widget stack and keeps the highlights of its daily
 * and settings buttons in step with it, checking again after a short delay. The advert keeps its
 * count, its permission and the end of its wait in preferences, so OnStart can rebuild the state
 * that OnFrame then advances. A reward goes into CoinPurse, and the counter picks up the new
 * balance on its next poll.
 */
#include "game/progression/screens/top_bar.h"

#include <cmath>

#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/type.h"
#include "engine/tween/tweens.h"
#include "game/foundation/flow/change_scene.h"
#include "game/foundation/messaging/notification_center.h"
#include "game/foundation/util/extensity_method.h"
#include "game/progression/economy/coins.h"
#include "game/progression/screens/daily_bonus.h"
#include "game/services/sdk_manager.h"
#include "game/services/year_stamp.h"
#include "game/ui/controls/three_state_button.h"
#include "game/ui/panels/widget_manager.h"
#include "game/ui/tweens/ui_tween.h"
#include "platform/preferences.h"

namespace tipper {

using Velmora::Widget::WidgetManager;
using Velmora::Widget::WidgetName;

namespace {

constexpr const char* kShopScene = "Shop";

bool RewardReady() {
  SDKManager* facade = SDKManager::Instance();
  return facade && facade->IsRewardAdReady();
}

}  // namespace

// ---- TopBarW ----

void TopBarW::Describe(Type<TopBarW>& type) {
  type.Base<Velmora::Widget::Widget>()
      .Field("settingButton", &TopBarW::settingButton)
      .Field("dailyButton", &TopBarW::dailyButton)
      .Field("cashButton", &TopBarW::cashButton)
      .Operation("OnDailyClick", &TopBarW::OnDailyClick)
      .Operation("OnCashClick", &TopBarW::OnCashClick)
      .Operation("OnShopClick", &TopBarW::OnShopClick)
      .Operation("OnSettingClick", &TopBarW::OnSettingClick)
      .Operation("OnBack", &TopBarW::OnBack)
      .Operation("SetAllUnchoosed", &TopBarW::SetAllUnchoosed)
      .Operation("FreshRedPointSymbol", &TopBarW::FreshRedPointSymbol)
      .Operation("ChechTweenOverButtonState", &TopBarW::ChechTweenOverButtonState);
}

void TopBarW::OnCreate() {
  Widget::OnCreate();
  // The listeners belong to this bar and go with it.
  if (dailyButton && dailyButton->_button) {
    dailyButton->_button->onClick.AddListener(*this, [this] { OnDailyClick(); });
  }
  if (cashButton) cashButton->onClick.AddListener(*this, [this] { OnCashClick(); });
  if (settingButton && settingButton->_button) {
    settingButton->_button->onClick.AddListener(*this, [this] { OnSettingClick(); });
  }
}

void TopBarW::OnStart() {
  SetAllUnchoosed();
  NotificationCenter& bus = NotificationCenter::DefaultCenter();
  bus.AddObserver(*this, "SetAllUnchoosed");
  bus.AddObserver(*this, "FreshRedPointSymbol");
  DailyBonusControl::OnGetReward().AddListener(*this, [this] { FreshRedPointSymbol(); });
  LightDailyButton();
}

void TopBarW::LightDailyButton() {
  if (dailyButton) dailyButton->SetLight(!DailyBonusControl::HasGotAdsReward());
}

void TopBarW::SetAllUnchoosed() {
  if (dailyButton) dailyButton->SetChoosed(false);
  if (settingButton) settingButton->SetChoosed(false);
}

void TopBarW::FreshRedPointSymbol() {
  // The reward state is read when the delay ends, not now, and unscaled time lets the three
  // seconds pass even while the game's time scale is zero.
  Tweens::DelayedCall(*this, kRedPointDelay, [this] { LightDailyButton(); }).SetUnscaled();
}

void TopBarW::OnBack() {
  SetAllUnchoosed();
  WidgetManager* stack = WidgetManager::Instance();
  if (stack && stack->nowStackSize() > 0) stack->Pop(true);
}

void TopBarW::OnShopClick() {
  SetAllUnchoosed();
  if (WidgetManager* stack = WidgetManager::Instance()) {
    stack->Push(WidgetName::ShopPanel, true, false, false, false, true);
  }
}

// Toggles the panel by the button's own highlight. On opening, both highlights are cleared before
// the daily one is set, so coming from the settings panel doesn't leave two buttons lit.
void TopBarW::OnDailyClick() {
  if (dailyButton && dailyButton->choosed) {
    OnBack();
  } else if (WidgetManager* stack = WidgetManager::Instance()) {
    stack->Push(WidgetName::DailyPanel, true, true, false, false, true);
    SetAllUnchoosed();
    if (dailyButton) dailyButton->SetChoosed(true);
  }
  Tweens::DelayedCall(*this, kButtonCheckDelay, [this] { ChechTweenOverButtonState(); });
}

void TopBarW::OnSettingClick() {
  if (settingButton && settingButton->choosed) {
    OnBack();
    UITween::HideTween(kSettingTween);
  } else if (WidgetManager* stack = WidgetManager::Instance()) {
    stack->Push(WidgetName::SettingPanel, true, false, false, false, true);
    SetAllUnchoosed();
    if (settingButton) settingButton->SetChoosed(true);
    UITween::ShowTween(kSettingTween);
  }
  Tweens::DelayedCall(*this, kButtonCheckDelay, [this] { ChechTweenOverButtonState(); });
}

// Corrects the highlights once the stack has had time to settle. No manager or an empty stack
// clears them; a top panel whose object is already inactive is reported through SetPopOver and
// clears them too; an active top panel keeps them.
void TopBarW::ChechTweenOverButtonState() {
  WidgetManager* stack = WidgetManager::Instance();
  if (!stack || stack->nowStackSize() == 0) {
    SetAllUnchoosed();
    return;
  }
  Widget* top = stack->GetTopWidget();
  if (top && !top->object().activeSelf()) {
    stack->SetPopOver(top->Id());
    SetAllUnchoosed();
  }
}

// ---- Coins ----

void Coins::Describe(Type<Coins>& type) {
  type.Field("text", &Coins::text, Required)
      .Operation("FreashCoins", &Coins::FreashCoins)
      .Operation("OnShop", &Coins::OnShop);
}

void Coins::OnStart() {
  FreashCoins();
  // Repeats by operation name, so "FreashCoins" must match Describe. The direct call above fills
  // the text at once; a later change of balance shows within about half a second.
  InvokeRepeating("FreashCoins", kFirstRefresh, kRefreshPeriod);
}

void Coins::FreashCoins() {
  if (text) text->SetText(std::to_string(CoinPurse::Balance()));
}

void Coins::OnShop() { ChangeScene::StartChange(kShopScene, ChangeScene::kMenuSpeed); }

std::string Coins::ToSeparatedNumber(const std::string& targetString, int targetSeparatedCount,
                                     const std::string& targetSeparatedString) {
  return ExtensityMethod::ToSeparatedNumber(targetString, targetSeparatedCount,
                                            targetSeparatedString);
}

// ---- ShopW ----

void ShopW::Describe(Type<ShopW>& type) {
  type.Base<Velmora::Widget::Widget>()
      .Operation("OnShopShow", &ShopW::OnShopShow)
      .Operation("OnShopHide", &ShopW::OnShopHide);
}

void ShopW::OnCreate() {
  Widget::OnCreate();
  OnShow.AddListener(*this, [this] { OnShopShow(); });
  OnHide.AddListener(*this, [this] { OnShopHide(); });
}

void ShopW::OnShopShow() { UITween::HideTween(kCoinAdderTween); }
void ShopW::OnShopHide() { UITween::ShowTween(kCoinAdderTween); }

// ---- ShopWacthAd ----

void ShopWacthAd::Describe(Type<ShopWacthAd>& type) {
  type.Base<SDKComponent>()
      .Field("text", &ShopWacthAd::text)
      .Field("coinCount", &ShopWacthAd::coinCount)
      .Operation("OnWatchVideo", &ShopWacthAd::OnWatchVideo)
      .Operation("OnRewardAdCompleted", &ShopWacthAd::OnRewardAdCompleted)
      .Operation("ChangeCoin", &ShopWacthAd::ChangeCoin);
}

// Picks between the offer and the no-advert view from nowAdState alone; the callers deal with the
// wait view, since this leaves it untouched.
void ShopWacthAd::ShowAdvertState() {
  if (nowAdState) {
    UITween::SetTweenTarget(kWatchTween);
    UITween::SetTweenHide(kNoAdTween);
  } else {
    UITween::SetTweenHide(kWatchTween);
    UITween::SetTweenTarget(kNoAdTween);
  }
}

void ShopWacthAd::OnStart() {
  nowAdState = RewardReady();
  if (Prefs().GetInt(kCanWatchKey, 1) == 1) {
    ShowAdvertState();
    UITween::SetTweenHide(kWaitTween);
    return;
  }
  // An unreadable stamp is no wait.
  std::optional<double> end = YearStamp::Parse(Prefs().GetString(kLastTimeKey));
  if (!end) {
    Prefs().SetInt(kCanWatchKey, 1);
    ShowAdvertState();
    UITween::SetTweenHide(kWaitTween);
    return;
  }
  // The stored end isn't compared with the clock here; a wait that ran out while the game was
  // closed is left for OnFrame's check to end.
  lastTime = *end;
  wait = true;
  UITween::SetTweenHide(kWatchTween);
  UITween::SetTweenHide(kNoAdTween);
  UITween::SetTweenTarget(kWaitTween);
}

void ShopWacthAd::OnFrame() {
  // Readiness is polled only until it turns true and then holds until a reward completes. During a
  // wait it is just remembered, and ShowAdvertState uses it when the wait ends.
  if (!nowAdState && RewardReady()) {
    nowAdState = true;
    if (!wait) {
      UITween::ShowTween(kWatchTween);
      UITween::HideTween(kNoAdTween);
      // The wait view is hidden too, because OnRewardAdCompleted shows it after every reward, even
      // one that starts no wait.
      UITween::HideTween(kWaitTween);
    }
  }
  if (!wait) return;
  const double now = YearStamp::Now();
  const float remaining = YearStamp::Remaining(lastTime, now);
  if (text) {
    // Rounds up so that a started minute counts whole: 61 seconds left gives 2, 60 gives 1. The
    // max keeps a time already past from showing as a negative number.
    const int minutes = std::max(0, static_cast<int>(std::ceil(remaining / 60)));
    text->SetText(std::to_string(minutes));
  }
  if (YearStamp::WaitOver(lastTime, now, kWaitSeconds)) {
    wait = false;
    Prefs().SetInt(kCanWatchKey, 1);
    ShowAdvertState();
    UITween::SetTweenHide(kWaitTween);
  }
}

void ShopWacthAd::OnWatchVideo() {
  if (wait) return;
  if (SDKManager* facade = SDKManager::Instance()) facade->WatchRewardAd(*this);
}

void ShopWacthAd::OnRewardAdCompleted() {
  Log::Info("{}OnRewardAdCompleted -> Add Coin Count :{}", object().name(), coinCount);
  CoinPurse::Add(coinCount);
  // The end is written after every reward, but OnStart reads it only when kCanWatchKey is not 1.
  Prefs().SetString(kLastTimeKey, YearStamp::ToText(YearStamp::Now() + kWaitSeconds));
  const int times = Prefs().GetInt(kTimesKey, 0) + 1;
  // From a stored 0, the first two rewards save 1 and 2 and leave wait off; the third makes 3,
  // which withdraws the permission, resets the count and starts the wait.
  if (times < kTimesBeforeWait) {
    Prefs().SetInt(kTimesKey, times);
    wait = false;
  } else {
    Prefs().SetInt(kCanWatchKey, 0);
    Prefs().SetInt(kTimesKey, 0);
    wait = true;
  }
  // Makes OnFrame look for a ready advert again before the offer returns.
  nowAdState = false;
  // Read back from the stored text, so this run and a restarted one count towards the same value.
  lastTime = YearStamp::Parse(Prefs().GetString(kLastTimeKey)).value_or(0);
  UITween::SetTweenHide(kWatchTween);
  UITween::SetTweenHide(kNoAdTween);
  UITween::SetTweenTarget(kWaitTween);
}

void ShopWacthAd::ChangeCoin(int count) { CoinPurse::Add(count); }

}  // namespace tipper
