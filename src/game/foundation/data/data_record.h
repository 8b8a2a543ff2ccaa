#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/maths.h"
#include "game/foundation/data/data_table_manager.h"
#include "game/foundation/data/row_field_readers.h"

namespace tipper {

class IDataRecord;

template <class T>
using RecordList = std::vector<std::shared_ptr<T>>;

/// One field of a record. It registers itself with its record, so the record
/// loads, saves and resets its fields in declared order without code of its own.
class RecordFieldBase {
 public:
  RecordFieldBase(const RecordFieldBase&) = delete;
  RecordFieldBase& operator=(const RecordFieldBase&) = delete;
  virtual ~RecordFieldBase() = default;

  /// The field's name in the table and in its preference key.
  const char* name() const { return name_; }
  /// The type as the table's schema definitions write it: "int", "float",
  /// "bool", "string", "color", a schema name for a reference to a record of
  /// that schema, and a schema name with "[]" for a list of them.
  virtual std::string typeName() const = 0;
  /// Where the field is saved: the record's row key, "_" and the field name.
  std::string PreferenceKey() const;
  static std::string PreferenceKeyOf(const std::string& rowKey, std::string_view fieldName);

  /// Deletes the saved value and takes the table's again.
  void Reset();

 protected:
  RecordFieldBase(IDataRecord* owner, const char* name);
  const IDataRecord& record() const { return *owner_; }

 private:
  friend class IDataRecord;
  virtual void LoadFromRow(const Json& row) = 0;
  virtual void LoadSaved(const std::string& rowKey) = 0;

  IDataRecord* owner_;
  const char* name_;
};

/// Base of every record: a row key and the fields registered by the record type.
/// A record is a fresh object per lookup, owned by whoever asked; two records
/// are the same row when their keys are equal, never by identity.
class IDataRecord {
 public:
  IDataRecord() = default;
  /// Sets the key only.
  explicit IDataRecord(std::string key) : _key(std::move(key)) {}
  IDataRecord(const IDataRecord&) = delete;
  IDataRecord& operator=(const IDataRecord&) = delete;
  virtual ~IDataRecord() = default;

  /// The row key; empty when no such row exists.
  const std::string& Key() const { return _key; }

  /// Fills every field from the row (when there is one), then overlays the
  /// values saved under `dataKey`.
  void LoadFromDict(const std::string& dataKey, const Json* dict);
  void LoadFromSavedData(const std::string& dataKey);
  void SetNullDataState() { _key.clear(); }
  /// Deletes every saved value of the record and takes the table's again.
  void ResetAll();

  const std::vector<RecordFieldBase*>& fields() const { return fields_; }
  RecordFieldBase* FindField(std::string_view name) const;

 private:
  friend class RecordFieldBase;
  std::string _key;
  std::vector<RecordFieldBase*> fields_;
};

/// Records are the same row when their keys are equal.
inline bool operator==(const IDataRecord& a, const IDataRecord& b) { return a.Key() == b.Key(); }

/// How values of one field type are read from a row and saved. Lists and
/// colours are never saved: they always hold the table's values.
template <class T>
struct FieldCodec;

template <class T, auto kRead, auto kGet, auto kSet>
struct SavedScalarCodec {
  static constexpr bool kSaved = true;
  static void Read(const Json& row, std::string_view name, T& value) { kRead(row, name, value); }
  static T Saved(const std::string& key, const T& current) { return kGet(key, current); }
  static void Save(const std::string& key, const T& value) { kSet(key, value); }
  static bool Same(const T& a, const T& b) { return a == b; }
  static bool Valid(const T&) { return true; }
};

template <>
struct FieldCodec<int> : SavedScalarCodec<int, &RowFieldReaders::TryGetInt,
                                          &DataTableManager::GetInt, &DataTableManager::SetInt> {
  static std::string TypeName() { return "int"; }
};
template <>
struct FieldCodec<float>
    : SavedScalarCodec<float, &RowFieldReaders::TryGetFloat, &DataTableManager::GetFloat,
                       &DataTableManager::SetFloat> {
  static std::string TypeName() { return "float"; }
};
template <>
struct FieldCodec<bool> : SavedScalarCodec<bool, &RowFieldReaders::TryGetBool,
                                           &DataTableManager::GetBool, &DataTableManager::SetBool> {
  static std::string TypeName() { return "bool"; }
};
template <>
struct FieldCodec<std::string>
    : SavedScalarCodec<std::string, &RowFieldReaders::TryGetString, &DataTableManager::GetString,
                       &DataTableManager::SetString> {
  static std::string TypeName() { return "string"; }
};

template <>
struct FieldCodec<Color> {
  static constexpr bool kSaved = false;
  static std::string TypeName() { return "color"; }
  static void Read(const Json& row, std::string_view name, Color& value) {
    RowFieldReaders::TryGetColor(row, name, value);
  }
  static bool Same(const Color& a, const Color& b) { return a == b; }
  static bool Valid(const Color&) { return true; }
};

/// A reference to another row, saved as that row's key. Compared by identity,
/// so handing over another object of the same row writes the key again.
template <class R>
struct FieldCodec<std::shared_ptr<R>> {
  using Value = std::shared_ptr<R>;
  static constexpr bool kSaved = true;
  static std::string TypeName() { return std::string(R::kSchemaName); }
  static void Read(const Json& row, std::string_view name, Value& value) {
    RowFieldReaders::TryGetReference(row, name, value);
  }
  static Value Saved(const std::string& key, const Value& current) {
    return DataTableManager::GetCustom(key, current);
  }
  static void Save(const std::string& key, const Value& value) {
    DataTableManager::SetCustom(key, *value);
  }
  static bool Same(const Value& a, const Value& b) { return a.get() == b.get(); }
  /// The game always names a row; nothing would load back from an empty key.
  static bool Valid(const Value& value) { return value != nullptr; }
};

template <class R>
struct FieldCodec<RecordList<R>> {
  static constexpr bool kSaved = false;
  static std::string TypeName() { return std::string(R::kSchemaName) + "[]"; }
  static void Read(const Json& row, std::string_view name, RecordList<R>& value) {
    RowFieldReaders::TryGetCustomList(row, name, value);
  }
  static bool Same(const RecordList<R>&, const RecordList<R>&) { return false; }
  static bool Valid(const RecordList<R>&) { return true; }
};

/// A field of a record type:
///   static constexpr const char* moneyKey = "money";
///   RecordField<int> money{this, moneyKey};
/// Reading gives the value; setting stores it and, when it differs, saves it
/// at once under the row key, "_" and the field name.
template <class T>
class RecordField final : public RecordFieldBase {
 public:
  RecordField(IDataRecord* owner, const char* name) : RecordFieldBase(owner, name) {}

  const T& get() const { return value_; }
  operator const T&() const { return value_; }  // NOLINT(google-explicit-constructor)
  /// Reaches into a referenced record: car.nowpaint->resouce (references only).
  const T& operator->() const { return value_; }

  void set(T value) {
    if (!FieldCodec<T>::Valid(value)) {
      Log::Error("{}: a reference must name a record", PreferenceKey());
      return;
    }
    if (FieldCodec<T>::Same(value_, value)) return;
    value_ = std::move(value);
    if constexpr (FieldCodec<T>::kSaved) FieldCodec<T>::Save(PreferenceKey(), value_);
  }
  RecordField& operator=(T value) {
    set(std::move(value));
    return *this;
  }
  /// Takes the other field's value, as a setter would.
  RecordField& operator=(const RecordField& other) {
    set(other.value_);
    return *this;
  }

  std::string typeName() const override { return FieldCodec<T>::TypeName(); }

 private:
  void LoadFromRow(const Json& row) override { FieldCodec<T>::Read(row, name(), value_); }
  void LoadSaved(const std::string& rowKey) override {
    if constexpr (FieldCodec<T>::kSaved) {
      value_ = FieldCodec<T>::Saved(PreferenceKeyOf(rowKey, name()), value_);
    }
  }

  T value_{};
};

}  // namespace tipper
