#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace tipper {

/// Saved key-value preferences: integers, floats and texts by key. Reads come
/// from memory. Writes take effect in memory at once and reach the disk when the
/// frame ends (Commit): one frame's writes are one transaction, so a crash never
/// keeps the price and loses the purchase. A read of the wrong kind gives the
/// default, as does a missing key.
class Preferences {
 public:
  virtual ~Preferences() = default;

  virtual bool HasKey(std::string_view key) const = 0;
  virtual int GetInt(std::string_view key, int fallback = 0) const = 0;
  virtual float GetFloat(std::string_view key, float fallback = 0) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view fallback = "") const = 0;

  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;

  /// Ends the frame's transaction; never waits for the disk.
  virtual void Commit() = 0;
  /// Waits until everything committed is on disk (quitting, tests).
  virtual void Flush() = 0;
};

/// Opens the preferences saved in `file`, creating it when missing. Never fails:
/// when no file can be used the preferences live in memory only, and the log
/// says why.
std::unique_ptr<Preferences> OpenPreferences(const std::filesystem::path& file);

/// The preferences the game uses. The app sets them at start; tests set their own.
Preferences& Prefs();
void SetPrefs(Preferences* preferences);

}  // namespace tipper
