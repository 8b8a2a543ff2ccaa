#pragma once

#include <filesystem>

namespace tipper {

/// The folders the game writes to. On Linux they follow XDG: saves and pictures
/// in the data folder, downloads in a cache folder of the game's own.
struct Paths {
  std::filesystem::path data;   ///< saves, screenshots, analytics
  std::filesystem::path cache;  ///< downloaded media
  std::filesystem::path temp;   ///< scratch files

  /// $XDG_DATA_HOME/tipper (~/.local/share/tipper), $XDG_CACHE_HOME/tipper
  /// (~/.cache/tipper) and a folder under the system's temporary directory.
  static Paths FromEnvironment();
  /// Everything under one folder: the workbench's --home and the tests.
  static Paths Under(const std::filesystem::path& home);
  /// Makes the folders; false when one cannot be made.
  bool Create() const;
};

/// The folders in use; set by the app at start. Until they are set (or after
/// setting empty ones) they are the environment's, `Paths::FromEnvironment`.
const Paths& GamePaths();
void SetGamePaths(const Paths& paths);

}  // namespace tipper
