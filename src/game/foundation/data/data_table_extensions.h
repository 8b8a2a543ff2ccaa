#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "game/foundation/data/data_record.h"
#include "game/foundation/data/data_table_manager.h"
#include "game/foundation/data/row_field_readers.h"

namespace tipper {

/// Typed access to the data table; every operation loads the table first. T is
/// a record type. Records are fresh objects at each call, so compare them by Key.
class DataTableExtensions {
 public:
  /// The packaged table's resource name.
  static constexpr std::string_view kDataTableName = "gde_data";

  /// Loads the table on the first call only; a failed read logs "Error initializing!".
  static void InitDataTableManager();
  /// True until the load has been tried.
  static bool initDataFlag();

  static const DataRows& GetDataDictionary();
  /// The row keys of a schema in file order; empty when it has no rows.
  static std::vector<std::string> GetKeysList(std::string_view schema);
  template <class T>
  static std::vector<std::string> GetKeysList() {
    return GetKeysList(T::kSchemaName);
  }
  template <class T>
  static std::vector<std::string> GetKeysList(const RecordList<T>& records);

  /// Every record of T's schema, in file order.
  template <class T>
  static RecordList<T> GetDataList() {
    return GetDataList<T>(GetKeysList<T>());
  }
  template <class T>
  static RecordList<T> GetDataList(std::string_view schema) {
    return GetDataList<T>(GetKeysList(schema));
  }
  /// One fresh record per key, in key order; a key without a row is skipped
  /// (and logged).
  template <class T>
  static RecordList<T> GetDataList(const std::vector<std::string>& keys);

  /// A fresh record for the key, or null when the table has no such row.
  template <class T>
  static std::shared_ptr<T> TryGetCustom(const std::string& key);
  /// Always hands out a record, one with an empty Key when the row is missing.
  template <class T>
  static bool TryGetCustom(const std::string& key, std::shared_ptr<T>& record);
  /// The element of the list whose Key is `key`, or null.
  template <class T>
  static std::shared_ptr<T> TryGetCustom(const RecordList<T>& records, std::string_view key);
  template <class T>
  static bool TryGetCustom(const RecordList<T>& records, std::string_view key,
                           std::shared_ptr<T>& record);

  /// The index of the first element whose Key is `key`, else -1. Empty and
  /// keyless elements are skipped with an error.
  template <class T>
  static int GetElementIndex(const RecordList<T>& records, std::string_view key);
  template <class T>
  static int GetElementIndex(const RecordList<T>& records, const std::shared_ptr<T>& record) {
    return GetElementIndex(records, record ? std::string_view(record->Key()) : std::string_view());
  }

  /// The game's test for a missing row.
  template <class T>
  static bool IsNullOrEmpty(const std::shared_ptr<T>& record) {
    return !record || record->Key().empty();
  }

  /// Whether the table has a row under the key; logs when it has not.
  static bool ExistKey(const std::string& key);
};

template <class T>
std::vector<std::string> DataTableExtensions::GetKeysList(const RecordList<T>& records) {
  std::vector<std::string> keys;
  keys.reserve(records.size());
  for (const std::shared_ptr<T>& record : records) keys.push_back(record ? record->Key() : "");
  return keys;
}

template <class T>
RecordList<T> DataTableExtensions::GetDataList(const std::vector<std::string>& keys) {
  RecordList<T> records;
  records.reserve(keys.size());
  for (const std::string& key : keys) {
    std::shared_ptr<T> record;
    if (TryGetCustom(key, record)) records.push_back(std::move(record));
  }
  return records;
}

template <class T>
std::shared_ptr<T> DataTableExtensions::TryGetCustom(const std::string& key) {
  std::shared_ptr<T> record;
  return TryGetCustom(key, record) ? record : nullptr;
}

template <class T>
bool DataTableExtensions::TryGetCustom(const std::string& key, std::shared_ptr<T>& record) {
  InitDataTableManager();
  return RowFieldReaders::TryGetCustom(DataTableManager::DataDictionary(), key, record);
}

template <class T>
std::shared_ptr<T> DataTableExtensions::TryGetCustom(const RecordList<T>& records,
                                                     std::string_view key) {
  for (const std::shared_ptr<T>& record : records) {
    if (record && record->Key() == key) return record;
  }
  return nullptr;
}

template <class T>
bool DataTableExtensions::TryGetCustom(const RecordList<T>& records, std::string_view key,
                                       std::shared_ptr<T>& record) {
  record = TryGetCustom(records, key);
  return record != nullptr;
}

template <class T>
int DataTableExtensions::GetElementIndex(const RecordList<T>& records, std::string_view key) {
  if (key.empty()) {
    Log::Error("Data Key is null");
    return -1;
  }
  for (size_t i = 0; i < records.size(); ++i) {
    const std::shared_ptr<T>& record = records[i];
    if (IsNullOrEmpty(record)) {
      Log::Error("Error : list[{}] is null!", i);
      continue;
    }
    if (record->Key() == key) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace tipper
