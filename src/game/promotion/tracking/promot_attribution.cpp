/*
 * Turns clicks on promoted games and broadcasts into records, queues them and reports them to the
 * server. A click looks up or adds its saved record through PromotPlayerPrefs and fills two
 * queues, one for first clicks and one for each click. OnFrame sends at most one click report at a
 * time and empties the first-click queue before the other. Install reports run beside this with a
 * slot and a timer of their own. A slot is taken when a report starts and released by its success
 * or failure callback, or by FreeSlots.
 */
#include "game/promotion/tracking/promot_attribution.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "game/promotion/manager/promot_system_managers.h"
#include "game/promotion/net/server_connector.h"
#include "game/promotion/protocol/promot_debug.h"

namespace tipper {
namespace {

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// Compares pointers and not contents: two records with equal ids count as different.
bool Waiting(const std::vector<RecordPtr>& queue, const RecordPtr& record) {
  return std::find(queue.begin(), queue.end(), record) != queue.end();
}

}  // namespace

bool PromotAttribution::IsSpecialGame(std::string_view gameId) const {
  const GameList& special = manager_.lists().promotGamesInfo->special_games;
  return std::any_of(special.begin(), special.end(),
                     [&](const GamePtr& game) { return game && game->game_id == gameId; });
}

void PromotAttribution::CheckAddInnerInstallOtherAndClickEvent(
    const PromotResponseGameInfoAndResource& gameInfo, std::string_view broadcast_Id) {
  RecordPtr data = PromotPlayerPrefs::CheckHasRecordInnerInstallOtherClickEvent(gameInfo.game_id);
  // A new install record is allowed for a game without one, or when the old one was reported and
  // the game is no longer installed. A record still waiting for its report keeps the ids of the
  // earlier click.
  const bool allowed =
      !data || (data->hasSendInnerInstallOther && !manager_.IsInstalled(gameInfo.url));
  PromotDebug::Log(
      fmt::format("CheckAddInnerInstallOtherAndClickEvent: GameID:({0}), oldData:({1}), "
                  "allowAddCheckInstallFlag:({2})",
                  gameInfo.game_id, TrueFalse(data != nullptr), TrueFalse(allowed)));
  // Without a broadcast, a special game is credited to the running game's id and another game to
  // the account id alone. With a broadcast both kinds pass the running game's id, and ResetValues
  // drops the account.
  const PromotResponseBodyPromotFlag& flag = *manager_.lists().promotFlag;
  std::string account, game;
  if (IsSpecialGame(gameInfo.game_id)) {
    game = flag.game_id;
  } else {
    account = flag.account_id;
    if (!broadcast_Id.empty()) game = flag.game_id;
  }
  if (allowed) {
    if (data) {
      data->ResetValues(&gameInfo, account, game, broadcast_Id);
      PromotPlayerPrefs::SaveInnerInstallOtheRecordData();
    } else {
      PromotPlayerPrefs::AddInnerInstallOtherClickEvent(&gameInfo, account, game, broadcast_Id);
    }
  }
  RecordPtr first = PromotPlayerPrefs::CheckHasRecordInnerFirstClickEvent(gameInfo.game_id);
  if (!first)
    first = PromotPlayerPrefs::AddInnerFirstClickEvent(&gameInfo, account, game, broadcast_Id);
  // A record loaded unsent from the preferences, or one whose report failed, gets back into the
  // queue here with the next click.
  if (!first->hasSendInnerFirstClick && !Waiting(waitFirst_, first)) waitFirst_.push_back(first);
  // A fresh record per click, kept out of the saved lists, so a later reset of the saved ones
  // can't change a report that is still queued.
  auto each = std::make_shared<InnerInstallOtherRecordData>();
  each->ResetValues(&gameInfo, account, game, broadcast_Id);
  waitEach_.push_back(std::move(each));
}

void PromotAttribution::SendBroadcastClickEvent(const PromotResponseBroadcastInfo& broadcastInfo) {
  if (broadcastInfo.type_bool() && broadcastInfo.game && !broadcastInfo.game->game_id.empty()) {
    CheckAddInnerInstallOtherAndClickEvent(*broadcastInfo.game, broadcastInfo.id);
    manager_.statistics().SendFavoriteTagEventToServer(*broadcastInfo.game);
  } else {
    CheckAddBroadcastClickEvent(broadcastInfo.id);
  }
}

void PromotAttribution::CheckAddBroadcastClickEvent(std::string_view broadcast_Id) {
  const std::string running = manager_.lists().promotFlag->game_id;
  RecordPtr record = PromotPlayerPrefs::CheckHasRecordBroadcastFirstClickEvent(broadcast_Id);
  const bool allowed = !record || !record->hasSendInnerFirstClick;
  PromotDebug::Log(fmt::format(
      "CheckAddBroadcastClickkEvent: GameID:({0}), oldData:({1}), allowAddCheckFlag:({2})", running,
      TrueFalse(record != nullptr), TrueFalse(allowed)));
  // An unsent record is refreshed with the running game's id, while a sent one stays as it is.
  // When this is skipped `record` is set, so the lines below can use it.
  if (allowed) {
    if (record) {
      record->ResetValues(nullptr, "", running, broadcast_Id);
      PromotPlayerPrefs::SaveBroadcastFirstClickRecordData();
    } else {
      record = PromotPlayerPrefs::AddBroadcastFirstClickEvent(running, broadcast_Id);
    }
  }
  if (!record->hasSendInnerFirstClick && !Waiting(waitFirst_, record)) waitFirst_.push_back(record);
  waitEach_.push_back(record);
}

void PromotAttribution::OnFrame(double now) {
  CheckSendFirstClickAndEachClickEvent();
  // The timer starts at -1, so nothing is re-checked until a direct call of
  // CheckSendInnerInstallOtherEvent has found an install to report. `now` must be on the clock of
  // Time::unscaledTime, which sets the due time.
  if (nextSendInnerInstallOtherEventTime > 0 && now >= nextSendInnerInstallOtherEventTime)
    CheckSendInnerInstallOtherEvent();
}

// A slot left taken would block its kind of report for good. The records in the slots are not put
// back into the queues.
void PromotAttribution::FreeSlots() {
  nowSendInstallOtherData = nullptr;
  nowSendFirstClickData = nullptr;
  nowSendEachClickData = nullptr;
}

void PromotAttribution::CheckSendFirstClickAndEachClickEvent() {
  if (nowSendFirstClickData || nowSendEachClickData) return;
  if (!waitFirst_.empty()) {
    RecordPtr data = waitFirst_.front();
    waitFirst_.erase(waitFirst_.begin());
    SendGameInnerFirstClickEvent(data);
  } else if (!waitEach_.empty()) {
    RecordPtr data = waitEach_.front();
    waitEach_.erase(waitEach_.begin());
    SendGameInnerEachClickEvent(data);
  }
}

void PromotAttribution::SendGameInnerFirstClickEvent(const RecordPtr& data) {
  // Taken before the routine starts, so that a callback always finds the slot set. The callbacks
  // hold `this`, so this object must outlive the routine.
  nowSendFirstClickData = data;
  manager_.StartRoutine(ServerConnector::SendGameInnerFirstClickEvent(
      data->EventIds(),
      [this, data](std::shared_ptr<PromotResponseBodyBaseMessage> reply) {
        data->hasSendInnerFirstClick = true;
        PromotDebug::Log("SendGameInnerFirstClickEventSuccess:" + reply->ResponeState() +
                         " -> Data:" + JsonCustom::ToJson(*data));
        // Broadcast records carry no gameId, which tells the list that has to be saved.
        if (data->gameId.empty()) {
          PromotPlayerPrefs::SaveBroadcastFirstClickRecordData();
        } else {
          PromotPlayerPrefs::SaveInnerFirstClickRecordData();
        }
        nowSendFirstClickData = nullptr;
      },
      [this, data](const std::string& failInfo) {
        PromotDebug::LogError("SendGameInnerFirstClickEventFail:" + failInfo);
        // Released before the same data goes out as an each-click report, which takes the other
        // slot. The first-click flag stays false.
        nowSendFirstClickData = nullptr;
        SendGameInnerEachClickEvent(data);
      }));
}

void PromotAttribution::SendGameInnerEachClickEvent(const RecordPtr& data) {
  nowSendEachClickData = data;
  manager_.StartRoutine(ServerConnector::SendGameInnerEachClickEvent(
      data->EventIds(),
      [this](std::shared_ptr<PromotResponseBodyBaseMessage> reply) {
        PromotDebug::Log("SendGameInnerEachClickEventSuccess:" + reply->ResponeState());
        nowSendEachClickData = nullptr;
      },
      [this](const std::string& failInfo) {
        PromotDebug::LogError("SendGameInnerEachClickEventFail:" + failInfo);
        nowSendEachClickData = nullptr;
      }));
}

void PromotAttribution::CheckSendInnerInstallOtherEvent() {
  // The timer is left as it is here, so an overdue check is tried again on the following frames
  // until the slot is free.
  if (nowSendInstallOtherData) return;
  nextSendInnerInstallOtherEventTime = -1;
  // Copied: the installed check may log and run callbacks of its own.
  const ClickRecordList records = PromotPlayerPrefs::GetInnerInstallOtherRecordData();
  for (const RecordPtr& record : records) {
    if (record->hasSendInnerInstallOther || !manager_.IsInstalled(record->gameUrl)) continue;
    nowSendInstallOtherData = record;
    // One report per pass, and the re-armed timer brings the next. With three installed games and
    // the default 60 seconds, reports start at 0, 60 and 120; the pass at 180 finds nothing and
    // leaves the timer off. A failed report keeps its record unsent, so a later pass picks it up
    // again.
    nextSendInnerInstallOtherEventTime = Time::unscaledTime() + minSendEventOffsetTime;
    manager_.StartRoutine(ServerConnector::SendGameInnerInstallOtherEvent(
        record->EventIds(),
        [this](std::shared_ptr<PromotResponseBodyBaseMessage> reply) {
          PromotDebug::Log("SendInnerInstallOtherEventSuccess:" + reply->ResponeState());
          if (!nowSendInstallOtherData) {
            PromotDebug::Log(
                "SendInnerInstallOtherEventSuccess. nowSendInstallOtherData shouldn't been null "
                "value");
            return;
          }
          nowSendInstallOtherData->hasSendInnerInstallOther = true;
          PromotPlayerPrefs::SaveInnerInstallOtheRecordData();
          nowSendInstallOtherData = nullptr;
        },
        [this](const std::string& failInfo) {
          PromotDebug::LogError("SendInnerInstallOtherEventFail:" + failInfo);
          nowSendInstallOtherData = nullptr;
        }));
    return;
  }
}

}  // namespace tipper
