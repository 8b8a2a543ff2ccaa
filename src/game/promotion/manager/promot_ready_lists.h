#pragma once

#include <memory>
#include <vector>

#include "game/promotion/protocol/promot_messages.h"

namespace tipper {

class PromotMediaLoader;
class Random;

/// The ready games of one set of media types asked for by a placed item.
struct PromotResourceReadyInfo {
  std::vector<PromotResourceType> resourceTypes;  ///< ascending
  GameList resourceReadyGames;
};

/// For each display slot, the candidates whose media of the slot's types are
/// downloaded, and the random pick among them. Readiness tests start the
/// downloads they find missing.
class PromotReadyLists {
 public:
  explicit PromotReadyLists(PromotMediaLoader& media) : media_(media) {}

  /// One media file is downloaded; the loader is made when `forceLoad`.
  bool IsResourceReady(bool forceLoad, const std::shared_ptr<PromotResponseResourceInfo>& info);
  /// Every listed type's media of the game is downloaded. Each type is
  /// tested, so one call asks for every missing file.
  bool IsResourceReady(bool forceLoad, const PromotResponseGameInfoAndResource& game,
                       const std::vector<PromotResourceType>& types);
  /// Rebuilds `readyGames` unless it already holds every candidate. Media
  /// downloads start for the first `limitPreLoadCount` candidates (all when below 1).
  void CheckResourceReady(GameList& readyGames, const GameList& allGames, int limitPreLoadCount,
                          const std::vector<PromotResourceType>& types);
  /// Rebuild, then a random pick that avoids `cullItem` when it can.
  GamePtr GetPromotInfo(bool requireReady, const PromotResponseGameInfoAndResource* cullItem,
                        int limitPreLoadCount, const GameList& allGames, GameList& readyGames,
                        const std::vector<PromotResourceType>& types);
  static GamePtr GetRandomGamsInfo(const GameList& games,
                                   const PromotResponseGameInfoAndResource* cullItem,
                                   Random& random);

  /// The group of exactly these types (sorted in place), made when missing.
  PromotResourceReadyInfo* ChechAndGetPromotGameReadyInfo(std::vector<PromotResourceType>& types);
  /// `target` becomes the group for `types` when it holds other types.
  void CheckTargetTypeGroup(PromotResourceReadyInfo*& target,
                            std::vector<PromotResourceType>& types);

  /// A download of `type` ended well; the next timed refresh covers its slots.
  void AddNewResourceLoad(PromotResourceType type);
  /// Real seconds of the frame; returns true when the slots are due a refresh.
  bool CountDownRefresh(float unscaledDeltaTime);
  const std::vector<PromotResourceType>& requireAutoFreshResourceTypes() const {
    return requireAutoFresh_;
  }
  void ClearRequireAutoFresh() { requireAutoFresh_.clear(); }
  /// Removes a game from every slot's lists.
  void RemoveGame(std::string_view gameId);
  /// Empties every ready list (the groups stay) and the refresh state.
  void Clear();

  float autoFreshResourceTypeTimeInterval = 10;  ///< real seconds between refreshes
  float autoFreshResourceTypeTimeLeft = 0;

  GameList promotBannerResourceReadyGames;
  GameList promotInterstitialResourceReadyGames;
  GameList promotFullScreenInterstitialResourceReadyGames;
  GameList promotVideoResourceReadyGames;
  /// Stable addresses: placed items keep a pointer to theirs.
  std::vector<std::unique_ptr<PromotResourceReadyInfo>> unSpeicalItemResourceReadyInfoList;

 private:
  PromotMediaLoader& media_;
  std::vector<PromotResourceType> requireAutoFresh_;
};

}  // namespace tipper
