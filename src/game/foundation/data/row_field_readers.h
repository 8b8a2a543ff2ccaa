#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/maths.h"
#include "game/foundation/data/data_table_manager.h"

namespace tipper {

/// Readers of one field of a parsed row. Each returns whether the member could
/// be read and always leaves a value: 0, false, "", opaque black or an empty
/// list when it could not.
class RowFieldReaders {
 public:
  /// A fraction is rounded to the nearest whole number, halves to the even one.
  static bool TryGetInt(const Json& row, std::string_view fieldName, int& value);
  static bool TryGetFloat(const Json& row, std::string_view fieldName, float& value);
  static bool TryGetBool(const Json& row, std::string_view fieldName, bool& value);
  /// A value that is no text is taken in its JSON form.
  static bool TryGetString(const Json& row, std::string_view fieldName, std::string& value);
  /// An object with numeric "r", "g", "b" and "a" from 0 to 1.
  static bool TryGetColor(const Json& row, std::string_view fieldName, Color& value);

  /// A fresh record of type T for the row `key` of `table`: filled from the row
  /// and the saved values, or, when there is no such row, holding only the
  /// values saved under that key with an empty Key (and an error logged).
  template <class T>
  static bool TryGetCustom(const DataRows& table, const std::string& key,
                           std::shared_ptr<T>& record);

  /// One record per row key of the member's array, in array order; a key
  /// without a row still adds its empty-key record.
  template <class T>
  static bool TryGetCustomList(const Json& row, std::string_view fieldName,
                               std::vector<std::shared_ptr<T>>& list);

  /// The record a reference member names. An empty or missing member gives a
  /// record with an empty Key and no complaint: nothing was asked for.
  template <class T>
  static bool TryGetReference(const Json& row, std::string_view fieldName,
                              std::shared_ptr<T>& record);
};

template <class T>
bool RowFieldReaders::TryGetCustom(const DataRows& table, const std::string& key,
                                   std::shared_ptr<T>& record) {
  record = std::make_shared<T>();
  if (const Json* row = table.Find(key)) {
    record->LoadFromDict(key, row);
    return true;
  }
  record->LoadFromSavedData(key);
  record->SetNullDataState();
  Log::Error("Null Item Of Target Key: ({0}).({1})", T::kTypeName, key);
  return false;
}

template <class T>
bool RowFieldReaders::TryGetCustomList(const Json& row, std::string_view fieldName,
                                       std::vector<std::shared_ptr<T>>& list) {
  list.clear();
  Json keys = row[fieldName];
  if (!keys.IsArray()) return false;
  for (size_t i = 0; i < keys.size(); ++i) {
    std::shared_ptr<T> record;
    TryGetCustom(DataTableManager::DataDictionary(), keys[i].AsString(), record);
    list.push_back(std::move(record));
  }
  return true;
}

template <class T>
bool RowFieldReaders::TryGetReference(const Json& row, std::string_view fieldName,
                                      std::shared_ptr<T>& record) {
  std::string key;
  if (!TryGetString(row, fieldName, key) || key.empty()) {
    record = std::make_shared<T>();
    return false;
  }
  return TryGetCustom(DataTableManager::DataDictionary(), key, record);
}

template <class T>
std::shared_ptr<T> DataTableManager::GetCustom(const std::string& key, std::shared_ptr<T> current) {
  if (!current) return current;
  std::string saved = GetString(key, current->Key());
  if (saved == current->Key()) return current;
  std::shared_ptr<T> record;
  RowFieldReaders::TryGetCustom(DataDictionary(), saved, record);
  // Also for a row that is gone: the record carries the saved key.
  record->LoadFromSavedData(saved);
  return record;
}

}  // namespace tipper
