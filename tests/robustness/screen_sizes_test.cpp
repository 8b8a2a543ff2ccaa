#include <string>
#include <vector>

#include <fmt/format.h>

#include "robustness/robust_harness.h"

// Every screen of a player's way through the game, at 4:3, 16:9, 21:9 and on a
// 4K screen: each control a player can touch lies on the screen and covers no
// other control.

namespace tipper {
namespace {

struct Size {
  const char* what;
  int width;
  int height;
};

/// Pixels two controls may share, for anti-aliased edges and rounding.
constexpr float kTouching = 1.5f;

/// A screen of the way, reached by commands from the one before it.
struct View {
  const char* what;
  std::vector<const char*> reach;
};

const View kViews[] = {
    {"Splash", {"wait 0.3"}},
    {"Cover", {"until scene Cover 10", "wait 1"}},
    {"Settings", {"tap Canvas/Settings", "wait 0.6"}},
    {"Help", {"key Escape down", "key Escape up", "wait 0.5", "load Help", "wait 0.6"}},
    {"Loading", {"load Cover", "wait 0.5", "tap Canvas/Play", "until scene Loading 3"}},
    {"DailyBonus", {"until scene Garage 10", "wait 2"}},
    {"Garage", {"tap Canvas/DailyPanel/Body/Close", "wait 1"}},
    {"Paints", {"tap Canvas/PaintTab", "wait 0.6"}},
    {"PaintOffer", {"tap 'Canvas/Strip/PaintBanner/Paints/Container/Cell 1'", "wait 1"}},
    {"Tyres", {"key Escape down", "key Escape up", "tap Canvas/TyresTab", "wait 0.6"}},
    {"Upgrade", {"tap Canvas/UpgradeTab", "wait 0.6"}},
    {"UpgradeDialog", {"tap Canvas/Strip/UpgradeBanner/UpgradeButtons/Upgrade", "wait 0.6"}},
    {"ShopPanel",
     {"tap FWindow/Anchor/Dialog/Frame/Buttons/No", "wait 0.5", "tap Canvas/TopBar/CoinBox/Add",
      "wait 1"}},
    {"LevelSelect", {"tap Canvas/ShopPanel/Body/Close", "wait 0.6", "tap Canvas/Play", "wait 0.8"}},
    {"SceneSelect", {"load SceneSelect", "wait 1"}},
    {"Shop", {"load Shop", "wait 1"}},
    {"LevelTip", {"load ingame", "wait 3"}},
    {"Level", {"key Return down", "key Return up", "wait 2.5"}},
    {"Pause", {"tap Hud/Buttons/PauseButton", "wait 1"}},
    {"Win",
     {"tap Hud/Pause/Frame/Resume", "wait 0.5", "call Rule CarParkGameRule MissionComplete",
      "wait 5"}},
    {"Fail",
     {"load ingame", "wait 3", "key Return down", "key Return up",
      "set Rule CarParkGameRule time 0.5", "wait 5"}},
};

/// One is the other's ancestor: a cell inside a scroll view, say.
bool Nested(const std::string& a, const std::string& b) {
  return a.starts_with(b + "/") || b.starts_with(a + "/");
}

class ScreenSizeTest : public RobustTest, public testing::WithParamInterface<Size> {
 protected:
  /// What is wrong with the controls on the screen now, one line each.
  std::vector<std::string> Faults(const Json& screen) {
    const Size& size = GetParam();
    std::vector<std::string> faults;
    Json controls = screen["controls"];
    auto rect = [&](size_t i, int k) {
      return static_cast<float>(controls[i]["rect"][k].AsNumber());
    };
    for (size_t i = 0; i < controls.size(); ++i) {
      const std::string path = controls[i]["path"].AsString();
      const float x = rect(i, 0), y = rect(i, 1), w = rect(i, 2), h = rect(i, 3);
      if (x < -kTouching || y < -kTouching || x + w > size.width + kTouching ||
          y + h > size.height + kTouching) {
        faults.push_back(fmt::format("{} lies off the screen: [{}, {}, {}, {}]", path, x, y, w, h));
      }
      for (size_t j = i + 1; j < controls.size(); ++j) {
        const std::string other = controls[j]["path"].AsString();
        if (Nested(path, other)) continue;
        const float across = std::min(x + w, rect(j, 0) + rect(j, 2)) - std::max(x, rect(j, 0));
        const float down = std::min(y + h, rect(j, 1) + rect(j, 3)) - std::max(y, rect(j, 1));
        if (across > kTouching && down > kTouching) {
          faults.push_back(fmt::format("{} and {} overlap by {}x{}", path, other, across, down));
        }
      }
    }
    return faults;
  }
};

TEST_P(ScreenSizeTest, EveryControlIsOnTheScreenAndCoversNoOther) {
  const Size& size = GetParam();
  WorkbenchOptions options;
  options.width = size.width;
  options.height = size.height;
  Launch(options);
  for (const View& view : kViews) {
    SCOPED_TRACE(view.what);
    for (const char* line : view.reach) Do(line);
    Json screen = Do("screen");
    std::vector<std::string> faults = Faults(screen);
    EXPECT_TRUE(faults.empty()) << Joined(faults);
  }
  EXPECT_EQ(Caught(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenSizeTest,
    testing::Values(Size{"FourByThree", 1024, 768}, Size{"SixteenByNine", 1280, 720},
                    Size{"TwentyOneByNine", 2520, 1080}, Size{"FourK", 3840, 2160}),
    [](const testing::TestParamInfo<Size>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace tipper
