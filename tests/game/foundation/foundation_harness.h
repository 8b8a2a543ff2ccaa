#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/scene/engine.h"
#include "game/foundation/foundation_types.h"
#include "platform/memory_preferences.h"
#include "support/temp_folder.h"

namespace tipper::testing_support {

/// The foundation's fixture folder: a small data table and two scenes.
inline std::filesystem::path FoundationFixtures() {
  const char* root = std::getenv("TIPPER_TEST_ASSETS");
  return std::filesystem::path(root ? root : "tests/fixtures") / "foundation";
}

/// A folder of its own for one test, removed afterwards. Holds gde_data.json
/// with the given text, or nothing at all.
class AssetFolder : public TempFolder {
 public:
  AssetFolder() = default;
  explicit AssetFolder(std::string_view table) { WriteTable(table); }

  void WriteTable(std::string_view text) const {
    std::ofstream(path() / "gde_data.json", std::ios::binary) << text;
  }
};

/// A running engine over one asset folder with the foundation's types and
/// preferences held in memory.
class Game {
 public:
  explicit Game(const std::filesystem::path& assets) : engine_({.assetRoots = {assets}}) {
    SetPrefs(&prefs);
    RegisterFoundationTypes(engine_.runtime().types());
  }
  ~Game() { SetPrefs(nullptr); }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  Engine& engine() { return engine_; }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine_.Step(1.0 / 60);
  }

  MemoryPreferences prefs;

 private:
  Engine engine_;
};

}  // namespace tipper::testing_support
