/*
 * Keeps three lists of click records in the preferences, each as one JSON array under its own key.
 * A list is read on first use and from then on served from memory, so later lookups don't parse
 * again. Lookups and most adding methods return the shared record that sits in the list, and
 * callers change it in place. Such a change reaches the preferences only when the matching save
 * method is called, which writes the whole list.
 */
#include "game/promotion/tracking/promot_player_prefs.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <functional>
#include <optional>

#include "engine/core/runtime.h"
#include "game/promotion/protocol/promot_debug.h"
#include "platform/preferences.h"

namespace tipper {
namespace {

// An unset optional means "not read yet", which differs from a list that was read and is empty;
// the latter isn't read again.
struct SavedLists {
  std::optional<ClickRecordList> innerInstallOtherRecordDatas;
  std::optional<ClickRecordList> innerFirstClickRecordList;
  std::optional<ClickRecordList> broadcastFirstClickRecordDatas;
};
AppStatic<SavedLists> lists;

// Also lowers the case, so that " TRUE " compares equal to "true". The casts to unsigned char are
// needed because the character functions are undefined for negative values.
std::string Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The reference points at the list in memory, so what callers add to it is seen by later calls.
ClickRecordList& ReadOnce(std::optional<ClickRecordList>& list, std::string_view key) {
  if (!list) list = PromotPlayerPrefs::GetListValue(key);
  return *list;
}

// Returns the earliest match in list order, or null when there is none.
RecordPtr First(const ClickRecordList& list, const std::function<bool(const RecordPtr&)>& same) {
  const auto at = std::find_if(list.begin(), list.end(), same);
  return at == list.end() ? nullptr : *at;
}

RecordPtr NewRecord(const PromotResponseGameInfo* gameInfo, std::string_view account,
                    std::string_view game, std::string_view broadcast) {
  auto record = std::make_shared<InnerInstallOtherRecordData>();
  record->ResetValues(gameInfo, account, game, broadcast);
  return record;
}

}  // namespace

// The key names are the storage format and must match those in Write; records already saved under
// a changed name would no longer fill that field.
void InnerInstallOtherRecordData::Read(JsonFieldReader& in) {
  in.Text("gameName", gameName);
  in.Text("gameId", gameId);
  in.Text("gameUrl", gameUrl);
  in.Text("promot_account_id", promot_account_id);
  in.Text("promot_game_id", promot_game_id);
  in.Text("promot_broadcast_id", promot_broadcast_id);
  in.Text("showBroadcast_game_id", showBroadcast_game_id);
  in.Bool("hasSendInnerInstallOther", hasSendInnerInstallOther);
  in.Bool("hasSendInnerFirstClick", hasSendInnerFirstClick);
}

void InnerInstallOtherRecordData::Write(JsonWriter& out) const {
  out.BeginObject()
      .Text("gameName", gameName)
      .Text("gameId", gameId)
      .Text("gameUrl", gameUrl)
      .Text("promot_account_id", promot_account_id)
      .Text("promot_game_id", promot_game_id)
      .Text("promot_broadcast_id", promot_broadcast_id)
      .Text("showBroadcast_game_id", showBroadcast_game_id)
      .Bool("hasSendInnerInstallOther", hasSendInnerInstallOther)
      .Bool("hasSendInnerFirstClick", hasSendInnerFirstClick)
      .EndObject();
}

// Refills the whole record for a new click and clears both sent flags, so it counts as unreported
// again. Without game info, or with an empty game id, the name and URL are emptied too.
void InnerInstallOtherRecordData::ResetValues(const PromotResponseGameInfo* gameInfo,
                                              std::string_view _promot_account_id,
                                              std::string_view _promot_game_id,
                                              std::string_view _promot_broadcast_id) {
  const bool game = gameInfo && !gameInfo->game_id.empty();
  gameId = game ? gameInfo->game_id : std::string();
  gameName = game ? gameInfo->name : std::string();
  gameUrl = game ? gameInfo->url : std::string();
  hasSendInnerInstallOther = false;
  hasSendInnerFirstClick = false;
  // A record belongs either to a broadcast or to an account and game, never to both. With a
  // broadcast id the given game id is stored as the showing game and the account is dropped.
  if (_promot_broadcast_id.empty()) {
    showBroadcast_game_id.clear();
    promot_account_id = _promot_account_id;
    promot_game_id = _promot_game_id;
  } else {
    showBroadcast_game_id = _promot_game_id;
    promot_account_id.clear();
    promot_game_id.clear();
  }
  promot_broadcast_id = _promot_broadcast_id;
}

// For a broadcast the reported game is the one that showed it, not the one clicked. If game "g1"
// shows broadcast "b7" and "g2" is clicked, EventIds gives "g1", two empty texts and "b7". Without
// a broadcast the clicked "g2" comes first.
std::string InnerInstallOtherRecordData::GetSendGameId() const {
  return promot_broadcast_id.empty() ? gameId : showBroadcast_game_id;
}

PromotEventBodyGameInnerInstallClick InnerInstallOtherRecordData::EventIds() const {
  return {GetSendGameId(), promot_account_id, promot_game_id, promot_broadcast_id};
}

bool PromotPlayerPrefs::GetBool(std::string_view key, bool defaultValue) {
  // The default takes the same path as a stored text. Whatever isn't "true" after trimming reads
  // as false, "1" included.
  return Trimmed(Prefs().GetString(key, defaultValue ? "True" : "False")) == "true";
}

void PromotPlayerPrefs::SetBool(std::string_view key, bool value) {
  Prefs().SetString(key, value ? "True" : "False");
}

// Reads a saved list and falls back to an empty one when the key is missing, the text doesn't
// parse or it isn't an array. An exception also drops the records read so far.
ClickRecordList PromotPlayerPrefs::GetListValue(std::string_view key) {
  ClickRecordList out;
  if (!Prefs().HasKey(key)) return out;
  try {
    const std::string text = Prefs().GetString(key);
    std::string why;
    std::optional<Json> parsed = Json::Parse(text, &why);
    if (!parsed || !parsed->IsArray()) {
      // `why` is filled by the parser, so it only serves when parsing failed; valid JSON of
      // another kind gets its own text.
      PromotDebug::LogError(fmt::format("{} is no list of {}: {}", key,
                                        InnerInstallOtherRecordData::kTypeName,
                                        parsed ? "not a list" : why));
      return out;
    }
    for (size_t i = 0; i < parsed->size(); ++i) {
      Json element = (*parsed)[i];
      // A null element is dropped; a saved record with null texts reads them as empty.
      if (!element.IsObject()) continue;
      auto record = std::make_shared<InnerInstallOtherRecordData>();
      JsonFieldReader reader(element);
      record->Read(reader);
      // A record that can't be read is left out alone and the others keep their order. Null
      // pointers never enter the list, which the lookups and SetListValue rely on when they use
      // records unchecked.
      if (reader.ok()) out.push_back(std::move(record));
    }
  } catch (const std::exception& e) {
    PromotDebug::LogError(e.what());
    out.clear();
  }
  return out;
}

void PromotPlayerPrefs::SetListValue(std::string_view key, const ClickRecordList& value) {
  JsonWriter writer;
  writer.BeginArray();
  for (const RecordPtr& record : value) record->Write(writer);
  writer.EndArray();
  Prefs().SetString(key, writer.text());
}

ClickRecordList& PromotPlayerPrefs::GetInnerInstallOtherRecordData() {
  return ReadOnce(lists->innerInstallOtherRecordDatas, kInnerInstallOtherRecordDatas);
}

ClickRecordList& PromotPlayerPrefs::GetInnerFirstClickRecordData() {
  return ReadOnce(lists->innerFirstClickRecordList, kInnerFirstClickRecordDatas);
}

ClickRecordList& PromotPlayerPrefs::GetBroadcastFirstClickRecordData() {
  return ReadOnce(lists->broadcastFirstClickRecordDatas, kBroadcastFirstClickRecordDatas);
}

// The id must match exactly, case included. The result is the list's own record, so a change to it
// needs SaveInnerInstallOtheRecordData afterwards.
RecordPtr PromotPlayerPrefs::CheckHasRecordInnerInstallOtherClickEvent(std::string_view game_id) {
  return First(GetInnerInstallOtherRecordData(),
               [&](const RecordPtr& r) { return r->gameId == game_id; });
}

RecordPtr PromotPlayerPrefs::CheckHasRecordInnerFirstClickEvent(std::string_view game_id) {
  return First(GetInnerFirstClickRecordData(),
               [&](const RecordPtr& r) { return r->gameId == game_id; });
}

// Broadcast records are found by broadcast id, since their gameId is empty.
RecordPtr PromotPlayerPrefs::CheckHasRecordBroadcastFirstClickEvent(std::string_view broadcast_Id) {
  return First(GetBroadcastFirstClickRecordData(),
               [&](const RecordPtr& r) { return r->promot_broadcast_id == broadcast_Id; });
}

// Adds without looking for an existing record of the same game, so callers check first; a second
// one would stay hidden behind the first in lookups.
void PromotPlayerPrefs::AddInnerInstallOtherClickEvent(const PromotResponseGameInfo* gameInfo,
                                                       std::string_view promot_account_id,
                                                       std::string_view promot_game_id,
                                                       std::string_view promot_broadcast_id) {
  GetInnerInstallOtherRecordData().push_back(
      NewRecord(gameInfo, promot_account_id, promot_game_id, promot_broadcast_id));
  SaveInnerInstallOtheRecordData();
}

RecordPtr PromotPlayerPrefs::AddInnerFirstClickEvent(const PromotResponseGameInfo* gameInfo,
                                                     std::string_view promot_account_id,
                                                     std::string_view promot_game_id,
                                                     std::string_view promot_broadcast_id) {
  // The list and the caller share this record. When the sender later sets its sent flag, saving
  // the list stores that flag.
  RecordPtr record = NewRecord(gameInfo, promot_account_id, promot_game_id, promot_broadcast_id);
  GetInnerFirstClickRecordData().push_back(record);
  SaveInnerFirstClickRecordData();
  return record;
}

RecordPtr PromotPlayerPrefs::AddBroadcastFirstClickEvent(std::string_view game_id,
                                                         std::string_view promot_broadcast_id) {
  // Passing no game info leaves gameId empty, the mark by which PromotAttribution picks the list
  // to save after a sent report. `game_id` ends up as the showing game when the broadcast id isn't
  // empty.
  RecordPtr record = NewRecord(nullptr, "", game_id, promot_broadcast_id);
  GetBroadcastFirstClickRecordData().push_back(record);
  SaveBroadcastFirstClickRecordData();
  return record;
}

// Fetching the list through its getter loads the stored records first if that hasn't happened yet,
// so a save can't replace them with a list that was never read. The two saves below work the same
// way.
void PromotPlayerPrefs::SaveInnerInstallOtheRecordData() {
  SetListValue(kInnerInstallOtherRecordDatas, GetInnerInstallOtherRecordData());
}

void PromotPlayerPrefs::SaveInnerFirstClickRecordData() {
  SetListValue(kInnerFirstClickRecordDatas, GetInnerFirstClickRecordData());
}

void PromotPlayerPrefs::SaveBroadcastFirstClickRecordData() {
  SetListValue(kBroadcastFirstClickRecordDatas, GetBroadcastFirstClickRecordData());
}

}  // namespace tipper
