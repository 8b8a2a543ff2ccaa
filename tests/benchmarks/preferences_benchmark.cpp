#include <unistd.h>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <filesystem>

#include "platform/sqlite_preferences.h"

namespace tipper {
namespace {

namespace fs = std::filesystem;

/// A preferences file of its own, removed afterwards.
class ScratchFile {
 public:
  explicit ScratchFile(const char* name)
      : folder_(fs::temp_directory_path() / fmt::format("tipper-bench-{}-{}", getpid(), name)) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  ~ScratchFile() { fs::remove_all(folder_); }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  fs::path file() const { return folder_ / "preferences.db"; }

 private:
  fs::path folder_;
};

/// A frame's worth of writes: a purchase takes the money and unlocks the car.
void Purchase(Preferences& preferences, int frame) {
  preferences.SetInt("UserData_money", frame);
  preferences.SetInt("car2_isunlcok", frame & 1);
}

/// What a frame pays: the writes and Commit; the disk is the writer's business.
void BM_PreferenceWritesAndCommit(benchmark::State& state) {
  ScratchFile scratch("commit");
  auto preferences = SqlitePreferences::Open(scratch.file());
  int frame = 0;
  for (auto _ : state) {
    Purchase(*preferences, ++frame);
    preferences->Commit();
  }
  preferences->Flush();
}
BENCHMARK(BM_PreferenceWritesAndCommit);

/// The same frame waiting until its transaction is in the file, for comparison.
void BM_PreferenceWritesCommitAndFlush(benchmark::State& state) {
  ScratchFile scratch("flush");
  auto preferences = SqlitePreferences::Open(scratch.file());
  int frame = 0;
  for (auto _ : state) {
    Purchase(*preferences, ++frame);
    preferences->Flush();
  }
}
BENCHMARK(BM_PreferenceWritesCommitAndFlush);

/// Start-up: opening, checking and loading a file of this many keys.
void BM_PreferencesOpen(benchmark::State& state) {
  ScratchFile scratch("open");
  {
    auto preferences = SqlitePreferences::Open(scratch.file());
    for (int key = 0; key < state.range(0); ++key) {
      preferences->SetInt(fmt::format("level{}_nowStars", key), key);
    }
  }
  for (auto _ : state) benchmark::DoNotOptimize(SqlitePreferences::Open(scratch.file()));
}
BENCHMARK(BM_PreferencesOpen)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tipper
