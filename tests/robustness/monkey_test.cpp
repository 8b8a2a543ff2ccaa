#include <deque>
#include <random>
#include <string>

#include <fmt/format.h>

#include "engine/canvas/screen_report.h"
#include "platform/input_event.h"
#include "robustness/robust_harness.h"

// A seeded monkey plays: it taps what it sees and what it does not, drags,
// holds several fingers, presses back, loses focus and turns the screen, in
// the menus, in levels and out again. After each burst the game must have
// caught nothing, written no unusual error, kept its coins and left a way on.

namespace tipper {
namespace {

constexpr int kBursts = 40;
constexpr int kActionsPerBurst = 50;
constexpr int kFingers = 5;
constexpr int kRemembered = 24;       ///< actions shown when a check fails
constexpr double kLongestWait = 0.6;  ///< seconds
/// A screen with nothing to touch gets this long (a fade, a loading bar) before back is tried.
constexpr double kPatience = 12;
/// Times back and a tap are tried in turn before a screen counts as a dead end.
constexpr int kWayRounds = 3;

/// What the capture button says when no frame has been drawn.
constexpr const char* kNothingDrawn = "screenshot: the screen could not be read";

/// The tip card's Enter, and keys that drive.
constexpr const char* kOtherKeys[] = {"Return", "Up", "Left"};

/// Screens a phone or a window may have, the first the one the game starts on.
constexpr glm::ivec2 kSizes[] = {{1280, 720}, {1024, 768}, {2560, 1080}, {800, 600}, {1920, 1080}};

class Monkey {
 public:
  /// `bench` is the game running now: a restart puts a new one in its place.
  Monkey(std::unique_ptr<Workbench>& bench, unsigned seed) : bench_(bench), random_(seed) {}

  /// One action of a player with no plan; what it did goes to the record.
  void Act() {
    switch (Pick({40, 8, 10, 8, 7, 6, 3, 3, 15})) {
      case 0:
        TapAControl();
        break;
      case 1:
        Do(fmt::format("tap {} {}", X(), Y()));
        break;
      case 2:
        Drag();
        break;
      case 3:
        Fingers();
        break;
      case 4:
        Key("Escape");
        break;
      case 5:
        Key(kOtherKeys[Pick({1, 1, 1})]);
        break;
      case 6:
        Do("focus off");
        Wait();
        Do("focus on");
        break;
      case 7:
        Resize();
        break;
      default:
        Wait();
        break;
    }
  }

  /// Lifts every finger, as a player's hand leaves the screen.
  void LetGo() {
    for (int finger = 0; finger < kFingers; ++finger) Do(fmt::format("up {}", finger));
  }

  std::string Record() const {
    std::string out;
    for (const std::string& line : record_) out += "  " + line + "\n";
    return out;
  }
  glm::ivec2 size() const { return size_; }
  /// A new start of the game opens on the first screen size.
  void Restarted() { size_ = kSizes[0]; }

 private:
  int Pick(std::initializer_list<int> weights) {
    std::discrete_distribution<int> pick(weights.begin(), weights.end());
    return pick(random_);
  }
  float Uniform(float from, float to) {
    return std::uniform_real_distribution<float>(from, to)(random_);
  }
  int X() { return static_cast<int>(Uniform(0, static_cast<float>(size_.x))); }
  int Y() { return static_cast<int>(Uniform(0, static_cast<float>(size_.y))); }

  void Note(std::string line) {
    record_.push_back(std::move(line));
    if (record_.size() > kRemembered) record_.pop_front();
  }
  void Do(const std::string& line) {
    Note(line);
    bench_->Execute(line);
  }
  void Wait() { Do(fmt::format("wait {:.3f}", Uniform(0, kLongestWait))); }
  void Key(const char* name) {
    Do(fmt::format("key {} down", name));
    if (Pick({1, 1}) == 0) Wait();
    Do(fmt::format("key {} up", name));
  }

  void TapAControl() {
    ScreenReport screen = ReportScreen();
    if (screen.controls.empty()) return Wait();
    std::uniform_int_distribution<size_t> pick(0, screen.controls.size() - 1);
    const ScreenReport::Control& control = screen.controls[pick(random_)];
    Vec2 at = control.rect.center();
    Note("# " + control.path);
    Do(fmt::format("tap {} {}", static_cast<int>(at.x), static_cast<int>(at.y)));
  }

  void Drag() {
    int finger = Pick({1, 1, 1, 1, 1});
    Do(fmt::format("down {} {} {}", finger, X(), Y()));
    for (int step = Pick({1, 1, 1, 1, 1, 1}) + 1; step > 0; --step) {
      Do(fmt::format("move {} {} {}", finger, X(), Y()));
    }
    if (Pick({3, 1}) == 0) Do(fmt::format("up {}", finger));  // else it stays down a while
  }

  /// Several fingers down at once, held, then lifted in any order.
  void Fingers() {
    int count = Pick({0, 0, 1, 1, 1}) + 1;
    for (int finger = 0; finger < count; ++finger) {
      Do(fmt::format("down {} {} {}", finger, X(), Y()));
    }
    Wait();
    for (int finger = count - 1; finger >= 0; --finger) {
      if (Pick({4, 1}) == 0) Do(fmt::format("up {}", finger));
    }
  }

  void Resize() {
    size_ = kSizes[Pick({1, 1, 1, 1, 1})];
    Note(fmt::format("# resize {}x{}", size_.x, size_.y));
    bench_->app().input().Push(ResizeEvent{size_});
    bench_->Frame();
  }

  std::unique_ptr<Workbench>& bench_;
  std::mt19937 random_;
  std::deque<std::string> record_;
  glm::ivec2 size_ = kSizes[0];
};

class MonkeyTest : public RobustTest, public testing::WithParamInterface<unsigned> {
 protected:
  /// Something to touch, after the fades and the loading bar; else back, or
  /// a tap anywhere (a tip card's way on), leads somewhere.
  bool WayOnOrOut(glm::ivec2 size) {
    for (double waited = 0; waited <= kPatience; waited += 0.5) {
      if (!ReportScreen().controls.empty()) return true;
      Wait(0.5);
    }
    const std::string before = Scene();
    // A tip dismissed by a tap may be followed at once by the next one, which
    // the same ways take away in turn.
    for (int round = 0; round < kWayRounds; ++round) {
      for (std::string way :
           {std::string("key Escape down"), fmt::format("tap {} {}", size.x / 2, size.y / 2)}) {
        Do(way);
        Do("key Escape up");
        Wait(1);
        if (!ReportScreen().controls.empty() || Scene() != before) return true;
      }
    }
    return false;
  }
};

TEST_P(MonkeyTest, NothingGivesThroughMenusAndLevels) {
  WorkbenchOptions options;
  options.game.seed = GetParam();
  Launch(options);
  Do("until scene Cover 10");
  Monkey monkey(bench, GetParam());
  int restarts = 0;
  for (int burst = 0; burst < kBursts; ++burst) {
    for (int action = 0; action < kActionsPerBurst; ++action) monkey.Act();
    SCOPED_TRACE(
        fmt::format("burst {} in {}, the last actions:\n{}", burst, Scene(), monkey.Record()));
    ASSERT_EQ(Caught(), 0) << "the safety net caught something";
    std::vector<std::string> errors = UnexpectedErrors();
    // Nothing is drawn here, to keep a burst quick, so the capture button has no picture.
    std::erase_if(errors, [](const std::string& line) { return line == kNothingDrawn; });
    ASSERT_TRUE(errors.empty()) << Joined(errors);
    ASSERT_GE(Coins(), 0);
    if (bench->app().input().quitRequested()) {
      // The exit dialog's yes: the player starts the game again.
      ++restarts;
      Launch(options);
      monkey.Restarted();
      Do("until scene Cover 10");
      continue;
    }
    monkey.LetGo();
    ASSERT_TRUE(WayOnOrOut(monkey.size())) << "nothing to touch and back does nothing";
  }
  RecordProperty("restarts", restarts);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyTest, testing::Values(1u, 2026u, 777u));

}  // namespace
}  // namespace tipper
