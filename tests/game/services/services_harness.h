#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/game_app.h"
#include "engine/core/object.h"
#include "game/services/sdk_manager.h"
#include "platform/date_time.h"
#include "platform/device.h"

namespace tipper::testing_support {

/// The whole game, headless, under a home folder of its own, on a clock that
/// moves only with its frames; the local date starts at `start`.
class ServicesGame {
 public:
  static constexpr double kFrame = 1.0 / 60;

  explicit ServicesGame(DateTime start = {.year = 2026, .month = 6, .day = 15, .hour = 12})
      : home_(Home()), app_(GameOptions{.home = home_}) {
    SetSimulatedNow(start, [this] { return seconds_; });
    Device::Reset();
  }
  ~ServicesGame() {
    UseSystemNow();
    Device::Reset();
    std::error_code ignored;
    std::filesystem::remove_all(home_, ignored);
  }
  ServicesGame(const ServicesGame&) = delete;
  ServicesGame& operator=(const ServicesGame&) = delete;

  GameApp& app() { return app_; }
  LocalAdvertNetwork& adverts() { return app_.adverts(); }
  Preferences& prefs() { return app_.preferences(); }
  SDKManager& facade() { return *SDKManager::Instance(); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      seconds_ += kFrame;
      app_.Step(kFrame);
    }
  }
  void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }
  /// Moves the local clock without running frames, as a device left alone does.
  void MoveClock(double seconds) { seconds_ += seconds; }
  /// Runs frames until the network holds a rewarded video (it loads in seconds).
  void UntilRewardReady() {
    SDKManager::Instance();  // the facade starts the network, as the splash does
    for (int i = 0; i < 600 && !adverts().IsRewardedVideoAvailable(); ++i) Frames(1);
    ASSERT_TRUE(adverts().IsRewardedVideoAvailable());
  }
  /// Plays the card that is up to its reward, then closes it.
  void WatchCardToTheEnd() {
    Seconds(LocalAdvertNetwork::kRewardedCardSeconds + 0.2);
    adverts().CloseCard();
    Frames(2);
  }

 private:
  static std::filesystem::path Home() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("tipper-services-") + test->test_suite_name() + "-" +
                       test->name() + "-" + std::to_string(::getpid());
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    return std::filesystem::temp_directory_path() / name;
  }

  std::filesystem::path home_;
  GameApp app_;
  double seconds_ = 0;
};

}  // namespace tipper::testing_support
