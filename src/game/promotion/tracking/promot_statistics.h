#pragma once

#include <string>
#include <vector>

#include "game/promotion/protocol/promot_messages.h"

namespace tipper {

class PromotSystemManagers;

/// The display and click batches a card reports, sent at most once per
/// `minSendEventOffsetTime`, and the one-off broadcast and favourite events.
class PromotStatistics {
 public:
  explicit PromotStatistics(PromotSystemManagers& manager) : manager_(manager) {}

  float minSendEventOffsetTime = 60;  ///< seconds of real time between batches of a kind

  /// Queues what a card shows or was clicked on. The ids are copied: the
  /// entry reports what the card showed when it was queued.
  void AddDisplayedEvent(const PromotEventBodyPromotIDs& card, bool checkSendCondition = false);
  void AddClickEvent(const PromotEventBodyPromotIDs& card,
                     const PromotResponseGameInfoAndResource* game, bool isOfferWallItem = false);
  void SendBroadcastDisplayEvent(const PromotResponseBroadcastInfo& broadcast);
  void SendFavoriteTagEventToServer(const PromotResponseGameInfoAndResource& game);
  /// The frame's check: flushes a queue whose next time is long past.
  void CheckAutoSendDelayEvents(double now);
  /// Back to empty; batches in flight were abandoned with their routines.
  void Clear();

  const std::vector<PromotEventBodyPromotIDs>& queuedDisplays() const {
    return currentDisplayedEventIds;
  }
  const std::vector<PromotEventBodyPromotIDs>& queuedClicks() const { return currentClickEventIds; }

 private:
  struct Batch {
    const char* name;
    double nextSendTime = 0;
    std::vector<PromotEventBodyPromotIDs>* queue;
    std::vector<PromotEventBodyPromotIDs>* inSending;
    bool inFlight = false;
  };
  bool AddPromotEvents(std::vector<PromotEventBodyPromotIDs>& queue,
                       const PromotEventBodyPromotIDs& card);
  void CheckSend(Batch& batch, double now, bool clicks);

  PromotSystemManagers& manager_;
  std::vector<PromotEventBodyPromotIDs> currentClickEventIds, currentDisplayedEventIds;
  std::vector<PromotEventBodyPromotIDs> inSendingClickEventIds, inSendingDisplayedEventIds;
  Batch clicks_{"SendClickEvent", 0, &currentClickEventIds, &inSendingClickEventIds};
  Batch displays_{"SendDisplayedEvent", 0, &currentDisplayedEventIds, &inSendingDisplayedEventIds};
};

}  // namespace tipper
