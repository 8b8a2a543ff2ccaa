#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/promotion/protocol/promot_messages.h"

namespace tipper {

class PromotSystemManagers;

/// The request chain after the flag and the game lists it fills: promoted
/// games and their slot candidates, installed ones and their replacements,
/// unpromoted pages and broadcasts.
class PromotGameLists {
 public:
  explicit PromotGameLists(PromotSystemManagers& manager) : manager_(manager) {}

  void RequestPromotFlagSuccess(std::shared_ptr<PromotResponseBodyPromotFlag> reply);
  void RequestPromotFlagFail(const std::string& failInfo);
  void SendGameStartEventToServer();
  void SendGameInstalledEventToServer();
  void RequestPromotListFromServer();
  void RequestUnPromotListFromServer();
  void RequestPromotBroadcastsFromServer();
  bool HasReachUnPromotListEnd() const { return unPromotGamesCurrentPage == -1; }
  int GetAdditionGameIndex(std::string_view game_id) const;
  /// The next ready broadcast of the wanted kinds after `preShowItem`, or null.
  std::shared_ptr<PromotResponseBroadcastInfo> GetPromotBroadcastInfo(
      const std::shared_ptr<PromotResponseBroadcastInfo>& preShowItem,
      const std::vector<PromotBroadcastType>& displayTypes);
  void CullInstallBroadcastGame();
  static void RemoveInstallGameFromList(GameList& list, std::string_view gameid);
  template <class T>
  static bool ContainTargetResourceTypes(const T& info,
                                         const std::vector<PromotResourceType>& types);
  static void CullUnMatchResourceTypesGameList(GameList& list,
                                               const std::vector<PromotResourceType>& types);

  /// Serves the widgets waiting for games (see PromotGameRequests).
  void InvokePromotGameInfosCallback();
  void InvokeUnPromotGameInfosCallback();

  /// Back to empty; the flag and broadcasts only when `forceClearAll`.
  void Clear(bool forceClearAll);

  std::shared_ptr<PromotResponseBodyPromotFlag> promotFlag =
      std::make_shared<PromotResponseBodyPromotFlag>();
  bool hasRetryRequestPromotFlag = false;
  bool hasRetryRequestPromotList = false;
  std::shared_ptr<PromotResponseBodyOnPromotGames> promotGamesInfo =
      std::make_shared<PromotResponseBodyOnPromotGames>();
  GameList promotGames;
  GameList promotGames_Installed;
  GameList promotInterstitialGames;
  GameList promotFullScreenInterstitialGames;
  GameList promotVideoGames;
  GameList promotGames_Addition;
  GameList unPromotGames;
  int unPromotGamesCurrentPage = 1;
  int unPromotGamesPageElementCount = -1;
  /// The last page request failed: the next wait asks for it again.
  bool unPromotPageFailed = false;
  std::shared_ptr<PromotResponseBodyGameBroadcasts> _promotBroadcasts =
      std::make_shared<PromotResponseBodyGameBroadcasts>();

 private:
  void RequestPromotListSuccess(std::shared_ptr<PromotResponseBodyOnPromotGames> reply);
  void RequestPromotListFail(const std::string& failInfo);
  void RequestUnPromotListSuccess(std::shared_ptr<PromotResponseBodyUnPromotGames> reply);
  void RequestUnPromotListFail(const std::string& failInfo);
  void RequestAdditionResourceFromServer(const GameList& addition);
  void RequestAdditionResourceSuccess(std::shared_ptr<PromotResponseBodyPromotResources> reply);
  void RequestAdditionResourceFail(const std::string& failInfo);
  void RequestPromotBroadcastsSuccess(std::shared_ptr<PromotResponseBodyGameBroadcasts> reply);
  bool MediaReady(const std::shared_ptr<PromotResponseResourceInfo>& info);

  PromotSystemManagers& manager_;
};

template <class T>
bool PromotGameLists::ContainTargetResourceTypes(const T& info,
                                                 const std::vector<PromotResourceType>& types) {
  bool all = true;
  for (PromotResourceType type : types) all = info.GetResource(type, true) != nullptr && all;
  return all;
}

}  // namespace tipper
