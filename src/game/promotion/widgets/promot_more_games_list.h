#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "game/promotion/protocol/promot_messages.h"

namespace tipper {

class PromotCanvasOrientation;
class Text;
class TimeFreezer;

/// How many promoted games must have which media downloaded.
struct ResourceReadyConfig {
  static void Describe(Struct<ResourceReadyConfig>& s);
  bool operator==(const ResourceReadyConfig&) const = default;

  int gameCount = 0;
  std::vector<PromotResourceType> resourceTypes;
};

/// The full-screen list of the maker's other games, shown as a house
/// interstitial. A persistent singleton made from its template on first use.
/// A time-out window opened at start-up lets it get ready in the background;
/// every show request ends in exactly one of its two callbacks, once.
class PromotMoreGamesList : public Component {
 public:
  static void Describe(Type<PromotMoreGamesList>& type);
  static constexpr const char* kTemplate = "PromotMoreGamesList";
  using Callback = std::function<void()>;

  static PromotMoreGamesList& Instance();
  /// The live list or null, never making one.
  static PromotMoreGamesList* UnSafeInstance();

  bool readyToShow();
  void SetReadyToShow(bool flag);
  bool InShowingPromotMoregameList() const;
  bool IsInShowing() const;

  void InitWithCheckTimeout() { InitWithCheckTimeout(defaultMaxTimeout); }
  void InitWithCheckTimeout(float maxTimeoutDuratio);
  void ShowAndCheck(Callback showSuccessCallback, Callback showFailCallback, bool forceTimeOut,
                    bool checkAllowMoregameInterstitial, bool checkSpalshAd);
  void ShowAndCheckAfterTimeout(Callback success, Callback fail,
                                bool checkAllowMoregameInterstitial, bool checkSpalshAd) {
    ShowAndCheck(std::move(success), std::move(fail), false, checkAllowMoregameInterstitial,
                 checkSpalshAd);
  }
  void ShowAndCheckRightNow(Callback success, Callback fail, bool checkAllowMoregameInterstitial) {
    ShowAndCheck(std::move(success), std::move(fail), true, checkAllowMoregameInterstitial, false);
  }
  void DisplayGameList();
  void CloseGameList();
  void HideItems();

  /// Class-level: the list has been ready once this run while games were listed.
  static bool cachePreReadyToShow();
  /// Class-level minimum wait, seconds of unscaled time.
  static float minWaitForInit();

  std::vector<Ref<Text>> gameTitles;
  bool allowEscapeToClose = false;
  bool destroyToClose = true;
  Ref<TimeFreezer> timeFreezer;
  float hideItemDelay = 0.5f;  ///< real seconds
  Ref<SceneObject> rootItem;
  Ref<PromotCanvasOrientation> canvasOrientation;
  bool _readyToShow = false;
  bool needCheckAllowMoreGameInsterstitial = false;
  bool needCheckAllowSplashAd = false;
  int forceWaitSplashAdDelay = 1;  ///< seconds of game time
  float forceWaitSplashAdDuration = 0;
  float defaultMaxTimeout = 10;  ///< seconds
  float currentMaxTimeout = 0;   ///< seconds
  bool requireResourceReady = false;
  bool inCheckShowTimeoutCondition = true;
  float startCheckTime = 0;    ///< real seconds since start-up
  float currentCheckTime = 0;  ///< real seconds since start-up
  bool waitForOtherAction = true;
  std::vector<ResourceReadyConfig> landscapeResourceReadyConfig;
  std::vector<ResourceReadyConfig> portraitResourceReadyConfig;

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

  static bool CheckWaitTime();
  void CheckGameListReadyToShow();
  bool CheckGameResouceReadyCondition() const;
  void SetObjectActive(bool active);
  void StateLog(const char* head) const;

  Callback _showSuccessCallback;
  Callback _showFailCallback;
  /// The pending request was refused by the server when it came to be shown.
  bool displayRefused = false;

  struct Shared {
    Ref<PromotMoreGamesList> instance;
    bool cachePreReadyToShow = false;
    float minWaitForInit = 2;
  };
  static AppStatic<Shared> shared;
};

}  // namespace tipper
