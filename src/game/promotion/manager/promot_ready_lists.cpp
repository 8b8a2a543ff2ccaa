/*
 * Keeps a list of downloaded games per slot and per requested set of media types, and picks one at
 * random. GetPromotInfo first lets CheckResourceReady rebuild the ready list through the media
 * loader, then draws from it. Finished downloads are noted by AddNewResourceLoad, and
 * CountDownRefresh tells the caller when to test the slots again. The caller must then empty the
 * noted types with ClearRequireAutoFresh, or another refresh falls due after each interval.
 */
#include "game/promotion/manager/promot_ready_lists.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "game/promotion/cache/media_loader.h"

namespace tipper {
namespace {

/// Draws from a hundred times the count, then folds, as the server's pick
/// weights expect.
constexpr int kPickSpread = 100;

}  // namespace

bool PromotReadyLists::IsResourceReady(bool forceLoad,
                                       const std::shared_ptr<PromotResponseResourceInfo>& info) {
  if (!info) return false;
  const LoaderPtr loader = media_.GetResourceLoader(forceLoad, info);
  return loader && loader->state == PromotResourceInfoLoaderState::Success;
}

bool PromotReadyLists::IsResourceReady(bool forceLoad,
                                       const PromotResponseGameInfoAndResource& game,
                                       const std::vector<PromotResourceType>& types) {
  // An empty type list leaves this true, so such a game counts as ready.
  bool ready = true;
  for (PromotResourceType type : types) {
    // The call stands left of `&&` on purpose: the other way round, the first missing file would
    // keep the remaining types from being tested.
    ready = IsResourceReady(forceLoad, game.GetResource(type, false)) && ready;
  }
  return ready;
}

void PromotReadyLists::CheckResourceReady(GameList& readyGames, const GameList& allGames,
                                          int limitPreLoadCount,
                                          const std::vector<PromotResourceType>& types) {
  // Only the sizes are compared, so a game taken out of the candidates must also leave the ready
  // list, as RemoveGame does for the slots.
  if (readyGames.size() == allGames.size()) return;
  readyGames.clear();
  // Copied: a download that ends from cache may change the candidates.
  // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
  const GameList candidates = allGames;
  for (size_t i = 0; i < candidates.size(); ++i) {
    // With a limit of 3, indexes 0 to 2 may start downloads; with 0, every index may. Later
    // candidates are still tested and count when their media is already loaded.
    const bool forceLoad = limitPreLoadCount < 1 || static_cast<int>(i) < limitPreLoadCount;
    if (candidates[i] && IsResourceReady(forceLoad, *candidates[i], types))
      readyGames.push_back(candidates[i]);
  }
}

GamePtr PromotReadyLists::GetPromotInfo(bool requireReady,
                                        const PromotResponseGameInfoAndResource* cullItem,
                                        int limitPreLoadCount, const GameList& allGames,
                                        GameList& readyGames,
                                        const std::vector<PromotResourceType>& types) {
  CheckResourceReady(readyGames, allGames, limitPreLoadCount, types);
  // The fallback to all candidates applies only when the caller accepts games without media.
  // Otherwise an empty ready list goes on and the pick returns null.
  const GameList& from = !requireReady && readyGames.empty() ? allGames : readyGames;
  return GetRandomGamsInfo(from, cullItem, Runtime::Get().random());
}

GamePtr PromotReadyLists::GetRandomGamsInfo(const GameList& games,
                                            const PromotResponseGameInfoAndResource* cullItem,
                                            Random& random) {
  if (games.empty()) return nullptr;
  // A single game is returned even if it is `cullItem`: a repeat is preferred to nothing.
  if (games.size() == 1) return games.front();
  GameList scratch = games;
  if (cullItem && !cullItem->game_id.empty()) {
    const auto at = std::find_if(scratch.begin(), scratch.end(), [&](const GamePtr& game) {
      return game && game->game_id == cullItem->game_id;
    });
    if (at != scratch.end()) scratch.erase(at);
  }
  // At least 1 here, since a list of two or more loses one entry at most, so the modulo below
  // never divides by zero. With n = 3, a draw of 257 gives index 257 % 3 = 2.
  const int n = static_cast<int>(scratch.size());
  return scratch[random.Range(0, n * kPickSpread) % n];
}

PromotResourceReadyInfo* PromotReadyLists::ChechAndGetPromotGameReadyInfo(
    std::vector<PromotResourceType>& types) {
  if (types.empty()) return nullptr;
  // Sorting makes the order of the caller's types irrelevant to the comparison below. Duplicates
  // are kept, so a doubled type makes a separate group.
  std::sort(types.begin(), types.end());
  PromotResourceReadyInfo* found = nullptr;
  for (const auto& group : unSpeicalItemResourceReadyInfoList) {
    if (group->resourceTypes == types) found = group.get();
  }
  if (found) return found;
  unSpeicalItemResourceReadyInfoList.push_back(
      std::make_unique<PromotResourceReadyInfo>(PromotResourceReadyInfo{types, {}}));
  return unSpeicalItemResourceReadyInfoList.back().get();
}

void PromotReadyLists::CheckTargetTypeGroup(PromotResourceReadyInfo*& target,
                                            std::vector<PromotResourceType>& types) {
  // An unsorted `types` may differ from its own group at first; the lookup then sorts it in place,
  // so the next call matches directly. Empty `types` yields null.
  if (!target || target->resourceTypes != types) target = ChechAndGetPromotGameReadyInfo(types);
}

void PromotReadyLists::AddNewResourceLoad(PromotResourceType type) {
  if (std::find(requireAutoFresh_.begin(), requireAutoFresh_.end(), type) ==
      requireAutoFresh_.end())
    requireAutoFresh_.push_back(type);
}

bool PromotReadyLists::CountDownRefresh(float unscaledDeltaTime) {
  if (requireAutoFresh_.empty()) return false;
  // Time runs only while types are waiting. The initial value is 0, so the first noted download is
  // due at the next call; later ones wait for the interval.
  if (autoFreshResourceTypeTimeLeft > 0) autoFreshResourceTypeTimeLeft -= unscaledDeltaTime;
  if (autoFreshResourceTypeTimeLeft > 0) return false;
  autoFreshResourceTypeTimeLeft = autoFreshResourceTypeTimeInterval;
  return true;
}

void PromotReadyLists::RemoveGame(std::string_view gameId) {
  for (GameList* list :
       {&promotBannerResourceReadyGames, &promotInterstitialResourceReadyGames,
        &promotFullScreenInterstitialResourceReadyGames, &promotVideoResourceReadyGames}) {
    std::erase_if(*list, [&](const GamePtr& game) { return game && game->game_id == gameId; });
  }
}

void PromotReadyLists::Clear() {
  for (GameList* list :
       {&promotBannerResourceReadyGames, &promotInterstitialResourceReadyGames,
        &promotFullScreenInterstitialResourceReadyGames, &promotVideoResourceReadyGames}) {
    list->clear();
  }
  // Only the contents go: deleting the groups would leave placed items with dangling pointers.
  for (const auto& group : unSpeicalItemResourceReadyInfoList) group->resourceReadyGames.clear();
  requireAutoFresh_.clear();
  autoFreshResourceTypeTimeLeft = autoFreshResourceTypeTimeInterval;
}

}  // namespace tipper
