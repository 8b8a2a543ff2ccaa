/*
 * Wraps nlohmann's ordered JSON in handles made of a shared root and a raw pointer to one node
 * inside it. Any handle keeps the whole tree alive, and writing through one is seen by the others
 * on the same node. A handle without a node stands for something missing: readers answer it with
 * null, zero or the fallback, so lookups can be chained. Adding to an array or object may move its
 * elements, so handles to them must be fetched again afterwards.
 */
#include "engine/core/json.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>

namespace tipper {

using Value = nlohmann::ordered_json;

struct Json::Root {
  Value value;
};

namespace {
Value& V(void* node) { return *static_cast<Value*>(node); }
const Value& CV(void* node) { return *static_cast<const Value*>(node); }

/// A float as people write it: whole numbers without a fraction ("2", not
/// "2.0"), others as the double nearest the shortest decimal that reads back
/// as the same float ("0.1", not "0.10000000149011612").
Value FloatValue(float value) {
  constexpr float kLargestExactWhole = 16777216.0f;  // 2^24
  // The bound also keeps infinity away from the integer cast, and NaN fails the comparison.
  // Negative zero becomes plain 0.
  if (std::abs(value) <= kLargestExactWhole && value == std::trunc(value)) {
    return Value(static_cast<int64_t>(value));
  }
  char text[32];
  auto written = std::to_chars(text, text + sizeof text, value);
  double shortest = value;
  std::from_chars(text, written.ptr, shortest);
  return Value(shortest);
}
}  // namespace

// node_ points into the root just made, so root_ has to be set first. Value(expr) needs its
// parentheses: with braces nlohmann may build a one-element array instead.
#define TIPPER_JSON_FROM(expr)                       \
  root_ = std::make_shared<Root>(Root{Value(expr)}); \
  node_ = &root_->value

Json::Json() { TIPPER_JSON_FROM(nullptr); }
Json::Json(std::nullptr_t) { TIPPER_JSON_FROM(nullptr); }
Json::Json(bool value) { TIPPER_JSON_FROM(value); }
Json::Json(int value) { TIPPER_JSON_FROM(value); }
Json::Json(int64_t value) { TIPPER_JSON_FROM(value); }
Json::Json(double value) { TIPPER_JSON_FROM(value); }
Json::Json(float value) { TIPPER_JSON_FROM(FloatValue(value)); }
Json::Json(std::string_view value) { TIPPER_JSON_FROM(std::string(value)); }
Json::Json(const char* value) { TIPPER_JSON_FROM(std::string(value)); }
Json::Json(const std::string& value) { TIPPER_JSON_FROM(value); }

#undef TIPPER_JSON_FROM

Json Json::Object() {
  Json json;
  V(json.node_) = Value::object();
  return json;
}

Json Json::Array() {
  Json json;
  V(json.node_) = Value::array();
  return json;
}

// Parser exceptions stop here and become an empty result. `error` is written only on failure.
std::optional<Json> Json::Parse(std::string_view text, std::string* error) {
  try {
    Json json;
    V(json.node_) = Value::parse(text.begin(), text.end());
    return json;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

Json::Kind Json::kind() const {
  if (!node_) return Kind::kNull;
  switch (CV(node_).type()) {
    case Value::value_t::boolean:
      return Kind::kBool;
    case Value::value_t::number_integer:
    case Value::value_t::number_unsigned:
    case Value::value_t::number_float:
      return Kind::kNumber;
    case Value::value_t::string:
      return Kind::kString;
    case Value::value_t::array:
      return Kind::kArray;
    case Value::value_t::object:
      return Kind::kObject;
    default:
      return Kind::kNull;
  }
}

// Goes by how the number is stored, so a parsed 2.0 is not an integer although 2 is.
bool Json::IsInteger() const { return node_ && CV(node_).is_number_integer(); }

bool Json::AsBool(bool fallback) const {
  return node_ && CV(node_).is_boolean() ? CV(node_).get<bool>() : fallback;
}

double Json::AsNumber(double fallback) const {
  return node_ && CV(node_).is_number() ? CV(node_).get<double>() : fallback;
}

int64_t Json::AsInt(int64_t fallback) const {
  if (!node_) return fallback;
  const Value& v = CV(node_);
  if (v.is_number_integer()) return v.get<int64_t>();
  // Drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
  if (v.is_number_float()) return static_cast<int64_t>(v.get<double>());
  return fallback;
}

std::string Json::AsString(std::string_view fallback) const {
  return node_ && CV(node_).is_string() ? CV(node_).get<std::string>() : std::string(fallback);
}

size_t Json::size() const {
  if (!node_) return 0;
  const Value& v = CV(node_);
  return v.is_array() || v.is_object() ? v.size() : 0;
}

Json Json::operator[](size_t index) const {
  // The empty handle doesn't remember where it was looked up. Calling Set or Append on it starts a
  // separate tree and leaves this one unchanged.
  if (!node_) return Json(root_, nullptr);
  Value& v = V(node_);
  if (!v.is_array() || index >= v.size()) return Json(root_, nullptr);
  return Json(root_, &v[index]);
}

Json Json::operator[](std::string_view key) const {
  if (!node_) return Json(root_, nullptr);
  Value& v = V(node_);
  if (!v.is_object()) return Json(root_, nullptr);
  auto it = v.find(key);
  if (it == v.end()) return Json(root_, nullptr);
  return Json(root_, &*it);
}

// True for a member that is present but null, which operator[] followed by IsNull cannot tell from
// a missing one.
bool Json::Has(std::string_view key) const {
  return node_ && CV(node_).is_object() && CV(node_).contains(key);
}

void Json::ForEachMember(
    const std::function<void(std::string_view key, const Json& value)>& fn) const {
  if (!node_ || !CV(node_).is_object()) return;
  for (auto& [key, value] : V(node_).items()) fn(key, Json(root_, &value));
}

Json Json::Set(std::string_view key, const Json& value) {
  if (!node_) {
    root_ = std::make_shared<Root>();
    node_ = &root_->value;
  }
  Value& v = V(node_);
  if (!v.is_object()) v = Value::object();
  // Copied before the slot is made, since `value` may lie in this same tree and adding a member
  // can move it. An existing key keeps its place in the order and only its value changes.
  Value copy = value.node_ ? CV(value.node_) : Value();
  Value& slot = v[std::string(key)];
  slot = std::move(copy);
  return Json(root_, &slot);
}

Json Json::Append(const Json& value) {
  if (!node_) {
    root_ = std::make_shared<Root>();
    node_ = &root_->value;
  }
  Value& v = V(node_);
  if (!v.is_array()) v = Value::array();
  // The conditional yields a temporary copy, so appending an element of this same array still
  // works when the array has to grow.
  v.push_back(value.node_ ? CV(value.node_) : Value());
  return Json(root_, &v.back());
}

Json Json::Clone() const {
  Json json;
  if (node_) V(json.node_) = CV(node_);
  return json;
}

bool Json::operator==(const Json& other) const {
  // A handle without a node equals a stored JSON null.
  if (!node_ || !other.node_) return IsNull() && other.IsNull();
  return CV(node_) == CV(other.node_);
}

std::string Json::Dump(int indent) const {
  if (!node_) return "null";
  // Text beyond ASCII is written as it is, and invalid UTF-8 is replaced where nlohmann would
  // throw by default.
  return CV(node_).dump(indent, ' ', false, Value::error_handler_t::replace);
}

}  // namespace tipper
