/*
 * Sends the promotion client's requests as signed JSON POSTs and hands the parsed replies to
 * callbacks. The Request and Send functions build a body and pass through Connect, which turns it
 * into JSON, to ConnectText, the coroutine that signs, sends, waits and dispatches. Settings and
 * the in-flight flag live in one shared state, so the settings must be set before the first
 * request, since address and signature are read from them. The flag is owned by a numbered
 * request, which lets a stopped or superseded request finish without disturbing a newer one.
 */
#include "game/promotion/net/server_connector.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include "engine/core/runtime.h"
#include "engine/scene/assets.h"
#include "game/promotion/protocol/promot_debug.h"
#include "platform/device.h"
#include "platform/digest.h"
#include "platform/http.h"

namespace tipper {
namespace {

struct ConnectorState {
  PromotServerSettings settings;
  /// The guarded request holding the in-flight flag; 0 when none.
  uint64_t actioningOwner = 0;
  // Raised before use, so the first token is 1 and 0 stays free to mean that no request holds the
  // flag.
  uint64_t nextToken = 0;
};
AppStatic<ConnectorState> connector;

/// Cancels an abandoned transfer and frees the flag it held, so stopping a
/// request never leaves the guard taken.
struct RequestGuard {
  // Nonzero only while the transfer is under way; the destructor cancels whatever is still set
  // here.
  HttpClient::RequestId transfer = 0;
  uint64_t token = 0;
  // Clears the flag only if this request still owns it. If request 1 was superseded by request 2,
  // the owner is 2, so the end of request 1 changes nothing. Zeroing the token makes a second
  // call, such as the destructor's, do nothing.
  void ReleaseFlag() {
    if (token != 0 && connector->actioningOwner == token) connector->actioningOwner = 0;
    token = 0;
  }
  ~RequestGuard() {
    if (transfer != 0) Http().Cancel(transfer);
    ReleaseFlag();
  }
};

// Where the transfer's callback leaves its result for the waiting coroutine. It is held by shared
// pointer on both sides, so a callback that outlives the coroutine still writes to live memory.
struct Reply {
  bool done = false;
  HttpResult result;
};

std::string CullURLAddress(std::string_view url) {
  const size_t cut = std::min(url.size(), ServerConnector::address().size());
  return std::string(url.substr(cut));
}

// An unset callback is skipped, so callers may leave out success or fail.
template <class Callback, class T>
void InvokeAction(const Callback& callback, const T& value) {
  if (callback) callback(value);
}

}  // namespace

// A missing, unparsable or non-object file is logged and yields default settings instead of an
// error. A file without a port gets kDefaultPort.
PromotServerSettings PromotServerSettings::Load(const Assets& assets) {
  PromotServerSettings settings;
  std::optional<std::string> text = assets.ReadText(kAssetPath);
  std::optional<Json> json = text ? Json::Parse(*text) : std::nullopt;
  if (!json || !json->IsObject()) {
    PromotDebug::LogError(fmt::format("Cannot read the promotion server settings {}", kAssetPath));
    return settings;
  }
  settings.host = (*json)["host"].AsString();
  settings.port = static_cast<int>((*json)["port"].AsInt(kDefaultPort));
  settings.appKey = (*json)["appKey"].AsString();
  settings.appSecretId = (*json)["appSecretId"].AsString();
  return settings;
}

// Affects URLs and signatures built from now on; a request already sent keeps the URL it was built
// with.
void ServerConnector::SetSettings(PromotServerSettings settings) {
  connector->settings = std::move(settings);
}

const PromotServerSettings& ServerConnector::settings() { return connector->settings; }

// Ends without a slash, and the API path is appended directly, so that path has to bring its own.
std::string ServerConnector::address() {
  return fmt::format("https://{}:{}", connector->settings.host, connector->settings.port);
}

// Reflects only requests sent with checkActioning, which are the flag request and the unpromoted
// list; the others never touch the flag.
bool ServerConnector::inActioning() { return connector->actioningOwner != 0; }

// Frees the flag without stopping the request that held it. That request's token no longer
// matches, so its end cannot clear a flag taken afterwards.
void ServerConnector::ResetActioning() { connector->actioningOwner = 0; }

// Wall-clock milliseconds since the Unix epoch, as decimal text: 1.5 seconds after it gives 1500.
// A steady clock would not do, as its starting point means nothing to another machine.
std::string ServerConnector::GetTimeStamp() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

// Joins body, stamp, secret and key, drops the spaces, sorts the characters and hashes the result.
// With body "b a", stamp 21, secret s and key k, the text "b a21sk" becomes "ba21sk" and then
// "12abks" before SHA-1. An empty return means the digest failed.
std::string ServerConnector::GetSign(std::string_view body, std::string_view stamp) {
  const PromotServerSettings& s = connector->settings;
  std::string text = std::string(body) + std::string(stamp) + s.appSecretId + s.appKey;
  std::erase(text, ' ');
  // The body is pure ASCII (the writer escapes the rest), so bytes are code units.
  std::sort(text.begin(), text.end(), [](char a, char b) {
    return static_cast<unsigned char>(a) < static_cast<unsigned char>(b);
  });
  std::string sign = Sha1Hex(text);
  if (sign.empty()) PromotDebug::LogError("SHA1 Error:digest failed");
  return sign;
}

// The stamp is passed in, not read here, so the one in the query is the same one the signature
// covers.
std::string ServerConnector::SignConnectUrl(std::string_view api, std::string_view body,
                                            std::string_view stamp) {
  return fmt::format("{}{}?timestamp={}&sign={}&appkey={}", address(), api, stamp,
                     GetSign(body, stamp), connector->settings.appKey);
}

// A coroutine, so its strings and callbacks are taken by value: they must stay alive in its frame
// across the wait, after the caller's own are gone.
template <class T>
Routine ServerConnector::ConnectText(std::string api, std::string json, Success<T> success,
                                     Fail fail, bool checkActioning) {
  // Lives in the coroutine's frame, so destroying the routine during the wait cancels the transfer
  // and frees the flag.
  RequestGuard guard;
  if (checkActioning) {
    if (connector->actioningOwner != 0 && fail)
      fail(std::string(PromotDebug::WaitForLastOneRequest));
    guard.token = ++connector->nextToken;
    connector->actioningOwner = guard.token;
  }
  const std::string url = SignConnectUrl(api, json, GetTimeStamp());
  auto reply = std::make_shared<Reply>();
  // The JSON is copied, not moved, because the failure log below prints it again.
  HttpRequest request{"POST", url, json, {"Content-Type: application/json"}};
  guard.transfer = Http().Send(std::move(request), [reply](const HttpResult& result) {
    reply->done = true;
    reply->result = result;
  });
  // Named before awaiting: g++ 12 frees a temporary inside co_await twice.
  Until arrived([reply] {
    // Polling may run the callback at once, so done is read again afterwards and a reply delivered
    // here counts in this same check.
    if (!reply->done) Http().Poll();
    return reply->done;
  });
  co_await arrived;
  // The transfer is over; clearing its id keeps the guard from cancelling it later.
  guard.transfer = 0;
  // Freed once, before any callback, so a guarded request started from one
  // keeps its own flag.
  guard.ReleaseFlag();
  const HttpResult& result = reply->result;
  try {
    // A transport error goes straight to fail with the error and body text. Otherwise the body
    // decides between success and fail.
    if (result.error.empty()) {
      bool ok = false;
      std::shared_ptr<T> record = JsonCustom::ToObject<T>(result.body, ok);
      // The code is compared as a whole, so a well-formed record with another code, such as
      // "0001", is still a failure.
      if (record && ok && record->code == "0000") {
        // An exception from ExplainValues or the success callback is logged here and does not lead
        // to fail, so a caller isn't told of both outcomes for one reply.
        try {
          record->ExplainValues();
          InvokeAction(success, record);
        } catch (const std::exception& e) {
          PromotDebug::LogError(
              fmt::format("End Connect:{} success callback Error:{}", api, e.what()));
        }
      } else {
        PromotDebug::LogError(fmt::format(
            "Fail Request:\n json:({0}). \nignoreSSLCertificate:({1}). \n error:({2}). \n "
            "Text:({3})\n",
            json, "False", result.error, result.body));
        InvokeAction(fail, " www.Text " + result.body);
      }
    } else {
      InvokeAction(fail, "www.Error:" + result.error + " www.Text " + result.body);
    }
  } catch (const std::exception& e) {
    PromotDebug::LogError(fmt::format("Connect {}, Exception:{}", CullURLAddress(url), e.what()));
  }
}

// Not a coroutine: it copies the path and serialises the body before ConnectText is called, so the
// view and reference it takes need to last only for this call. T is deduced from the success
// callback, which thereby picks the record type the reply is parsed into.
template <class T, class Body>
Routine ServerConnector::Connect(std::string_view api, const Body& body, Success<T> success,
                                 Fail fail, bool checkActioning) {
  return ConnectText<T>(std::string(api), JsonCustom::ToJson(body), std::move(success),
                        std::move(fail), checkActioning);
}

Routine ServerConnector::RequestGamePromotFlag(std::string bundle, PromotPlatformType platform,
                                               Success<PromotResponseBodyPromotFlag> success,
                                               Fail fail) {
  return Connect(getGamePromotFlagAPI, PromotRequestBodyGameKey(std::move(bundle), platform),
                 std::move(success), std::move(fail), true);
}

Routine ServerConnector::RequestPromotGameList(std::string bundle, PromotPlatformType platform,
                                               Success<PromotResponseBodyOnPromotGames> success,
                                               Fail fail, std::vector<PromotResourceType> types) {
  return Connect(getPromotGameListAPI,
                 PromotRequestBodyResourceType(std::move(bundle), platform, types),
                 std::move(success), std::move(fail), false);
}

// Takes the in-flight flag like the flag request, so inActioning stays true while a page is on its
// way.
Routine ServerConnector::RequestUnPromotGameList(std::string bundle, PromotPlatformType platform,
                                                 int page,
                                                 Success<PromotResponseBodyUnPromotGames> success,
                                                 Fail fail, std::vector<PromotResourceType> types) {
  return Connect(getUnPromotGameListAPI,
                 PromotRequestBodyResourceTypeAndPage(std::move(bundle), platform, page, types),
                 std::move(success), std::move(fail), true);
}

Routine ServerConnector::RequestGamePromotResources(
    Success<PromotResponseBodyPromotResources> success, Fail fail,
    std::vector<PromotRequestBodyGameIDResourceType> ids) {
  return Connect(getGameResourceListAPI, PromotRequestBodyGameResourceList(std::move(ids)),
                 std::move(success), std::move(fail), false);
}

Routine ServerConnector::RequestGameBroadcastList(std::string gameId, std::string lang,
                                                  Success<PromotResponseBodyGameBroadcasts> success,
                                                  Fail fail) {
  return Connect(getGameBroadcastListApi,
                 PromotRequestBodyGameBroadcast{std::move(gameId), std::move(lang)},
                 std::move(success), std::move(fail), false);
}

// The device id is read when the routine is created, and one request carries the whole batch of
// ids. With Base as the record type, success rests on the reply's code.
Routine ServerConnector::SendDisplayedEvenst(Success<Base> success, Fail fail,
                                             std::vector<PromotEventBodyPromotIDs> ids) {
  return Connect(sendResourceDisplayedEventApi,
                 PromotEventBodyDeviceAndPromotIds{Device::DeviceId(), std::move(ids)},
                 std::move(success), std::move(fail), false);
}

Routine ServerConnector::SendClickEvenst(Success<Base> success, Fail fail,
                                         std::vector<PromotEventBodyPromotIDs> ids) {
  return Connect(sendResourceClickEventApi,
                 PromotEventBodyDeviceAndPromotIds{Device::DeviceId(), std::move(ids)},
                 std::move(success), std::move(fail), false);
}

Routine ServerConnector::SendGameStartEvent(std::string bundle, PromotPlatformType platform,
                                            Success<Base> success, Fail fail) {
  return Connect(sendGameStartEventApi,
                 PromotEventBodyClientDevice(std::move(bundle), platform, Device::DeviceId()),
                 std::move(success), std::move(fail), false);
}

// The body is built from the game id, country and language; unlike the game start event, no device
// id is added here.
Routine ServerConnector::SendGameInstalledEvent(std::string game_id, std::string country,
                                                std::string lang, Success<Base> success,
                                                Fail fail) {
  return Connect(
      sendGameInstalledEventApi,
      PromotEventBodyGameInstallStart{std::move(game_id), std::move(country), std::move(lang)},
      std::move(success), std::move(fail), false);
}

Routine ServerConnector::SendGameInnerInstallOtherEvent(PromotEventBodyGameInnerInstallClick ids,
                                                        Success<Base> success, Fail fail) {
  return Connect(sendGameInnerInstallOtherEventApi, ids, std::move(success), std::move(fail),
                 false);
}

Routine ServerConnector::SendGameInnerFirstClickEvent(PromotEventBodyGameInnerInstallClick ids,
                                                      Success<Base> success, Fail fail) {
  return Connect(sendGameInnerFirstClickEventApi, ids, std::move(success), std::move(fail), false);
}

Routine ServerConnector::SendGameInnerEachClickEvent(PromotEventBodyGameInnerInstallClick ids,
                                                     Success<Base> success, Fail fail) {
  return Connect(sendGameInnerEachClickEventApi, ids, std::move(success), std::move(fail), false);
}

Routine ServerConnector::SendBroadcastDisplayEvent(std::string game_Id,
                                                   std::string promot_broadcast_id,
                                                   Success<Base> success, Fail fail) {
  return Connect(
      sendBroadcastDisplayedEventApi,
      PromotEventBodyBroadcastDisplayIds{std::move(game_Id), std::move(promot_broadcast_id)},
      std::move(success), std::move(fail), false);
}

Routine ServerConnector::SendGameFavoriteTagEventEvent(std::string game_id,
                                                       std::vector<std::string> tags,
                                                       Success<Base> success, Fail fail) {
  return Connect(sendGameFavoriteTagEventApi,
                 PromotEventBodyGameFavorite{std::move(game_id), std::move(tags)},
                 std::move(success), std::move(fail), false);
}

}  // namespace tipper
