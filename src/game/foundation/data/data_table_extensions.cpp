/*
 * Loads the data table on first use and serves keys and rows from DataTableManager. The accessors
 * call InitDataTableManager first, so callers need no set-up; initDataFlag only reports and does
 * not load.
 */
#include "game/foundation/data/data_table_extensions.h"

#include "engine/core/runtime.h"

namespace tipper {

namespace {

struct LoadState {
  bool initDataFlag = true;
};

LoadState& State() {
  static AppStatic<LoadState> state;
  return *state;
}

}  // namespace

void DataTableExtensions::InitDataTableManager() {
  LoadState& state = State();
  // After a failed load, later calls also return here, so the error is logged once and nothing
  // retries.
  if (!state.initDataFlag) return;
  // Cleared first and either way: the load is tried once per run.
  state.initDataFlag = false;
  if (!DataTableManager::Init(kDataTableName)) Log::Error("Error initializing!");
}

bool DataTableExtensions::initDataFlag() { return State().initDataFlag; }

const DataRows& DataTableExtensions::GetDataDictionary() {
  InitDataTableManager();
  return DataTableManager::DataDictionary();
}

std::vector<std::string> DataTableExtensions::GetKeysList(std::string_view schema) {
  InitDataTableManager();
  std::vector<std::string> keys;
  DataTableManager::GetAllDataKeysBySchema(schema, keys);
  return keys;
}

bool DataTableExtensions::ExistKey(const std::string& key) {
  if (GetDataDictionary().Contains(key)) return true;
  Log::Error("Null Item Of Target Key:{}", key);
  return false;
}

}  // namespace tipper
