#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/memory_preferences.h"

namespace tipper {

/// Writes not yet on disk: one frame's, or several frames' folded together in
/// the order they were made.
struct PreferenceChanges {
  /// Everything was deleted before `values` were written.
  bool clearAll = false;
  /// The last write of each key; an empty value deletes the key.
  std::map<std::string, std::optional<MemoryPreferences::Value>, std::less<>> values;

  bool empty() const { return !clearAll && values.empty(); }
  /// Folds in writes made after these, so that saving the result equals saving
  /// both in turn.
  void Absorb(PreferenceChanges&& later);
};

/// Preferences kept in an SQLite file. Reads come from the copy in memory loaded
/// at open, and writes change that copy at once. Commit hands the frame's writes
/// to a writer thread that saves them in one transaction, so the file holds a
/// frame's writes whole or not at all; a write never waits for the disk. While
/// the disk refuses writes the game plays on from memory, the log says so once,
/// and the writer tries again now and then.
class SqlitePreferences : public MemoryPreferences {
 public:
  /// Opens or creates the file and loads it. A damaged file (not a database,
  /// failing its integrity check, or of another layout) is set aside as
  /// FILE.damaged-<local date and time> and a fresh one is started. Returns
  /// nullptr, with one log line, when no file can be used.
  static std::unique_ptr<SqlitePreferences> Open(const std::filesystem::path& file);
  ~SqlitePreferences() override;
  SqlitePreferences(const SqlitePreferences&) = delete;
  SqlitePreferences& operator=(const SqlitePreferences&) = delete;

  void SetInt(std::string_view key, int value) override;
  /// Not a number cannot be saved: such a write is logged and ignored.
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;

  void Commit() override;
  /// Commits what is pending, then waits until the writer has tried to save
  /// everything. While the disk refuses writes that is one more try.
  void Flush() override;

 private:
  class Writer;
  using ValueMap = std::map<std::string, Value, std::less<>>;

  SqlitePreferences(std::unique_ptr<Writer> writer, ValueMap values);
  /// Writes the log lines the writer thread has left for the main thread.
  void Report();

  PreferenceChanges pending_;
  std::unique_ptr<Writer> writer_;
};

}  // namespace tipper
