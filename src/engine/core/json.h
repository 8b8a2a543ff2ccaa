#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tipper {

/// A handle on a JSON value: scenes, templates, the data table, saves and the
/// promotion protocol all go through it. Copying a handle shares the value (like
/// a reference); Clone makes a deep copy. Objects keep their members in file
/// order. Reading a missing member or index gives a null handle, never throws.
class Json {
 public:
  enum class Kind { kNull, kBool, kNumber, kString, kArray, kObject };

  /// A fresh null value.
  Json();
  Json(std::nullptr_t);  // NOLINT(google-explicit-constructor)
  Json(bool value);      // NOLINT(google-explicit-constructor)
  Json(int value);       // NOLINT(google-explicit-constructor)
  Json(int64_t value);   // NOLINT(google-explicit-constructor)
  Json(double value);    // NOLINT(google-explicit-constructor)
  /// A float is kept as the shortest decimal that reads back as the same float;
  /// a whole one as an integer.
  Json(float value);               // NOLINT(google-explicit-constructor)
  Json(std::string_view value);    // NOLINT(google-explicit-constructor)
  Json(const char* value);         // NOLINT(google-explicit-constructor)
  Json(const std::string& value);  // NOLINT(google-explicit-constructor)

  static Json Object();
  static Json Array();

  /// Parses text; on failure returns nothing and, when asked, says why.
  static std::optional<Json> Parse(std::string_view text, std::string* error = nullptr);

  Kind kind() const;
  bool IsNull() const { return kind() == Kind::kNull; }
  bool IsBool() const { return kind() == Kind::kBool; }
  bool IsNumber() const { return kind() == Kind::kNumber; }
  bool IsInteger() const;
  bool IsString() const { return kind() == Kind::kString; }
  bool IsArray() const { return kind() == Kind::kArray; }
  bool IsObject() const { return kind() == Kind::kObject; }

  /// Values of the wrong kind give the fallback.
  bool AsBool(bool fallback = false) const;
  double AsNumber(double fallback = 0) const;
  int64_t AsInt(int64_t fallback = 0) const;
  std::string AsString(std::string_view fallback = "") const;

  /// Elements of an array or members of an object; 0 for anything else.
  size_t size() const;
  Json operator[](size_t index) const;
  Json operator[](std::string_view key) const;
  bool Has(std::string_view key) const;
  /// Members in file order. The callback may not change this object.
  void ForEachMember(const std::function<void(std::string_view key, const Json& value)>& fn) const;

  /// Mutation. Set and Append copy the value given into this tree and return a
  /// handle on the copy. Setting a member on a non-object makes it an object.
  Json Set(std::string_view key, const Json& value);
  Json Append(const Json& value);

  Json Clone() const;
  bool operator==(const Json& other) const;

  /// indent < 0 gives one line.
  std::string Dump(int indent = -1) const;

 private:
  struct Root;
  Json(std::shared_ptr<Root> root, void* node) : root_(std::move(root)), node_(node) {}
  std::shared_ptr<Root> root_;
  void* node_ = nullptr;
};

}  // namespace tipper
