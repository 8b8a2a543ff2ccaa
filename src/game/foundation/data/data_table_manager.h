#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/json.h"

namespace tipper {

class IDataRecord;

/// The parsed data table: each row by its key, and the keys in file order.
class DataRows {
 public:
  /// A key seen before keeps its place and takes the newer row.
  void Add(std::string key, Json row);
  void Clear();

  /// The row under `key`, or null.
  const Json* Find(const std::string& key) const;
  bool Contains(const std::string& key) const { return Find(key) != nullptr; }
  /// Every row key, schema definitions included, in file order.
  const std::vector<std::string>& keys() const { return keys_; }
  size_t size() const { return keys_.size(); }
  bool empty() const { return keys_.empty(); }

 private:
  std::vector<std::string> keys_;
  std::unordered_map<std::string, Json> rows_;
};

/// The packaged data table, read once per run, and the saved values that lie
/// over it. Rows are JSON objects: "_gdeSchema" names the row's schema, every
/// other member is a field. Members named "_gdeSchema_..." define schemas and
/// are no rows. Saved values live in the preferences under the row key, "_" and
/// the field name; a failing store is logged and the default taken.
class DataTableManager {
 public:
  /// Member of every row naming its schema.
  static constexpr std::string_view kSchemaMember = "_gdeSchema";
  /// Prefix of the top-level members that define schemas.
  static constexpr std::string_view kSchemaDefinitionPrefix = "_gdeSchema_";

  /// Loads the table once from the text resource `resourceName` (".json" is
  /// added). False only when the resource exists but cannot be read; a missing
  /// or broken table is logged and leaves the tables empty.
  static bool Init(std::string_view resourceName);
  /// Parses `text` as the table and indexes it; false (logged) when it is not a
  /// JSON object, leaving the tables empty.
  static bool InitFromText(std::string_view text);
  static void BuildDataKeysBySchemaList();

  static bool isInitialized();
  /// The resource name given to Init.
  static const std::string& dataFilePath();
  static const DataRows& DataDictionary();
  /// The row keys of `schema` in file order; false, leaving `keys` alone, when
  /// the schema has no rows.
  static bool GetAllDataKeysBySchema(std::string_view schema, std::vector<std::string>& keys);

  // ---- saved values ----
  static int GetInt(const std::string& key, int fallback);
  static float GetFloat(const std::string& key, float fallback);
  /// Saved as an integer; true only when it is exactly 1.
  static bool GetBool(const std::string& key, bool fallback);
  static std::string GetString(const std::string& key, const std::string& fallback);
  /// The record a saved reference names, or `current` when nothing else is
  /// saved (defined in row_field_readers.h).
  template <class T>
  static std::shared_ptr<T> GetCustom(const std::string& key, std::shared_ptr<T> current);

  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetBool(const std::string& key, bool value);
  static void SetString(const std::string& key, const std::string& value);
  /// Saves the record's row key.
  static void SetCustom(const std::string& key, const IDataRecord& record);
  static void DeleteKey(const std::string& key);
};

}  // namespace tipper
