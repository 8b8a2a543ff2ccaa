#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "platform/date_time.h"
#include "robustness/robust_harness.h"

// The real workbench plays a purchase, a win or a claim and is killed at a
// random moment of it. After each kill the game starts again on the same
// save, which must load and hold one of the states the uninterrupted run
// passed through: no coins spent for nothing, nothing owned unpaid, no reward
// marked taken and not paid.

extern char** environ;

namespace tipper {
namespace {

constexpr unsigned kKillSeed = 20261229;
constexpr int kKills = 8;
constexpr const char* kDate = "2026-06-15T09:00:00";

/// What the save says of coins and what they bought; read with `pref`.
constexpr const char* kLedger[] = {
    "UserData_money", "Loader1_nowLevel", "loader1_Paint2_isunlcok",
    "HasGotReward",   "level1_nowStars",  "level2_isunlcok",
};

/// A script of the player's: the lines before the act, and the act, which
/// ends once everything it started has landed.
struct Journey {
  const char* what;
  std::vector<std::string> before;
  std::vector<std::string> act;
};

const Journey kJourneys[] = {
    {"Buying",
     {"pref UserData_money 5000", "until scene Cover 10", "tap Canvas/Play",
      "until scene Garage 30", "wait 4", "tap Canvas/DailyPanel/Body/Close", "wait 1",
      "tap Canvas/UpgradeTab", "wait 0.5"},
     {"tap Canvas/Strip/UpgradeBanner/UpgradeButtons/Upgrade",
      "tap FWindow/Anchor/Dialog/Frame/Buttons/Yes", "wait 0.5", "tap Canvas/PaintTab", "wait 0.5",
      "tap 'Canvas/Strip/PaintBanner/Paints/Container/Cell 1'", "wait 1",
      "tap Canvas/ItemOffer/Body/Buy", "wait 1"}},
    // The driver's whole level would take most of the time; the win itself is the moment.
    {"Winning",
     {"load ingame", "wait 3", "key Return down", "key Return up", "wait 1"},
     {"call Rule CarParkGameRule MissionComplete", "wait 5"}},
    {"Claiming",
     {"until scene Cover 10", "tap Canvas/Play", "until scene Garage 30", "wait 4"},
     {"tap Canvas/DailyPanel/Body/Content/Claim", "wait 4"}},
};

struct Line {
  std::string text;
  double at = 0;  ///< seconds since the start
};

/// The workbench running a script, its replies read as they come.
class Player {
 public:
  Player(const std::filesystem::path& home, const std::filesystem::path& script) {
    int out[2];
    EXPECT_EQ(pipe(out), 0);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, script.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&files, out[1], 1);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&files, out[0]);
    std::vector<std::string> words = {TIPPER_WORKBENCH, "--home", home.string(), "--date", kDate};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    EXPECT_EQ(posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&files);
    close(out[1]);
    replies_ = fdopen(out[0], "r");
    start_ = std::chrono::steady_clock::now();
  }
  ~Player() {
    if (pid_ > 0) Kill();
    if (replies_) fclose(replies_);
  }

  /// The next reply, or none at the end.
  std::optional<Line> Next() {
    char* text = nullptr;
    size_t capacity = 0;
    ssize_t length = getline(&text, &capacity, replies_);
    std::optional<Line> line;
    if (length > 0) {
      line = Line{std::string(text, static_cast<size_t>(length)), Seconds()};
    }
    free(text);
    return line;
  }
  double Seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }
  /// True when the kill found it still running.
  bool Kill() {
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = 0;
    return WIFSIGNALED(status);
  }
  int Wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = 0;
  FILE* replies_ = nullptr;
  std::chrono::steady_clock::time_point start_;
};

std::string LedgerReads() {
  std::string out;
  for (const char* key : kLedger) out += fmt::format("pref {}\n", key);
  return out;
}

class KillTest : public RobustTest, public testing::WithParamInterface<Journey> {
 protected:
  /// The ledger as the save holds it, read by a fresh start of the game.
  std::string LedgerAfterRestart() {
    WorkbenchOptions options;
    options.date = DateTime::Parse(kDate);
    Launch(options);
    std::string ledger;
    for (const char* key : kLedger) ledger += Do(fmt::format("pref {}", key))["value"].Dump() + ";";
    Do("until scene Cover 10");
    EXPECT_EQ(Caught(), 0);
    std::vector<std::string> errors = UnexpectedErrors();
    EXPECT_TRUE(errors.empty()) << "the save did not load cleanly:\n" << Joined(errors);
    bench.reset();
    return ledger;
  }
};

TEST_P(KillTest, TheSaveLoadsAndCoinsAgreeWithWhatTheyBought) {
  const Journey& journey = GetParam();
  // The ledger is read at rest: before the act and after each of its waits,
  // when what a tap started has landed. A state only seen in between is none.
  std::string text;
  for (const std::string& line : journey.before) text += line + "\n";
  const size_t firstRead = journey.before.size();
  std::vector<size_t> readsAt = {firstRead};
  size_t replies = firstRead + std::size(kLedger);
  text += LedgerReads();
  for (const std::string& line : journey.act) {
    text += line + "\n";
    ++replies;
    if (!line.starts_with("wait")) continue;
    readsAt.push_back(replies);
    replies += std::size(kLedger);
    text += LedgerReads();
  }
  const std::filesystem::path script =
      std::filesystem::temp_directory_path() / fmt::format("tipper-kill-{}.txt", ::getpid());
  std::ofstream(script) << text;

  // The run no one stops: the states it rests in, and how long the act lasts.
  std::set<std::string> states;
  double actFrom = 0, actTo = 0;
  {
    Player player(home.path(), script);
    std::vector<Line> lines;
    while (std::optional<Line> line = player.Next()) lines.push_back(*line);
    ASSERT_EQ(player.Wait(), 0);
    ASSERT_EQ(lines.size(), replies) << text;
    for (const Line& line : lines) {
      std::optional<Json> reply = Json::Parse(line.text);
      ASSERT_TRUE(reply && (*reply)["ok"].AsBool()) << line.text;
    }
    for (size_t at : readsAt) {
      std::string ledger;
      for (size_t k = 0; k < std::size(kLedger); ++k) {
        ledger += (*Json::Parse(lines[at + k].text))["value"].Dump() + ";";
      }
      states.insert(ledger);
    }
    actFrom = lines[firstRead].at;
    actTo = lines.back().at;
    ASSERT_GT(states.size(), 1u) << "the act changed nothing";
  }

  std::mt19937 random(kKillSeed);
  std::uniform_real_distribution<double> into(0, 1);
  int killedMidway = 0;
  for (int round = 0; round < kKills; ++round) {
    const double after = into(random) * (actTo - actFrom);
    SCOPED_TRACE(fmt::format("kill {}, {:.3f} s into the act", round, after));
    home.Clear();
    {
      Player player(home.path(), script);
      double actStart = -1;
      for (size_t seen = 0; seen <= firstRead; ++seen) {
        std::optional<Line> line = player.Next();
        ASSERT_TRUE(line) << "the run ended before its act";
        actStart = line->at;
      }
      std::this_thread::sleep_for(
          std::chrono::duration<double>(std::max(0.0, actStart + after - player.Seconds())));
      killedMidway += player.Kill() ? 1 : 0;
    }
    const std::string ledger = LedgerAfterRestart();
    EXPECT_TRUE(states.count(ledger)) << "a state the game never passed through: " << ledger;
  }
  EXPECT_GT(killedMidway, kKills / 2);
  std::filesystem::remove(script);
}

INSTANTIATE_TEST_SUITE_P(Acts, KillTest, testing::ValuesIn(kJourneys),
                         [](const testing::TestParamInfo<Journey>& info) {
                           return std::string(info.param.what);
                         });

}  // namespace
}  // namespace tipper
