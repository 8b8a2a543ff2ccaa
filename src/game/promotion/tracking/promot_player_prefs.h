#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/promotion/protocol/promot_messages.h"

namespace tipper {

/// One click on a promoted game or broadcast, kept across runs so the
/// install it causes can be credited and its first click reported once.
struct InnerInstallOtherRecordData {
  static constexpr const char* kTypeName = "InnerInstallOtherRecordData";
  void Read(JsonFieldReader& in);
  void Write(JsonWriter& out) const;
  void ResetValues(const PromotResponseGameInfo* gameInfo, std::string_view _promot_account_id,
                   std::string_view _promot_game_id, std::string_view _promot_broadcast_id);
  /// The game id the attribution events send.
  std::string GetSendGameId() const;
  PromotEventBodyGameInnerInstallClick EventIds() const;

  std::string gameName;
  std::string gameId;
  std::string gameUrl;
  std::string promot_account_id;
  std::string promot_game_id;
  std::string promot_broadcast_id;
  std::string showBroadcast_game_id;
  bool hasSendInnerInstallOther = false;
  bool hasSendInnerFirstClick = false;
};
using RecordPtr = std::shared_ptr<InnerInstallOtherRecordData>;
using ClickRecordList = std::vector<RecordPtr>;

/// The client's saved flags and record lists. Each list is read once per run
/// on first use; from then on the list in memory is the truth, and every
/// change saves it whole.
class PromotPlayerPrefs {
 public:
  static constexpr std::string_view kInnerInstallOtherRecordDatas =
      "PromotSystem.InnerInstallOtherRecordDatas";
  static constexpr std::string_view kInnerFirstClickRecordDatas =
      "PromotSystem.InnerFirstClickRecordDatas";
  static constexpr std::string_view kBroadcastFirstClickRecordDatas =
      "PromotSystem.BroadcastFirstClickRecordDatas";
  static constexpr std::string_view kHasSendInstallEvent = "PromotSystem.HasSendInstallEvent";

  /// "True"/"False" in any case and with blanks around; anything else is false.
  static bool GetBool(std::string_view key, bool defaultValue);
  static void SetBool(std::string_view key, bool value);
  static bool hasSendInstalledEvent() { return GetBool(kHasSendInstallEvent, false); }
  static void SetHasSendInstalledEvent(bool value) { SetBool(kHasSendInstallEvent, value); }

  /// A saved list; empty when absent or unreadable (the reason logged).
  static ClickRecordList GetListValue(std::string_view key);
  static void SetListValue(std::string_view key, const ClickRecordList& value);

  static ClickRecordList& GetInnerInstallOtherRecordData();
  static ClickRecordList& GetInnerFirstClickRecordData();
  static ClickRecordList& GetBroadcastFirstClickRecordData();
  static RecordPtr CheckHasRecordInnerInstallOtherClickEvent(std::string_view game_id);
  static RecordPtr CheckHasRecordInnerFirstClickEvent(std::string_view game_id);
  static RecordPtr CheckHasRecordBroadcastFirstClickEvent(std::string_view broadcast_Id);
  static void AddInnerInstallOtherClickEvent(const PromotResponseGameInfo* gameInfo,
                                             std::string_view promot_account_id,
                                             std::string_view promot_game_id,
                                             std::string_view promot_broadcast_id);
  static RecordPtr AddInnerFirstClickEvent(const PromotResponseGameInfo* gameInfo,
                                           std::string_view promot_account_id,
                                           std::string_view promot_game_id,
                                           std::string_view promot_broadcast_id);
  static RecordPtr AddBroadcastFirstClickEvent(std::string_view game_id,
                                               std::string_view promot_broadcast_id);
  static void SaveInnerInstallOtheRecordData();
  static void SaveInnerFirstClickRecordData();
  static void SaveBroadcastFirstClickRecordData();
};

}  // namespace tipper
