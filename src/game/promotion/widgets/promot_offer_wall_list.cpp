/*
 * Keeps the offer wall's records and pays out its rewards, besides showing and closing the list
 * itself. A clicked game is stored in the click history with its reward; once the game is found
 * installed, a claim moves the record to the reward history and passes the summed value to the
 * registered handlers. Both histories live in preferences as JSON and are loaded on first need.
 * Most of the work is static and shares one state, so records and handlers do not depend on a list
 * being open.
 */
#include "game/promotion/widgets/promot_offer_wall_list.h"

#include <algorithm>
#include <map>
#include <optional>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "game/promotion/manager/promot_system_managers.h"
#include "game/promotion/protocol/promot_debug.h"
#include "game/promotion/widgets/promot_item.h"
#include "platform/preferences.h"

namespace tipper {
namespace {

using Records = std::vector<OfferWallRecordData>;

// clicks holds games awaiting their reward and rewards those already paid; a claim moves records
// from one to the other. Both are meaningful only after CheckInitedCacheData. The map is ordered
// by id, so handlers run in the order they were added.
struct WallState {
  Ref<PromotOfferWallList> instance;
  bool initedRecordDatas = false;
  Records clicks;
  Records rewards;
  std::map<int, PromotOfferWallList::OfferWallRewardHandler> handlers;
  int nextHandler = 0;
};
AppStatic<WallState> wall;

// A missing key gives an empty list quietly, while broken JSON or a value that is no array gives
// one with an error logged. A record that fails to read is left out without losing the others.
Records ReadRecords(std::string_view key) {
  Records out;
  if (!Prefs().HasKey(key)) return out;
  std::string why;
  std::optional<Json> parsed = Json::Parse(Prefs().GetString(key), &why);
  if (!parsed || !parsed->IsArray()) {
    PromotDebug::LogError(fmt::format("{} is no list: {}", key, parsed ? "not a list" : why));
    return out;
  }
  for (size_t i = 0; i < parsed->size(); ++i) {
    Json element = (*parsed)[i];
    if (!element.IsObject()) continue;  // null elements are dropped
    OfferWallRecordData record;
    JsonFieldReader reader(element);
    record.Read(reader);
    if (reader.ok()) out.push_back(std::move(record));
  }
  return out;
}

// Writes the whole list over the old value, so the caller passes the full history and not just the
// new records.
void SaveRecords(std::string_view key, const Records& records) {
  JsonWriter writer;
  writer.BeginArray();
  for (const OfferWallRecordData& record : records) record.Write(writer);
  writer.EndArray();
  Prefs().SetString(key, writer.text());
}

std::string ToJson(const Records& records) {
  JsonWriter writer;
  writer.BeginArray();
  for (const OfferWallRecordData& record : records) record.Write(writer);
  writer.EndArray();
  return writer.text();
}

}  // namespace

// The keys must match those in Write, or histories already stored can no longer be read back.
void OfferWallRecordData::Read(JsonFieldReader& in) {
  in.Text("gameId", gameId);
  in.Int("rewardValue", rewardValue);
  in.Text("gameUrl", gameUrl);
}

void OfferWallRecordData::Write(JsonWriter& out) const {
  out.BeginObject()
      .Text("gameId", gameId)
      .Integer("rewardValue", rewardValue)
      .Text("gameUrl", gameUrl)
      .EndObject();
}

OfferWallRecordData OfferWallRecordData::GetFromGameInfo(const PromotResponseGameInfo& gameInfo) {
  return {gameInfo.game_id, PromotOfferWallList::GetOfferWallRewardValue(gameInfo, true),
          gameInfo.url};
}

// Installation is looked up by the game's URL, not its id. A record with reward 0 does not wait,
// even when its game is installed.
bool OfferWallRecordData::CheckWaitForClaimReward(PromotSystemManagers& manager) const {
  return rewardValue > 0 && manager.IsInstalled(gameUrl);
}

// Only the id counts; a record with another reward or URL still matches.
bool OfferWallRecordData::ContainInList(const Records& list, std::string_view gameId) {
  return std::any_of(list.begin(), list.end(),
                     [&](const OfferWallRecordData& r) { return r.gameId == gameId; });
}

void PromotOfferWallList::Describe(Type<PromotOfferWallList>& type) {
  type.Field("allowEscapeToClose", &PromotOfferWallList::allowEscapeToClose)
      .Field("destroyToClose", &PromotOfferWallList::destroyToClose)
      .Field("rootItem", &PromotOfferWallList::rootItem)
      .Operation("Close", &PromotOfferWallList::Close);
}

// The reward is carried as text in gtoken. Zero means no usable reward, and an empty token gives
// it without being parsed.
int PromotOfferWallList::GetOfferWallRewardValue(const PromotResponseGameInfo& gameInfo,
                                                 bool logEmptyError) {
  const int value = gameInfo.gtoken.empty() ? 0 : JsonCustom::StringForceToInt(gameInfo.gtoken);
  if (value == 0 && logEmptyError)
    PromotDebug::LogError(fmt::format("Error Offer Wall Token Value: ({0})", gameInfo.gtoken));
  return value;
}

// Needs both a description and a non-zero reward. It logs nothing, as the button's check runs it
// on each frame.
bool PromotOfferWallList::CheckAllowOfferWall(const PromotResponseGameInfo& gameInfo) {
  return !gameInfo.gtoken_desc.empty() && GetOfferWallRewardValue(gameInfo, false) != 0;
}

// Loads once per run. Code that touches the histories calls this first; a save made before loading
// would overwrite the stored records.
void PromotOfferWallList::CheckInitedCacheData() {
  if (wall->initedRecordDatas) return;
  wall->initedRecordDatas = true;
  wall->clicks = ReadRecords(kClickHistoryKey);
  wall->rewards = ReadRecords(kRewardHistoryKey);
}

const Records& PromotOfferWallList::offerWallClickHistory() {
  CheckInitedCacheData();
  return wall->clicks;
}

const Records& PromotOfferWallList::offerWallRewardHistory() {
  CheckInitedCacheData();
  return wall->rewards;
}

// Makes the list on first use and may still return null, so the caller tests the result. InitItems
// keeps a new list hidden until Show.
PromotOfferWallList* PromotOfferWallList::Instance() {
  if (!wall->instance) {
    if (PromotOfferWallList* made = PromotItem::CheckAndCreate(wall->instance, false, kTypeName))
      made->InitItems();
  }
  return wall->instance.get();
}

// True when the wall is enabled and has games to offer, or when a reward is waiting. With
// cullEmptyOfferWallReward set, at least one listed game must carry a reward.
bool PromotOfferWallList::CheckAllowOfferWallButton() {
  PromotSystemManagers* manager = PromotSystemManagers::UnSafeInstance();
  if (!manager) return false;
  const GameList& games = manager->lists().promotGames;
  if (manager->enableOfferWall() && !games.empty()) {
    if (!manager->cullEmptyOfferWallReward) return true;
    if (std::any_of(games.begin(), games.end(),
                    [](const GamePtr& game) { return game && CheckAllowOfferWall(*game); }))
      return true;
  }
  // Reached also when the wall is disabled or has no games, so a reward already earned can still
  // be claimed.
  return CheckNeedClaimReward(true);
}

void PromotOfferWallList::ShowOfferWall() {
  if (!CheckAllowOfferWallButton()) {
    PromotDebug::LogError("not allow to show PromotOfferWall");
    return;
  }
  // Only logs when no handler is registered; the wall opens all the same.
  CheckHasAddRewardEvent(true);
  if (PromotOfferWallList* shown = Instance()) shown->Show();
}

bool PromotOfferWallList::CheckHasAddRewardEvent(bool logNullError) {
  const bool has = !wall->handlers.empty();
  if (!has && logNullError)
    PromotDebug::LogError("Didn't Add PromotOfferWallList.OnOfferWallReward Events");
  return has;
}

// With the flag true, a reward counts as waiting only if some handler could receive it.
// CheckAutoClose passes false and looks at the records alone.
bool PromotOfferWallList::CheckNeedClaimReward(bool requireHasAddRewardEvent) {
  CheckInitedCacheData();
  if (requireHasAddRewardEvent && !CheckHasAddRewardEvent(false)) return false;
  PromotSystemManagers* manager = PromotSystemManagers::UnSafeInstance();
  if (!manager || wall->clicks.empty()) return false;
  return std::any_of(wall->clicks.begin(), wall->clicks.end(), [&](const OfferWallRecordData& r) {
    return r.CheckWaitForClaimReward(*manager);
  });
}

// Pays all waiting records in one go: installed games worth 50 and 30 lead to one call per handler
// with 80, not two. Without a handler nothing is claimed and the records stay.
void PromotOfferWallList::TryClaimOfferWallReward() {
  if (!CheckHasAddRewardEvent(true)) return;
  CheckInitedCacheData();
  PromotSystemManagers* manager = PromotSystemManagers::UnSafeInstance();
  if (!manager) return;
  Records claimed;
  // Claimed rewards are above 0, so the room left never goes negative. With 47 left below the
  // maximum, a reward of 100 sets the total to the maximum.
  int total = 0;
  // The predicate runs once per record, so copying and summing inside it counts no record twice.
  std::erase_if(wall->clicks, [&](const OfferWallRecordData& record) {
    if (!record.CheckWaitForClaimReward(*manager)) return false;
    wall->rewards.push_back(record);
    claimed.push_back(record);
    // Saturating: a sum of rewards never wraps around.
    total = record.rewardValue > std::numeric_limits<int>::max() - total
                ? std::numeric_limits<int>::max()
                : total + record.rewardValue;
    return true;
  });
  PromotDebug::Log(fmt::format(
      "TryClaimOfferWallReward. InstalledCount:({0}), totalRewardValue:({1}). Detail:\n{2}",
      claimed.size(), total, ToJson(claimed)));
  if (claimed.empty()) return;
  // Both histories are saved before the handlers run, so a handler that asks again finds these
  // rewards already claimed.
  SaveRecords(kClickHistoryKey, wall->clicks);
  SaveRecords(kRewardHistoryKey, wall->rewards);
  // Copied: a handler may add or remove handlers.
  const auto handlers = wall->handlers;
  for (const auto& [id, handler] : handlers) handler(total);
  manager->CheckAndRemoveInstallGames();
}

// Records a click on an offered game, so that its reward can be claimed once the game is
// installed.
void PromotOfferWallList::AddOfferWallItem(const PromotResponseGameInfoAndResource& game,
                                           bool isOfferWallItem) {
  if (!isOfferWallItem) {
    PromotDebug::Log("Ignore not offer wall item");
    return;
  }
  if (!CheckAllowOfferWall(game)) {
    PromotDebug::Log("Ignore empty offer wall reward Infos item");
    return;
  }
  CheckInitedCacheData();
  const bool inClick = OfferWallRecordData::ContainInList(wall->clicks, game.game_id);
  const bool inReward = !inClick && OfferWallRecordData::ContainInList(wall->rewards, game.game_id);
  PromotSystemManagers* manager = PromotSystemManagers::UnSafeInstance();
  // A game rewarded earlier is skipped only while it is installed. In the reward history but not
  // installed, it is recorded as a new click.
  const bool installed = inReward && manager && manager->IsInstalled(game.url);
  if (inClick || (inReward && installed)) {
    PromotDebug::LogWarning(
        fmt::format("offer wall Ignore already exist item. containedInClickHistory:({0}), "
                    "containedInRewardHistory:({1}), isRewardAndInstalled:({2})",
                    inClick, inReward, installed));
    return;
  }
  wall->clicks.push_back(OfferWallRecordData::GetFromGameInfo(game));
  SaveRecords(kClickHistoryKey, wall->clicks);
}

// Fills in rewards stored as 0, which could not be claimed, from the games now listed.
// AddOfferWallItem refuses zero rewards, so such records come from storage.
void PromotOfferWallList::CheckUpdateErrorRewardValue() {
  CheckInitedCacheData();
  PromotSystemManagers* manager = PromotSystemManagers::UnSafeInstance();
  if (wall->clicks.empty() || !manager || manager->lists().promotGames.empty()) return;
  bool changed = false;
  for (OfferWallRecordData& record : wall->clicks) {
    if (record.rewardValue != 0) continue;
    GamePtr game = manager->GetGameInfoFromAllGameList(record.gameId);
    if (!game) {
      PromotDebug::LogWarning(
          fmt::format("didn't find target game info. game id:({0})", record.gameId));
      continue;
    }
    const int value = GetOfferWallRewardValue(*game, true);
    // Still no usable reward, so the record stays at 0 for a later call to try again.
    if (value == 0) continue;
    PromotDebug::LogWarning(fmt::format(
        "CheckUpdateErrorRewardValue. game id:({0}). Reward Value change from:({1}) to:({2})",
        record.gameId, record.rewardValue, value));
    record.rewardValue = value;
    changed = true;
  }
  // One save covers all the records changed in the loop.
  if (changed) SaveRecords(kClickHistoryKey, wall->clicks);
}

void PromotOfferWallList::CheckAutoClose() {
  // Read directly, since Instance() would make a list just to close it.
  PromotOfferWallList* shown = wall->instance.get();
  if (!shown) {
    PromotDebug::Log("PromotOfferWallList.CheckAutoClose. null instance. not need close");
    return;
  }
  const bool showing = shown->IsInShowing();
  const bool waiting = CheckNeedClaimReward(false);
  PromotDebug::Log(
      fmt::format("PromotOfferWallList.CheckAutoClose. inShowingFlag:({0}), waitForClaimFlag:({1})",
                  showing, waiting));
  if (!showing || !waiting) return;
  shown->Close();
  if (PromotSystemManagers* manager = PromotSystemManagers::UnSafeInstance())
    manager->CheckAndRemoveInstallGames();
}

// Ids count up from 1 and are not reused after a removal. The caller keeps the id to remove its
// handler.
int PromotOfferWallList::AddRewardHandler(OfferWallRewardHandler handler) {
  const int id = ++wall->nextHandler;
  wall->handlers[id] = std::move(handler);
  return id;
}

// An unknown id, 0 included, changes nothing.
void PromotOfferWallList::RemoveRewardHandler(int id) { wall->handlers.erase(id); }

// Both levels are switched on, since InitItems hides the root and Close may have switched off the
// object.
void PromotOfferWallList::Show() {
  if (!object().activeSelf()) object().SetActive(true);
  if (rootItem && !rootItem->activeSelf()) rootItem->SetActive(true);
}

void PromotOfferWallList::Close() {
  if (destroyToClose) {
    Destroy(object());
  } else {
    object().SetActive(false);
  }
}

// Without a rootItem the list never counts as showing, so neither the back key nor CheckAutoClose
// closes it.
bool PromotOfferWallList::IsInShowing() const {
  return object().activeInHierarchy() && rootItem && rootItem->activeSelf();
}

void PromotOfferWallList::InitItems() {
  if (rootItem && rootItem->activeSelf()) rootItem->SetActive(false);
}

void PromotOfferWallList::OnFrame() {
  // Exists() is tested first, so Get() is not called when there is no input.
  if (allowEscapeToClose && IsInShowing() && Input::Exists() && Input::Get().backPressed()) Close();
}

}  // namespace tipper
