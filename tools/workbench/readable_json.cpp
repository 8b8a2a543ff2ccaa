/*
 * Writes a JSON value as indented text by walking it recursively, putting the text together in a
 * single string. Objects and lists that hold containers are spread over lines; other lists stay on
 * one.
 */
#include "workbench/readable_json.h"

namespace tipper {

namespace {

constexpr int kIndent = 2;

bool IsContainer(const Json& value) { return value.IsArray() || value.IsObject(); }

bool HoldsContainers(const Json& array) {
  for (size_t i = 0; i < array.size(); ++i) {
    if (IsContainer(array[i])) return true;
  }
  return false;
}

// Expects the caller to have written the indent for the first line, so a value can follow its key
// directly. An empty object falls through to the last branch, and an empty list comes out as [].
void Write(const Json& value, int depth, std::string& out) {
  std::string inner(static_cast<size_t>((depth + 1) * kIndent), ' ');
  std::string outer(static_cast<size_t>(depth * kIndent), ' ');
  if (value.IsObject() && value.size() > 0) {
    out += "{\n";
    // The callback is given no index, so members are counted down to leave the comma off the last
    // one.
    size_t left = value.size();
    value.ForEachMember([&](std::string_view key, const Json& member) {
      // Dumping the key as a JSON string adds the quotes and escapes.
      out += inner + Json(key).Dump() + ": ";
      Write(member, depth + 1, out);
      out += --left > 0 ? ",\n" : "\n";
    });
    out += outer + "}";
  } else if (value.IsArray() && HoldsContainers(value)) {
    out += "[\n";
    for (size_t i = 0; i < value.size(); ++i) {
      out += inner;
      Write(value[i], depth + 1, out);
      out += i + 1 < value.size() ? ",\n" : "\n";
    }
    out += outer + "]";
  } else if (value.IsArray()) {
    out += "[";
    for (size_t i = 0; i < value.size(); ++i) out += (i > 0 ? ", " : "") + value[i].Dump();
    out += "]";
  } else {
    out += value.Dump();
  }
}

}  // namespace

std::string ReadableJson(const Json& value) {
  std::string out;
  Write(value, 0, out);
  out += "\n";
  return out;
}

}  // namespace tipper
