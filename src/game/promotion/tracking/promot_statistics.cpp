/*
 * Collects the ids of displayed and clicked cards in two queues and posts each queue as a batch
 * through ServerConnector. A batch moves from its queue into an in-sending list and stays there
 * until the reply: success drops it, failure puts it back in the queue. One batch of a kind is in
 * flight at a time, and unless Clear comes between, sends of a kind start at least
 * minSendEventOffsetTime apart. Broadcast displays and favourite tags skip the queues, and a
 * failed one is only logged.
 */
#include "game/promotion/tracking/promot_statistics.h"

#include <fmt/format.h>

#include "engine/core/runtime.h"
#include "game/promotion/manager/promot_system_managers.h"
#include "game/promotion/net/server_connector.h"
#include "game/promotion/protocol/promot_debug.h"
#include "game/promotion/widgets/promot_offer_wall_list.h"

namespace tipper {
namespace {

double Now() { return Runtime::Get().clock().unscaledTime(); }

void LogFail(std::string_view what, const std::string& failInfo) {
  PromotDebug::LogError(std::string(what) + "Fail:" + failInfo);
}

}  // namespace

bool PromotStatistics::AddPromotEvents(std::vector<PromotEventBodyPromotIDs>& queue,
                                       const PromotEventBodyPromotIDs& card) {
  // A card without resource ids is refused, and the callers then skip their attempt to send.
  if (card.resource_ids.empty()) {
    PromotDebug::LogError(card.game_id + " -> Null Promot Event Resource Ids of " + card.game_id +
                          ", ");
    return false;
  }
  queue.push_back(card);  // a copy of the card's ids as they are now
  return true;
}

void PromotStatistics::AddDisplayedEvent(const PromotEventBodyPromotIDs& card,
                                         bool checkSendCondition) {
  if (AddPromotEvents(currentDisplayedEventIds, card) && checkSendCondition) {
    CheckSend(displays_, Now(), false);
  }
}

void PromotStatistics::AddClickEvent(const PromotEventBodyPromotIDs& card,
                                     const PromotResponseGameInfoAndResource* game,
                                     bool isOfferWallItem) {
  if (AddPromotEvents(currentClickEventIds, card)) CheckSend(clicks_, Now(), true);
  // Without a game only the ids are queued. With one, the steps below run even when the ids were
  // refused above.
  if (!game) return;
  manager_.attribution().CheckAddInnerInstallOtherAndClickEvent(*game, "");
  SendFavoriteTagEventToServer(*game);
  PromotOfferWallList::AddOfferWallItem(*game, isOfferWallItem);
}

void PromotStatistics::CheckAutoSendDelayEvents(double now) {
  // Waits one more interval after a batch becomes due. With 60 seconds, a batch sent at 100 sets
  // the next time to 160; a click queued at 130 is held back, and this check sends it once now
  // passes 220, unless another click sends the queue from 160 on.
  const double checkAutoSendTime = now - minSendEventOffsetTime;
  if (clicks_.nextSendTime < checkAutoSendTime) CheckSend(clicks_, now, true);
  if (checkAutoSendTime > displays_.nextSendTime) CheckSend(displays_, now, false);
}

void PromotStatistics::CheckSend(Batch& batch, double now, bool clicks) {
  if (batch.queue->empty() || batch.inFlight || batch.nextSendTime > now) return;
  // Set before the reply is known, so a failed batch also waits out the interval before it is
  // tried again.
  batch.nextSendTime = now + minSendEventOffsetTime;
  batch.inSending->insert(batch.inSending->end(), batch.queue->begin(), batch.queue->end());
  batch.queue->clear();
  batch.inFlight = true;
  // The callbacks hold a reference to a member Batch, so this object must outlive the routine.
  auto success = [&batch](std::shared_ptr<PromotResponseBodyBaseMessage> reply) {
    batch.inSending->clear();
    batch.inFlight = false;
    PromotDebug::Log(std::string(batch.name) + "Success:" + reply->ResponeState());
  };
  auto fail = [&batch](const std::string& failInfo) {
    // Back to the end of the queue, after whatever came meanwhile.
    batch.queue->insert(batch.queue->end(), batch.inSending->begin(), batch.inSending->end());
    batch.inSending->clear();
    batch.inFlight = false;
    LogFail(batch.name, failInfo);
  };
  manager_.StartRoutine(
      clicks ? ServerConnector::SendClickEvenst(success, fail, *batch.inSending)
             : ServerConnector::SendDisplayedEvenst(success, fail, *batch.inSending));
}

void PromotStatistics::SendBroadcastDisplayEvent(const PromotResponseBroadcastInfo& broadcast) {
  manager_.StartRoutine(ServerConnector::SendBroadcastDisplayEvent(
      manager_.lists().promotFlag->game_id, broadcast.id,
      [](std::shared_ptr<PromotResponseBodyBaseMessage> reply) {
        PromotDebug::Log("SendBroadcastDisplayEventSuccess:" + reply->ResponeState());
      },
      [](const std::string& failInfo) { LogFail("SendBroadcastDisplayEventEvent", failInfo); }));
}

void PromotStatistics::SendFavoriteTagEventToServer(const PromotResponseGameInfoAndResource& game) {
  if (game.tags.empty()) {
    PromotDebug::Log(fmt::format(
        "SendFavoriteTagEventToServer:, GameID:({0}) didn't contain any tags ", game.game_id));
    return;
  }
  // promotFlag must already be set here, as its game_id goes into the event.
  const std::string& running = manager_.lists().promotFlag->game_id;
  PromotDebug::PrintMessage(
      fmt::format("SendFavoriteTagEventToServer:, runging GameID:({0})", running));
  manager_.StartRoutine(ServerConnector::SendGameFavoriteTagEventEvent(
      running, game.GetTagIds(),
      [](std::shared_ptr<PromotResponseBodyBaseMessage> reply) {
        PromotDebug::PrintMessage("SendFavoriteTagEventSuccess:" + reply->ResponeState());
      },
      [](const std::string& failInfo) { LogFail("SendFavoriteTagEvent", failInfo); }));
}

void PromotStatistics::Clear() {
  // A next time of zero lets the next checked event send at once. inFlight must drop too: with the
  // routines abandoned no callback resets it, and CheckSend would refuse every later batch.
  clicks_.nextSendTime = displays_.nextSendTime = 0;
  clicks_.inFlight = displays_.inFlight = false;
  currentClickEventIds.clear();
  currentDisplayedEventIds.clear();
  inSendingClickEventIds.clear();
  inSendingDisplayedEventIds.clear();
}

}  // namespace tipper
