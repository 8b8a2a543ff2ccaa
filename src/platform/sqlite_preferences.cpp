#include "platform/sqlite_preferences.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <limits>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/log_sink.h"

namespace tipper {

namespace fs = std::filesystem;

namespace {

/// "TPPR" in the file's header: a preferences file of this game.
constexpr int kApplicationId = 0x54505052;
/// The layout below. A file of any other is set aside, newer ones too.
constexpr int kSchemaVersion = 1;
/// The value column has no declared type, so SQLite keeps each value as it was
/// bound: integers, reals and texts stay apart.
constexpr const char* kCreateTable =
    "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL "
    "CHECK (typeof(value) IN ('integer', 'real', 'text'))) WITHOUT ROWID";

/// How long a statement waits while another process holds the file.
constexpr int kBusyTimeoutMs = 2000;
/// The write-ahead log is cut back to this size after a checkpoint.
constexpr int kJournalSizeLimitBytes = 1 << 20;
/// While the disk refuses writes, the writer tries again this often.
constexpr auto kRetryInterval = std::chrono::seconds(2);
/// SQLite's companions of a file in write-ahead mode: the log and its index.
constexpr const char* kLogSuffix = "-wal";
constexpr const char* kIndexSuffix = "-shm";
constexpr const char* kCompanionSuffixes[] = {kLogSuffix, kIndexSuffix};

using SteadyClock = std::chrono::steady_clock;
using ValueMap = std::map<std::string, MemoryPreferences::Value, std::less<>>;

/// A prepared statement that finalizes itself.
class Statement {
 public:
  Statement() = default;
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr); }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(Statement&& other) noexcept {
    std::swap(statement_, other.statement_);
    return *this;
  }

  sqlite3_stmt* get() const { return statement_; }
  explicit operator bool() const { return statement_ != nullptr; }

 private:
  sqlite3_stmt* statement_ = nullptr;
};

/// Steps a statement that changes rows, and makes it ready for the next use.
int Run(sqlite3_stmt* statement) {
  const int code = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return code;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string(text, sqlite3_column_bytes(statement, column)) : std::string();
}

void Bind(sqlite3_stmt* statement, int index, const MemoryPreferences::Value& value) {
  if (const int* number = std::get_if<int>(&value)) {
    sqlite3_bind_int64(statement, index, *number);
  } else if (const float* real = std::get_if<float>(&value)) {
    sqlite3_bind_double(statement, index, *real);
  } else {
    const std::string& text = std::get<std::string>(value);
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  }
}

enum class Verdict { kOk, kDamaged, kUnusable };

struct Outcome {
  Verdict verdict = Verdict::kOk;
  std::string reason;
};

/// Only a file that SQLite finds corrupt is damaged; any other failure (no
/// access, a folder, a disk error) leaves the file where it is.
Outcome Failure(sqlite3* db, int code) {
  const int primary = code & 0xff;
  if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) {
    return {Verdict::kDamaged, sqlite3_errmsg(db)};
  }
  std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  if (const int system = db ? sqlite3_system_errno(db) : 0) {
    reason += fmt::format(": {}", std::strerror(system));
  }
  return {Verdict::kUnusable, std::move(reason)};
}

/// Runs a statement that answers one integer, as pragmas do.
int QueryInt(sqlite3* db, const char* sql, int64_t& answer) {
  Statement statement(db, sql);
  if (!statement) return sqlite3_errcode(db);
  const int code = sqlite3_step(statement.get());
  if (code != SQLITE_ROW) return code;
  answer = sqlite3_column_int64(statement.get(), 0);
  return SQLITE_OK;
}

Outcome LoadRows(sqlite3* db, ValueMap& values) {
  Statement rows(db, "SELECT key, value FROM preferences");
  if (!rows) {
    // A plain SQL error here means the table or its columns are missing.
    const int code = sqlite3_errcode(db);
    if ((code & 0xff) == SQLITE_ERROR) return {Verdict::kDamaged, sqlite3_errmsg(db)};
    return Failure(db, code);
  }
  sqlite3_stmt* row = rows.get();
  int code;
  while ((code = sqlite3_step(row)) == SQLITE_ROW) {
    std::string key = ColumnText(row, 0);
    switch (sqlite3_column_type(row, 1)) {
      case SQLITE_INTEGER: {
        const int64_t number =
            std::clamp<int64_t>(sqlite3_column_int64(row, 1), std::numeric_limits<int>::min(),
                                std::numeric_limits<int>::max());
        values.insert_or_assign(std::move(key), static_cast<int>(number));
        break;
      }
      case SQLITE_FLOAT:
        values.insert_or_assign(std::move(key), static_cast<float>(sqlite3_column_double(row, 1)));
        break;
      case SQLITE_TEXT:
        values.insert_or_assign(std::move(key), ColumnText(row, 1));
        break;
      default:
        break;  // the table's check admits no other kind
    }
  }
  if (code != SQLITE_DONE) return Failure(db, code);
  return {};
}

Outcome CreateTable(sqlite3* db) {
  const std::string sql = fmt::format(
      "BEGIN IMMEDIATE; PRAGMA application_id = {}; PRAGMA user_version = {}; {}; COMMIT",
      kApplicationId, kSchemaVersion, kCreateTable);
  const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  if (code == SQLITE_OK) return {};
  Outcome outcome = Failure(db, code);
  if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return outcome;
}

/// Checks an open file and loads its rows; an empty file gets the table.
Outcome Prepare(sqlite3* db, ValueMap& values) {
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  const bool readOnly = sqlite3_db_readonly(db, "main") == 1;
  if (!readOnly) {
    // Write-ahead logging: a commit appends to the log, and a crash drops an
    // unfinished commit whole. With synchronous=NORMAL a commit does not wait
    // for the disk to sync (checkpoints do); a power cut may lose the last
    // commits but never keeps part of one.
    const std::string sql = fmt::format(
        "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; "
        "PRAGMA journal_size_limit = {}",
        kJournalSizeLimitBytes);
    const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return Failure(db, code);
  }

  Statement check(db, "PRAGMA integrity_check");
  const int code = check ? sqlite3_step(check.get()) : sqlite3_errcode(db);
  if (code != SQLITE_ROW) return Failure(db, code);
  std::string integrity = ColumnText(check.get(), 0);
  if (integrity != "ok") {
    std::replace(integrity.begin(), integrity.end(), '\n', ' ');  // one log line
    return {Verdict::kDamaged, "integrity check: " + integrity};
  }

  int64_t applicationId = 0;
  int64_t version = 0;
  int64_t objects = 0;
  for (auto [sql, answer] : {std::pair{"PRAGMA application_id", &applicationId},
                             std::pair{"PRAGMA user_version", &version},
                             std::pair{"SELECT count(*) FROM sqlite_schema", &objects}}) {
    if (const int failed = QueryInt(db, sql, *answer)) return Failure(db, failed);
  }
  if (applicationId == 0 && version == 0 && objects == 0) {
    if (readOnly) return {Verdict::kUnusable, "the file is empty and read-only"};
    return CreateTable(db);
  }
  if (applicationId != kApplicationId) return {Verdict::kDamaged, "not a file of this game"};
  if (version != kSchemaVersion) {
    return {Verdict::kDamaged,
            fmt::format("layout {} where {} was expected", version, kSchemaVersion)};
  }
  return LoadRows(db, values);
}

/// Opens `file` and loads its rows into `values`; `db` is left open on success.
Outcome Connect(const fs::path& file, sqlite3*& db, ValueMap& values) {
  values.clear();
  db = nullptr;
  const int code = sqlite3_open_v2(
      file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  Outcome outcome = code == SQLITE_OK ? Prepare(db, values) : Failure(db, code);
  if (outcome.verdict != Verdict::kOk) {
    sqlite3_close(db);
    db = nullptr;
  }
  return outcome;
}

std::string LocalDateAndTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

fs::path WithSuffix(const fs::path& file, const char* suffix) {
  return fs::path(file.string() + suffix);
}

/// Moves a damaged file and its companions out of the way, under a name no
/// earlier damaged file has. Returns that name, or empty with `error` set.
fs::path SetAside(const fs::path& file, std::error_code& error) {
  const std::string base = file.string() + ".damaged-" + LocalDateAndTime();
  auto taken = [](const fs::path& name) {
    std::error_code ignored;
    return fs::exists(name, ignored) || fs::exists(WithSuffix(name, kLogSuffix), ignored);
  };
  fs::path aside = base;
  for (int n = 2; taken(aside); ++n) aside = fmt::format("{}-{}", base, n);
  // Companions first: a fresh file must never meet the old log.
  for (const char* suffix : kCompanionSuffixes) {
    const fs::path companion = WithSuffix(file, suffix);
    if (fs::exists(companion, error)) fs::rename(companion, WithSuffix(aside, suffix), error);
    if (error) return {};
  }
  fs::rename(file, aside, error);
  if (error) return {};
  return aside;
}

}  // namespace

void PreferenceChanges::Absorb(PreferenceChanges&& later) {
  if (later.clearAll || empty()) {
    *this = std::move(later);
    return;
  }
  for (auto& [key, value] : later.values) values.insert_or_assign(key, std::move(value));
}

/// Owns the connection once the file is loaded, and the thread that saves.
class SqlitePreferences::Writer {
 public:
  Writer(sqlite3* db, fs::path file)
      : db_(db),
        file_(std::move(file)),
        clear_(db, "DELETE FROM preferences"),
        put_(db, "INSERT OR REPLACE INTO preferences (key, value) VALUES (?1, ?2)"),
        remove_(db, "DELETE FROM preferences WHERE key = ?1"),
        thread_([this] { Loop(); }) {}

  ~Writer() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
    clear_ = {};
    put_ = {};
    remove_ = {};
    sqlite3_close(db_);
  }

  void Hand(PreferenceChanges&& changes) {
    {
      std::lock_guard lock(mutex_);
      queued_.Absorb(std::move(changes));
    }
    wake_.notify_one();
  }

  void Flush() {
    std::unique_lock lock(mutex_);
    const int ticket = ++flushesAsked_;
    wake_.notify_one();
    served_.wait(lock, [&] { return flushesServed_ >= ticket; });
  }

  bool hasReports() const { return hasReports_.load(std::memory_order_acquire); }

  std::vector<std::pair<LogLevel, std::string>> TakeReports() {
    std::lock_guard lock(mutex_);
    hasReports_.store(false, std::memory_order_release);
    return std::exchange(reports_, {});
  }

 private:
  void Loop() {
    PreferenceChanges unsaved;  // this thread's alone
    bool failing = false;
    SteadyClock::time_point retryAt;
    std::unique_lock lock(mutex_);
    for (;;) {
      auto hasWork = [this] { return stop_ || !queued_.empty() || flushesAsked_ > flushesServed_; };
      if (failing) {
        wake_.wait_until(lock, retryAt, hasWork);
      } else {
        wake_.wait(lock, hasWork);
      }
      const int flushes = flushesAsked_;
      const bool forced = flushes > flushesServed_;
      const bool stopping = stop_;
      unsaved.Absorb(std::exchange(queued_, {}));
      lock.unlock();

      const bool attempt =
          !unsaved.empty() && (!failing || forced || SteadyClock::now() >= retryAt);
      std::string error;
      const bool saved = attempt && Save(unsaved, error);
      if (saved) unsaved = {};

      lock.lock();
      if (saved && failing) {
        failing = false;
        Tell(LogLevel::kInfo, fmt::format("preferences are saved to {} again", file_.string()));
      } else if (attempt && !saved) {
        if (!failing) {
          Tell(LogLevel::kWarning,
               fmt::format("cannot save preferences to {} ({}); playing on from memory and "
                           "trying again every {} s",
                           file_.string(), error, kRetryInterval.count()));
        }
        failing = true;
        retryAt = SteadyClock::now() + kRetryInterval;
      }
      flushesServed_ = flushes;
      served_.notify_all();
      if (stopping) return;
    }
  }

  /// Saves `changes` in one transaction, or rolls it back and says why.
  bool Save(const PreferenceChanges& changes, std::string& error) {
    auto fail = [&] {
      error = sqlite3_errmsg(db_);
      if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      return false;
    };
    if (!clear_ || !put_ || !remove_) {
      error = "the preferences table cannot be written";
      return false;
    }
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
    if (changes.clearAll && Run(clear_.get()) != SQLITE_DONE) return fail();
    for (const auto& [key, value] : changes.values) {
      sqlite3_stmt* statement = value ? put_.get() : remove_.get();
      sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      if (value) Bind(statement, 2, *value);
      if (Run(statement) != SQLITE_DONE) return fail();
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
    return true;
  }

  /// The log is the main thread's: lines wait here until it comes by.
  void Tell(LogLevel level, std::string line) {
    reports_.emplace_back(level, std::move(line));
    hasReports_.store(true, std::memory_order_release);
  }

  sqlite3* db_;
  fs::path file_;
  Statement clear_;
  Statement put_;
  Statement remove_;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable served_;
  PreferenceChanges queued_;
  int flushesAsked_ = 0;
  int flushesServed_ = 0;
  bool stop_ = false;
  std::vector<std::pair<LogLevel, std::string>> reports_;
  std::atomic<bool> hasReports_ = false;
  std::thread thread_;  // last, so it starts when everything above exists
};

std::unique_ptr<SqlitePreferences> SqlitePreferences::Open(const fs::path& file) {
  sqlite3* db = nullptr;
  ValueMap values;
  Outcome outcome = Connect(file, db, values);
  if (outcome.verdict == Verdict::kDamaged) {
    std::error_code error;
    const fs::path aside = SetAside(file, error);
    if (aside.empty()) {
      WriteLog(LogLevel::kError,
               fmt::format("preferences file {} is damaged ({}) and cannot be set aside ({}); "
                           "keeping preferences in memory only",
                           file.string(), outcome.reason, error.message()));
      return nullptr;
    }
    WriteLog(LogLevel::kWarning,
             fmt::format("preferences file {} is damaged ({}); set aside as {}, starting afresh",
                         file.string(), outcome.reason, aside.filename().string()));
    outcome = Connect(file, db, values);
  }
  if (outcome.verdict != Verdict::kOk) {
    WriteLog(LogLevel::kError,
             fmt::format("cannot open preferences file {} ({}); keeping preferences in memory only",
                         file.string(), outcome.reason));
    return nullptr;
  }
  return std::unique_ptr<SqlitePreferences>(
      new SqlitePreferences(std::make_unique<Writer>(db, file), std::move(values)));
}

SqlitePreferences::SqlitePreferences(std::unique_ptr<Writer> writer, ValueMap values)
    : writer_(std::move(writer)) {
  values_ = std::move(values);
}

SqlitePreferences::~SqlitePreferences() { Flush(); }

void SqlitePreferences::SetInt(std::string_view key, int value) {
  MemoryPreferences::SetInt(key, value);
  pending_.values.insert_or_assign(std::string(key), Value(value));
}

void SqlitePreferences::SetFloat(std::string_view key, float value) {
  if (std::isnan(value)) {
    WriteLog(LogLevel::kWarning, fmt::format("preference {} is not a number; ignored", key));
    return;
  }
  MemoryPreferences::SetFloat(key, value);
  pending_.values.insert_or_assign(std::string(key), Value(value));
}

void SqlitePreferences::SetString(std::string_view key, std::string_view value) {
  MemoryPreferences::SetString(key, value);
  pending_.values.insert_or_assign(std::string(key), Value(std::string(value)));
}

void SqlitePreferences::DeleteKey(std::string_view key) {
  MemoryPreferences::DeleteKey(key);
  pending_.values.insert_or_assign(std::string(key), std::nullopt);
}

void SqlitePreferences::DeleteAll() {
  MemoryPreferences::DeleteAll();
  pending_ = {.clearAll = true};
}

void SqlitePreferences::Commit() {
  if (!pending_.empty()) writer_->Hand(std::exchange(pending_, {}));
  Report();
}

void SqlitePreferences::Flush() {
  Commit();
  writer_->Flush();
  Report();
}

void SqlitePreferences::Report() {
  if (!writer_->hasReports()) return;
  for (auto& [level, line] : writer_->TakeReports()) WriteLog(level, line);
}

std::unique_ptr<Preferences> OpenPreferences(const fs::path& file) {
  if (auto preferences = SqlitePreferences::Open(file)) return preferences;
  return std::make_unique<MemoryPreferences>();
}

}  // namespace tipper
