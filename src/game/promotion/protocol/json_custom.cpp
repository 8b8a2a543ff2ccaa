/*
 * Writes JSON text piece by piece, reads members of parsed JSON leniently, and turns loose text
 * into typed values. The writer tracks open containers on a stack so that commas fall in the right
 * places. The reader leaves an output alone when its member is absent, keeps the first error and
 * then stops reading, and hands text found in place of a number or truth value to the conversions.
 * Those conversions do not fail: bad text is replaced by a default.
 */
#include "game/promotion/protocol/json_custom.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>

#include "game/promotion/protocol/promot_debug.h"
#include "game/promotion/protocol/promot_messages.h"

namespace tipper {
namespace {

constexpr char kHexUpper[] = "0123456789ABCDEF";
// Both bounds are inclusive: space and '~' are written as they are, while 127 is escaped.
constexpr unsigned char kFirstPrintable = 32;
constexpr unsigned char kLastPrintable = 126;

// Returns a view into the caller's characters, so it must not outlive them. The casts matter
// because std::isspace is undefined for negative char values.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
    text.remove_prefix(1);
  }
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
    text.remove_suffix(1);
  }
  return text;
}

/// The UTF-16 code units of UTF-8 text; a malformed byte stands for itself.
std::vector<char16_t> CodeUnits(std::string_view text) {
  std::vector<char16_t> units;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the sequence length: 0xC3 >> 5 is 6, so two bytes. A stray
    // continuation byte such as 0xA9 fits no pattern and gets 0.
    const int length = lead < 0x80           ? 1
                       : (lead >> 5) == 0x6  ? 2
                       : (lead >> 4) == 0xE  ? 3
                       : (lead >> 3) == 0x1E ? 4
                                             : 0;
    // Also catches a sequence cut off by the end of the text. Moving on by one byte keeps the loop
    // advancing and lets the next byte be judged afresh.
    if (length == 0 || i + length > text.size()) {
      units.push_back(lead);
      ++i;
      continue;
    }
    // The mask strips the length bits: for C3 A9 it is 0x1F, leaving 3, and 3 << 6 | 0x29 gives
    // 0xE9.
    char32_t point = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) point = (point << 6) | (text[i + k] & 0x3F);
    // Points above 16 bits become a surrogate pair: U+1F600 leaves 0xF600, which splits into D83D
    // and DE00.
    if (point >= 0x10000) {
      point -= 0x10000;
      units.push_back(static_cast<char16_t>(0xD800 + (point >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + (point & 0x3FF)));
    } else {
      units.push_back(static_cast<char16_t>(point));
    }
    i += length;
  }
  return units;
}

}  // namespace

// ---- writer ----

std::string JsonWriter::Quote(std::string_view value) {
  std::string out = "\"";
  for (char16_t unit : CodeUnits(value)) {
    switch (unit) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (unit >= kFirstPrintable && unit <= kLastPrintable) {
          out += static_cast<char>(unit);
        } else {
          out += "\\u";
          for (int shift = 12; shift >= 0; shift -= 4) out += kHexUpper[(unit >> shift) & 0xF];
        }
    }
  }
  out += '"';
  return out;
}

// first_ holds one flag per open container, true until its first element is written. With no
// container open there is nothing to separate; otherwise every element but the first gets a comma
// before it.
void JsonWriter::Separate() {
  if (first_.empty()) return;
  if (!first_.back()) out_ += ',';
  first_.back() = false;
}

void JsonWriter::Key(std::string_view key) {
  Separate();
  out_ += Quote(key);
  out_ += ':';
}

JsonWriter& JsonWriter::BeginObject() {
  Separate();
  out_ += '{';
  first_.push_back(true);
  return *this;
}

JsonWriter& JsonWriter::BeginObject(std::string_view key) {
  Key(key);
  // Key has already placed the comma and cleared the flag; separating again would put a comma
  // after the colon.
  out_ += '{';
  first_.push_back(true);
  return *this;
}

JsonWriter& JsonWriter::EndObject() {
  out_ += '}';
  // The parent's flag was cleared when this object began, so the next sibling gets its comma.
  if (!first_.empty()) first_.pop_back();
  return *this;
}

JsonWriter& JsonWriter::BeginArray(std::string_view key) {
  Key(key);
  out_ += '[';
  first_.push_back(true);
  return *this;
}

JsonWriter& JsonWriter::BeginArray() {
  Separate();
  out_ += '[';
  first_.push_back(true);
  return *this;
}

JsonWriter& JsonWriter::EndArray() {
  out_ += ']';
  if (!first_.empty()) first_.pop_back();
  return *this;
}

JsonWriter& JsonWriter::Text(std::string_view key, std::string_view value) {
  Key(key);
  out_ += Quote(value);
  return *this;
}

JsonWriter& JsonWriter::Text(std::string_view value) {
  Separate();
  out_ += Quote(value);
  return *this;
}

JsonWriter& JsonWriter::Number(std::string_view key, double value) {
  Key(key);
  out_ += Json(value).Dump();
  return *this;
}

// Writes the digits straight from the integer; passing through a double, as Number does, would
// lose exactness beyond 2^53.
JsonWriter& JsonWriter::Integer(std::string_view key, long long value) {
  Key(key);
  out_ += std::to_string(value);
  return *this;
}

JsonWriter& JsonWriter::Bool(std::string_view key, bool value) {
  Key(key);
  out_ += value ? "true" : "false";
  return *this;
}

// An empty list still writes its key, with [] as the value.
JsonWriter& JsonWriter::Texts(std::string_view key, const std::vector<std::string>& values) {
  BeginArray(key);
  for (const std::string& value : values) Text(value);
  return EndArray();
}

// ---- tolerant reader ----

std::optional<Json> JsonFieldReader::Member(std::string_view key) const {
  // An absent member and an earlier failure look the same to the callers: both return early and
  // leave the output's previous value in place.
  if (!ok() || !object_.Has(key)) return std::nullopt;
  return object_[key];
}

void JsonFieldReader::Fail(std::string message) {
  // Later messages are dropped, so the error names the first thing that went wrong.
  if (error_.empty()) error_ = std::move(message);
}

// Carries a nested reader's failure up to this one, which then stops reading too.
void JsonFieldReader::Merge(const JsonFieldReader& nested) {
  if (!nested.ok()) Fail(nested.error());
}

void JsonFieldReader::Text(std::string_view key, std::string& out) {
  std::optional<Json> value = Member(key);
  if (!value) return;
  // An explicit null empties the text, unlike an absent key, which keeps it.
  if (value->IsNull()) {
    out.clear();
  } else if (value->IsString()) {
    out = value->AsString();
  } else {
    Fail(fmt::format("'{}' is not a text", key));
  }
}

void JsonFieldReader::Bool(std::string_view key, bool& out) {
  std::optional<Json> value = Member(key);
  if (!value) return;
  if (value->IsBool()) {
    out = value->AsBool();
  } else if (value->IsInteger()) {
    // Only 1 counts as true; 0, 2 and -1 all give false without an error.
    out = value->AsInt() == 1;
  } else if (value->IsString()) {
    out = JsonCustom::StringForceToBool(value->AsString());
  } else {
    Fail(fmt::format("'{}' is not a truth value", key));
  }
}

void JsonFieldReader::Int(std::string_view key, int& out) {
  std::optional<Json> value = Member(key);
  if (!value) return;
  // The range is tested before narrowing. An integer such as 3000000000 fails here, is not a
  // string either, and so ends in the error.
  if (value->IsInteger() && value->AsInt() >= INT_MIN && value->AsInt() <= INT_MAX) {
    out = static_cast<int>(value->AsInt());
  } else if (value->IsString()) {
    // Malformed text is logged and read as 0, but does not put the reader into its failed state.
    out = JsonCustom::StringForceToInt(value->AsString());
  } else {
    Fail(fmt::format("'{}' is not a 32-bit integer", key));
  }
}

void JsonFieldReader::Float(std::string_view key, float& out) {
  std::optional<Json> value = Member(key);
  if (!value) return;
  if (value->IsNumber()) {
    out = static_cast<float>(value->AsNumber());
  } else if (value->IsString()) {
    out = JsonCustom::StringForceToFloat(value->AsString());
  } else {
    Fail(fmt::format("'{}' is not a number", key));
  }
}

void JsonFieldReader::ResourceType(std::string_view key, PromotResourceType& out) {
  std::optional<Json> value = Member(key);
  if (!value) return;
  if (value->IsInteger() && value->AsInt() >= INT_MIN && value->AsInt() <= INT_MAX) {
    // The number is cast without a lookup among the named members; only the text branch falls back
    // to Icon.
    out = static_cast<PromotResourceType>(value->AsInt());
  } else if (value->IsString()) {
    out = JsonCustom::StringForceToResourceType(value->AsString());
  } else {
    Fail(fmt::format("'{}' is not a resource type", key));
  }
}

void JsonFieldReader::Texts(std::string_view key, std::vector<std::string>& out) {
  std::optional<Json> value = Member(key);
  if (!value) return;
  // From here the old contents are gone: null gives an empty list, and a wrong element leaves
  // those read before it.
  out.clear();
  if (value->IsNull()) return;
  if (!value->IsArray()) return Fail(fmt::format("'{}' is not a list", key));
  for (size_t i = 0; i < value->size(); ++i) {
    Json element = (*value)[i];
    // Null elements are skipped, so ["a",null,"b"] yields two texts.
    if (element.IsNull()) continue;
    if (!element.IsString()) return Fail(fmt::format("'{}'[{}] is not a text", key, i));
    out.push_back(element.AsString());
  }
}

// ---- conversions ----

void JsonCustom::LogReadError(std::string_view typeName, std::string_view json,
                              std::string_view why) {
  PromotDebug::LogError(
      fmt::format("Json To tipper::{} Error. json: {} -> Exception:{}", typeName, json, why));
}

bool JsonCustom::StringForceToBool(std::string_view input, bool emptyStrValue) {
  // Only truly empty input takes the caller's default; blanks alone are trimmed to nothing and
  // give false, while " ON " gives true.
  if (input.empty()) return emptyStrValue;
  std::string text(Trim(input));
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text == "on" || text == "1" || text == "true";
}

int JsonCustom::StringForceToInt(std::string_view input) {
  if (input.empty()) return 0;
  std::string_view text = Trim(input);
  // std::from_chars does not accept a leading plus, so it is removed first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be consumed: "12abc" stops at the "a" and gives 0, as does "3000000000",
  // which overflows int. Empty input returned 0 earlier without a log line; blanks alone are
  // logged.
  if (text.empty() || problem != std::errc() || end != text.data() + text.size()) {
    PromotDebug::LogError(
        fmt::format("StringTryToParse System.Int32 error. input:({}). "
                    "exception:(Input string was not in a correct format.)",
                    input));
    return 0;
  }
  return value;
}

double JsonCustom::StringForceToDouble(std::string_view input) {
  if (input.empty()) return 0;
  std::string_view text = Trim(input);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  // from_chars ignores the locale: '.' is always the decimal point here.
  auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Same rule as for integers: "1e3" gives 1000, while "1,5" stops at the comma and gives 0.
  if (text.empty() || problem != std::errc() || end != text.data() + text.size()) {
    PromotDebug::LogError(
        fmt::format("StringTryToParse System.Double error. input:({}). "
                    "exception:(Input string was not in a correct format.)",
                    input));
    return 0;
  }
  return value;
}

float JsonCustom::StringForceToFloat(std::string_view input) {
  return static_cast<float>(StringForceToDouble(input));
}

std::vector<int> JsonCustom::StringForceToListInt(std::string_view input,
                                                  std::string_view seperator) {
  std::vector<int> list;
  if (input.empty()) return list;
  // Drops one enclosing pair of quotes or brackets, so "[1,2,3]" is split as 1,2,3.
  if (input.size() >= 2 && ((input.front() == '"' && input.back() == '"') ||
                            (input.front() == '[' && input.back() == ']'))) {
    input = input.substr(1, input.size() - 2);
  }
  size_t start = 0;
  while (true) {
    // Each character of seperator splits on its own; it is not matched as one longer string.
    const size_t end = input.find_first_of(seperator, start);
    std::string_view piece = Trim(
        input.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    // An empty piece counts as 0, keeping positions: "1,,3" split at commas gives 1, 0, 3.
    list.push_back(StringForceToInt(piece));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return list;
}

PromotResourceType JsonCustom::StringForceToResourceType(std::string_view input) {
  static constexpr PromotResourceType kMembers[] = {PromotResourceType::Icon,
                                                    PromotResourceType::InterstitialHouseAd,
                                                    PromotResourceType::RectangleHouseAd,
                                                    PromotResourceType::FullScreenHouseAd,
                                                    PromotResourceType::ShortVideo,
                                                    PromotResourceType::BroadcastImage,
                                                    PromotResourceType::BroadcastVideo};
  // Names are tried first and must match exactly, with case and spaces counting.
  for (PromotResourceType member : kMembers) {
    if (ResourceTypeName(member) == input) return member;
  }
  // Text that is no number becomes 0 here and is then looked up like any other number.
  const int number = StringForceToInt(input);
  for (PromotResourceType member : kMembers) {
    if (static_cast<int>(member) == number) return member;
  }
  PromotDebug::LogError(
      fmt::format("StringForceToEnum tipper::PromotResourceType. error. "
                  "input:({}). return default value:(Icon)",
                  input));
  return PromotResourceType::Icon;
}

// Gives the numeric values as decimal text, not the names, in the same order and with duplicates
// kept.
std::vector<std::string> JsonCustom::EnumIntToString(const std::vector<PromotResourceType>& types) {
  std::vector<std::string> texts;
  texts.reserve(types.size());
  for (PromotResourceType type : types) texts.push_back(std::to_string(static_cast<int>(type)));
  return texts;
}

}  // namespace tipper
