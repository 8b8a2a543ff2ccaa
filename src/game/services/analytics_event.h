#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/runtime.h"

namespace tipper {

/// The one place that builds analytics names, from words or from counted
/// templates, normalises them, holds them back during the first seconds after
/// start-up and hands them to the platform's analytics. As a component it
/// carries the two fields panels inherit.
class AnalyticsEvent : public Component {
 public:
  static void Describe(Type<AnalyticsEvent>& type);

  using Words = std::initializer_list<std::string_view>;

  static constexpr const char* eventStartHeader = "Event_";
  static constexpr std::string_view eventStartLetters =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  /// Events asked for before this much real time has passed since start-up
  /// wait until one second after it, seconds.
  static constexpr double kEarlySeconds = 10;

  static constexpr const char* _unlock = "Unlock";
  static constexpr const char* _upgrade = "Upgrade";
  static constexpr const char* _vehicle = "Vehicle";
  static constexpr const char* _map = "Map";
  static constexpr const char* _paint = "Paint";
  static constexpr const char* _wheel = "Wheel";
  static constexpr const char* _gameMode = "GameMode";
  static constexpr const char* _unlockVehicle = "UnlockVehicle";
  static constexpr const char* _unlockScene = "UnlockMap";
  static constexpr const char* _unlockPaint = "UnlockPaint";
  static constexpr const char* _unlockWheel = "UnlockWheel";
  static constexpr const char* _unlockGameMode = "UnlockGameMode";
  static constexpr const char* _upgradeVehicle = "UpgradeVehicle";
  static constexpr const char* _freeCoin = "Free Coins";
  static constexpr const char* _addOil = "Add Oil";
  static constexpr const char* _flyGift = "Fly Gift";
  static constexpr const char* _clicked = "Clicked";
  static constexpr const char* _success = "Success";
  static constexpr const char* _coins = "Coins";
  static constexpr const char* _watchAd = "Watch Ad";
  static constexpr const char* _gold = "Gold";
  static constexpr const char* _by = "By";
  static constexpr const char* _byCoins = "ByCoins";
  static constexpr const char* _byWatchAd = "ByWatch Ad";
  static constexpr const char* _byGold = "ByGold";
  static constexpr const char* _show = "Show";
  static constexpr const char* _showMenu = "Show Menu";
  static constexpr const char* _showButton = "Show Button";
  static constexpr const char* _inGamePlay = "InGamePlay";
  static constexpr const char* _houseAdBaner = "HouseAdBanner";
  static constexpr const char* _houseAdNewsPanel = "HouseAdNewsPanel";
  static constexpr const char* _houseAdInterstitial = "HouseAdInterstitial";

  // ---- sending ----
  static void LogEventHit(std::string_view eventName, std::string_view parameterName,
                          int64_t parameterValue);
  static void LogEventName(std::string_view eventCategory);
  static void LogEventName(Words words);
  static void LogToAnalytics(const std::string& eventName, const std::string& parameterName,
                             int64_t parameterValue);

  // ---- counting ----
  static void LogEventCount(std::string_view eventName);
  static void LogEventCount(std::string_view itemKey, std::string_view eventType);
  static int AddAndGetCountValue(std::string_view countPrefsKey);
  /// The template with "{0}" replaced by `count` (literally, every one), or
  /// the template, a blank and the count when it holds none.
  static std::string FormatCounted(std::string_view eventTemplate, int count);

  // ---- names ----
  static std::string InfoBuilder(Words words);
  static std::string GetFullAnalyticsKeyName(std::string_view menuAnalyticsName,
                                             std::string_view itemAnalyticsKey);
  /// Trimmed, blanks turned into "_"; the "Event_" prefix when it does not
  /// start with a letter; empty when nothing is left.
  static std::string NormaliseName(std::string_view eventName);

  static void LogItemShowEvent(std::string_view itemType);
  static void LogItemShowEvent(std::string_view itemType, std::string_view keyword);
  static void LogItemShowMenuEvent(std::string_view itemType);
  static void LogItemShowMenuEvent(std::string_view itemType, std::string_view keyword);
  static void LogItemClickEvent(std::string_view itemType);
  static void LogItemClickEvent(std::string_view itemType, std::string_view keyword);
  static void LogItemClickEvent(std::string_view itemType, std::string_view keyword,
                                std::string_view buttonType);
  static void LogItemSuccessEvent(std::string_view itemType);
  static void LogItemSuccessEvent(std::string_view itemType, std::string_view keyword);
  static void LogItemSuccessEvent(std::string_view itemType, std::string_view keyword,
                                  std::string_view buttonType);
  static void LogUnlockItemShowMenuEvent(std::string_view itemType);
  static void LogUnlockItemShowMenuEvent(std::string_view itemType, std::string_view keyword);
  static void LogUnlockItemClickEvent(std::string_view itemType, std::string_view unlockType);
  static void LogUnlockItemClickEvent(std::string_view itemType, std::string_view keyword,
                                      std::string_view unlockType);
  static void LogUnlockItemSuccessEvent(std::string_view itemType, std::string_view unlockType);
  static void LogUnlockItemSuccessEvent(std::string_view itemType, std::string_view keyword,
                                        std::string_view unlockType);
  static void LogUnlockGameModeShowMenu(std::string_view keyword, std::string_view unlockType);
  static void LogUnlockGameModeClick(std::string_view keyword, std::string_view unlockType);
  static void LogUnlockGameModeSuccess(std::string_view keyword, std::string_view unlockType);

  // ---- switches ----
  static void CheckLogEvent(bool sendAnalyticsEvnet, const std::function<void()>& analyticsEvent);
  static void CheckLogEvent(const AnalyticsEvent* item,
                            const std::function<void()>& analyticsEvent);
  void LogAnalyticsEvent(std::string_view eventCategory);

  std::string analyticsKeyWord;
  bool sendAnalyticsEvnet = true;
};

/// Starts the platform's analytics once per application and holds the
/// events of the first seconds until it is safe to send them.
class AnalyticsSington : public Component {
 public:
  static void Describe(Type<AnalyticsSington>& type);

  static constexpr const char* kObjectName = "AnalyticsSington";
  static constexpr int kSessionTimeoutMinutes = 30;

  /// The singleton, made on first use on an object kept across scene loads.
  static AnalyticsSington& Sington();
  static AnalyticsSington* UnSafeSington();

  /// Sends `name` after `seconds` of real time, owned by this object.
  void SendLater(double seconds, std::string name, std::string parameterName, int64_t value);

  std::string userId = "tipper-player";
  bool analyticsInitialized = false;

 private:
  void OnStart() override;
  void OnFrame() override;
  void Initialise();

  static AppStatic<Ref<AnalyticsSington>> _sington;
};

}  // namespace tipper
