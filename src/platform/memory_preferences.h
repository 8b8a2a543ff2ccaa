/*
 * Implements the Preferences interface on a map alone: setters change it at once, getters read it
 * back, and nothing outlives the object.
 */
#pragma once

#include <map>
#include <string>
#include <variant>

#include "platform/preferences.h"

namespace tipper {

/// Preferences held in memory only: the fallback when no file can be opened,
/// and the tests' store.
class MemoryPreferences : public Preferences {
 public:
  using Value = std::variant<int, float, std::string>;

  bool HasKey(std::string_view key) const override;
  int GetInt(std::string_view key, int fallback = 0) const override;
  float GetFloat(std::string_view key, float fallback = 0) const override;
  std::string GetString(std::string_view key, std::string_view fallback = "") const override;
  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  // Writes have already taken effect in the map, so there is no transaction to end and no disk to
  // wait for.
  void Commit() override {}
  void Flush() override {}

  // The reference shows later writes too and is valid only as long as this object.
  const std::map<std::string, Value, std::less<>>& values() const { return values_; }

 protected:
  // std::less<> lets lookups take a string_view without building a std::string.
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace tipper
