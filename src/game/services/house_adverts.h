/*
 * Declares the house-advert panel, a button that opens it and a button that follows interstitial
 * readiness. Callers reach the panel through a static entry that looks up the current one, so they
 * need no reference to it and one panel at a time is served.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/canvas/pointer_events.h"
#include "engine/core/component.h"
#include "engine/core/runtime.h"
#include "game/services/analytics_event.h"
#include "game/services/sdk_manager.h"

namespace tipper {

/// The house-advert panel; with nothing pre-loaded it falls back to the
/// more-games list.
class InterstitalHouseAdPanel : public AnalyticsEvent {
 public:
  static void Describe(Type<InterstitalHouseAdPanel>& type);

  static void Show(const std::string& analyticsKeyWord, std::function<void()> actionAfterClose,
                   bool showMoreGamesWhileNoReady, bool showPublisherPage);
  static InterstitalHouseAdPanel* instance();
  void OnClickNewGame();
  void CloseNewGamesPanel();
  static void ToggleOjectActive(SceneObject* object, bool flag);
  static void ToggleOjectActive(const std::vector<Ref<SceneObject>>& list, bool flag);

  Ref<SceneObject> itemRoot;
  // Empty means there is nothing to open, and OnClickNewGame stops after logging.
  std::string newGamePanelGameLink;
  std::vector<Ref<SceneObject>> newGameReadyItems;
  std::vector<Ref<SceneObject>> newGameNoReadyItems;
  // May be empty; CloseNewGamesPanel tests it before calling.
  std::function<void()> onCloseCallback;
  // Hides itemRoot at start, unless the panel was opened or closed before that.
  bool initHide = true;

 private:
  void OnCreate() override;
  void OnStart() override;

  // Becomes empty when the panel is destroyed, which is why instance() can return null.
  static AppStatic<Ref<InterstitalHouseAdPanel>> current;
};

// Opens the current panel when the pointer is released, with its own keyword and fallback choice.
class InterstitalHouseAdPanelButton : public Component, public PointerUpHandler {
 public:
  static void Describe(Type<InterstitalHouseAdPanelButton>& type);

  std::string analyticsKeyWord;
  bool showMoreGamesWhileNoReady = true;
  bool showPublisherPage = false;

 private:
  void OnPointerUp(PointerEventData& event) override;
};

/// A button whose look follows interstitial readiness and which asks for one.
class InterstitialAdStateButton : public Component {
 public:
  static void Describe(Type<InterstitialAdStateButton>& type);

  void ShowInterstitialAds();
  void SetAdState(bool flag);
  // Applies adStateFlag again, for instance after the item lists have changed.
  void SetAdState();
  void CheckAdState();
  bool ReadState();

  bool adStateFlag = false;
  // The state last given to the item lists. True is just a starting value that OnStart overwrites.
  bool preAdStateFalg = true;
  SDKManager::InterstitialAdsType adType = SDKManager::InterstitialAdsType::InterstitialHouseAd;
  // When true, one ready kind of advert is enough and adType no longer affects the look.
  bool autoDetectAdStateAndChangeType = true;
  bool isInterstitialAdReadyFlag = false;
  bool isInterstitialHouseAdReadyFlag = false;
  bool isFullScreenInterstitialHouseAdReadyFlag = false;
  std::vector<Ref<SceneObject>> availableStateItems;
  std::vector<Ref<SceneObject>> noAvailableStateItems;

 private:
  void OnStart() override;
  void OnFrame() override;
};

/// A leftover that removes itself at once.
class houseadnew : public Component {
 public:
  static void Describe(Type<houseadnew>& type);

 private:
  void OnCreate() override;
};

/// A leftover without behaviour.
class LoadAD : public Component {
 public:
  static void Describe(Type<LoadAD>& type);
};

}  // namespace tipper
