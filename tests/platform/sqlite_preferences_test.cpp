/*
 * Tests the SQLite-backed preference store for what it keeps in memory, what reaches the file, and
 * what survives a bad file or a bad moment. Setters change the values in memory, Commit ends a
 * frame, and Flush or closing the store brings the frames to disk. Saved then opens the file
 * afresh, so tests compare the disk with memory. Guards impose a full disk or missing permissions
 * for one scope, and their order against the store's lifetime decides what the closing save can
 * still write. The last test kills a writing child process again and again and looks for
 * half-saved frames.
 */
#include "platform/sqlite_preferences.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <thread>

#include "platform/files.h"
#include "support/log_capture.h"

namespace tipper {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using Values = std::map<std::string, MemoryPreferences::Value, std::less<>>;

// Part of the name a damaged file is moved to; SetAside finds such files by it.
constexpr const char* kSetAsideMark = ".damaged-";

// Gives each test an empty folder of its own. It is cleared at the start as well, so leftovers of
// a run that ended early cannot be read as saved preferences.
class SqlitePreferencesTest : public testing::Test {
 protected:
  SqlitePreferencesTest() {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    folder_ =
        fs::temp_directory_path() / fmt::format("tipper-preferences-{}-{}", getpid(), test->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    file_ = folder_ / "preferences.db";
  }
  ~SqlitePreferencesTest() override {
    std::error_code error;
    // Deleting entries needs write permission on their folder, so the owner's rights come back
    // first. The error_code overloads keep this destructor from throwing.
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(folder_, error);
  }

  /// What a fresh start would read from `file`.
  static Values Saved(const fs::path& file) {
    auto store = SqlitePreferences::Open(file);
    EXPECT_TRUE(store) << file;
    return store ? store->values() : Values();
  }

  /// The files damaged files were set aside as, not their companions.
  static std::vector<fs::path> SetAside(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const fs::path& file : ListFiles(folder)) {
      const std::string name = file.filename().string();
      if (name.find(kSetAsideMark) != std::string::npos && !name.ends_with("-wal") &&
          !name.ends_with("-shm")) {
        found.push_back(file);
      }
    }
    return found;
  }

  fs::path folder_;
  fs::path file_;
};

TEST_F(SqlitePreferencesTest, KindsStayApartAndMissingKeysGiveDefaults) {
  struct Row {
    std::string key;
    std::optional<int> number;
    std::optional<float> real;
    std::optional<std::string> text;
  };
  // A row holds at most one kind, and "absent" holds none and is never written. The `s` suffix
  // keeps the zero byte in "bytes", making it three bytes long; a plain literal would end at "a".
  const std::vector<Row> rows = {
      {"int", 7, {}, {}},
      {"lowest", std::numeric_limits<int>::min(), {}, {}},
      {"highest", std::numeric_limits<int>::max(), {}, {}},
      {"whole", {}, 3.0f, {}},
      {"fraction", {}, 0.1f, {}},
      {"infinite", {}, std::numeric_limits<float>::infinity(), {}},
      {"digits", {}, {}, "12"},
      {"bytes", {}, {}, "a\0b"s},
      {"empty", {}, {}, ""},
      {"", 1, {}, {}},
      {"absent", {}, {}, {}},
  };
  auto store = SqlitePreferences::Open(file_);
  ASSERT_TRUE(store);
  for (const Row& row : rows) {
    if (row.number) store->SetInt(row.key, *row.number);
    if (row.real) store->SetFloat(row.key, *row.real);
    if (row.text) store->SetString(row.key, *row.text);
  }
  store->Commit();

  auto check = [&](const Preferences& preferences) {
    // These defaults appear in no row, so getting one back proves the key was missing or of
    // another kind. For "digits", which holds the text "12", GetInt must give -99, not 12.
    constexpr int kNoInt = -99;
    constexpr float kNoFloat = -99.5f;
    const std::string kNoText = "none";
    for (const Row& row : rows) {
      SCOPED_TRACE("key \"" + row.key + "\"");
      // A stored empty string counts as present: the optional has a value, though its text is
      // empty.
      EXPECT_EQ(preferences.HasKey(row.key), row.number || row.real || row.text);
      EXPECT_EQ(preferences.GetInt(row.key, kNoInt), row.number.value_or(kNoInt));
      EXPECT_EQ(preferences.GetFloat(row.key, kNoFloat), row.real.value_or(kNoFloat));
      EXPECT_EQ(preferences.GetString(row.key, kNoText), row.text.value_or(kNoText));
    }
  };
  {
    SCOPED_TRACE("in memory");
    check(*store);
  }
  // Closes the first store, so the second check sees what the file holds.
  store.reset();
  auto reopened = SqlitePreferences::Open(file_);
  ASSERT_TRUE(reopened);
  SCOPED_TRACE("reopened");
  check(*reopened);
}

// The refused NaN leaves the earlier 0.5 in place and costs one log line; the coins set after it
// in the same frame are saved all the same.
TEST_F(SqlitePreferencesTest, NotANumberIsRefusedAndTheFrameStillSaves) {
  LogCapture log;
  auto store = SqlitePreferences::Open(file_);
  ASSERT_TRUE(store);
  store->SetFloat("volume", 0.5f);
  store->SetFloat("volume", std::nanf(""));
  store->SetInt("coins", 3);
  store->Flush();
  EXPECT_EQ(log.Count("not a number"), 1);
  EXPECT_EQ(store->GetFloat("volume"), 0.5f);
  store.reset();
  EXPECT_EQ(Saved(file_), (Values{{"coins", 3}, {"volume", 0.5f}}));
}

TEST_F(SqlitePreferencesTest, FileFollowsEveryFrameInOrder) {
  // The frames build on each other: "coins" turns from a number into text and back, a missing key
  // is deleted, and one frame writes on both sides of a DeleteAll. There, level 2 must vanish and
  // level 3 stay, which holds only if changes are applied in order.
  const std::vector<std::function<void(Preferences&)>> frames = {
      [](Preferences& p) {
        p.SetInt("coins", 100);
        p.SetString("car", "loader");
        p.SetInt("gone", 1);
      },
      [](Preferences& p) {
        p.SetInt("coins", 80);
        p.DeleteKey("gone");
        p.SetFloat("volume", 0.5f);
      },
      [](Preferences& p) { p.SetString("coins", "many"); },
      [](Preferences& p) {
        p.SetInt("level", 2);
        p.DeleteAll();
        p.SetInt("level", 3);
      },
      [](Preferences& p) {
        p.SetInt("coins", 5);
        p.DeleteKey("never there");
      },
  };
  auto store = SqlitePreferences::Open(file_);
  ASSERT_TRUE(store);
  for (size_t frame = 0; frame < frames.size(); ++frame) {
    frames[frame](*store);
    store->Commit();
    store->Flush();
    // Holds only if Flush returns after the frame is on disk, since Saved reads the file straight
    // away.
    EXPECT_EQ(Saved(file_), store->values()) << "after frame " << frame;
  }
  // Closing saves what no frame committed yet.
  store->SetInt("late", 1);
  // Copied now, because the store is gone by the time the file is compared.
  const Values last = store->values();
  store.reset();
  EXPECT_EQ(Saved(file_), last);
}

/// Every write past `bytes` into any file fails, as on a full disk, for the
/// whole process while it lives.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    // The failing write then returns an error instead of ending the process.
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    // Only the soft limit is lowered. The hard one stays, so the destructor can raise the soft
    // limit again without privileges.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // The limit goes first: with the old signal handling back and the limit still on, an oversized
    // write could end the process.
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

TEST_F(SqlitePreferencesTest, FullDiskKeepsWhatWasSavedAndPlaysOnFromMemory) {
  // Room for a small commit, not for the receipt.
  constexpr rlim_t kRoomBytes = 256 << 10;
  // One mebibyte, four times the room, so a frame with the receipt cannot fit.
  constexpr size_t kReceiptBytes = 1 << 20;
  for (bool roomComesBack : {false, true}) {
    SCOPED_TRACE(roomComesBack ? "room comes back" : "closed while full");
    const fs::path file = folder_ / fmt::format("full-{}.db", roomComesBack);
    {
      auto store = SqlitePreferences::Open(file);
      ASSERT_TRUE(store);
      store->SetInt("coins", 10);
      store->SetString("car", "loader");
    }
    const Values before = Saved(file);
    ASSERT_EQ(before.size(), 2u);

    LogCapture log;
    auto store = SqlitePreferences::Open(file);
    ASSERT_TRUE(store);
    // Kept in an optional so that one branch can lift the limit while the store is open. It is
    // built in place because the guard cannot be copied.
    std::optional<FileSizeLimit> full(std::in_place, kRoomBytes);
    // The price alone would fit: it must fail with the receipt of its frame.
    store->SetInt("price", 500);
    store->SetString("receipt", std::string(kReceiptBytes, 'x'));
    store->SetInt("coins", 20);
    store->Flush();
    // Frames made while the disk is full are saved, in order, when it frees.
    store->DeleteAll();
    store->SetInt("coins", 21);
    store->SetString("receipt", std::string(kReceiptBytes, 'y'));
    store->Commit();
    store->SetString("car", "truck");
    store->DeleteKey("coins");
    store->Commit();
    store->SetFloat("volume", 0.25f);
    store->Flush();
    store->Commit();
    store->Flush();

    // Several flushes failed by now, but a run of failures is logged once, not once per attempt.
    EXPECT_EQ(log.Count("cannot save preferences"), 1);
    // DeleteAll drops the price, the first receipt and coins 20; coins 21 is deleted a frame
    // later. The second receipt, the car and the volume remain.
    const Values played = {
        {"car", "truck"s}, {"receipt", std::string(kReceiptBytes, 'y')}, {"volume", 0.25f}};
    // Compared whole but not printed: the receipt is a megabyte.
    EXPECT_TRUE(store->values() == played);
    if (roomComesBack) {
      full.reset();
      store->Flush();
      EXPECT_TRUE(log.Contains("saved to")) << "recovery is logged";
      EXPECT_TRUE(Saved(file) == played);
    } else {
      // The store closes while the limit still holds, so its last save fails too and the file
      // keeps the two old values. Lifting the limit first would let the closing save succeed.
      store.reset();
      full.reset();
      EXPECT_EQ(Saved(file), before);
    }
    EXPECT_EQ(log.Count("cannot save preferences"), 1);
  }
}

/// Root writes read-only files regardless. Without these capabilities this
/// thread, and the threads it starts, meet permission bits as a player does.
class WithoutFileOverride {
 public:
  // Does nothing for an ordinary user. If either system call fails, `dropped_` stays false and the
  // destructor leaves the capabilities alone.
  WithoutFileOverride() {
    if (geteuid() != 0) return;
    if (syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
    for (int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
      // Both capabilities have numbers below 32, so they sit in the first of the two words. Only
      // the effective set is cleared; they stay permitted, which lets the destructor take them
      // back.
      reduced[0].effective &= ~(1u << capability);
    }
    dropped_ = syscall(SYS_capset, &header_, reduced) == 0;
  }
  ~WithoutFileOverride() {
    if (dropped_) syscall(SYS_capset, &header_, saved_);
  }
  WithoutFileOverride(const WithoutFileOverride&) = delete;
  WithoutFileOverride& operator=(const WithoutFileOverride&) = delete;

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2]{};
  bool dropped_ = false;
};

/// Takes the write permission from a file, and maybe from its folder, while it
/// lives.
class ReadOnly {
 public:
  ReadOnly(fs::path file, bool folderToo) : file_(std::move(file)), folderToo_(folderToo) {
    fs::permissions(file_, kWrite, fs::perm_options::remove);
    if (folderToo_) fs::permissions(file_.parent_path(), kWrite, fs::perm_options::remove);
  }
  ~ReadOnly() {
    std::error_code error;
    if (folderToo_) fs::permissions(file_.parent_path(), kWrite, fs::perm_options::add, error);
    fs::permissions(file_, kWrite, fs::perm_options::add, error);
  }
  ReadOnly(const ReadOnly&) = delete;
  ReadOnly& operator=(const ReadOnly&) = delete;

 private:
  // All three write bits go, so neither owner nor group nor others can write, whichever of them
  // the process counts as.
  static constexpr fs::perms kWrite =
      fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  fs::path file_;
  bool folderToo_;
};

// Values saved earlier must outlast a session that cannot write. With only the file read-only the
// store opens and plays on from memory; with the folder read-only too, Open gives no store.
TEST_F(SqlitePreferencesTest, ReadOnlyFileIsLeftWhole) {
  for (bool folderToo : {false, true}) {
    SCOPED_TRACE(folderToo ? "read-only folder" : "read-only file");
    const fs::path folder = folder_ / fmt::format("ro-{}", folderToo);
    const fs::path file = folder / "preferences.db";
    fs::create_directories(folder);
    {
      auto store = SqlitePreferences::Open(file);
      ASSERT_TRUE(store);
      store->SetInt("coins", 10);
    }
    {
      ReadOnly readOnly(file, folderToo);
      WithoutFileOverride asPlayer;
      // Tries a plain open for writing first. If that succeeds despite the permission bits, the
      // test could prove nothing and is skipped.
      const int probe = ::open(file.c_str(), O_WRONLY);
      if (probe >= 0) {
        ::close(probe);
        GTEST_SKIP() << "permission bits do not bite here";
      }
      LogCapture log;
      auto store = SqlitePreferences::Open(file);
      if (folderToo) {
        // SQLite cannot make the log's index beside the file: nothing loads.
        EXPECT_FALSE(store);
        EXPECT_EQ(log.lines.size(), 1u);
      } else {
        ASSERT_TRUE(store);
        EXPECT_EQ(store->GetInt("coins"), 10);
        // Each commit fails to reach the file, yet memory moves on to 22 and a single line is
        // logged.
        for (int coins : {20, 21, 22}) {
          store->SetInt("coins", coins);
          store->Commit();
        }
        store->Flush();
        EXPECT_EQ(store->GetInt("coins"), 22);
        EXPECT_EQ(log.Count("cannot save preferences"), 1);
      }
    }
    // Both guards have ended, so this open has its permissions back; the file must still hold 10,
    // not 20 to 22.
    EXPECT_EQ(Saved(file), (Values{{"coins", 10}}));
  }
}

// The store closes on return, which saves the rows, so callers can damage a finished file. With
// 300 rows the values alone take 60,000 bytes, more than fourteen pages of 4096, so the third page
// exists.
void WriteValidFile(const fs::path& file, int rows) {
  auto store = SqlitePreferences::Open(file);
  ASSERT_TRUE(store);
  for (int row = 0; row < rows; ++row) {
    store->SetString(fmt::format("key{}", row), std::string(200, 'v'));
  }
}

/// Overwrites a big-endian integer of the file's header.
void PatchHeader(const fs::path& file, std::streamoff offset, uint32_t value) {
  // Opening for both input and output keeps the present content; output alone would truncate the
  // file.
  std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
  stream.seekp(offset);
  // Highest byte first, as the header stores it: 0x12345678 becomes the bytes 12 34 56 78.
  const char bytes[4] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                         static_cast<char>(value >> 8), static_cast<char>(value)};
  stream.write(bytes, sizeof bytes);
}

TEST_F(SqlitePreferencesTest, DamagedFileIsSetAsideAndNeverOverwritten) {
  // Where SQLite keeps the layout version and the owner's mark in the header.
  constexpr std::streamoff kUserVersionOffset = 60;
  constexpr std::streamoff kApplicationIdOffset = 68;
  // The header of the third page (4096 bytes a page): its kind and cell count.
  constexpr std::streamoff kScribbleOffset = 2 * 4096;
  constexpr int kScribbleBytes = 8;
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    bool damaged;
  };
  // Each `make` leaves a file at the given path. `damaged` says whether Open must move it aside;
  // an empty file counts as a new one and is used silently.
  const std::vector<Case> cases = {
      {"garbage",
       [](const fs::path& file) {
         std::string text;
         while (text.size() < 4096) text += "these are not the preferences\n";
         ASSERT_TRUE(WriteWholeFile(file, text));
       },
       true},
      {"truncated",
       [](const fs::path& file) {
         WriteValidFile(file, 300);
         fs::resize_file(file, *FileSize(file) / 2);
       },
       true},
      {"a scribbled page",
       [](const fs::path& file) {
         WriteValidFile(file, 300);
         std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
         stream.seekp(kScribbleOffset);
         stream.write(std::string(kScribbleBytes, '\xff').data(), kScribbleBytes);
       },
       true},
      {"another program's",
       [](const fs::path& file) {
         WriteValidFile(file, 1);
         PatchHeader(file, kApplicationIdOffset, 0x12345678);
       },
       true},
      {"a newer layout",
       [](const fs::path& file) {
         WriteValidFile(file, 1);
         PatchHeader(file, kUserVersionOffset, 2);
       },
       true},
      {"empty", [](const fs::path& file) { ASSERT_TRUE(WriteWholeFile(file, "")); }, false},
  };
  for (const Case& damage : cases) {
    SCOPED_TRACE(damage.name);
    const fs::path folder = folder_ / damage.name;
    const fs::path file = folder / "preferences.db";
    fs::create_directories(folder);
    // Twice: the second set-aside file must not replace the first.
    for (size_t time = 1; time <= 2; ++time) {
      damage.make(file);
      // Read before Open, to prove later that the set-aside file is the damaged one byte for byte.
      const std::optional<std::string> bytes = ReadWholeFile(file);
      ASSERT_TRUE(bytes);

      LogCapture log;
      auto store = SqlitePreferences::Open(file);
      ASSERT_TRUE(store);
      EXPECT_TRUE(store->values().empty());
      const std::vector<fs::path> aside = SetAside(folder);
      if (!damage.damaged) {
        EXPECT_TRUE(log.lines.empty());
        EXPECT_TRUE(aside.empty());
        break;
      }
      EXPECT_EQ(log.lines.size(), 1u);
      EXPECT_EQ(log.Count("damaged"), 1);
      ASSERT_EQ(aside.size(), time);
      // Also checks the file from the first pass against this pass's bytes, so `make` has to
      // produce the same content both times.
      for (const fs::path& set : aside) EXPECT_TRUE(ReadWholeFile(set) == bytes) << set;

      store->SetInt("fresh", 1);
      store.reset();
      EXPECT_EQ(Saved(file), (Values{{"fresh", 1}}));
      // Without this the second pass would add its rows to the fresh file instead of starting from
      // none, and the bytes would differ from the first pass.
      fs::remove(file);
    }
  }
}

// Open gives no store, logs one line and leaves the folder listing as it was. OpenPreferences on
// the same path must still return preferences that work, though nothing can be saved.
TEST_F(SqlitePreferencesTest, UnopenablePathFallsBackToMemory) {
  ASSERT_TRUE(WriteWholeFile(folder_ / "plain", "a file"));
  fs::create_directories(folder_ / "folder");
  const std::vector<std::pair<const char*, fs::path>> cases = {
      {"under a file", folder_ / "plain" / "preferences.db"},
      {"a folder", folder_ / "folder"},
      {"in a missing folder", folder_ / "missing" / "preferences.db"},
  };
  for (const auto& [name, file] : cases) {
    SCOPED_TRACE(name);
    const std::vector<fs::path> before = ListFiles(folder_);
    LogCapture log;
    EXPECT_FALSE(SqlitePreferences::Open(file));
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(ListFiles(folder_), before);

    auto preferences = OpenPreferences(file);
    preferences->SetInt("coins", 4);
    preferences->Commit();
    preferences->Flush();
    EXPECT_EQ(preferences->GetInt("coins"), 4);
  }
}

// The child writes pairs of keys in one frame each, as fast as it can, until
// it is killed; the parent checks that no kill ever kept half a frame.
constexpr int kKills = 30;
constexpr int kMaxKillDelayMs = 30;
// Fixed, so that the kill delays follow the same sequence on each run.
constexpr unsigned kKillSeed = 20261229;
// Slots are reused: frame 300 writes slot 44 again, so kills also land while existing pairs are
// being replaced.
constexpr int kPairSlots = 256;
/// A round's values start here, so each round overwrites the last one's.
constexpr int kRoundStride = 10'000'000;
/// The text half of a pair is long, so a frame spans several pages.
constexpr int kTextDigits = 120;
// Shows up in the wait status, where the parent reports it as a child that ended by itself.
constexpr int kChildCannotOpen = 3;

// Pads with zeros to 120 digits: 10000005 becomes 112 zeros followed by its 8 digits. The parent
// can thus rebuild the text from the number alone.
std::string PairText(int value) { return fmt::format("{:0{}d}", value, kTextDigits); }

/// Tells the parent through `ready` once the store is open, so that the kill
/// lands while frames are being written, however slow the start (a sanitised
/// build on a busy machine takes far longer than the kill's delay to open).
[[noreturn]] void WritePairsUntilKilled(const fs::path& file, int round, int ready) {
  auto store = SqlitePreferences::Open(file);
  // Leaves with _exit, so the forked child does not run the test program's exit handlers or flush
  // output buffers copied from the parent.
  if (!store) _exit(kChildCannotOpen);
  const char opened = 1;
  if (write(ready, &opened, 1) != 1) _exit(kChildCannotOpen);
  for (int frame = 0;; ++frame) {
    const int slot = frame % kPairSlots;
    // Round 3, frame 300 gives 30000300. Dividing by the stride yields the round again as long as
    // a round stays below ten million frames; round 30 still fits an int.
    const int value = round * kRoundStride + frame;
    store->SetInt(fmt::format("A_{}", slot), value);
    store->SetString(fmt::format("B_{}", slot), PairText(value));
    // No Flush follows, so the kill can land at whatever point the saving has reached.
    store->Commit();
  }
}

TEST_F(SqlitePreferencesTest, KilledWriterNeverKeepsHalfAFrame) {
  std::mt19937 random(kKillSeed);
  std::uniform_int_distribution<int> delayMs(0, kMaxKillDelayMs);
  int roundsThatWrote = 0;
  for (int round = 1; round <= kKills; ++round) {
    SCOPED_TRACE(fmt::format("kill {}", round));
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) WritePairsUntilKilled(file_, round, ready[1]);
    // The parent must drop its copy of the write end. Otherwise a child that dies before reporting
    // would leave the read below waiting forever instead of returning 0.
    close(ready[1]);
    char opened = 0;
    const bool childOpened = read(ready[0], &opened, 1) == 1;
    close(ready[0]);
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, so that nobody else has the file open when it is
    // checked.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself: " << status;
    ASSERT_TRUE(childOpened);

    LogCapture log;
    // Lives for one round only, so no open store is carried over into the next fork.
    auto store = SqlitePreferences::Open(file_);
    ASSERT_TRUE(store);
    // A kill in mid-write must not look like damage: opening has to recover without logging
    // anything.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    bool wrote = false;
    for (int slot = 0; slot < kPairSlots; ++slot) {
      const std::string a = fmt::format("A_{}", slot);
      const std::string b = fmt::format("B_{}", slot);
      // A frame sets both keys, so one without the other is half a frame. Matching text then rules
      // out a number from one frame beside text from another.
      ASSERT_EQ(store->HasKey(a), store->HasKey(b)) << slot;
      if (!store->HasKey(a)) continue;
      const int value = store->GetInt(a, -1);
      ASSERT_EQ(store->GetString(b), PairText(value)) << slot;
      // Older rounds leave pairs behind; only a value such as 30000300 in round 3 shows that this
      // round's child saved something.
      wrote = wrote || value / kRoundStride == round;
    }
    roundsThatWrote += wrote ? 1 : 0;
  }
  // A short delay may kill a child before its first frame is saved, so single rounds may write
  // nothing. If none wrote, the checks above would have had nothing to examine.
  EXPECT_GT(roundsThatWrote, 0);
}

}  // namespace
}  // namespace tipper
