#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace tipper {

/// One saved parameter: a field's name, the value's type name and the value
/// as text ("True"/"False", decimal numbers, a list as "1,2,3").
struct EasyPrefabsStringData {
  static void Describe(Struct<EasyPrefabsStringData>& s);
  bool operator==(const EasyPrefabsStringData&) const = default;

  /// "(Name,type, value)".
  std::string ToString() const;

  std::string Name;
  std::string type;
  std::string value;
};

/// Type names of the saved values.
namespace ExDataTypes {
inline constexpr std::string_view kBool = "System.Boolean";
inline constexpr std::string_view kInt = "System.Int32";
inline constexpr std::string_view kFloat = "System.Single";
inline constexpr std::string_view kString = "System.String";
inline constexpr std::string_view kListPrefix = "List.";
}  // namespace ExDataTypes

/// A level object that keeps some parameters as text triples, so an authoring
/// run can record a tree of placed templates and rebuild it with the same
/// parameters.
class EasyPrefabExData : public Component {
 public:
  static void Describe(Type<EasyPrefabExData>& type);

  /// Clears `dataList`; kinds call this first, then register their fields.
  virtual void GetExData();
  /// Applies the triples onto the fields of the same names; a missing field or
  /// a bad value is logged and skipped, the rest still applied.
  virtual void SetExData(const std::vector<EasyPrefabsStringData>& list);

  void RegisterValue(bool addValue, std::string_view variable);
  void RegisterValue(int addValue, std::string_view variable);
  void RegisterValue(float addValue, std::string_view variable);
  void RegisterValue(std::string_view addValue, std::string_view variable);
  /// An enumeration: its type name and the member's name.
  void RegisterEnumValue(std::string_view enumTypeName, std::string_view memberName,
                         std::string_view variable);
  template <class T>
  void RegisterListValue(const std::vector<T>& addValue, std::string_view variable);

  /// The elements' texts joined by "," with no spaces.
  template <class T>
  static std::string ListToString(const std::vector<T>& list);
  /// Splits at ",", trims each piece and parses it; nothing for a bad piece.
  template <class T>
  static std::optional<std::vector<T>> StringToList(std::string_view value);

  static std::string ValueText(bool value);
  static std::string ValueText(int value);
  static std::string ValueText(float value);
  /// The member of a named enumeration called `enumTypeValueString`; nothing,
  /// logged, for any other text.
  template <NamedEnum E>
  static std::optional<E> GetEnumValue(std::string_view enumTypeValueString);

  static std::optional<bool> ParseBool(std::string_view text);
  static std::optional<int> ParseInt(std::string_view text);
  static std::optional<float> ParseFloat(std::string_view text);
  template <class T>
  static std::optional<T> Parse(std::string_view text);
  template <class T>
  static std::string_view TypeName();

  std::vector<EasyPrefabsStringData> dataList;

 private:
  static void LogEnumParseError(std::string_view value);
  bool ApplyOne(const FieldInfo& field, const EasyPrefabsStringData& entry);
};

template <>
inline std::optional<bool> EasyPrefabExData::Parse<bool>(std::string_view text) {
  return ParseBool(text);
}
template <>
inline std::optional<int> EasyPrefabExData::Parse<int>(std::string_view text) {
  return ParseInt(text);
}
template <>
inline std::optional<float> EasyPrefabExData::Parse<float>(std::string_view text) {
  return ParseFloat(text);
}
template <>
inline std::string_view EasyPrefabExData::TypeName<bool>() {
  return ExDataTypes::kBool;
}
template <>
inline std::string_view EasyPrefabExData::TypeName<int>() {
  return ExDataTypes::kInt;
}
template <>
inline std::string_view EasyPrefabExData::TypeName<float>() {
  return ExDataTypes::kFloat;
}

template <NamedEnum E>
std::optional<E> EasyPrefabExData::GetEnumValue(std::string_view enumTypeValueString) {
  for (const auto& entry : EnumNames(E{})) {
    if (enumTypeValueString == entry.name) return entry.value;
  }
  LogEnumParseError(enumTypeValueString);
  return std::nullopt;
}

template <class T>
std::string EasyPrefabExData::ListToString(const std::vector<T>& list) {
  std::string out;
  for (size_t i = 0; i < list.size(); ++i) {
    if (i > 0) out += ',';
    out += ValueText(static_cast<T>(list[i]));
  }
  return out;
}

template <class T>
void EasyPrefabExData::RegisterListValue(const std::vector<T>& addValue,
                                         std::string_view variable) {
  dataList.push_back({std::string(variable),
                      std::string(ExDataTypes::kListPrefix) + std::string(TypeName<T>()),
                      ListToString(addValue)});
}

template <class T>
std::optional<std::vector<T>> EasyPrefabExData::StringToList(std::string_view value) {
  std::vector<T> out;
  if (value.empty()) return out;
  size_t begin = 0;
  while (begin <= value.size()) {
    size_t end = value.find(',', begin);
    if (end == std::string_view::npos) end = value.size();
    std::optional<T> piece = Parse<T>(value.substr(begin, end - begin));
    if (!piece) return std::nullopt;
    out.push_back(*piece);
    begin = end + 1;
  }
  return out;
}

}  // namespace tipper
