/*
 * Saves a component's fields as text triples of name, type and value, and writes such triples back
 * through the reflected field list. The RegisterValue overloads fill dataList, and GetExData
 * empties it, so an override has to call the base before registering its own values. On the way
 * back, SetExData finds each field by name and ApplyOne picks the parser from the type text. A bad
 * entry is logged and skipped without stopping the rest.
 */
#include "game/gameplay/missions/easy_prefab_ex_data.h"

#include <cctype>
#include <charconv>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace tipper {

namespace {

std::string_view Trim(std::string_view text) {
  // The cast matters: isspace is undefined for a negative char, which bytes above 127 can be.
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  return text;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

/// Writes `value` into the field when the field holds that C++ type.
template <class T>
bool WriteField(const FieldInfo& field, Component& owner, const T& value) {
  // Kinds are compared by address, so the type must match exactly: an int value is refused by a
  // float field, not converted.
  if (field.kind != &KindOf<T>()) return false;
  void* self = static_cast<void*>(&owner);
  // Fields with direct storage are assigned in place and the others go through their setter; a
  // field with neither reports failure.
  if (field.address) {
    *static_cast<T*>(field.address(self)) = value;
  } else if (field.set) {
    field.set(self, &value);
  } else {
    return false;
  }
  return true;
}

template <class T>
bool WriteParsed(const FieldInfo& field, Component& owner, std::string_view text) {
  std::optional<T> parsed = EasyPrefabExData::Parse<T>(text);
  // Text that does not parse stops here, leaving the field's earlier value untouched.
  return parsed && WriteField(field, owner, *parsed);
}

template <class T>
bool WriteParsedList(const FieldInfo& field, Component& owner, std::string_view text) {
  std::optional<std::vector<T>> parsed = EasyPrefabExData::StringToList<T>(text);
  return parsed && WriteField(field, owner, *parsed);
}

}  // namespace

void EasyPrefabsStringData::Describe(Struct<EasyPrefabsStringData>& s) {
  s.Field("Name", &EasyPrefabsStringData::Name)
      .Field("type", &EasyPrefabsStringData::type)
      .Field("value", &EasyPrefabsStringData::value);
}

std::string EasyPrefabsStringData::ToString() const {
  return "(" + Name + "," + type + ", " + value + ")";
}

void EasyPrefabExData::Describe(Type<EasyPrefabExData>& type) {
  type.Field("dataList", &EasyPrefabExData::dataList)
      .Operation("GetExData", &EasyPrefabExData::GetExData);
}

void EasyPrefabExData::GetExData() { dataList.clear(); }

// These words are the ones ParseBool accepts, so a saved bool reads back.
std::string EasyPrefabExData::ValueText(bool value) { return value ? "True" : "False"; }
std::string EasyPrefabExData::ValueText(int value) { return std::to_string(value); }
// The shortest text that reads back to the same float.
std::string EasyPrefabExData::ValueText(float value) { return fmt::format("{}", value); }

// Ignores case and outer spaces, so " true " is accepted, but "1" or an empty text gives no value.
std::optional<bool> EasyPrefabExData::ParseBool(std::string_view text) {
  text = Trim(text);
  if (EqualNoCase(text, "True")) return true;
  if (EqualNoCase(text, "False")) return false;
  return std::nullopt;
}

std::optional<int> EasyPrefabExData::ParseInt(std::string_view text) {
  text = Trim(text);
  // from_chars does not accept a leading plus sign, so it is removed first: " +7 " reads as 7.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up, so "12a" is refused although 12 was read. A number too large
  // for int comes back as an error code and is refused too.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<float> EasyPrefabExData::ParseFloat(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  float value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also reads "inf" and "nan"; the finite check turns those away.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
      !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

void EasyPrefabExData::LogEnumParseError(std::string_view value) {
  Log::Error("Parse Error:no member is named \"{}\"", value);
}

void EasyPrefabExData::RegisterValue(bool addValue, std::string_view variable) {
  dataList.push_back({std::string(variable), std::string(ExDataTypes::kBool), ValueText(addValue)});
}
void EasyPrefabExData::RegisterValue(int addValue, std::string_view variable) {
  dataList.push_back({std::string(variable), std::string(ExDataTypes::kInt), ValueText(addValue)});
}
void EasyPrefabExData::RegisterValue(float addValue, std::string_view variable) {
  dataList.push_back(
      {std::string(variable), std::string(ExDataTypes::kFloat), ValueText(addValue)});
}
void EasyPrefabExData::RegisterValue(std::string_view addValue, std::string_view variable) {
  dataList.push_back(
      {std::string(variable), std::string(ExDataTypes::kString), std::string(addValue)});
}
// The enum's own type name is stored as the type. ApplyOne has no parser for it and returns true
// without writing, so restoring the member is left to other code.
void EasyPrefabExData::RegisterEnumValue(std::string_view enumTypeName, std::string_view memberName,
                                         std::string_view variable) {
  dataList.push_back({std::string(variable), std::string(enumTypeName), std::string(memberName)});
}

void EasyPrefabExData::SetExData(const std::vector<EasyPrefabsStringData>& list) {
  for (const EasyPrefabsStringData& entry : list) {
    const FieldInfo* field = nullptr;
    for (const FieldInfo* candidate : type().AllFields()) {
      // There is no break, so when several fields share a name, the last one in AllFields is used.
      if (candidate->name == entry.Name) field = candidate;
    }
    // Data may name a field this component lacks; that entry is only warned about and the
    // following ones are still applied.
    if (!field) {
      Log::Warning("{} didn't have a field :({})", object().name(), entry.Name);
      continue;
    }
    if (!ApplyOne(*field, entry)) {
      Log::Error("{} -> Field Name {} Set Value Error  -> type {} ->value  {}", object().name(),
                 entry.Name, entry.type, entry.value);
    }
  }
}

// Dispatches on the exact type text, and returns false when the value does not parse or the field
// holds another C++ type.
bool EasyPrefabExData::ApplyOne(const FieldInfo& fieldInfo, const EasyPrefabsStringData& entry) {
  const FieldInfo* field = &fieldInfo;
  const std::string list = std::string(ExDataTypes::kListPrefix);
  if (entry.type == ExDataTypes::kBool) return WriteParsed<bool>(*field, *this, entry.value);
  if (entry.type == ExDataTypes::kInt) return WriteParsed<int>(*field, *this, entry.value);
  if (entry.type == ExDataTypes::kFloat) return WriteParsed<float>(*field, *this, entry.value);
  // Strings skip parsing and trimming, so their spaces survive a save and load.
  if (entry.type == ExDataTypes::kString) return WriteField(*field, *this, entry.value);
  // A list type is the prefix followed directly by the element's type name, and its text is split
  // by StringToList.
  if (entry.type == list + std::string(ExDataTypes::kBool)) {
    return WriteParsedList<bool>(*field, *this, entry.value);
  }
  if (entry.type == list + std::string(ExDataTypes::kInt)) {
    return WriteParsedList<int>(*field, *this, entry.value);
  }
  if (entry.type == list + std::string(ExDataTypes::kFloat)) {
    return WriteParsedList<float>(*field, *this, entry.value);
  }
  // Other types (enumerations) are the kinds' to apply after this pass.
  return true;
}

}  // namespace tipper
