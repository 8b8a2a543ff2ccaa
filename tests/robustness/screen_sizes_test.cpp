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

/// Pixels a control may straddle an edge by, for rounding.
constexpr float kEdge = 1.5f;
/// Of a control's area, what a control drawn over it may cover: a backdrop
/// such as a drag pad or a scroll view lies under buttons by design.
constexpr float kCovered = 0.1f;
/// Reference pixels a panel's text keeps from its controls: a finger's edge.
constexpr float kClear = 16;
constexpr float kReferenceWidth = 1280;
constexpr float kReferenceHeight = 720;
/// Seconds a control a view needs may take to come (a fade, a panel's rise).
constexpr double kComing = 6;

/// A screen of the way, reached by commands from the one before it.
struct View {
  const char* what;
  const char* shows;  ///< a control that must be there to touch, if any
  std::vector<const char*> reach;
  bool textsClear = false;  ///< a result panel: its texts keep clear of its buttons
};

const View kViews[] = {
    {"Splash", nullptr, {"wait 0.3"}},
    {"Cover", "Canvas/Play", {"until scene Cover 10", "wait 1"}},
    {"Settings", "Canvas/SettingPanel/Body/Content/Done", {"tap Canvas/Settings", "wait 0.6"}},
    {"Help",
     "Canvas/Back",
     {"key Escape down", "key Escape up", "wait 0.5", "load Help", "wait 0.6"}},
    {"Loading", nullptr, {"load Cover", "wait 0.5", "tap Canvas/Play", "until scene Loading 3"}},
    {"DailyBonus",
     "Canvas/DailyPanel/Body/Content/Claim",
     {"until scene Garage 10", "touchable Canvas/DailyPanel/Body/Close", "wait 1.5"}},
    {"Garage",
     "Canvas/Play",
     {"tap Canvas/DailyPanel/Body/Close", "touchable Canvas/PaintTab", "wait 0.5"}},
    {"Paints", "Canvas/PaintTab", {"tap Canvas/PaintTab", "wait 0.6"}},
    {"PaintOffer",
     "Canvas/ItemOffer/Body/Buy",
     {"tap 'Canvas/Strip/PaintBanner/Paints/Container/Cell 1'",
      "touchable Canvas/ItemOffer/Body/Buy", "wait 0.5"}},
    {"Tyres",
     "Canvas/TyresTab",
     {"tap Canvas/ItemOffer/Body/Close", "touchable Canvas/TyresTab", "tap Canvas/TyresTab",
      "wait 0.6"}},
    {"Upgrade", "Canvas/UpgradeTab", {"tap Canvas/UpgradeTab", "wait 0.6"}},
    {"UpgradeDialog",
     "FWindow/Anchor/Dialog/Frame/Buttons/No",
     {"tap Canvas/Strip/UpgradeBanner/UpgradeButtons/Upgrade",
      "touchable FWindow/Anchor/Dialog/Frame/Buttons/Yes", "wait 0.5"}},
    {"ShopPanel",
     "Canvas/ShopPanel/Body/Close",
     {"tap FWindow/Anchor/Dialog/Frame/Buttons/No", "touchable Canvas/TopBar/CoinBox/Add",
      "tap Canvas/TopBar/CoinBox/Add", "touchable Canvas/ShopPanel/Body/Close", "wait 0.5"}},
    {"LevelSelect",
     "Canvas/LevelSelectPanel/Body/Close",
     {"tap Canvas/ShopPanel/Body/Close", "touchable Canvas/Play", "tap Canvas/Play", "wait 1"}},
    {"SceneSelect", "Canvas/Next", {"load SceneSelect", "wait 1"}},
    {"Shop", "Canvas/Back", {"load Shop", "wait 1"}},
    {"LevelTip", nullptr, {"load ingame", "wait 3"}},
    {"Level",
     "Hud/Buttons/PauseButton",
     {"key Return down", "key Return up", "touchable Hud/Buttons/PauseButton"}},
    {"Pause",
     "Hud/Pause/Frame/Resume",
     {"tap Hud/Buttons/PauseButton", "touchable Hud/Pause/Frame/Resume", "wait 0.5"}},
    {"Win",
     "Hud/Win/Frame/Buttons/Next",
     {"tap Hud/Pause/Frame/Resume", "wait 0.5", "call Rule CarParkGameRule MissionComplete",
      "wait 5"},
     true},
    {"Fail",
     "Hud/Fail/Frame/Again",
     {"tap Hud/Win/Frame/Buttons/Again", "until scene Loading 5", "until scene ingame 10", "wait 3",
      "key Return down", "key Return up", "touchable Hud/Buttons/PauseButton",
      "set Rule CarParkGameRule time 0.5", "wait 5"},
     true},
};

/// One is the other's ancestor: a cell inside a scroll view, say.
bool Nested(const std::string& a, const std::string& b) {
  return a.starts_with(b + "/") || b.starts_with(a + "/");
}

/// The canvas and panel a path lies in: its first two names.
std::string Panel(const std::string& path) {
  const size_t first = path.find('/');
  return first == std::string::npos ? path : path.substr(0, path.find('/', first + 1));
}

class ScreenSizeTest : public RobustTest, public testing::WithParamInterface<Size> {
 protected:
  /// The game started on a screen of the case's size.
  void LaunchAtTheSize() {
    WorkbenchOptions options;
    options.width = GetParam().width;
    options.height = GetParam().height;
    Launch(options);
  }

  /// What is wrong with the controls on the screen now, one line each. A
  /// control wholly off the screen has been slid away, as the garage's strips
  /// of the other tabs are; one across an edge is cut off.
  std::vector<std::string> Faults(const Json& screen, bool textsClear) {
    const Size& size = GetParam();
    struct Shown {
      std::string path;
      float x, y, w, h;
    };
    std::vector<Shown> shown;
    Json controls = screen["controls"];
    for (size_t i = 0; i < controls.size(); ++i) {
      Json r = controls[i]["rect"];
      Shown c{controls[i]["path"].AsString(), static_cast<float>(r[0].AsNumber()),
              static_cast<float>(r[1].AsNumber()), static_cast<float>(r[2].AsNumber()),
              static_cast<float>(r[3].AsNumber())};
      const bool away = c.x >= size.width || c.y >= size.height || c.x + c.w <= 0 || c.y + c.h <= 0;
      if (!away) shown.push_back(c);
    }
    std::vector<std::string> faults;
    for (size_t i = 0; i < shown.size(); ++i) {
      const Shown& c = shown[i];
      if (c.x < -kEdge || c.y < -kEdge || c.x + c.w > size.width + kEdge ||
          c.y + c.h > size.height + kEdge) {
        faults.push_back(fmt::format("{} is cut off by the screen's edge: [{}, {}, {}, {}]", c.path,
                                     c.x, c.y, c.w, c.h));
      }
      // Later in the list is drawn over.
      for (size_t j = i + 1; j < shown.size(); ++j) {
        const Shown& over = shown[j];
        if (Nested(c.path, over.path)) continue;
        const float across = std::min(c.x + c.w, over.x + over.w) - std::max(c.x, over.x);
        const float down = std::min(c.y + c.h, over.y + over.h) - std::max(c.y, over.y);
        if (across > 0 && down > 0 && across * down > kCovered * c.w * c.h) {
          faults.push_back(fmt::format("{} covers {} by {}x{}", over.path, c.path, across, down));
        }
      }
    }
    if (!textsClear) return faults;
    // Within one panel a text that is no control's own caption keeps clear of
    // every control, as a result row does of the buttons below it.
    const float clear =
        kClear * std::min(size.width / kReferenceWidth, size.height / kReferenceHeight);
    Json texts = screen["texts"];
    for (size_t i = 0; i < texts.size(); ++i) {
      const std::string path = texts[i]["path"].AsString();
      Json r = texts[i]["rect"];
      const float x = static_cast<float>(r[0].AsNumber()), y = static_cast<float>(r[1].AsNumber());
      const float w = static_cast<float>(r[2].AsNumber()), h = static_cast<float>(r[3].AsNumber());
      for (const Shown& c : shown) {
        if (Nested(path, c.path) || Panel(path) != Panel(c.path)) continue;
        const float across = std::min(x + w, c.x + c.w) - std::max(x, c.x) + clear;
        const float down = std::min(y + h, c.y + c.h) - std::max(y, c.y) + clear;
        if (across > 0 && down > 0) {
          faults.push_back(fmt::format("{} crowds the text {}", c.path, path));
        }
      }
    }
    return faults;
  }
  /// Runs a view's line; "touchable PATH" waits for that control to come.
  void Run(const std::string& line) {
    if (!line.starts_with("touchable ")) {
      Do(line);
      return;
    }
    const std::string path = line.substr(std::string("touchable ").size());
    if (!UntilTouchable(path, kComing)) ADD_FAILURE() << path << " never came";
  }
};

TEST_P(ScreenSizeTest, EveryControlIsOnTheScreenAndCoversNoOther) {
  LaunchAtTheSize();
  for (const View& view : kViews) {
    SCOPED_TRACE(view.what);
    for (const char* line : view.reach) Run(line);
    Json screen = Do("screen");
    if (view.shows) {
      EXPECT_NE(screen["controls"].Dump().find(view.shows), std::string::npos)
          << view.shows << " is not there to touch";
    }
    std::vector<std::string> faults = Faults(screen, view.textsClear);
    EXPECT_TRUE(faults.empty()) << Joined(faults);
  }
  EXPECT_EQ(Caught(), 0);
}

// The parking progress panel sits in the HUD's own column, on nothing a player
// reads or touches in a level.
TEST_P(ScreenSizeTest, ParkingPanelLiesClearOfTheHud) {
  LaunchAtTheSize();
  for (const char* line : {"pref UserData_nowlevel 1", "load ingame", "wait 3", "key Return down",
                           "key Return up", "wait 1", "create ParkInfo", "wait 0.2"}) {
    Do(line);
  }
  Json screen = Do("screen");
  std::vector<Json> others;
  Json panel;
  for (const char* list : {"texts", "controls"}) {
    Json items = screen[list];
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i]["path"].AsString() == "ParkInfo/Panel/Label") {
        panel = items[i]["rect"];
      } else {
        others.push_back(items[i]);
      }
    }
  }
  ASSERT_FALSE(panel.IsNull()) << "the parking panel shows no label";
  const float x = static_cast<float>(panel[0].AsNumber()),
              y = static_cast<float>(panel[1].AsNumber());
  const float w = static_cast<float>(panel[2].AsNumber()),
              h = static_cast<float>(panel[3].AsNumber());
  EXPECT_TRUE(x >= 0 && y >= 0 && x + w <= GetParam().width && y + h <= GetParam().height);
  for (const Json& other : others) {
    Json r = other["rect"];
    const float across = std::min(x + w, static_cast<float>(r[0].AsNumber() + r[2].AsNumber())) -
                         std::max(x, static_cast<float>(r[0].AsNumber()));
    const float down = std::min(y + h, static_cast<float>(r[1].AsNumber() + r[3].AsNumber())) -
                       std::max(y, static_cast<float>(r[1].AsNumber()));
    EXPECT_FALSE(across > 0 && down > 0)
        << "the parking panel lies on " << other["path"].AsString();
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
