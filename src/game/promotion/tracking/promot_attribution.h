#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/promotion/tracking/promot_player_prefs.h"

namespace tipper {

class PromotSystemManagers;

/// Click attribution: the saved records of clicked games and broadcasts,
/// their first-click and each-click reports one at a time, and the report of
/// an install that a click caused.
class PromotAttribution {
 public:
  explicit PromotAttribution(PromotSystemManagers& manager) : manager_(manager) {}

  float minSendEventOffsetTime = 60;  ///< real seconds between install re-checks

  void CheckAddInnerInstallOtherAndClickEvent(const PromotResponseGameInfoAndResource& gameInfo,
                                              std::string_view broadcast_Id);
  void SendBroadcastClickEvent(const PromotResponseBroadcastInfo& broadcastInfo);
  void CheckAddBroadcastClickEvent(std::string_view broadcast_Id);
  /// Reports the first clicked game found installed and not yet reported.
  void CheckSendInnerInstallOtherEvent();
  /// The frame's step: the next click report, and a due install re-check.
  void OnFrame(double now);
  /// After a re-initialisation stopped the reports in flight: their slots are free.
  void FreeSlots();

  const std::vector<RecordPtr>& waitForSendFirstClickDatas() const { return waitFirst_; }
  const std::vector<RecordPtr>& waitForSendEachClickDatas() const { return waitEach_; }

 private:
  void CheckSendFirstClickAndEachClickEvent();
  void SendGameInnerFirstClickEvent(const RecordPtr& data);
  void SendGameInnerEachClickEvent(const RecordPtr& data);
  bool IsSpecialGame(std::string_view gameId) const;

  PromotSystemManagers& manager_;
  double nextSendInnerInstallOtherEventTime = -1;
  RecordPtr nowSendInstallOtherData;
  RecordPtr nowSendFirstClickData;
  RecordPtr nowSendEachClickData;
  std::vector<RecordPtr> waitFirst_;
  std::vector<RecordPtr> waitEach_;
};

}  // namespace tipper
