/*
 * Runs the house-advert panel and the buttons around it. The most recently created panel is kept
 * in a shared reference, through which the static Show fills and opens it, or hands over to the
 * more-games list when no advert is pre-loaded. The state button works by polling instead: it
 * reads readiness from the SDK manager each frame and swaps two groups of objects when the result
 * changes. Both rely on the same toggle helper, which accepts missing objects.
 */
#include "game/services/house_adverts.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/services/more_games.h"
#include "platform/device.h"

namespace tipper {

AppStatic<Ref<InterstitalHouseAdPanel>> InterstitalHouseAdPanel::current;

void InterstitalHouseAdPanel::Describe(Type<InterstitalHouseAdPanel>& type) {
  type.Base<AnalyticsEvent>()
      .Field("itemRoot", &InterstitalHouseAdPanel::itemRoot)
      .Field("newGamePanelGameLink", &InterstitalHouseAdPanel::newGamePanelGameLink)
      .Field("newGameReadyItems", &InterstitalHouseAdPanel::newGameReadyItems)
      .Field("newGameNoReadyItems", &InterstitalHouseAdPanel::newGameNoReadyItems)
      .Field("initHide", &InterstitalHouseAdPanel::initHide)
      .Operation("OnClickNewGame", &InterstitalHouseAdPanel::OnClickNewGame)
      .Operation("CloseNewGamesPanel", &InterstitalHouseAdPanel::CloseNewGamesPanel);
}

// Null before a panel has been created and after the current one is destroyed, so callers have to
// check.
InterstitalHouseAdPanel* InterstitalHouseAdPanel::instance() { return current->get(); }

// A panel created later takes over from the earlier one as the target of Show.
void InterstitalHouseAdPanel::OnCreate() { current = Ref<InterstitalHouseAdPanel>(this); }

void InterstitalHouseAdPanel::OnStart() {
  // Show and CloseNewGamesPanel clear initHide, so a panel that was opened before its start is not
  // hidden again here.
  if (initHide) ToggleOjectActive(itemRoot.get(), false);
}

void InterstitalHouseAdPanel::ToggleOjectActive(SceneObject* object, bool flag) {
  // Objects already in the wanted state are skipped, so repeated calls do not activate them again.
  if (object && object->activeSelf() != flag) object->SetActive(flag);
}

void InterstitalHouseAdPanel::ToggleOjectActive(const std::vector<Ref<SceneObject>>& list,
                                                bool flag) {
  for (const Ref<SceneObject>& item : list) ToggleOjectActive(item.get(), flag);
}

void InterstitalHouseAdPanel::Show(const std::string& keyword, std::function<void()> afterClose,
                                   bool showMoreGamesWhileNoReady, bool showPublisherPage) {
  InterstitalHouseAdPanel* panel = instance();
  if (!panel) {
    Log::Error("Null InterstitalHouseAdPanel {}", Time::time());
    return;
  }
  // An empty keyword keeps the one the panel already has.
  if (!keyword.empty()) panel->analyticsKeyWord = keyword;
  // Replaced even when afterClose is empty, so a callback from an earlier Show cannot run when
  // this one closes.
  panel->onCloseCallback = std::move(afterClose);
  std::string sprite;
  // Receives the panel's own link field, the one OnClickNewGame opens later.
  bool preloaded = SDKManager::GetPreLoadInterstitialAdsInfo(sprite, panel->newGamePanelGameLink);
  // With no advert loaded the flag decides: true opens the more-games list and leaves the panel's
  // objects untouched, false opens the panel with its not-ready items.
  if (!preloaded && showMoreGamesWhileNoReady) {
    MoreGameButton::OpenMoreGames(showPublisherPage, MoreGameDialogType::SplashMoreGameList,
                                  panel->analyticsKeyWord);
    return;
  }
  ToggleOjectActive(panel->newGameReadyItems, preloaded);
  ToggleOjectActive(panel->newGameNoReadyItems, !preloaded);
  panel->initHide = false;
  ToggleOjectActive(panel->itemRoot.get(), true);
  if (panel->sendAnalyticsEvnet) {
    LogItemClickEvent(_houseAdNewsPanel, panel->analyticsKeyWord +
                                             "ready:" + (preloaded ? "True" : "False") +
                                             "GameLink:" + panel->newGamePanelGameLink);
  }
}

void InterstitalHouseAdPanel::OnClickNewGame() {
  // Logged before the link is checked, so a click without a link is recorded as well.
  if (sendAnalyticsEvnet) {
    LogItemClickEvent(_houseAdNewsPanel,
                      analyticsKeyWord + "_OnClickNewGame:" + newGamePanelGameLink);
  }
  if (newGamePanelGameLink.empty()) {
    Log::Info("New Game Panel Game Link : is empty . Should not have this event --> Time {}",
              Time::time());
    return;
  }
  Log::Info("New Game Panel Game Link :({}) --> Time {}", newGamePanelGameLink, Time::time());
  Device::OpenUrl(newGamePanelGameLink);
}

void InterstitalHouseAdPanel::CloseNewGamesPanel() {
  initHide = false;
  // Hidden before the callback runs, so the callback finds the panel already closed.
  ToggleOjectActive(itemRoot.get(), false);
  if (onCloseCallback) onCloseCallback();
}

void InterstitalHouseAdPanelButton::Describe(Type<InterstitalHouseAdPanelButton>& type) {
  type.Field("analyticsKeyWord", &InterstitalHouseAdPanelButton::analyticsKeyWord)
      .Field("showMoreGamesWhileNoReady", &InterstitalHouseAdPanelButton::showMoreGamesWhileNoReady)
      .Field("showPublisherPage", &InterstitalHouseAdPanelButton::showPublisherPage);
}

void InterstitalHouseAdPanelButton::OnPointerUp(PointerEventData&) {
  // No callback is passed, so closing a panel opened this way just hides it.
  InterstitalHouseAdPanel::Show(analyticsKeyWord, nullptr, showMoreGamesWhileNoReady,
                                showPublisherPage);
}

void InterstitialAdStateButton::Describe(Type<InterstitialAdStateButton>& type) {
  type.Field("adType", &InterstitialAdStateButton::adType)
      .Field("autoDetectAdStateAndChangeType",
             &InterstitialAdStateButton::autoDetectAdStateAndChangeType)
      .Field("availableStateItems", &InterstitialAdStateButton::availableStateItems)
      .Field("noAvailableStateItems", &InterstitialAdStateButton::noAvailableStateItems)
      .Operation("ShowInterstitialAds", &InterstitialAdStateButton::ShowInterstitialAds);
}

void InterstitialAdStateButton::ShowInterstitialAds() {
  if (SDKManager* facade = SDKManager::Instance()) {
    facade->ShowInterstitialAds(adType, autoDetectAdStateAndChangeType);
  }
}

// Applies the state without comparing. preAdStateFalg remembers what the objects show, and
// CheckAdState compares against it, so a value set from outside lasts until a frame reads
// something different.
void InterstitialAdStateButton::SetAdState(bool flag) {
  adStateFlag = flag;
  preAdStateFalg = flag;
  InterstitalHouseAdPanel::ToggleOjectActive(availableStateItems, flag);
  InterstitalHouseAdPanel::ToggleOjectActive(noAvailableStateItems, !flag);
}

void InterstitialAdStateButton::SetAdState() { SetAdState(adStateFlag); }

bool InterstitialAdStateButton::ReadState() {
  SDKManager* facade = SDKManager::Instance();
  // Without a manager nothing counts as ready, and the three stored flags keep their last values.
  if (!facade) return false;
  isInterstitialAdReadyFlag = facade->IsInterstitialAdReady();
  isInterstitialHouseAdReadyFlag = facade->IsInterstitialHouseAdReady();
  isFullScreenInterstitialHouseAdReadyFlag = facade->IsFullScreenInterstitialHouseAdReady();
  // Example: adType is InterstitialHouseAd and just the network interstitial is ready. With
  // auto-detection the result is true, without it false.
  if (autoDetectAdStateAndChangeType) {
    return isInterstitialAdReadyFlag || isInterstitialHouseAdReadyFlag ||
           isFullScreenInterstitialHouseAdReadyFlag;
  }
  switch (adType) {
    case SDKManager::InterstitialAdsType::InterstitialHouseAd:
      return isInterstitialHouseAdReadyFlag;
    case SDKManager::InterstitialAdsType::InterstitialAd:
      return isInterstitialAdReadyFlag;
    case SDKManager::InterstitialAdsType::FullScreenInterstitialHouseAd:
      return isFullScreenInterstitialHouseAdReadyFlag;
  }
  return false;
}

void InterstitialAdStateButton::CheckAdState() {
  bool state = ReadState();
  if (state != preAdStateFalg) SetAdState(state);
}

// Applied without the comparison because preAdStateFalg starts as true: a first reading of true
// would look unchanged to CheckAdState and leave both groups as the scene had them.
void InterstitialAdStateButton::OnStart() { SetAdState(ReadState()); }
void InterstitialAdStateButton::OnFrame() { CheckAdState(); }

void houseadnew::Describe(Type<houseadnew>&) {}
void houseadnew::OnCreate() {
  Log::Error("{} should be delete :{}", object().name(), Time::realtimeSinceStartup());
  // The object is switched off, not destroyed, and other components on it go inactive with it.
  object().SetActive(false);
}

void LoadAD::Describe(Type<LoadAD>&) {}

}  // namespace tipper
