#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/component.h"

namespace tipper {

/// A developer panel: a running clock, the folders the game and the
/// promotion cache use, and buttons to open the cache, reload the scene,
/// quit, and seed the cache with packaged files.
class LogApplicationPath : public Component {
 public:
  static void Describe(Type<LogApplicationPath>& type);

  /// Width the folder labels are padded to.
  static constexpr size_t kLabelWidth = 24;

  static std::filesystem::path CachesDir();
  /// Writes the bytes into the cache unless the file is there; its full
  /// path, or empty on failure.
  static std::string SaveFileToCachesDir(const std::string& fileName, const std::string& data);

  void LogApplicationPathInfo();
  void AsppendInfo(const std::string& info);
  void OpenCacheFolder();
  void Reload();
  void Quit();
  void TryToCacheItem();

  /// "{0}" stands for the real seconds since start-up.
  std::string timeFormat = "{0}";
  Ref<Text> timeText;
  Ref<InputField> infoText;
  /// Packaged files (asset paths) to copy into the cache.
  std::vector<std::string> ItemPaths;

 private:
  void OnFrame() override;
  Routine WriteItemToCache(std::vector<std::string> itemPaths);
};

}  // namespace tipper
