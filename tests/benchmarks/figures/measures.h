#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "report.h"

namespace tipper {

/// A level and the map it belongs to, as the game's table names them.
struct LevelChoice {
  int level = 0;
  std::string map;
};

struct MeasureOptions {
  std::vector<LevelChoice> levels;
  double playSeconds = 15;  ///< simulated seconds of each level played while drawn
  int sceneChanges = 100;
};

/// Loads every level without drawing, counts its objects and triangles and
/// picks the heaviest of each map: most triangles, then most objects.
std::vector<LevelChoice> HeaviestLevels();

/// 1280x720, shadows and multisampling as shipped, while the driver plays.
std::vector<Figure> MeasureFrames(const MeasureOptions& options);
/// The driver plays each level with nothing drawn.
std::vector<Figure> MeasureRealTime(const MeasureOptions& options);
/// From the garage through the loading screen into each level, drawn.
std::vector<Figure> MeasureLoading(const MeasureOptions& options);
/// The peak of this process and what 100 scene changes leave behind, drawn.
std::vector<Figure> MeasureMemory(const MeasureOptions& options);
/// The shipped game from exec to the first frame that shows its splash,
/// timed by `probe` preloaded into it.
std::vector<Figure> MeasureStartup(const std::filesystem::path& game,
                                   const std::filesystem::path& probe);

}  // namespace tipper
