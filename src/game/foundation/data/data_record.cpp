/*
 * Loads and resets records by walking the fields each record has registered, in registration
 * order. Table values come first and saved ones second, because a saved read is handed the field's
 * current value as its fallback.
 */
#include "game/foundation/data/data_record.h"

namespace tipper {

RecordFieldBase::RecordFieldBase(IDataRecord* owner, const char* name)
    : owner_(owner), name_(name) {
  // Members are constructed in declaration order, so fields_ has that order too; the stored
  // pointers stay valid because neither class can be copied.
  owner_->fields_.push_back(this);
}

// Row key "car1" and field "money" give "car1_money".
std::string RecordFieldBase::PreferenceKeyOf(const std::string& rowKey,
                                             std::string_view fieldName) {
  std::string key = rowKey;
  key += '_';
  key += fieldName;
  return key;
}

std::string RecordFieldBase::PreferenceKey() const { return PreferenceKeyOf(owner_->Key(), name_); }

void RecordFieldBase::Reset() {
  DataTableManager::DeleteKey(PreferenceKey());
  const Json* row = DataTableManager::DataDictionary().Find(owner_->Key());
  LoadFromRow(row ? *row : Json());
}

void IDataRecord::LoadFromDict(const std::string& dataKey, const Json* dict) {
  _key = dataKey;
  if (dict) {
    for (RecordFieldBase* field : fields_) field->LoadFromRow(*dict);
  }
  LoadFromSavedData(_key);
}

void IDataRecord::LoadFromSavedData(const std::string& dataKey) {
  _key = dataKey;
  for (RecordFieldBase* field : fields_) field->LoadSaved(_key);
}

void IDataRecord::ResetAll() {
  for (RecordFieldBase* field : fields_) field->Reset();
}

RecordFieldBase* IDataRecord::FindField(std::string_view name) const {
  for (RecordFieldBase* field : fields_) {
    if (name == field->name()) return field;
  }
  return nullptr;
}

}  // namespace tipper
