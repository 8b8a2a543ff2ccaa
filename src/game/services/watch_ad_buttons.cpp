/*
 * Buttons that offer a reward for a watched video and change their look as adverts come and go.
 * The components ask RewardReady every frame and show or hide objects to match. A tap passes the
 * component itself to AskForVideo or, in the RewardWatchAdButtonBase twins, runs callbacks.
 * OnRewardAdCompleted then hands out the reward through OnReward or the finish callbacks.
 * WatchAdGetReward also keeps a wait between rewards in preferences and picks it up again in
 * OnStart.
 */
#include "game/services/watch_ad_buttons.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/services/analytics_event.h"
#include "game/services/sdk_manager.h"
#include "game/services/year_stamp.h"
#include "game/ui/dialogs/info_windows_ctrl.h"
#include "platform/preferences.h"

namespace tipper {

namespace {

// Without a facade the answer is "not ready", so the buttons fall back to their no-advert look.
bool RewardReady() {
  SDKManager* facade = SDKManager::Instance();
  return facade && facade->IsRewardAdReady();
}

// The requester is handed over as the one to reward. Without a facade the request is dropped and
// no notice is shown.
void AskForVideo(SDKComponent& requester) {
  if (SDKManager* facade = SDKManager::Instance()) facade->WatchRewardAd(requester);
}

// An effect already on the button is reused, so a second call does not stack another; its
// IsAnimate is overwritten either way.
void AddEffect(Button* button, bool animate) {
  if (!button) return;
  auto* effect = button->GetComponent<WatchAdGetRewardButtonEffect>();
  if (!effect) effect = &button->object().AddComponent<WatchAdGetRewardButtonEffect>();
  effect->IsAnimate = animate;
}

}  // namespace

void ShowNoAdvertNotice(SceneObject& asker) {
  InfoWindowsCtrl::AddInfo(&asker, kNoAdvertNotice, "", true, "", false, 0, "");
}

// Callers run this every frame, so SetActive is called only on a real change. The test reads the
// object's own flag, not that of its parents, and an absent target is skipped.
void ToggleObjectActive(SceneObject* target, bool flag) {
  if (target && target->activeSelf() != flag) target->SetActive(flag);
}

void ToggleButtonActive(Button* target, bool flag) {
  if (target) ToggleObjectActive(&target->object(), flag);
}

// ---- WatchAdGetRewardButtonEffect ----

void WatchAdGetRewardButtonEffect::Describe(Type<WatchAdGetRewardButtonEffect>& type) {
  type.Field("clickEffect", &WatchAdGetRewardButtonEffect::clickEffect)
      .Field("IsAnimate", &WatchAdGetRewardButtonEffect::IsAnimate)
      .Field("animteValue", &WatchAdGetRewardButtonEffect::animteValue)
      .Field("clickvalue", &WatchAdGetRewardButtonEffect::clickvalue);
}

// Moves the scale towards a target by at most dt, that is one unit of scale a second, and never
// past it. With nowValue 1 and clickvalue 0.1, a press aims at 1.1 and a release at 1 again. Only
// x is read, and y and z are set to match it.
void WatchAdGetRewardButtonEffect::OnFrame() {
  float dt = Time::deltaTime();
  float target = nowValue * (1 + clickvalue * clickDir);
  Vec3 scale = transform().localScale();
  float now = scale.x;
  float step = std::min(std::abs(target - now), dt);
  now += target > now ? step : -step;
  transform().SetLocalScale(Vec3(now, now, now));
  // The press effect above still works without the breathing; nowValue then stays where it is.
  if (!IsAnimate) return;
  nowValue += dt * nowDir * kBreathSpeed;
  // The direction is set by which bound was passed, not flipped, so a value still outside after a
  // short frame keeps heading back. With animteValue 0.1 the value swings between about 1 and 1.1.
  if (nowValue > 1 + animteValue || nowValue < 1) nowDir = nowValue < 1 ? 1.0f : -1.0f;
}

// Press and release only choose the target; OnFrame does the moving.
void WatchAdGetRewardButtonEffect::OnPointerDown(PointerEventData&) {
  if (clickEffect) clickDir = 1;
}
void WatchAdGetRewardButtonEffect::OnPointerUp(PointerEventData&) {
  if (clickEffect) clickDir = 0;
}

// ---- WatchAdGetReward ----

void WatchAdGetReward::Describe(Type<WatchAdGetReward>& type) {
  type.Base<SDKComponent>()
      .Field("analyticsKeyWord", &WatchAdGetReward::analyticsKeyWord)
      .Field("keyWord", &WatchAdGetReward::keyWord)
      .Field("watchAdButton", &WatchAdGetReward::watchAdButton)
      .Field("waitAdButton", &WatchAdGetReward::waitAdButton)
      .Field("noAdButton", &WatchAdGetReward::noAdButton)
      .Field("text", &WatchAdGetReward::text)
      .Field("watchTimes", &WatchAdGetReward::watchTimes)
      .Field("waitTime", &WatchAdGetReward::waitTime)
      .Field("OnReward", &WatchAdGetReward::OnReward)
      .Field("autoAddWatchAdButtonEffect", &WatchAdGetReward::autoAddWatchAdButtonEffect)
      .Operation("OnWatchVideo", &WatchAdGetReward::OnWatchVideo)
      .Operation("OnRewardAdCompleted", &WatchAdGetReward::OnRewardAdCompleted)
      .Operation("OnNoAD", &WatchAdGetReward::OnNoAD);
}

void WatchAdGetReward::ToggleButton(Button* target, bool flag) { ToggleButtonActive(target, flag); }

void WatchAdGetReward::OnStart() {
  if (autoAddWatchAdButtonEffect) {
    AddEffect(watchAdButton.get(), true);
    AddEffect(waitAdButton.get(), false);
    AddEffect(noAdButton.get(), false);
  }
  if (watchAdButton) watchAdButton->onClick.AddListener(*this, [this] { OnWatchVideo(); });
  nowAdState = RewardReady();
  // A missing flag reads as 1, so a player with nothing saved starts without a wait. The flag is 0
  // only while a wait is running.
  if (Prefs().GetInt(CanWatchKey(), 1) == 1) {
    wait = false;
  } else {
    ReadWait();
  }
  FreshButtonState();
}

// The wait is taken up even if its end has already passed; the next OnFrame notices that and ends
// it.
void WatchAdGetReward::ReadWait() {
  // An unreadable stamp is no wait.
  std::optional<double> end = YearStamp::Parse(Prefs().GetString(LastReTimeKey()));
  if (!end) {
    EndWait();
    return;
  }
  lastTime = *end;
  wait = true;
}

// The member and the saved flag change together; with the flag left at 0, the next OnStart would
// go back to reading the old stamp.
void WatchAdGetReward::EndWait() {
  wait = false;
  Prefs().SetInt(CanWatchKey(), 1);
}

void WatchAdGetReward::OnFrame() {
  nowAdState = RewardReady();
  if (wait) {
    double now = YearStamp::Now();
    float remaining = YearStamp::Remaining(lastTime, now);
    if (YearStamp::WaitOver(lastTime, now, waitTime)) {
      EndWait();
    } else if (text) {
      // Remaining seconds become minutes and seconds: 125 shows as 02:05. Hours are not split off,
      // so 3725 shows as 62:05.
      int minutes = static_cast<int>(remaining / 60);
      int seconds = static_cast<int>(remaining - minutes * 60.0f);
      text->SetText(fmt::format("{:02}:{:02}", minutes, seconds));
    }
  }
  FreshButtonState();
  // Counts in unscaled time, so slowing or pausing the game's clock does not stretch the repeat
  // guard.
  if (keepTime > 0) keepTime -= Time::unscaledDeltaTime();
}

// The three conditions exclude one another, so one button at most is shown. A wait wins over
// readiness: with an advert ready and a wait running, only waitAdButton is up.
void WatchAdGetReward::FreshButtonState() {
  ToggleButton(watchAdButton.get(), nowAdState && !wait);
  ToggleButton(noAdButton.get(), !nowAdState && !wait);
  ToggleButton(waitAdButton.get(), wait);
}

void WatchAdGetReward::OnWatchVideo() {
  if (!analyticsKeyWord.empty()) AnalyticsEvent::LogEventCount(analyticsKeyWord + " tap times {0}");
  AskForVideo(*this);
}

void WatchAdGetReward::OnNoAD() { ShowNoAdvertNotice(object()); }

// Counts the video, starts a wait once watchTimes is reached, and raises the reward. The success
// event and the log line come before the guard, so a repeated report is still logged but earns
// nothing.
void WatchAdGetReward::OnRewardAdCompleted() {
  if (!analyticsKeyWord.empty()) {
    AnalyticsEvent::LogEventCount(analyticsKeyWord + " success times {0}");
  }
  Log::Info("{}OnRewardAdCompleted", object().name());
  if (keepTime > 0) return;
  keepTime = kRepeatGuardSeconds;
  // Saved after every video, but OnStart reads it back only when the flag below is 0.
  Prefs().SetString(LastReTimeKey(), YearStamp::ToText(YearStamp::Now() + waitTime));
  int times = Prefs().GetInt(CanWatchTimesKey(), 0) + 1;
  Prefs().SetInt(CanWatchTimesKey(), times);
  // With watchTimes 3, videos one and two leave the button open; the third clears the count and
  // starts the wait. A value of 1 or less starts a wait after each video.
  if (times < watchTimes) {
    wait = false;
  } else {
    Prefs().SetInt(CanWatchKey(), 0);
    Prefs().SetInt(CanWatchTimesKey(), 0);
    wait = true;
  }
  nowAdState = RewardReady();
  std::optional<double> end = YearStamp::Parse(Prefs().GetString(LastReTimeKey()));
  lastTime = end.value_or(0);
  FreshButtonState();
  // Raised last, so listeners find the count, the wait and the buttons already settled.
  OnReward.Raise();
}

// ---- WatchADsGetRewardNoWait ----

void WatchADsGetRewardNoWait::Describe(Type<WatchADsGetRewardNoWait>& type) {
  type.Base<SDKComponent>()
      .Field("keyWord", &WatchADsGetRewardNoWait::keyWord)
      .Field("watchAdButton", &WatchADsGetRewardNoWait::watchAdButton, Required)
      .Field("noAdButton", &WatchADsGetRewardNoWait::noAdButton, Required)
      .Field("OnReward", &WatchADsGetRewardNoWait::OnReward)
      .Operation("OnWatchVideo", &WatchADsGetRewardNoWait::OnWatchVideo)
      .Operation("OnRewardAdCompleted", &WatchADsGetRewardNoWait::OnRewardAdCompleted);
}

// Nothing is wired unless both buttons are set, so a half-filled component logs an error and takes
// no taps.
void WatchADsGetRewardNoWait::OnStart() {
  if (!watchAdButton || !noAdButton) {
    Log::Error("{}: both the watch and the no-advert button are needed", Path());
    return;
  }
  AddEffect(watchAdButton.get(), true);
  AddEffect(noAdButton.get(), false);
  watchAdButton->onClick.AddListener(*this, [this] { OnWatchVideo(); });
  nowAdState = RewardReady();
  FreshButtonState();
}

void WatchADsGetRewardNoWait::OnFrame() {
  nowAdState = RewardReady();
  FreshButtonState();
  if (keepTime > 0) keepTime -= Time::unscaledDeltaTime();
}

void WatchADsGetRewardNoWait::FreshButtonState() {
  WatchAdGetReward::ToggleButton(watchAdButton.get(), nowAdState);
  WatchAdGetReward::ToggleButton(noAdButton.get(), !nowAdState);
}

void WatchADsGetRewardNoWait::OnWatchVideo() { AskForVideo(*this); }

// Same repeat guard as WatchAdGetReward, but with no count, no wait and nothing saved.
void WatchADsGetRewardNoWait::OnRewardAdCompleted() {
  if (keepTime > 0) return;
  keepTime = WatchAdGetReward::kRepeatGuardSeconds;
  nowAdState = RewardReady();
  FreshButtonState();
  OnReward.Raise();
}

// ---- WatchAdButtonWithTwoStates ----

void WatchAdButtonWithTwoStates::Describe(Type<WatchAdButtonWithTwoStates>& type) {
  type.Base<SDKComponent>()
      .Field("analyticsKeyWord", &WatchAdButtonWithTwoStates::analyticsKeyWord)
      .Field("sendAnalyticsEvnet", &WatchAdButtonWithTwoStates::sendAnalyticsEvnet)
      .Field("availableObject", &WatchAdButtonWithTwoStates::availableObject)
      .Field("noAvailableObject", &WatchAdButtonWithTwoStates::noAvailableObject)
      .Field("onNoAvailable", &WatchAdButtonWithTwoStates::onNoAvailable)
      .Field("OnReward", &WatchAdButtonWithTwoStates::OnReward)
      .Operation("OnClickWatchVideo", &WatchAdButtonWithTwoStates::OnClickWatchVideo)
      .Operation("OnRewardAdCompleted", &WatchAdButtonWithTwoStates::OnRewardAdCompleted)
      .Operation("CheckVidwoAdPreloadState", &WatchAdButtonWithTwoStates::CheckVidwoAdPreloadState);
}

void WatchAdButtonWithTwoStates::ToggleActive(SceneObject* target, bool flag) {
  ToggleObjectActive(target, flag);
}

// Shows the flag's starting value without asking the facade; the first OnFrame corrects it.
void WatchAdButtonWithTwoStates::OnCreate() { SetAdState(); }

// preAdStateFalg remembers what is on screen, which lets CheckAdState skip frames without a
// change.
void WatchAdButtonWithTwoStates::SetAdState() {
  ToggleActive(availableObject.get(), adStateFlag);
  ToggleActive(noAvailableObject.get(), !adStateFlag);
  preAdStateFalg = adStateFlag;
}

void WatchAdButtonWithTwoStates::CheckAdState(bool ignorePreState) {
  adStateFlag = RewardReady();
  if (ignorePreState || adStateFlag != preAdStateFalg) SetAdState();
}

void WatchAdButtonWithTwoStates::CheckVidwoAdPreloadState() { CheckAdState(false); }

void WatchAdButtonWithTwoStates::OnFrame() { CheckAdState(false); }

// Decides by the flag from the latest check, so the tap follows what the player sees rather than
// asking again.
void WatchAdButtonWithTwoStates::OnClickWatchVideo() {
  if (onClickWatchVideoAnalyticsAction) onClickWatchVideoAnalyticsAction();
  AnalyticsEvent::LogEventCount(analyticsKeyWord, "tap times {0}");
  if (adStateFlag) {
    AskForVideo(*this);
  } else {
    onNoAvailable.Raise();
  }
}

// The objects are brought up to date before OnReward is raised, and each call raises it.
void WatchAdButtonWithTwoStates::OnRewardAdCompleted() {
  AnalyticsEvent::LogEventCount(analyticsKeyWord, "success times {0}");
  CheckAdState(false);
  OnReward.Raise();
}

// ---- RewardWatchAdButton and its twin ----

template <class Self>
template <class T>
void RewardWatchAdButtonBase<Self>::DescribeCommon(Type<T>& type) {
  // A method inherited from the base gives a pointer to a member of the base even when named
  // through T, so the casts turn the operations into members of T.
  type.template Base<SDKComponent>()
      .Field("adStateAvailableText", &T::adStateAvailableText)
      .Field("adStateNoAvailableText", &T::adStateNoAvailableText)
      .Field("adStateImage", &T::adStateImage)
      .Field("availableSprite", &T::availableSprite)
      .Field("noAvailableSprite", &T::noAvailableSprite)
      .Field("showNoVailableAdDialog", &T::showNoVailableAdDialog)
      .Operation("OnClickWatchVideo", static_cast<void (T::*)()>(&T::OnClickWatchVideo))
      .Operation("OnClickNoAvailableVideo", static_cast<void (T::*)()>(&T::OnClickNoAvailableVideo))
      .Operation("OnRewardAdCompleted", static_cast<void (T::*)()>(&T::OnRewardAdCompleted));
}

template <class Self>
void RewardWatchAdButtonBase<Self>::OnCreate() {
  SetAdState();
}

// The image takes its native size after each swap, since the two sprites may differ in size.
template <class Self>
void RewardWatchAdButtonBase<Self>::SetAdState() {
  preAdStateFalg = adStateFlag;
  ToggleObjectActive(adStateNoAvailableText.get(), !adStateFlag);
  ToggleObjectActive(adStateAvailableText.get(), adStateFlag);
  if (adStateImage) {
    adStateImage->SetSprite(adStateFlag ? availableSprite : noAvailableSprite);
    adStateImage->SetNativeSize();
  }
}

template <class Self>
void RewardWatchAdButtonBase<Self>::OnFrame() {
  bool ready = RewardReady();
  if (ready == preAdStateFalg) return;
  adStateFlag = ready;
  SetAdState();
}

// Does not ask for a video itself; that is left to the callbacks. The plain callback runs before
// the one that receives the button, and the notice comes last, only if showNoVailableAdDialog is
// set.
template <class Self>
void RewardWatchAdButtonBase<Self>::OnClickWatchVideo() {
  Self& self = static_cast<Self&>(*this);
  if (adStateFlag) {
    if (availableAction) availableAction();
    if (availableActionButton) availableActionButton(self);
    return;
  }
  if (noAvailableAction) noAvailableAction();
  if (noAvailableActionButton) noAvailableActionButton(self);
  if (showNoVailableAdDialog) OnClickNoAvailableVideo();
}

template <class Self>
void RewardWatchAdButtonBase<Self>::OnClickNoAvailableVideo() {
  ShowNoAdvertNotice(object());
}

template <class Self>
void RewardWatchAdButtonBase<Self>::OnRewardAdCompleted() {
  if (finishWatchAdAction) finishWatchAdAction();
  if (finishWatchAdActionButton) finishWatchAdActionButton(static_cast<Self&>(*this));
}

// The member bodies live in this .cpp, so other files can link only against the twins instantiated
// here. A further twin needs its own line.
template class RewardWatchAdButtonBase<RewardWatchAdButton>;
template class RewardWatchAdButtonBase<RewardWatchAdButtonItem>;

void RewardWatchAdButton::Describe(Type<RewardWatchAdButton>& type) { DescribeCommon(type); }
void RewardWatchAdButtonItem::Describe(Type<RewardWatchAdButtonItem>& type) {
  DescribeCommon(type);
}

}  // namespace tipper
