/*
 * Runs the chain of server requests behind the promotion lists and keeps their results. The flag
 * reply comes first, since the later calls use its game id; it sets off the start and install
 * events, the promoted list and the broadcasts. The promoted list is split by use and, if asked,
 * freed of installed games, and then the pages of unpromoted games are fetched. Games from those
 * pages stand in for the installed ones once their promotion resources have arrived. Results and
 * failures go out through the manager's requests() object, and the handlers share the lists, the
 * page number and the retry flags.
 */
#include "game/promotion/manager/promot_game_lists.h"

#include <algorithm>
#include <exception>

#include "game/promotion/manager/promot_system_managers.h"
#include "game/promotion/net/server_connector.h"
#include "game/promotion/protocol/promot_debug.h"
#include "game/promotion/tracking/promot_player_prefs.h"
#include "game/promotion/widgets/promot_offer_wall_list.h"

namespace tipper {
namespace {

// A flag failure whose text holds both this and "code" gets no second request.
constexpr std::string_view kNoRetryCode = "2001";

/// Truth values in log lines are written True or False.
const char* TrueFalse(bool value) { return value ? "True" : "False"; }

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

}  // namespace

// Resets the lists for a new chain. Without forceClearAll the flag, its retry mark and the
// broadcasts survive. Replies are replaced with empty objects, not null, because other methods
// read through them, such as promotFlag->game_id, without a check.
void PromotGameLists::Clear(bool forceClearAll) {
  if (forceClearAll) {
    promotFlag = std::make_shared<PromotResponseBodyPromotFlag>();
    hasRetryRequestPromotFlag = false;
    _promotBroadcasts = std::make_shared<PromotResponseBodyGameBroadcasts>();
  }
  hasRetryRequestPromotList = false;
  promotGamesInfo = std::make_shared<PromotResponseBodyOnPromotGames>();
  for (GameList* list : {&promotGames, &promotGames_Installed, &promotInterstitialGames,
                         &promotFullScreenInterstitialGames, &promotVideoGames,
                         &promotGames_Addition, &unPromotGames}) {
    list->clear();
  }
  unPromotGamesCurrentPage = 1;
  // A value of -1 means the page size is not yet measured; the first page that is not empty sets
  // it.
  unPromotGamesPageElementCount = -1;
  unPromotPageFailed = false;
}

void PromotGameLists::RequestPromotFlagSuccess(
    std::shared_ptr<PromotResponseBodyPromotFlag> reply) {
  PromotDebug::PrintMessage("RequestPromotFlagSuccess:" + reply->ResponeState());
  // Stored before the calls below, because the install event and the broadcast request read the
  // game id from it.
  promotFlag = std::move(reply);
  SendGameStartEventToServer();
  SendGameInstalledEventToServer();
  RequestPromotListFromServer();
  RequestPromotBroadcastsFromServer();
}

void PromotGameLists::RequestPromotFlagFail(const std::string& failInfo) {
  PromotDebug::LogError("RequestPromotFlagFail:" + failInfo);
  if (hasRetryRequestPromotFlag) return;
  // The mark is set before the code is tested, so a failure with the no-retry code uses up the
  // single retry as well. Clear(true) allows a new one.
  hasRetryRequestPromotFlag = true;
  if (Contains(failInfo, "code") && Contains(failInfo, kNoRetryCode)) return;
  PromotDebug::PrintMessage("Retry RequestPromotFlagFromServer");
  manager_.RequestPromotFlagFromServer();
}

void PromotGameLists::SendGameStartEventToServer() {
  PromotDebug::PrintMessage("SendGameStartEventToServer:");
  manager_.StartRoutine(ServerConnector::SendGameStartEvent(
      manager_.bundle(), manager_.platform(),
      [](std::shared_ptr<PromotResponseBodyBaseMessage> reply) {
        PromotDebug::PrintMessage("SendGameStartEventSuccess:" + reply->ResponeState());
      },
      [](const std::string& failInfo) {
        PromotDebug::LogError("SendGameStartEventFail:" + failInfo);
      }));
}

// Needs the country and language, and the game id of the flag reply. Without the first two it logs
// an error and sends nothing.
void PromotGameLists::SendGameInstalledEventToServer() {
  PromotDebug::PrintMessage(
      fmt::format("SendGameInstalledEventToServer. hasSetCountryAndLang({0}). ",
                  TrueFalse(manager_.hasSetCountryAndLang())));
  if (!manager_.hasSetCountryAndLang()) {
    PromotDebug::LogError(
        "Require  Call  SetCountryAndLang Method to set require infos. before call "
        "SendGameInstalledEventToServer");
    return;
  }
  const bool sent = PromotPlayerPrefs::hasSendInstalledEvent();
  PromotDebug::PrintMessage(
      fmt::format("SendGameInstallEventToServer.hasSendInstalledEvent:({0})", TrueFalse(sent)));
  if (sent) return;
  manager_.StartRoutine(ServerConnector::SendGameInstalledEvent(
      promotFlag->game_id, manager_.country(), manager_.lang(),
      [](std::shared_ptr<PromotResponseBodyBaseMessage> reply) {
        PromotDebug::PrintMessage("SendGameInstalledEventSuccess:" + reply->ResponeState());
        // Recorded on success only, so a failed send is attempted again on the next call.
        PromotPlayerPrefs::SetHasSendInstalledEvent(true);
      },
      [](const std::string& failInfo) {
        PromotDebug::LogError("SendGameInstalledEventFail:" + failInfo);
      }));
}

void PromotGameLists::RequestPromotListFromServer() {
  PromotDebug::PrintMessage("RequestPromotListFromServer:");
  if (!manager_.enablePromot())
    return RequestPromotListFail(std::string(PromotDebug::HasDisablePromot));
  manager_.StartRoutine(ServerConnector::RequestPromotGameList(
      manager_.bundle(), manager_.platform(),
      [this](std::shared_ptr<PromotResponseBodyOnPromotGames> reply) {
        RequestPromotListSuccess(std::move(reply));
      },
      [this](const std::string& failInfo) { RequestPromotListFail(failInfo); },
      manager_.promotListResourceTypes));
}

// Retries once, then reports the failure to those waiting. With promotion disabled it skips the
// retry, since RequestPromotListFromServer would come straight back here and the two would call
// each other without a request in between.
void PromotGameLists::RequestPromotListFail(const std::string& failInfo) {
  PromotDebug::LogError("RequestPromotListFail:" + failInfo);
  if (manager_.enablePromot() && !hasRetryRequestPromotList) {
    hasRetryRequestPromotList = true;
    PromotDebug::PrintMessage("Retry RequestPromotListFromServer");
    RequestPromotListFromServer();
    return;
  }
  manager_.requests().Fail(true);
}

// Fills the lists from the reply in a fixed order: installed games leave first, so that none of
// the lists derived afterwards can hold them. The waiting callers are served before the first
// unpromoted page is requested.
void PromotGameLists::RequestPromotListSuccess(
    std::shared_ptr<PromotResponseBodyOnPromotGames> reply) {
  try {
    promotGamesInfo = std::move(reply);
    promotGames.clear();
    promotGames_Installed.clear();
    const int count = promotGamesInfo->SetPromotGameList(promotGames);
    PromotDebug::PrintMessage(fmt::format("RequestPromotListSuccess:{}, game count:{}",
                                          promotGamesInfo->ResponeState(), count));
    if (manager_.cullInstalledGames()) {
      // The installed games are kept in their own list, not just dropped: its length tells how
      // many replacements to take from the unpromoted pages.
      for (const GamePtr& game : promotGames) {
        if (manager_.IsInstalled(game->url)) promotGames_Installed.push_back(game);
      }
      std::erase_if(promotGames, [&](const GamePtr& game) {
        return std::find(promotGames_Installed.begin(), promotGames_Installed.end(), game) !=
               promotGames_Installed.end();
      });
    }
    promotInterstitialGames.clear();
    std::copy_if(promotGames.begin(), promotGames.end(),
                 std::back_inserter(promotInterstitialGames),
                 [](const GamePtr& game) { return game->interstitial; });
    // When no game is marked as interstitial, all promoted games stand in, so the marks narrow the
    // choice but never empty it.
    if (promotInterstitialGames.empty()) promotInterstitialGames = promotGames;
    // Both copies are taken before any resource filter runs. Filtering the interstitial list first
    // would also strip games that have only full-screen or video resources.
    promotFullScreenInterstitialGames = promotInterstitialGames;
    promotVideoGames = promotInterstitialGames;
    CullUnMatchResourceTypesGameList(promotInterstitialGames,
                                     manager_.promotInterstitialResourceTypes);
    CullUnMatchResourceTypesGameList(promotFullScreenInterstitialGames,
                                     manager_.promotFullScreenInterstitialResourceTypes);
    CullUnMatchResourceTypesGameList(promotVideoGames, manager_.promotVideoResourceTypes);
    // Emptied before the refresh because it still describes the previous reply's games.
    manager_.ready().Clear();
    manager_.FreshResourceReadyGameList(true);
    InvokePromotGameInfosCallback();
    RequestUnPromotListFromServer();
  } catch (const std::exception& e) {
    PromotDebug::LogError(std::string("Callback Excute Error:") + e.what());
  }
}

// Asks for the page at unPromotGamesCurrentPage. A disabled client or a finished list goes to the
// failure handler without a request, and that handler tells the two apart.
void PromotGameLists::RequestUnPromotListFromServer() {
  PromotDebug::PrintMessage(
      fmt::format("RequestUnPromotListFromServer : target Page {}", unPromotGamesCurrentPage));
  if (!manager_.enablePromot())
    return RequestUnPromotListFail(std::string(PromotDebug::HasDisablePromot));
  if (HasReachUnPromotListEnd())
    return RequestUnPromotListFail(std::string(PromotDebug::HasReachTheEnd));
  manager_.StartRoutine(ServerConnector::RequestUnPromotGameList(
      manager_.bundle(), manager_.platform(), unPromotGamesCurrentPage,
      [this](std::shared_ptr<PromotResponseBodyUnPromotGames> reply) {
        RequestUnPromotListSuccess(std::move(reply));
      },
      [this](const std::string& failInfo) { RequestUnPromotListFail(failInfo); },
      manager_.unPromotResourceTypes));
}

void PromotGameLists::RequestUnPromotListFail(const std::string& failInfo) {
  PromotDebug::LogError("RequestUnPromotListFail:" + failInfo);
  // The overlap notice is no failure: the request is still on its way.
  if (failInfo == PromotDebug::WaitForLastOneRequest) return;
  // A failed page must not look like the end: its number stays, so the next
  // request asks for it again.
  if (HasReachUnPromotListEnd()) {
    // Reaching the end is an answer, not an error, so the waiting callers get the games gathered
    // so far.
    InvokeUnPromotGameInfosCallback();
  } else {
    unPromotPageFailed = true;
    manager_.requests().Fail(false);
  }
}

// Takes in one page: notes its size, culls it, lends games to replace installed promoted ones,
// appends the rest and decides whether to ask for another page.
void PromotGameLists::RequestUnPromotListSuccess(
    std::shared_ptr<PromotResponseBodyUnPromotGames> reply) {
  try {
    unPromotPageFailed = false;
    // Works on a copy of the list, so culling and lending do not change the reply.
    GameList page = reply->games;
    PromotDebug::PrintMessage(
        fmt::format("GetUnPromotListSuccess:{}, current page :{}, game Count :{}",
                    reply->ResponeState(), unPromotGamesCurrentPage, page.size()));
    // An empty page from the server marks the end, and -1 takes the place of the page number. This
    // is tested before culling, since a page emptied by culling is not the end.
    if (page.empty()) {
      PromotDebug::PrintMessage(
          fmt::format("RequestUnPromotListSuccess Reach End page :{}", unPromotGamesCurrentPage));
      unPromotGamesCurrentPage = -1;
    } else {
      ++unPromotGamesCurrentPage;
      // Measured before culling and only once, so neither removed games nor a short last page
      // changes it: a first page of 20 with 5 installed games still gives 20.
      if (unPromotGamesPageElementCount <= 0)
        unPromotGamesPageElementCount = static_cast<int>(page.size());
      CullUnMatchResourceTypesGameList(page, manager_.unPromotResourceTypes);
      const bool cull = manager_.cullInstalledGames();
      if (cull)
        std::erase_if(page, [&](const GamePtr& game) { return manager_.IsInstalled(game->url); });
      // The two lists run in parallel: promotGames_Addition[i] replaces promotGames_Installed[i].
      // With 3 installed games and 1 addition, start is 1, so page[0] goes with installed game 1
      // and page[1] with installed game 2. Code that removes an entry from one list must keep this
      // pairing.
      if (promotGames_Addition.size() < promotGames_Installed.size() && !page.empty()) {
        GameList addition;
        const size_t start = promotGames_Addition.size();
        std::vector<size_t> taken;
        for (size_t i = 0; cull && start + i < promotGames_Installed.size() && i < page.size();
             ++i) {
          PromotDebug::PrintMessage(
              "Replace Promot Target :" + promotGames_Installed[start + i]->ToString() +
              " with :" + page[i]->ToString());
          promotGames_Addition.push_back(page[i]);
          addition.push_back(page[i]);
          taken.push_back(i);
        }
        // Erased from the highest index down, because each erase shifts the later elements and
        // would spoil the indices still to come.
        for (auto it = taken.rbegin(); it != taken.rend(); ++it) page.erase(page.begin() + *it);
        if (!addition.empty()) {
          // The new games still lack their promotion resources, so the promoted callback is not
          // run here; RequestAdditionResourceSuccess runs it once they are in the list.
          RequestAdditionResourceFromServer(addition);
        } else {
          InvokePromotGameInfosCallback();
        }
      } else {
        InvokePromotGameInfosCallback();
      }
      unPromotGames.insert(unPromotGames.end(), page.begin(), page.end());
    }
    InvokeUnPromotGameInfosCallback();
    PromotOfferWallList::CheckUpdateErrorRewardValue();
    // Goes on when culling and lending left nothing of the page, or when a caller still waits for
    // more. If all 10 games of page 3 are installed, page 4 is asked for at once.
    if (!HasReachUnPromotListEnd() && (page.empty() || manager_.requests().HasWaitingUnPromot())) {
      RequestUnPromotListFromServer();
    }
  } catch (const std::exception& e) {
    PromotDebug::LogError(std::string("RequestUnPromotListSuccess Error:") + e.what());
  }
}

// The games came from pages requested with the unpromoted resource types, so the types of the
// promoted list have to be fetched for them separately.
void PromotGameLists::RequestAdditionResourceFromServer(const GameList& addition) {
  PromotDebug::PrintMessage("RequestAdditionResourceFromServer:");
  if (!manager_.enablePromot())
    return RequestAdditionResourceFail(std::string(PromotDebug::HasDisablePromot));
  std::vector<PromotRequestBodyGameIDResourceType> ids;
  const std::vector<std::string> types =
      JsonCustom::EnumIntToString(manager_.promotListResourceTypes);
  for (const GamePtr& game : addition) ids.emplace_back(game->game_id, types);
  manager_.StartRoutine(ServerConnector::RequestGamePromotResources(
      [this](std::shared_ptr<PromotResponseBodyPromotResources> reply) {
        RequestAdditionResourceSuccess(std::move(reply));
      },
      [this](const std::string& failInfo) { RequestAdditionResourceFail(failInfo); },
      std::move(ids)));
}

// Puts the lent games back at the front of the unpromoted list. Emptying the additions also frees
// the places of the installed games, so a later page can try to fill them again.
void PromotGameLists::RequestAdditionResourceFail(const std::string& failInfo) {
  PromotDebug::LogError("RequestAdditionResourceFail:" + failInfo);
  unPromotGames.insert(unPromotGames.begin(), promotGames_Addition.begin(),
                       promotGames_Addition.end());
  promotGames_Addition.clear();
}

void PromotGameLists::RequestAdditionResourceSuccess(
    std::shared_ptr<PromotResponseBodyPromotResources> reply) {
  PromotDebug::PrintMessage(
      fmt::format("RequestAdditionResourceSuccess: result count {} old Promot Game Count {}",
                  reply->results.size(), promotGames.size()));
  for (const auto& result : reply->results) {
    // Looked up by id for each result, as the reply may come in another order and earlier erases
    // shift the indices. With additions A, B for installed X, Y and a reply of B then A, B is
    // found at 1 and removed with Y, then A at 0 with X.
    const int k = GetAdditionGameIndex(result->game_id);
    if (k < 0 || k >= static_cast<int>(promotGames_Installed.size())) {
      PromotDebug::LogError("Unknown Addition Game Id:" + result->game_id);
      continue;
    }
    const GamePtr game = promotGames_Addition[k];
    // The game is promoted only if the reply brought a required resource type; otherwise it
    // returns to the unpromoted list with its old resources. In both cases the pair is settled and
    // removed.
    if (ContainTargetResourceTypes(*result, manager_.promotListReplaceRequireResourceTypes)) {
      game->resources = result->resources;
      promotGames.push_back(game);
      PromotDebug::PrintMessage("Replace Promot Success :" + promotGames_Installed[k]->ToString() +
                                " with :" + game->ToString());
    } else {
      PromotDebug::LogError(
          "Replace Promot Fail, Un Contain Promot Resource Type return back to unPromot " +
          game->name);
      unPromotGames.push_back(game);
    }
    // Both lists lose the same index, which keeps the remaining pairs aligned.
    promotGames_Addition.erase(promotGames_Addition.begin() + k);
    promotGames_Installed.erase(promotGames_Installed.begin() + k);
  }
  // Refreshed before the callback, so the resources of the games just added are taken into account
  // first.
  manager_.FreshResourceReadyGameList(true);
  InvokePromotGameInfosCallback();
}

int PromotGameLists::GetAdditionGameIndex(std::string_view game_id) const {
  for (size_t i = 0; i < promotGames_Addition.size(); ++i) {
    if (promotGames_Addition[i]->game_id == game_id) return static_cast<int>(i);
  }
  return -1;
}

void PromotGameLists::RequestPromotBroadcastsFromServer() {
  PromotDebug::PrintMessage(
      fmt::format("RequestPromotBroadcastsFromServer. hasSetCountryAndLang({0}). ",
                  TrueFalse(manager_.hasSetCountryAndLang())));
  if (!manager_.hasSetCountryAndLang()) {
    PromotDebug::LogError(
        "Require  Call  SetCountryAndLang Method to set require infos. before call "
        "RequestPromotBroadcastsFromServer");
    return;
  }
  manager_.StartRoutine(ServerConnector::RequestGameBroadcastList(
      promotFlag->game_id, manager_.lang(),
      [this](std::shared_ptr<PromotResponseBodyGameBroadcasts> reply) {
        RequestPromotBroadcastsSuccess(std::move(reply));
      },
      [](const std::string& failInfo) {
        PromotDebug::LogError("RequestPromotBroadcastsFail:" + failInfo);
      }));
}

// Stores the broadcasts, drops those for the running game and for installed games, and then orders
// them by their sort value.
void PromotGameLists::RequestPromotBroadcastsSuccess(
    std::shared_ptr<PromotResponseBodyGameBroadcasts> reply) {
  PromotDebug::PrintMessage("RequestPromotBroadcastsSuccess:" + reply->ResponeState());
  _promotBroadcasts = std::move(reply);
  std::erase_if(_promotBroadcasts->result, [&](const auto& broadcast) {
    // The test for an empty id keeps a broadcast without one from matching a flag that has no game
    // id either.
    const bool running = broadcast->type_bool() && broadcast->game &&
                         !broadcast->game->game_id.empty() &&
                         broadcast->game->game_id == promotFlag->game_id;
    if (running) {
      PromotDebug::LogWarning("Cull target Broadcast Game is current runing game:" +
                              broadcast->game->ToString());
    }
    return running;
  });
  CullInstallBroadcastGame();
  // A stable sort keeps the server's order among broadcasts with equal sort values.
  std::stable_sort(_promotBroadcasts->result.begin(), _promotBroadcasts->result.end(),
                   [](const auto& a, const auto& b) { return a->sort < b->sort; });
  // The returned broadcast is dropped. What remains of the call is its media checks, which ask for
  // the loaders of the media-only broadcasts that pass the type filter.
  GetPromotBroadcastInfo(nullptr, {});
}

void PromotGameLists::CullInstallBroadcastGame() {
  if (!manager_.cullInstalledGames()) return;
  std::erase_if(_promotBroadcasts->result, [&](const auto& broadcast) {
    const bool installed =
        broadcast->type_bool() && broadcast->game && manager_.IsInstalled(broadcast->game->url);
    if (installed)
      PromotDebug::LogWarning("Cull installed Broadcast Game " + broadcast->game->ToString());
    return installed;
  });
}

// True only for media whose loader has finished successfully; a missing resource, a missing loader
// or any other state counts as not ready.
bool PromotGameLists::MediaReady(const std::shared_ptr<PromotResponseResourceInfo>& info) {
  if (!info) return false;
  LoaderPtr loader = manager_.media().GetResourceLoader(true, info);
  return loader && loader->state == PromotResourceInfoLoaderState::Success;
}

// Picks the broadcast to show after preShowItem, going round the ones that are ready now. Null
// comes back when the flag value is off or nothing is ready.
std::shared_ptr<PromotResponseBroadcastInfo> PromotGameLists::GetPromotBroadcastInfo(
    const std::shared_ptr<PromotResponseBroadcastInfo>& preShowItem,
    const std::vector<PromotBroadcastType>& displayTypes) {
  std::vector<std::shared_ptr<PromotResponseBroadcastInfo>> ready;
  if (_promotBroadcasts->ExplainedValueFlag()) {
    for (const auto& broadcast : _promotBroadcasts->result) {
      const PromotBroadcastType kind = broadcast->CheckBroadcastType();
      if (!PromotResponseBroadcastInfo::CheckContainInDisplayTypes(displayTypes, kind)) continue;
      // One ready medium is enough, and the video is not looked up when the image is ready. Other
      // kinds are not held back by their media.
      if (kind == PromotBroadcastType::MediaOnly && !MediaReady(broadcast->imageResourceInfo()) &&
          !MediaReady(broadcast->videoResourceInfo())) {
        continue;
      }
      ready.push_back(broadcast);
    }
  }
  if (ready.empty()) return nullptr;
  const auto at = std::find(ready.begin(), ready.end(), preShowItem);
  // An item that is null or no longer ready gives -1, so the round starts at index 0. With 3
  // ready, index 2 leads to (2 + 1) % 3 = 0; with one ready, the same item comes back.
  const long position = at == ready.end() ? -1 : at - ready.begin();
  return ready[static_cast<size_t>(position + 1) % ready.size()];
}

void PromotGameLists::RemoveInstallGameFromList(GameList& list, std::string_view gameid) {
  std::erase_if(list, [&](const GamePtr& game) { return game->game_id == gameid; });
}

void PromotGameLists::CullUnMatchResourceTypesGameList(
    GameList& list, const std::vector<PromotResourceType>& types) {
  std::erase_if(list,
                [&](const GamePtr& game) { return !ContainTargetResourceTypes(*game, types); });
}

void PromotGameLists::InvokePromotGameInfosCallback() {
  manager_.requests().InvokePromotGameInfosCallback(promotGames);
}

// Passes the measured page size and the end mark along with the games, so that waiting requests
// can be judged against what has been loaded.
void PromotGameLists::InvokeUnPromotGameInfosCallback() {
  manager_.requests().InvokeUnPromotGameInfosCallback(unPromotGames, unPromotGamesPageElementCount,
                                                      HasReachUnPromotListEnd());
}

}  // namespace tipper
