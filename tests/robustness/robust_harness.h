#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/runtime.h"
#include "game/progression/economy/coins.h"
#include "support/expected_errors.h"
#include "support/workbench_reply.h"
#include "workbench/workbench.h"

// What the tests that try to break the game share: a game on a home folder of
// its own that can be started again on it, the workbench's replies, and the
// checks every attack ends with.

namespace tipper {

/// A home folder named after the test, removed after it.
class ScratchHome {
 public:
  ScratchHome()
      : path_(std::filesystem::temp_directory_path() /
              ("tipper-robust-" +
               std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(::getpid()))) {
    Clear();
  }
  ~ScratchHome() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchHome(const ScratchHome&) = delete;
  ScratchHome& operator=(const ScratchHome&) = delete;

  void Clear() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
    std::filesystem::create_directories(path_);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class RobustTest : public testing::Test {
 protected:
  ~RobustTest() override { bench.reset(); }

  /// A start of the game on the home folder, as a phone starts it.
  void Launch(WorkbenchOptions options = {}) {
    bench.reset();
    options.game.home = home.path();
    options.game.sound = AudioOutput::kSilent;
    bench = std::make_unique<Workbench>(options);
  }

  /// The reply as JSON; `mustSucceed` fails the test when it is no `ok`.
  Json Do(std::string_view line, bool mustSucceed = true) {
    return testing_support::Ask(*bench, line, mustSucceed);
  }
  void Wait(double seconds) { Do("wait " + std::to_string(seconds)); }
  std::string Scene() { return Do("screen")["scene"].AsString(); }

  /// Runs the game until the control is there to touch, for at most `seconds`.
  bool UntilTouchable(std::string_view path, double seconds) {
    for (double waited = 0;; waited += 0.25) {
      Json controls = Do("screen")["controls"];
      for (size_t i = 0; i < controls.size(); ++i) {
        if (controls[i]["path"].AsString() == path) return true;
      }
      if (waited >= seconds) return false;
      Wait(0.25);
    }
  }

  int Caught() { return bench->engine().runtime().caughtCount(); }
  /// Error lines since last asked that a normal run does not write.
  std::vector<std::string> UnexpectedErrors() {
    Json errors = Do("outbox")["errors"];
    std::vector<std::string> lines;
    for (size_t i = 0; i < errors.size(); ++i) lines.push_back(errors[i].AsString());
    return testing_support::UnexpectedErrors(lines);
  }
  int Coins() { return CoinPurse::Balance(); }

  ScratchHome home;
  std::unique_ptr<Workbench> bench;
};

inline std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

}  // namespace tipper
