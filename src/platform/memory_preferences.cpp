/*
 * Keeps typed values in a map and hands out the preferences in use: the object given to SetPrefs,
 * or one shared in-memory store while none is set. Getters look up the key and then check the
 * stored type, so a missing key and a wrong kind both end in the fallback.
 */
#include "platform/memory_preferences.h"

namespace tipper {

namespace {
Preferences* active = nullptr;
MemoryPreferences& Fallback() {
  static MemoryPreferences fallback;
  return fallback;
}
}  // namespace

Preferences& Prefs() { return active ? *active : Fallback(); }
// Only the pointer is kept, so the object must outlive its use here; null brings back the
// in-memory store.
void SetPrefs(Preferences* preferences) { active = preferences; }

bool MemoryPreferences::HasKey(std::string_view key) const { return values_.contains(key); }

int MemoryPreferences::GetInt(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  // No conversion takes place: after SetFloat(key, 2.0f), GetInt(key, 7) returns 7.
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : fallback;
}

float MemoryPreferences::GetFloat(std::string_view key, float fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const float* value = std::get_if<float>(&it->second);
  return value ? *value : fallback;
}

std::string MemoryPreferences::GetString(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(fallback);
  const std::string* value = std::get_if<std::string>(&it->second);
  return value ? *value : std::string(fallback);
}

void MemoryPreferences::SetInt(std::string_view key, int value) {
  // Replaces the old value together with its type, so a key never holds two kinds at once.
  values_.insert_or_assign(std::string(key), value);
}

void MemoryPreferences::SetFloat(std::string_view key, float value) {
  values_.insert_or_assign(std::string(key), value);
}

void MemoryPreferences::SetString(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), std::string(value));
}

void MemoryPreferences::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

void MemoryPreferences::DeleteAll() { values_.clear(); }

}  // namespace tipper
