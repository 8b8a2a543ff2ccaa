/*
 * Runs the window listing more promoted games, from deciding whether it may open to telling the
 * caller how it ended. InitWithCheckTimeout starts a waiting period, ShowAndCheck registers the
 * success and fail callbacks, and OnFrame then opens the list when it is ready or gives up when
 * the time is over. Every ending goes through CloseGameList, which runs at most one of the two
 * callbacks and hides the window. The object and its root are switched separately: the object can
 * be active and waiting while the root stays hidden. The live instance, the remembered readiness
 * and the initial wait are shared state outside any one list object.
 */
#include "game/promotion/widgets/promot_more_games_list.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/canvas/text.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/scene/engine.h"
#include "engine/scene/templates.h"
#include "engine/tween/tweens.h"
#include "game/foundation/time/time_freezer.h"
#include "game/promotion/manager/promot_system_managers.h"
#include "game/promotion/protocol/promot_debug.h"
#include "game/promotion/widgets/promot_orientation.h"
#include "game/services/app_infos.h"
#include "game/services/sdk_manager.h"

namespace tipper {

AppStatic<PromotMoreGamesList::Shared> PromotMoreGamesList::shared;

namespace {

const char* BoolText(bool flag) { return flag ? "True" : "False"; }
const char* Described(const PromotMoreGamesList::Callback& fn) { return fn ? "callback" : "null"; }

// May be null, so the helpers below answer false when there is no manager.
PromotSystemManagers* Manager() { return PromotSystemManagers::UnSafeInstance(); }

bool HasLoadPromotGameList() {
  PromotSystemManagers* m = Manager();
  return m && m->hasLoadPromotGameList();
}

bool MoreGameInterstitialOn() {
  PromotSystemManagers* m = Manager();
  return m && m->enableMoreGameInsterstitial();
}

}  // namespace

void ResourceReadyConfig::Describe(Struct<ResourceReadyConfig>& s) {
  s.Field("gameCount", &ResourceReadyConfig::gameCount)
      .Field("resourceTypes", &ResourceReadyConfig::resourceTypes);
}

void PromotMoreGamesList::Describe(Type<PromotMoreGamesList>& type) {
  type.Field("gameTitles", &PromotMoreGamesList::gameTitles)
      .Field("allowEscapeToClose", &PromotMoreGamesList::allowEscapeToClose)
      .Field("destroyToClose", &PromotMoreGamesList::destroyToClose)
      .Field("timeFreezer", &PromotMoreGamesList::timeFreezer)
      .Field("hideItemDelay", &PromotMoreGamesList::hideItemDelay)
      .Field("rootItem", &PromotMoreGamesList::rootItem, Required)
      .Field("canvasOrientation", &PromotMoreGamesList::canvasOrientation)
      .Field("forceWaitSplashAdDelay", &PromotMoreGamesList::forceWaitSplashAdDelay)
      .Field("defaultMaxTimeout", &PromotMoreGamesList::defaultMaxTimeout)
      .Field("requireResourceReady", &PromotMoreGamesList::requireResourceReady)
      .Field("landscapeResourceReadyConfig", &PromotMoreGamesList::landscapeResourceReadyConfig)
      .Field("portraitResourceReadyConfig", &PromotMoreGamesList::portraitResourceReadyConfig)
      .Operation("DisplayGameList", &PromotMoreGamesList::DisplayGameList)
      .Operation("CloseGameList", &PromotMoreGamesList::CloseGameList)
      .Operation("HideItems", &PromotMoreGamesList::HideItems);
}

bool PromotMoreGamesList::cachePreReadyToShow() { return shared->cachePreReadyToShow; }
float PromotMoreGamesList::minWaitForInit() { return shared->minWaitForInit; }

PromotMoreGamesList* PromotMoreGamesList::UnSafeInstance() { return shared->instance.get(); }

// Returns the live list or builds one that survives scene loads, with its root hidden. OnCreate
// records the new list as the shared instance, which is how later calls find it.
PromotMoreGamesList& PromotMoreGamesList::Instance() {
  if (PromotMoreGamesList* live = UnSafeInstance()) return *live;
  PromotOrientationManager::Instance();
  SceneObject* made = nullptr;
  if (Engine::Exists() && Engine::Get().templates().Exists(kTemplate)) {
    made = Engine::Get().templates().Instantiate(kTemplate);
  }
  PromotMoreGamesList* list = made ? made->GetComponent<PromotMoreGamesList>() : nullptr;
  if (!list) {
    Log::Error("the template {} carries no PromotMoreGamesList: the list stays empty", kTemplate);
    // The useless template object goes at once, and a bare object with the component replaces it.
    // Callers still get a valid reference, but this list has no rootItem, which is why the root is
    // tested before each use.
    if (made) DestroyImmediate(*made);
    made = &SceneObject::Create(kTemplate);
    list = &made->AddComponent<PromotMoreGamesList>();
  }
  if (list->rootItem) list->rootItem->SetActive(false);
  if (list->canvasOrientation) list->canvasOrientation->setDeviceOrientation = true;
  KeepAcrossLoads(*made);
  made->SetName(kTemplate);
  return *list;
}

void PromotMoreGamesList::OnCreate() { shared->instance = Ref<PromotMoreGamesList>(this); }

void PromotMoreGamesList::OnDestroy() {
  // Clears the record only if it is still this list, so a late destruction cannot drop a newer
  // instance.
  if (shared->instance.get() == this) shared->instance = nullptr;
}

void PromotMoreGamesList::OnStart() {
  SDKManager* facade = SDKManager::Instance();
  // A fixed title stands in when the services or their app infos are not there yet.
  const std::string product =
      facade && facade->appInfos ? facade->appInfos->productName : std::string("Tipper");
  for (const Ref<Text>& title : gameTitles) {
    if (title) title->SetText(product);
  }
}

// Returns true while the initial wait is still running. Each call takes off one frame's real time
// and the test comes before the subtraction: from 0.5 with frames of 0.25 it returns true three
// times, leaving 0.25, 0 and -0.25, and then false.
bool PromotMoreGamesList::CheckWaitTime() {
  float& wait = shared->minWaitForInit;
  if (wait < 0) return false;
  wait -= Time::unscaledDeltaTime();
  return true;
}

// More than a getter: it withdraws readiness when the game list is not loaded, and otherwise may
// work it out anew once the initial wait is over. A positive answer is kept without checking the
// resources again.
bool PromotMoreGamesList::readyToShow() {
  if (!HasLoadPromotGameList()) {
    SetReadyToShow(false);
    return false;
  }
  if (!_readyToShow && !CheckWaitTime()) CheckGameListReadyToShow();
  return _readyToShow;
}

void PromotMoreGamesList::SetReadyToShow(bool flag) {
  _readyToShow = flag;
  // Success is remembered beyond this object; a false flag leaves the memory as it is.
  if (flag) shared->cachePreReadyToShow = true;
}

void PromotMoreGamesList::CheckGameListReadyToShow() {
  if (!HasLoadPromotGameList()) {
    // With no game list loaded, the remembered success no longer holds, so the next list has to
    // pass the resource check itself.
    shared->cachePreReadyToShow = false;
    SetReadyToShow(false);
    return;
  }
  // After one success the resource check is skipped, so a list built later is ready as soon as the
  // games are loaded.
  SetReadyToShow(shared->cachePreReadyToShow || CheckGameResouceReadyCondition());
}

// Every usable entry for the current orientation must be met. If there are none, or resources are
// not required, the loaded list alone is enough.
bool PromotMoreGamesList::CheckGameResouceReadyCondition() const {
  if (!requireResourceReady) return true;
  PromotSystemManagers* manager = Manager();
  if (!manager) return false;
  const bool landscape = PromotOrientationManager::screenDirection() == kLandscapeDirection;
  const auto& configs = landscape ? landscapeResourceReadyConfig : portraitResourceReadyConfig;
  for (const ResourceReadyConfig& config : configs) {
    // An entry without a positive count or without types asks for nothing.
    if (config.gameCount < 1 || config.resourceTypes.empty()) continue;
    // Never demands more games than exist: an entry for 6 with 4 promoted games needs 4 ready
    // ones.
    const int count = std::min(config.gameCount, manager->promotGamesCount());
    if (!manager->IsPromotResourceReady(count, config.resourceTypes)) return false;
  }
  return true;
}

bool PromotMoreGamesList::InShowingPromotMoregameList() const {
  // The root alone is not enough, since it can be switched on under an inactive object.
  return object().activeInHierarchy() && rootItem && rootItem->activeInHierarchy();
}

bool PromotMoreGamesList::IsInShowing() const { return InShowingPromotMoregameList(); }

void PromotMoreGamesList::SetObjectActive(bool active) {
  if (object().activeSelf() != active) object().SetActive(active);
}

// Opens a waiting period of the given real seconds with the root hidden. Zero or less means no
// waiting, and the object is switched off.
void PromotMoreGamesList::InitWithCheckTimeout(float maxTimeoutDuratio) {
  PromotDebug::Log(fmt::format("InitWithCheckTimeout,  maxTimeoutDuratio {}", maxTimeoutDuratio));
  inCheckShowTimeoutCondition = maxTimeoutDuratio > 0;
  currentMaxTimeout = maxTimeoutDuratio;
  startCheckTime = static_cast<float>(Time::realtimeSinceStartup());
  CheckGameListReadyToShow();
  // Holds back both opening and closing in OnFrame until ShowAndCheck says what the caller wants.
  waitForOtherAction = true;
  if (rootItem) rootItem->SetActive(false);
  SetObjectActive(inCheckShowTimeoutCondition);
}

void PromotMoreGamesList::ShowAndCheck(Callback success, Callback fail, bool forceTimeOut,
                                       bool checkAllowMoregameInterstitial, bool checkSpalshAd) {
  PromotDebug::LogToDoTestInfo(
      fmt::format("ShowAndCheck,  forceTimeOut:({0}), checkAllowMoregameInterstitial:({1}). "
                  "successCallback:{2}. showFailCallback:({3})",
                  BoolText(forceTimeOut), BoolText(checkAllowMoregameInterstitial),
                  Described(success), Described(fail)));
  // Kept until CloseGameList. Callbacks left from an earlier call are replaced without being run.
  _showSuccessCallback = std::move(success);
  _showFailCallback = std::move(fail);
  needCheckAllowMoreGameInsterstitial = checkAllowMoregameInterstitial;
  needCheckAllowSplashAd = checkSpalshAd;
  displayRefused = false;
  const bool ready = readyToShow();
  waitForOtherAction = false;
  // Being ready or forced ends the waiting period; otherwise the one begun by InitWithCheckTimeout
  // goes on.
  if (ready || forceTimeOut) inCheckShowTimeoutCondition = false;
  if (!ready) {
    if (rootItem) rootItem->SetActive(false);
    SetObjectActive(inCheckShowTimeoutCondition);
    // Nothing left to wait for, so the fail callback runs before ShowAndCheck returns.
    if (!inCheckShowTimeoutCondition) CloseGameList();
    return;
  }
  // An inactive object opens the list right here. An active one leaves it to OnFrame, which also
  // applies the splash ad delay.
  if (!object().activeSelf()) DisplayGameList();
}

void PromotMoreGamesList::OnFrame() {
  CheckWaitTime();
  if (!_readyToShow) CheckGameListReadyToShow();
  bool handled = false;
  if (inCheckShowTimeoutCondition) {
    currentCheckTime = static_cast<float>(Time::realtimeSinceStartup());
    // With a start at 10 and a timeout of 3, waiting ends on the first frame after 13, or earlier
    // once the list is ready. The code below then acts in the same frame.
    if (_readyToShow || currentCheckTime > startCheckTime + currentMaxTimeout) {
      inCheckShowTimeoutCondition = false;
    } else {
      // Still waiting, so neither opening nor closing is considered in this frame.
      handled = true;
    }
  }
  if (!handled && !waitForOtherAction) {
    if (!_readyToShow) {
      // The time ran out without the list becoming ready, which ends the request through the fail
      // callback.
      CloseGameList();
    } else if (rootItem && !rootItem->activeSelf()) {
      if (needCheckAllowSplashAd) {
        SDKManager* facade = SDKManager::Instance();
        const bool house = facade && facade->IsInterstitialHouseAdReady();
        const bool full = facade && facade->IsFullScreenInterstitialHouseAdReady();
        const bool network = facade && facade->IsInterstitialAdReady();
        if (house || full || network) {
          // A ready ad ends the delay at once: with a delay of 3 this adds 6, and the comparison
          // below passes in the same frame. Without an ad the time builds up frame by frame until
          // it reaches 3.
          forceWaitSplashAdDuration += 2.0f * static_cast<float>(forceWaitSplashAdDelay);
          PromotDebug::LogToDoTestInfo(
              fmt::format("check load SplashAd state.    _readyToShow:({0}), startCheckTime:({1}), "
                          "currentMaxTimeout:({2}), currentCheckTime:({3})",
                          BoolText(_readyToShow), startCheckTime, currentMaxTimeout,
                          currentCheckTime) +
              fmt::format("\n     _readyToShow:({0}), forceWaitSplashAdDuration:({1}), "
                          "forceWaitSplashAdDelay:({2}), needCheckAllowSplashAd:({3})",
                          BoolText(_readyToShow), forceWaitSplashAdDuration, forceWaitSplashAdDelay,
                          BoolText(needCheckAllowSplashAd)) +
              fmt::format("\n     _readyToShow:({0}), IsInterstitialHouseAdReady:({1}), "
                          "IsFullScreenInterstitialHouseAdReady:({2}), IsInterstitialAdReady:({3})",
                          BoolText(_readyToShow), BoolText(house), BoolText(full),
                          BoolText(network)));
        } else {
          forceWaitSplashAdDuration += Time::deltaTime();
        }
      }
      if (rootItem && !rootItem->activeSelf() &&
          (!needCheckAllowSplashAd ||
           forceWaitSplashAdDuration >= static_cast<float>(forceWaitSplashAdDelay))) {
        DisplayGameList();
      }
    }
  }
  // Follows the opening step, so IsInShowing already reflects a list opened in this frame.
  if (allowEscapeToClose && IsInShowing() && Input::Exists() && Input::Get().backPressed()) {
    CloseGameList();
  }
}

void PromotMoreGamesList::DisplayGameList() {
  PromotSystemManagers* manager = Manager();
  const bool refusedMoreGames = needCheckAllowMoreGameInsterstitial && !MoreGameInterstitialOn();
  // A missing manager counts as a refusal, here as in the more-games test above.
  const bool refusedSplash =
      needCheckAllowSplashAd &&
      !(manager && manager->CheckAllowInterstitialAd(InterstitialAdPosition::SplashScreen));
  if (refusedMoreGames || refusedSplash) {
    // Never shown, so the caller goes on as after a failure.
    displayRefused = true;
    // CloseGameList repeats the more-games test but not the splash one, so without displayRefused
    // a ready list turned down for the splash screen would report success.
    CloseGameList();
    return;
  }
  // Set directly, so a list opened by a plain call closes as a success, while the shared memory of
  // readiness stays untouched.
  _readyToShow = true;
  if (rootItem) rootItem->SetActive(true);
  SetObjectActive(true);
}

void PromotMoreGamesList::StateLog(const char* head) const {
  PromotDebug::Log(
      fmt::format("{0}.    _readyToShow:({1}), startCheckTime:({2}), currentMaxTimeout:({3}), "
                  "currentCheckTime:({4})",
                  head, BoolText(_readyToShow), startCheckTime, currentMaxTimeout,
                  currentCheckTime) +
      fmt::format("\n     _readyToShow:({0}), forceWaitSplashAdDuration:({1}), "
                  "forceWaitSplashAdDelay:({2}), needCheckAllowSplashAd:({3})",
                  BoolText(_readyToShow), forceWaitSplashAdDuration, forceWaitSplashAdDelay,
                  BoolText(needCheckAllowSplashAd)));
}

// Ends the request: picks the callback, resets the request's state, runs the callback, then
// releases time and hides the window. Success needs a ready list and no refusal.
void PromotMoreGamesList::CloseGameList() {
  const bool refused = needCheckAllowMoreGameInsterstitial && !MoreGameInterstitialOn();
  const bool success = _readyToShow && !refused && !displayRefused;
  Callback chosen = success ? std::move(_showSuccessCallback) : std::move(_showFailCallback);
  StateLog("CloseGameList");
  PromotDebug::Log(fmt::format(
      "CloseGameList, successFlag ({0}), closeCallback Action:({1})"
      "\n    disableMoreGameInstertitial:({2})\n    needCheckAllowMoreGameInsterstitial:({3})"
      "\n    enableMoreGameInsterstitial:({4})\n    needCheckAllowSplashAd:({5})",
      BoolText(success), Described(chosen), BoolText(refused),
      BoolText(needCheckAllowMoreGameInsterstitial), BoolText(MoreGameInterstitialOn()),
      BoolText(needCheckAllowSplashAd)));
  // A moved-from function has an unspecified state, so both are emptied explicitly. As this comes
  // before the call, a callback that closes the list again finds nothing left to run.
  _showSuccessCallback = nullptr;
  _showFailCallback = nullptr;
  needCheckAllowMoreGameInsterstitial = false;
  needCheckAllowSplashAd = false;
  displayRefused = false;
  inCheckShowTimeoutCondition = false;
  if (chosen) {
    // An exception from the caller's code is logged here, because letting it out would skip
    // releasing the frozen time and hiding the window.
    try {
      chosen();
    } catch (const std::exception& e) {
      PromotDebug::LogError(std::string(" Close Game List") +
                            (_readyToShow ? " Success" : " Fail ") +
                            " Callback Exception : " + e.what());
    }
  }
  // Without this, OnFrame would find a ready list with a hidden root and open it again.
  waitForOtherAction = true;
  if (timeFreezer) timeFreezer->UnFreezeTime();
  if (_readyToShow && hideItemDelay > 0) {
    // Unscaled, so the delay passes in real time even when game time is slowed or stopped.
    Tweens::DelayedCall(*this, hideItemDelay, [this] { HideItems(); }).SetUnscaled();
  } else {
    HideItems();
  }
}

void PromotMoreGamesList::HideItems() {
  if (_readyToShow) hideItemDelay = 0;
  if (rootItem) rootItem->SetActive(false);
  // A list that never became ready is only switched off, even with destroyToClose, and can be
  // tried again. A destroyed one clears the shared instance, and the next Instance call builds
  // another.
  if (destroyToClose && _readyToShow) {
    Destroy(object());
  } else {
    SetObjectActive(false);
  }
}

}  // namespace tipper
