#include <random>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/scene/assets.h"
#include "robustness/damage.h"
#include "robustness/robust_harness.h"

// Damaged saves, scene and template files: each damage, seeded, gives a clear
// error or a default, and the game goes on answering. A save is the player's
// and read by code alone, so nothing of it may reach the safety net either.

namespace tipper {
namespace {

namespace fs = std::filesystem;

constexpr unsigned kSeed = 424242;
constexpr int kSaveDamages = 9;

class DamagedSaveTest : public RobustTest {};

TEST_F(DamagedSaveTest, ADamagedSaveStartsTheGameAnyway) {
  // A save with something in it: the daily bonus claimed, the garage seen.
  Launch();
  Do("until scene Cover 10");
  Do("tap Canvas/Play");
  Do("until scene Garage 30");
  ASSERT_TRUE(UntilTouchable("Canvas/DailyPanel/Body/Content/Claim", 6));
  Wait(1);
  Do("tap Canvas/DailyPanel/Body/Content/Claim");
  Wait(3);
  bench.reset();
  const fs::path save = home.path() / "data" / "preferences.db";
  const std::string saved = ReadBytes(save);
  ASSERT_FALSE(saved.empty());

  std::mt19937 random(kSeed);
  for (int round = 0; round < kSaveDamages; ++round) {
    const Damage damage = static_cast<Damage>(round % 3);
    SCOPED_TRACE(fmt::format("damage {}: {}", round, DamageName(damage)));
    home.Clear();
    WriteBytes(save, Damaged(saved, damage, random));
    Launch();
    Do("until scene Cover 10");
    Do("tap Canvas/Play");
    Do("until scene Garage 30");
    Wait(1);
    EXPECT_EQ(Caught(), 0);
    EXPECT_GE(Coins(), 0);
    UnexpectedErrors();  // a damaged save may be named; the game goes on
    bench.reset();
  }
}

/// A shipped file, damaged, and the way a player meets it.
struct AssetCase {
  const char* what;
  const char* file;  ///< under assets/
  std::vector<const char*> meet;
};

const AssetCase kAssets[] = {
    {"Title", "scenes/Cover.json", {"load Cover", "wait 1", "tap Canvas/Play", "wait 2"}},
    {"Garage", "scenes/Garage.json", {"load Garage", "wait 2", "tap Canvas/Play", "wait 1"}},
    {"Level", "scenes/ingame.json", {"load ingame", "wait 3"}},
    {"LevelSite", "Level/Level1.json", {"load ingame", "wait 3"}},
    {"Controls", "UI/Controls/Arrows.json", {"load ingame", "wait 2"}},
    {"SettingsPanel",
     "UI/SettingPanel.json",
     {"load Cover", "wait 1", "tap Canvas/Settings", "wait 1"}},
    {"DataTable", "gde_data.json", {"load Garage", "wait 2", "tap Canvas/Play", "wait 1"}},
    {"BuildList", "scenes/build.json", {"wait 3"}},
};

class DamagedAssetTest : public RobustTest, public testing::WithParamInterface<AssetCase> {};

TEST_P(DamagedAssetTest, EndsInAClearErrorOrADefaultAndTheGameAnswers) {
  const AssetCase& asset = GetParam();
  const fs::path overlay = home.path() / "overlay";
  const std::string shipped = ReadBytes(Assets::PackagedRoot() / asset.file);
  ASSERT_FALSE(shipped.empty()) << asset.file;
  std::mt19937 random(kSeed);
  for (Damage damage : {Damage::kFlip, Damage::kTruncate, Damage::kSplice}) {
    SCOPED_TRACE(DamageName(damage));
    WriteBytes(overlay / asset.file, Damaged(shipped, damage, random));
    WorkbenchOptions options;
    options.game.overlays = {overlay};
    Launch(options);
    for (const char* line : asset.meet) Do(line, false);
    // Still answering, whatever it shows.
    EXPECT_TRUE(Do("screen")["ok"].AsBool());
    if (damage == Damage::kTruncate) {
      // A file cut short is no JSON: the maker's check names it.
      Json check = Do("check", false);
      EXPECT_NE(check.Dump().find(asset.file), std::string::npos) << check.Dump();
    }
    bench.reset();
  }
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedAssetTest, testing::ValuesIn(kAssets),
                         [](const testing::TestParamInfo<AssetCase>& info) {
                           return std::string(info.param.what);
                         });

}  // namespace
}  // namespace tipper
