#pragma once

#include <fmt/format.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json.h"

namespace tipper {

enum class PromotResourceType : int;

/// Compact JSON text of records: no white space, non-ASCII and control
/// characters as \uXXXX (upper-case digits), so request bodies are pure ASCII.
class JsonWriter {
 public:
  JsonWriter& BeginObject();
  JsonWriter& EndObject();
  JsonWriter& BeginArray(std::string_view key);
  JsonWriter& BeginArray();
  JsonWriter& EndArray();
  /// A member that is itself an object; finish it with EndObject.
  JsonWriter& BeginObject(std::string_view key);
  JsonWriter& Text(std::string_view key, std::string_view value);
  JsonWriter& Text(std::string_view value);
  JsonWriter& Number(std::string_view key, double value);
  JsonWriter& Integer(std::string_view key, long long value);
  JsonWriter& Bool(std::string_view key, bool value);
  JsonWriter& Texts(std::string_view key, const std::vector<std::string>& values);
  const std::string& text() const { return out_; }

  /// The quoted, escaped form of a text.
  static std::string Quote(std::string_view value);

 private:
  void Separate();
  void Key(std::string_view key);
  std::string out_;
  std::vector<bool> first_;  ///< per open container: nothing written yet
};

/// Reads the members of one JSON object into record fields, tolerantly: texts
/// stand for booleans and numbers, null texts read as empty and null lists as
/// empty. A value of a kind that cannot stand for the field fails the read.
class JsonFieldReader {
 public:
  explicit JsonFieldReader(Json object) : object_(std::move(object)) {}

  void Text(std::string_view key, std::string& out);
  void Bool(std::string_view key, bool& out);
  void Int(std::string_view key, int& out);
  void Float(std::string_view key, float& out);
  void ResourceType(std::string_view key, PromotResourceType& out);
  void Texts(std::string_view key, std::vector<std::string>& out);
  /// A list of records read by `read`; null elements are dropped.
  template <class T, class ReadFn>
  void Records(std::string_view key, std::vector<std::shared_ptr<T>>& out, ReadFn read);
  /// A nested record; null leaves it absent.
  template <class T, class ReadFn>
  void Record(std::string_view key, std::shared_ptr<T>& out, ReadFn read);

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  void Fail(std::string message);
  void Merge(const JsonFieldReader& nested);

 private:
  std::optional<Json> Member(std::string_view key) const;
  Json object_;
  std::string error_;
};

template <class T, class ReadFn>
void JsonFieldReader::Records(std::string_view key, std::vector<std::shared_ptr<T>>& out,
                              ReadFn read) {
  std::optional<Json> value = Member(key);
  if (!value || value->IsNull()) return;
  if (!value->IsArray()) return Fail(fmt::format("'{}' is not a list", key));
  out.clear();
  for (size_t i = 0; i < value->size() && ok(); ++i) {
    Json element = (*value)[i];
    if (element.IsNull()) continue;
    if (!element.IsObject()) return Fail(fmt::format("'{}'[{}] is not an object", key, i));
    auto record = std::make_shared<T>();
    JsonFieldReader nested(element);
    read(nested, *record);
    Merge(nested);
    out.push_back(std::move(record));
  }
}

template <class T, class ReadFn>
void JsonFieldReader::Record(std::string_view key, std::shared_ptr<T>& out, ReadFn read) {
  std::optional<Json> value = Member(key);
  if (!value || value->IsNull()) return;
  if (!value->IsObject()) return Fail(fmt::format("'{}' is not an object", key));
  out = std::make_shared<T>();
  JsonFieldReader nested(*value);
  read(nested, *out);
  Merge(nested);
}

/// The promotion client's JSON layer: writing bodies and saved records, and
/// the text conversions that tolerant reading uses.
class JsonCustom {
 public:
  /// The record's compact JSON text; T has `void Write(JsonWriter&) const`.
  template <class T>
  static std::string ToJson(const T& record) {
    JsonWriter writer;
    record.Write(writer);
    return writer.text();
  }

  /// The record read from `json`, or none with `successFlag` false and the
  /// error logged. T has `static constexpr kTypeName` and
  /// `void Read(JsonFieldReader&)`.
  template <class T>
  static std::shared_ptr<T> ToObject(std::string_view json, bool& successFlag) {
    successFlag = true;
    std::string why;
    std::optional<Json> parsed = Json::Parse(json, &why);
    auto record = std::make_shared<T>();
    if (parsed && parsed->IsObject()) {
      JsonFieldReader reader(*parsed);
      record->Read(reader);
      if (reader.ok()) return record;
      why = reader.error();
    } else if (parsed) {
      why = "not an object";
    }
    LogReadError(T::kTypeName, json, why);
    successFlag = false;
    return nullptr;
  }
  template <class T>
  static std::shared_ptr<T> ToObject(std::string_view json) {
    bool ignored = false;
    return ToObject<T>(json, ignored);
  }

  static bool StringForceToBool(std::string_view input, bool emptyStrValue = false);
  static int StringForceToInt(std::string_view input);
  static float StringForceToFloat(std::string_view input);
  static double StringForceToDouble(std::string_view input);
  static std::vector<int> StringForceToListInt(std::string_view input,
                                               std::string_view seperator = ",");
  static PromotResourceType StringForceToResourceType(std::string_view input);
  static std::vector<std::string> EnumIntToString(const std::vector<PromotResourceType>& types);

 private:
  static void LogReadError(std::string_view typeName, std::string_view json, std::string_view why);
};

}  // namespace tipper
