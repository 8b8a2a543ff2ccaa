#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tipper {

struct PromotResponseResourceInfo;

/// The promotion media cache: the game's own folder "cachePromot/" under the
/// cache folder, one file per resource named "<type>_<id><extension>". Only
/// files of that naming are counted or deleted; nothing else in the folder
/// is touched.
class PromotCache {
 public:
  static constexpr std::string_view kFolderName = "cachePromot";
  static constexpr std::string_view kVideoPrefix = "4_";

  /// The folder, made on first use.
  static std::filesystem::path CachesDir();
  /// The cache file name of a resource; empty when it must not be cached (no
  /// name, or an id or name that could leave the folder).
  static std::string GetCacheFileName(const PromotResponseResourceInfo& info);
  /// Whether a file name is one of the cache's own.
  static bool IsCacheFileName(std::string_view name);
  /// Writes through a temporary name renamed into place. An existing file is
  /// kept unless `overrideFile`. The full path, or empty on failure.
  static std::string SaveFileToCachesDir(std::string_view fileName, std::string_view data,
                                         bool overrideFile);
  /// The full path when the file exists, else empty.
  static std::string CheckCachesDirFileExitPath(std::string_view fileName);
  /// Keeps the newest `maxVideoCount` videos and `maxImageCount` other cache files.
  static void ClaimCachesDirFiles(int maxVideoCount, int maxImageCount);
};

}  // namespace tipper
