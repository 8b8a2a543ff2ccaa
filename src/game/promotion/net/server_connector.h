#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/routine.h"
#include "game/promotion/protocol/promot_messages.h"

namespace tipper {

class Assets;

/// Where the promotion server is and the keys this game signs with. Read from
/// the asset "PromotionServer.json"; an empty host keeps the client off the
/// network (every request fails at once).
struct PromotServerSettings {
  static constexpr std::string_view kAssetPath = "PromotionServer.json";
  static constexpr int kDefaultPort = 8090;

  std::string host;
  int port = kDefaultPort;
  std::string appKey;       ///< 32 hexadecimal digits, sent in clear
  std::string appSecretId;  ///< 32 hexadecimal digits, never sent nor logged

  /// Missing or unreadable: empty settings and an error line.
  static PromotServerSettings Load(const Assets& assets);
};

/// The promotion server's endpoints. Each operation returns a request routine
/// that, started on its owner, signs the URL, posts the body, waits without
/// blocking the frame and calls exactly one of its callbacks. Stopping the
/// routine abandons the request: it never calls back.
class ServerConnector {
 public:
  template <class T>
  using Success = std::function<void(std::shared_ptr<T>)>;
  using Fail = std::function<void(const std::string&)>;
  using Base = PromotResponseBodyBaseMessage;

  static constexpr std::string_view getGamePromotFlagAPI = "/game/promote/enable";
  static constexpr std::string_view getPromotGameListAPI = "/game/promote/active/list";
  static constexpr std::string_view getUnPromotGameListAPI = "/game/promote/inactive/list";
  static constexpr std::string_view getGameResourceListAPI = "/game/resource/list";
  static constexpr std::string_view getGameBroadcastListApi = "/game/broadcast";
  static constexpr std::string_view sendResourceDisplayedEventApi = "/statistic/resource/show";
  static constexpr std::string_view sendResourceClickEventApi = "/statistic/resource/click";
  static constexpr std::string_view sendGameStartEventApi = "/statistic/game/start";
  static constexpr std::string_view sendGameInstalledEventApi = "/statistic/game/install";
  static constexpr std::string_view sendGameInnerInstallOtherEventApi =
      "/statistic/game/innerinstall";
  static constexpr std::string_view sendGameInnerFirstClickEventApi =
      "/statistic/game/innerfirstclick";
  static constexpr std::string_view sendGameInnerEachClickEventApi = "/statistic/game/inneratclick";
  static constexpr std::string_view sendBroadcastDisplayedEventApi =
      "/statistic/game/broadcast/show";
  static constexpr std::string_view sendGameFavoriteTagEventApi = "/statistic/game/favorite";
  /// The server checks certificates by the platform's normal rules, always.
  static constexpr bool ignoreSSLCertificate = false;

  static void SetSettings(PromotServerSettings settings);
  static const PromotServerSettings& settings();
  /// "https://host:port"
  static std::string address();

  static Routine RequestGamePromotFlag(std::string bundle, PromotPlatformType platform,
                                       Success<PromotResponseBodyPromotFlag> successCallback,
                                       Fail failCallback);
  static Routine RequestPromotGameList(std::string bundle, PromotPlatformType platform,
                                       Success<PromotResponseBodyOnPromotGames> successCallback,
                                       Fail failCallback,
                                       std::vector<PromotResourceType> _resource_type);
  static Routine RequestUnPromotGameList(std::string bundle, PromotPlatformType platform, int page,
                                         Success<PromotResponseBodyUnPromotGames> successCallback,
                                         Fail failCallback,
                                         std::vector<PromotResourceType> resource_type);
  static Routine RequestGamePromotResources(
      Success<PromotResponseBodyPromotResources> successCallback, Fail failCallback,
      std::vector<PromotRequestBodyGameIDResourceType> _game_ids);
  static Routine RequestGameBroadcastList(std::string _gameId, std::string _lang,
                                          Success<PromotResponseBodyGameBroadcasts> successCallback,
                                          Fail failCallback);
  static Routine SendDisplayedEvenst(Success<Base> successCallback, Fail failCallback,
                                     std::vector<PromotEventBodyPromotIDs> promotIds);
  static Routine SendClickEvenst(Success<Base> successCallback, Fail failCallback,
                                 std::vector<PromotEventBodyPromotIDs> promotIds);
  static Routine SendGameStartEvent(std::string bundle, PromotPlatformType platform,
                                    Success<Base> successCallback, Fail failCallback);
  static Routine SendGameInstalledEvent(std::string game_id, std::string country, std::string lang,
                                        Success<Base> successCallback, Fail failCallback);
  static Routine SendGameInnerInstallOtherEvent(PromotEventBodyGameInnerInstallClick ids,
                                                Success<Base> successCallback, Fail failCallback);
  static Routine SendGameInnerFirstClickEvent(PromotEventBodyGameInnerInstallClick ids,
                                              Success<Base> successCallback, Fail failCallback);
  static Routine SendGameInnerEachClickEvent(PromotEventBodyGameInnerInstallClick ids,
                                             Success<Base> successCallback, Fail failCallback);
  static Routine SendBroadcastDisplayEvent(std::string game_Id, std::string promot_broadcast_id,
                                           Success<Base> successCallback, Fail failCallback);
  static Routine SendGameFavoriteTagEventEvent(std::string game_id, std::vector<std::string> tags,
                                               Success<Base> successCallback, Fail failCallback);

  /// Milliseconds since 1970 UTC, as decimal digits.
  static std::string GetTimeStamp();
  /// The signature of a body sent at `stamp`: SHA-1 over the characters of
  /// body, stamp and signing constant, spaces removed and sorted by code unit.
  static std::string GetSign(std::string_view body, std::string_view stamp);
  /// The full URL of an endpoint for a body sent at `stamp`.
  static std::string SignConnectUrl(std::string_view api, std::string_view body,
                                    std::string_view stamp);

  /// True while a guarded request (flag, unpromoted page) is in flight.
  static bool inActioning();
  /// Frees the guard: re-initialising abandons the request that held it.
  static void ResetActioning();

 private:
  template <class T, class Body>
  static Routine Connect(std::string_view api, const Body& body, Success<T> success, Fail fail,
                         bool checkActioning);
  template <class T>
  static Routine ConnectText(std::string api, std::string json, Success<T> success, Fail fail,
                             bool checkActioning);
};

}  // namespace tipper
