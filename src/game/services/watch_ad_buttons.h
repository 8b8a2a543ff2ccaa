#pragma once

#include <functional>
#include <string>

#include "engine/canvas/graphic.h"
#include "engine/canvas/pointer_events.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/event.h"
#include "game/services/sdk_component.h"

namespace tipper {

/// The notice shown when a player asks for an advert and none is there.
inline constexpr const char* kNoAdvertNotice =
    "No Ad Available!\nPLEASE CHECK YOUR INTERNET CONNECTION.";
/// Shows the no-advert notice as a tip, asked by `asker`.
void ShowNoAdvertNotice(SceneObject& asker);

/// Sets a button's object active as `flag` when it differs; skips a missing one.
void ToggleButtonActive(Button* target, bool flag);
/// The same for any scene object.
void ToggleObjectActive(SceneObject* target, bool flag);

/// Breathes between scale 1 and 1.1 and grows a little more while pressed.
/// Runs in game time, so it stands still while the game is paused.
class WatchAdGetRewardButtonEffect : public Component,
                                     public PointerDownHandler,
                                     public PointerUpHandler {
 public:
  static void Describe(Type<WatchAdGetRewardButtonEffect>& type);

  static constexpr float kBreathSpeed = 0.2f;  ///< scale units a second

  bool clickEffect = true;
  bool IsAnimate = true;
  float animteValue = 0.1f;
  float clickvalue = 0.1f;
  float nowValue = 1;
  float nowDir = 1;
  float clickDir = 0;

 private:
  void OnFrame() override;
  void OnPointerDown(PointerEventData& event) override;
  void OnPointerUp(PointerEventData& event) override;
};

/// A watch-for-a-reward button with a limit: after `watchTimes` rewards a wait
/// of `waitTime` seconds follows, shown as a countdown and kept across restarts.
class WatchAdGetReward : public SDKComponent {
 public:
  static void Describe(Type<WatchAdGetReward>& type);

  static constexpr float kRepeatGuardSeconds = 0.5f;

  void OnWatchVideo();
  void OnRewardAdCompleted() override;
  void OnNoAD();
  void FreshButtonState();
  static void ToggleButton(Button* target, bool flag);

  std::string CanWatchKey() const { return keyWord + "CanWatch"; }
  std::string LastReTimeKey() const { return keyWord + "LastReTime"; }
  std::string CanWatchTimesKey() const { return keyWord + "CanWatchTimes"; }

  std::string analyticsKeyWord;
  std::string keyWord;
  Ref<Button> watchAdButton;
  Ref<Button> waitAdButton;
  Ref<Button> noAdButton;
  Ref<Text> text;
  int watchTimes = 3;
  float waitTime = 600;  ///< seconds
  bool nowAdState = false;
  bool wait = false;
  double lastTime = 0;  ///< end of the wait, seconds-of-year stamp
  float keepTime = 0;   ///< repeat guard, seconds left
  Event<> OnReward;
  bool autoAddWatchAdButtonEffect = true;

 private:
  void OnStart() override;
  void OnFrame() override;
  void ReadWait();
  void EndWait();
};

/// A watch-for-a-reward button without a limit.
class WatchADsGetRewardNoWait : public SDKComponent {
 public:
  static void Describe(Type<WatchADsGetRewardNoWait>& type);

  void OnWatchVideo();
  void OnRewardAdCompleted() override;
  void FreshButtonState();

  std::string keyWord;
  Ref<Button> watchAdButton;
  Ref<Button> noAdButton;
  bool nowAdState = false;
  float keepTime = 0;
  Event<> OnReward;

 private:
  void OnStart() override;
  void OnFrame() override;
};

/// One object while an advert is ready, another while not.
class WatchAdButtonWithTwoStates : public SDKComponent {
 public:
  static void Describe(Type<WatchAdButtonWithTwoStates>& type);

  void OnClickWatchVideo();
  void OnRewardAdCompleted() override;
  void CheckAdState(bool ignorePreState);
  void CheckVidwoAdPreloadState();
  void SetAdState();
  static void ToggleActive(SceneObject* target, bool flag);

  std::string analyticsKeyWord;
  bool sendAnalyticsEvnet = true;
  bool adStateFlag = false;
  bool preAdStateFalg = true;
  Ref<SceneObject> availableObject;
  Ref<SceneObject> noAvailableObject;
  std::function<void()> onClickWatchVideoAnalyticsAction;
  Event<> onNoAvailable;
  Event<> OnReward;

 private:
  void OnCreate() override;
  void OnFrame() override;
};

/// The look and tap of a rewarded-advert button whose owner asks for the
/// advert; `Self` is the type its button-typed actions receive.
template <class Self>
class RewardWatchAdButtonBase : public SDKComponent {
 public:
  void OnClickWatchVideo();
  void OnClickNoAvailableVideo();
  void OnRewardAdCompleted() override;
  void SetAdState();

  bool adStateFlag = false;
  bool preAdStateFalg = true;
  Ref<SceneObject> adStateAvailableText;
  Ref<SceneObject> adStateNoAvailableText;
  Ref<UiImage> adStateImage;
  std::string availableSprite;
  std::string noAvailableSprite;
  std::function<void()> availableAction;
  std::function<void()> noAvailableAction;
  std::function<void()> finishWatchAdAction;
  std::function<void(Self&)> availableActionButton;
  std::function<void(Self&)> noAvailableActionButton;
  std::function<void(Self&)> finishWatchAdActionButton;
  bool showNoVailableAdDialog = true;

 protected:
  template <class T>
  static void DescribeCommon(Type<T>& type);
  void OnCreate() override;
  void OnFrame() override;
};

/// The rewarded-advert button of the question window, map buttons and level skip.
class RewardWatchAdButton : public RewardWatchAdButtonBase<RewardWatchAdButton> {
 public:
  static void Describe(Type<RewardWatchAdButton>& type);
};

/// Its twin for the daily bonus's day cells.
class RewardWatchAdButtonItem : public RewardWatchAdButtonBase<RewardWatchAdButtonItem> {
 public:
  static void Describe(Type<RewardWatchAdButtonItem>& type);
};

}  // namespace tipper
