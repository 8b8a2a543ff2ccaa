#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "game/ui/panels/widget.h"

namespace tipper {

class Button;
class HorizontalLayoutGroup;
class RectTransform;
class GetRewardAnim;
class RewardWatchAdButtonItem;
class Text;
class UiImage;

/// What follows the last day of the row.
enum class loopType : int { continueLastDay = 0, restart = 1 };
std::span<const EnumName<loopType>> EnumNames(loopType);

/// A day cell of the daily bonus. Its wired events pay: `todayReward` for the
/// normal reward, `watchADsReward` for the advert one.
class OneDayItem : public Component {
 public:
  static void Describe(Type<OneDayItem>& type);

  virtual void Int() {}
  virtual void GetNomalReward(std::function<void()> callback);
  virtual void GetADsReward(std::function<void()> callback);
  virtual void SetGetNomalReward(bool /*isNomal*/) {}
  virtual void SetWatchAds() {}
  virtual void SetToHasGet() {}
  virtual void SetTodayChoosed() {}
  virtual void InvokeRewardEvent(bool nomalReward, bool watchAdsReward);

  Event<> todayReward;
  Event<> watchADsReward;

 protected:
  template <class T>
  static void DescribeBase(Type<T>& type);
};

/// The day cell used: coins with a floating "+N" before they are paid. A
/// payment still waiting for its text is settled at once, and once, when the
/// cell is disabled or destroyed (a scene change does both), or the
/// application pauses or quits.
class CoinItem : public OneDayItem {
 public:
  static void Describe(Type<CoinItem>& type);

  static constexpr const char* kTodayText = "Today";

  void Int() override;
  void GetNomalReward(std::function<void()> callback) override;
  void GetADsReward(std::function<void()> callback) override;
  void SetGetNomalReward(bool isNomal) override;
  void SetWatchAds() override;
  void SetToHasGet() override;
  void SetTodayChoosed() override;
  void InvokeRewardEvent(bool nomalReward, bool watchAdsReward) override;
  void PlaySound();

  Ref<SceneObject> nomalRewardShow;
  Ref<SceneObject> ADRewardShow;
  Ref<SceneObject> hasGotRewardShow;
  std::string sound;  ///< sound group of a paid reward
  Ref<Text> nomalReward;
  Ref<Text> ADReward;
  Ref<UiImage> icon;
  Ref<GetRewardAnim> nomalRewardAnim;
  Ref<GetRewardAnim> ADsRewardAnim;
  Ref<Text> dayText;

 private:
  void OnCreate() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnAppPause(bool paused) override;
  void OnAppQuit() override;
  void PayAfter(GetRewardAnim* anim, std::function<void()> callback);
  void Settle();

  std::vector<std::function<void()>> pending_;
};

/// Decides when a day's rewards may be claimed, shows the row's states and
/// raises the cells' paying events. Each reward is paid at most once a day.
class DailyBonusControl : public Component {
 public:
  static void Describe(Type<DailyBonusControl>& type);

  /// Day of year, 1 to 366, of the last first entry of a day.
  static constexpr const char* kFirstEnterKey = "IsFirstEnter_TodayData";
  /// The local date (year × 1000 + day of year) the day was last moved on.
  static constexpr const char* kDayStepKey = "DayStepDate";

  void CheckIsNewDay();
  void FreshDayState();
  void OnClickGetRewards();
  void OnClickGetRewards_Delay(float delayTime);
  void GetRewards(bool nomalReward, bool watchAdsReward);
  void OnClickWatchVideo(RewardWatchAdButtonItem& button);
  void FinishWatchAd();
  bool HasGot_NomalReward() const;
  bool HasGot_ADsReward() const;
  /// Today's cell, within the row; -1 with no cells.
  int TodayIndex() const;

  static bool HasGotNomalReward();
  static bool HasGotAdsReward();
  static bool TodayIsFirstEnterGame();
  static Event<>& OnGetReward();

  loopType dayLoop = loopType::restart;
  std::vector<Ref<OneDayItem>> dayList;
  Ref<RewardWatchAdButtonItem> watchAdToGetMoreReward;
  Ref<Button> getRewardButton;
  std::string NowDay = "NowDay";
  std::string DayNumber = "DayNumber";
  std::string HasGotReward = "HasGotReward";
  std::string HasGotADsReward = "HasGotADsReward";

 private:
  void OnStart() override;
  void ShowButtons(bool advert, bool claim);
  void Claimed();

  static AppStatic<Event<>> onGetReward;
  // A claim whose cell's text is still flying; it is marked taken when paid.
  bool normalFlying_ = false;
  bool advertFlying_ = false;
};

/// One day's figures of the reward table.
struct DayData {
  static void Describe(Struct<DayData>& type);
  std::string dayname = "DAY1";
  std::string moneyicon;
  int money = 0;
  int aDMoney = 0;
  bool operator==(const DayData&) const = default;
};

/// Writes the reward table into the cells' texts.
class DayBonusData : public Component {
 public:
  static void Describe(Type<DayBonusData>& type);

  void FreshData();

  Ref<DailyBonusControl> dailyBonusControl;
  std::vector<DayData> datDatas;

 private:
  void OnStart() override;
};

/// Keeps today's cell in view when the row is longer than the panel shows.
class DayLayoutMove : public Component {
 public:
  static void Describe(Type<DayLayoutMove>& type);

  static constexpr float kFreshDelay = 0.2f;  ///< seconds of game time
  static constexpr float kMoveSeconds = 1;

  void FreshPosition();
  /// The cell to line up: today's, but never one of the first half-view.
  int Daynumber() const;
  bool doFresh() const;

  Ref<RectTransform> LayoutRoot;
  Ref<DailyBonusControl> dailyBonusControl;
  Ref<HorizontalLayoutGroup> horizontalLayoutGroup;
  float offset_XX = 0;  ///< canvas units
  int showNumber = 5;   ///< cells in view at once
  bool AlwaysUpdatePosition = false;
  float LayoutRootX = 0;

 private:
  void OnStart() override;
  void OnFrame() override;
  float CellX() const;
  float LeftPadding() const;
  float moveTime_ = 0;
  float target_ = 0;
  bool moving_ = false;
};

/// The daily bonus panel of the stack.
class DailyPanelW : public Velmora::Widget::Widget {
 public:
  static void Describe(Type<DailyPanelW>& type);
};

}  // namespace tipper
