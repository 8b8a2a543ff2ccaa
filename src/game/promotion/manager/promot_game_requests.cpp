/*
 * Queues the callbacks of waiting widgets and serves them when game lists arrive. Add puts a
 * request in one of two queues and returns the same shared object, so the caller can follow its
 * state. Both Invoke methods go through Walk, which drops a request once it is served or its item
 * is gone. Fail empties a queue without running its callbacks; holders learn of it from the state.
 */
#include "game/promotion/manager/promot_game_requests.h"

#include <algorithm>
#include <exception>

#include "engine/core/object.h"
#include "game/promotion/protocol/promot_debug.h"

namespace tipper {

RequestPtr PromotGameRequests::Add(bool promoted, SceneObject& item,
                                   std::function<void(const GameList*)> callback, int targetIndex) {
  auto request = std::make_shared<GetGameInfoRequest>();
  request->item = &item;
  request->callback = std::move(callback);
  request->targetIndex = targetIndex;
  request->state = PromotResourceInfoLoaderState::InRequesting;
  (promoted ? promot_ : unPromot_).push_back(request);
  return request;
}

void PromotGameRequests::Walk(std::vector<RequestPtr>& list,
                              const std::function<bool(GetGameInfoRequest&)>& serve) {
  // Served from a copy: a callback may register a new request.
  const std::vector<RequestPtr> requests = list;
  for (const RequestPtr& request : requests) {
    const bool drop = !request->item || serve(*request);
    if (drop) std::erase(list, request);
  }
}

void PromotGameRequests::InvokePromotGameInfosCallback(const GameList& promotGames) {
  if (promotGames.empty()) return;
  Walk(promot_, [&](GetGameInfoRequest& request) {
    if (!request.callback) return false;
    request.state = PromotResourceInfoLoaderState::Success;
    const GameList copy = promotGames;
    // Taken out before the call, so a nested round started by the callback finds null here and
    // does not serve the request again.
    auto callback = std::exchange(request.callback, nullptr);
    try {
      callback(&copy);
    } catch (const std::exception& e) {
      PromotDebug::LogError(std::string("Invoke PromotGameInfosCallback Error:") + e.what());
    }
    // Read after the callback, which may have changed the state; a request no longer at Success
    // stays queued.
    return request.isDone();
  });
}

void PromotGameRequests::InvokeUnPromotGameInfosCallback(const GameList& unPromotGames,
                                                         int pageSize, bool reachedEnd) {
  if (unPromotGames.empty() && !reachedEnd) return;
  const int count = static_cast<int>(unPromotGames.size());
  Walk(unPromot_, [&](GetGameInfoRequest& request) {
    const int t = request.targetIndex;
    if (t < 0 || !request.callback) return false;
    // Before the first page the page size is unknown; only the end serves then.
    if (!reachedEnd && (pageSize < 1 || count < t + pageSize)) return false;
    // With t = 20, a page size of 10 and 25 games, the request waits until the end is reached,
    // then gets games 20 to 24 and, as 20 + 5 >= 25, a null call. A start beyond the list gives an
    // empty page, then null.
    int n = std::max(0, count - t);
    if (pageSize >= 1) n = std::min(n, pageSize);
    request.state = PromotResourceInfoLoaderState::Success;
    const GameList page(unPromotGames.begin() + std::min(t, count),
                        unPromotGames.begin() + std::min(t, count) + n);
    auto callback = std::exchange(request.callback, nullptr);
    try {
      callback(&page);
      if (reachedEnd && t + n >= count) callback(nullptr);
    } catch (const std::exception& e) {
      PromotDebug::LogError(std::string("Invoke UnPromotGameInfosCallBack Error:") + e.what());
    }
    return true;
  });
}

void PromotGameRequests::Fail(bool promoted) {
  // The queue is emptied before the states change.
  std::vector<RequestPtr> failed = std::exchange(promoted ? promot_ : unPromot_, {});
  for (const RequestPtr& request : failed) request->state = PromotResourceInfoLoaderState::Failed;
}

void PromotGameRequests::Clear() {
  promot_.clear();
  unPromot_.clear();
}

}  // namespace tipper
