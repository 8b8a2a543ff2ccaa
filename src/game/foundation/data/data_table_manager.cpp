/*
 * Loads the packaged JSON table into one shared in-memory state, indexes its row keys by schema,
 * and reads and writes saved values in the preferences. Init fetches the text and hands it to
 * InitFromText, which refills the rows and then has the index built from them; the lookups only
 * read that result and find empty tables before a load. The saved-value functions do not touch the
 * table: they go straight to the preferences by key, wrapped so that a thrown std::exception ends
 * in a log entry and not in the caller.
 */
#include "game/foundation/data/data_table_manager.h"

#include <exception>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/scene/engine.h"
#include "game/foundation/data/data_record.h"
#include "platform/preferences.h"

namespace tipper {

namespace {

struct TableState {
  bool isInitialized = false;
  DataRows dataDictionary;
  // Derived from dataDictionary, so it has to be rebuilt whenever the rows change.
  std::unordered_map<std::string, std::vector<std::string>> dataKeysBySchema;
  std::string dataFilePath;
};

TableState& State() {
  static AppStatic<TableState> state;
  return *state;
}

/// Runs a read of the preferences; a failing store gives the fallback.
template <class T, class Fn>
T GuardedRead(const std::string& key, T fallback, Fn&& read) {
  // Only std::exception and types derived from it are caught; anything else thrown passes on to
  // the caller.
  try {
    return read();
  } catch (const std::exception& e) {
    Log::Error("Reading the saved value \"{}\" failed: {}", key, e.what());
    return fallback;
  }
}

/// Runs a write to the preferences; a failing store loses the write.
template <class Fn>
void GuardedWrite(const std::string& key, Fn&& write) {
  try {
    write();
  } catch (const std::exception& e) {
    Log::Error("Saving \"{}\" failed: {}", key, e.what());
  }
}

}  // namespace

// ---- DataRows ----

void DataRows::Add(std::string key, Json row) {
  // The key is copied here because it is still needed for keys_. Adding "a", "b", "a" leaves keys_
  // as "a", "b" with the later row under "a", so both containers hold the same set of keys.
  auto [it, added] = rows_.insert_or_assign(key, std::move(row));
  if (added) keys_.push_back(std::move(key));
}

void DataRows::Clear() {
  // Pointers from Find survive later Adds of other keys, as an unordered_map does not move its
  // elements, but they dangle after this.
  keys_.clear();
  rows_.clear();
}

const Json* DataRows::Find(const std::string& key) const {
  auto it = rows_.find(key);
  return it == rows_.end() ? nullptr : &it->second;
}

// ---- loading ----

bool DataTableManager::Init(std::string_view resourceName) {
  TableState& state = State();
  if (state.isInitialized) return true;
  // Set before the load is tried, so a failed load is not repeated: later calls return true at
  // once, whatever the first one returned.
  state.isInitialized = true;
  state.dataFilePath = std::string(resourceName);
  std::string path = state.dataFilePath + ".json";
  if (!Engine::Exists()) {
    Log::Error("No packaged resources to read the data table \"{}\" from", path);
    return false;
  }
  const Assets& assets = Engine::Get().assets();
  if (!assets.Exists(path)) {
    Log::Error("The text resource \"{}\" is missing", path);
    return true;
  }
  std::optional<std::string> text = assets.ReadText(path);
  if (!text) {
    Log::Error("The text resource \"{}\" cannot be read", path);
    return false;
  }
  InitFromText(*text);
  return true;
}

bool DataTableManager::InitFromText(std::string_view text) {
  TableState& state = State();
  // Emptied before parsing, so that a failure below cannot leave rows of an earlier table behind.
  // References into the old rows end here.
  state.dataDictionary.Clear();
  state.dataKeysBySchema.clear();
  std::string error;
  std::optional<Json> document = Json::Parse(text, &error);
  if (!document) {
    Log::Error("The data table \"{}\" does not parse: {}", state.dataFilePath, error);
    return false;
  }
  if (!document->IsObject()) {
    Log::Error("The data table \"{}\" is not a JSON object", state.dataFilePath);
    return false;
  }
  document->ForEachMember([&](std::string_view key, const Json& row) {
    state.dataDictionary.Add(std::string(key), row);
  });
  // Has to follow the last Add, since rows added later would be missing from the schema index.
  BuildDataKeysBySchemaList();
  return true;
}

void DataTableManager::BuildDataKeysBySchemaList() {
  TableState& state = State();
  // Built aside and moved in whole, so a second call replaces the index and does not list keys
  // twice.
  std::unordered_map<std::string, std::vector<std::string>> bySchema;
  for (const std::string& key : state.dataDictionary.keys()) {
    // "_gdeSchema_Car" is skipped here, while "car1" goes on to be filed under the schema its row
    // names.
    if (key.starts_with(kSchemaDefinitionPrefix)) continue;
    // Not null, because keys_ holds only keys that rows_ has too.
    const Json* row = state.dataDictionary.Find(key);
    bySchema[(*row)[kSchemaMember].AsString()].push_back(key);
  }
  state.dataKeysBySchema = std::move(bySchema);
}

bool DataTableManager::isInitialized() { return State().isInitialized; }

const std::string& DataTableManager::dataFilePath() { return State().dataFilePath; }

const DataRows& DataTableManager::DataDictionary() { return State().dataDictionary; }

bool DataTableManager::GetAllDataKeysBySchema(std::string_view schema,
                                              std::vector<std::string>& keys) {
  const TableState& state = State();
  if (state.dataDictionary.empty()) return false;
  auto it = state.dataKeysBySchema.find(std::string(schema));
  if (it == state.dataKeysBySchema.end() || it->second.empty()) return false;
  // A copy, so the caller can reorder or trim its list without disturbing the index; what `keys`
  // held before is replaced.
  keys = it->second;
  return true;
}

// ---- saved values ----

int DataTableManager::GetInt(const std::string& key, int fallback) {
  return GuardedRead(key, fallback, [&] { return Prefs().GetInt(key, fallback); });
}

float DataTableManager::GetFloat(const std::string& key, float fallback) {
  return GuardedRead(key, fallback, [&] { return Prefs().GetFloat(key, fallback); });
}

bool DataTableManager::GetBool(const std::string& key, bool fallback) {
  return GuardedRead(key, fallback, [&] {
    if (!Prefs().HasKey(key)) return fallback;
    // With a key present the fallback no longer decides: a saved 2 reads as false even when the
    // fallback is true.
    return Prefs().GetInt(key, fallback ? 1 : 0) == 1;
  });
}

std::string DataTableManager::GetString(const std::string& key, const std::string& fallback) {
  return GuardedRead(key, fallback, [&] { return Prefs().GetString(key, fallback); });
}

void DataTableManager::SetInt(const std::string& key, int value) {
  GuardedWrite(key, [&] { Prefs().SetInt(key, value); });
}

void DataTableManager::SetFloat(const std::string& key, float value) {
  GuardedWrite(key, [&] { Prefs().SetFloat(key, value); });
}

void DataTableManager::SetBool(const std::string& key, bool value) {
  GuardedWrite(key, [&] { Prefs().SetInt(key, value ? 1 : 0); });
}

void DataTableManager::SetString(const std::string& key, const std::string& value) {
  GuardedWrite(key, [&] { Prefs().SetString(key, value); });
}

void DataTableManager::SetCustom(const std::string& key, const IDataRecord& record) {
  // Only the reference is stored, not the record's fields; GetCustom looks the record up again
  // from this key.
  SetString(key, record.Key());
}

void DataTableManager::DeleteKey(const std::string& key) {
  GuardedWrite(key, [&] { Prefs().DeleteKey(key); });
}

}  // namespace tipper
