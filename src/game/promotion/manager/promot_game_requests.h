#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "game/promotion/cache/media_loader.h"
#include "game/promotion/protocol/promot_messages.h"

namespace tipper {

class SceneObject;

/// A widget's wait for games: called with a list, and for the unpromoted
/// games once more with null at the end of the server's pages.
struct GetGameInfoRequest {
  Ref<SceneObject> item;  ///< the request dies with it
  std::function<void(const GameList*)> callback;
  int targetIndex = 0;  ///< first unpromoted game wanted
  PromotResourceInfoLoaderState state = PromotResourceInfoLoaderState::None;

  bool isDone() const { return state == PromotResourceInfoLoaderState::Success; }
  bool InRequesting() const {
    return state == PromotResourceInfoLoaderState::InRequesting ||
           state == PromotResourceInfoLoaderState::DelayInRequesting;
  }
};
using RequestPtr = std::shared_ptr<GetGameInfoRequest>;

/// The widgets waiting for the promoted list and for pages of unpromoted games.
class PromotGameRequests {
 public:
  RequestPtr Add(bool promoted, SceneObject& item, std::function<void(const GameList*)> callback,
                 int targetIndex);
  /// Every waiting request gets a copy of the whole list (when it has games).
  void InvokePromotGameInfosCallback(const GameList& promotGames);
  /// Requests whose page is loaded, or all once the end is reached, get
  /// their games; at the end they get null after them.
  void InvokeUnPromotGameInfosCallback(const GameList& unPromotGames, int pageSize,
                                       bool reachedEnd);
  /// A failed request is no end: waiting requests are told `Failed` and dropped.
  void Fail(bool promoted);
  void Clear();
  bool HasWaitingUnPromot() const { return !unPromot_.empty(); }

 private:
  static void Walk(std::vector<RequestPtr>& list,
                   const std::function<bool(GetGameInfoRequest&)>& serve);

  std::vector<RequestPtr> promot_;
  std::vector<RequestPtr> unPromot_;
};

}  // namespace tipper
