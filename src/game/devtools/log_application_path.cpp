/*
 * Runs a developer panel that shows a clock and collects lines of information. The clock text is
 * rebuilt every frame from a format string, while the operations add lines stamped with real time
 * to one field, or to the log when there is no field. Copying packaged files runs as a routine
 * that reads a file, hands it to the promotion cache, reports the result and waits for the end of
 * the frame before the next.
 */
#include "game/devtools/log_application_path.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/scene/assets.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "game/promotion/cache/promot_cache.h"
#include "platform/device.h"
#include "platform/paths.h"

namespace tipper {

namespace {

double RealNow() { return Runtime::Get().clock().realtimeSinceStartup(); }

// Fills short labels with spaces up to the width: "dataPath:" has 9 characters and gets 15 more.
// Longer labels are left whole, since resize would otherwise cut them.
std::string Padded(std::string label) {
  if (label.size() < LogApplicationPath::kLabelWidth)
    label.resize(LogApplicationPath::kLabelWidth, ' ');
  return label;
}

}  // namespace

void LogApplicationPath::Describe(Type<LogApplicationPath>& type) {
  type.Field("timeFormat", &LogApplicationPath::timeFormat)
      .Field("timeText", &LogApplicationPath::timeText)
      .Field("infoText", &LogApplicationPath::infoText)
      .Field("ItemPaths", &LogApplicationPath::ItemPaths)
      .Operation("LogApplicationPathInfo", &LogApplicationPath::LogApplicationPathInfo)
      .Operation("AsppendInfo", &LogApplicationPath::AsppendInfo)
      .Operation("OpenCacheFolder", &LogApplicationPath::OpenCacheFolder)
      .Operation("Reload", &LogApplicationPath::Reload)
      .Operation("Quit", &LogApplicationPath::Quit)
      .Operation("TryToCacheItem", &LogApplicationPath::TryToCacheItem);
}

std::filesystem::path LogApplicationPath::CachesDir() { return PromotCache::CachesDir(); }

std::string LogApplicationPath::SaveFileToCachesDir(const std::string& fileName,
                                                    const std::string& data) {
  return PromotCache::SaveFileToCachesDir(fileName, data, false);
}

void LogApplicationPath::OnFrame() {
  if (!timeText) return;
  // Works on a copy, because timeFormat must keep its placeholder for the next frame.
  std::string shown = timeFormat;
  std::string seconds = fmt::format("{:.2f}", RealNow());
  // Plain text replacement, so every "{0}" is filled and other braces in the format are left as
  // they are. At 12.5 seconds "{0}s" shows as "12.50s".
  for (size_t at = shown.find("{0}"); at != std::string::npos; at = shown.find("{0}", at)) {
    shown.replace(at, 3, seconds);
    // Steps past the inserted number so that the search goes on behind it.
    at += seconds.size();
  }
  timeText->SetText(shown);
}

// Adds to what the field already shows, with the line break in front, so the first line in an
// emptied field follows a blank one.
void LogApplicationPath::AsppendInfo(const std::string& info) {
  std::string line = fmt::format("{} ->Time  {:.2f}", info, RealNow());
  if (!infoText) {
    Log::Error("{}", line);
    return;
  }
  infoText->SetText(infoText->text() + "\n" + line);
}

void LogApplicationPath::LogApplicationPathInfo() {
  // Starts the list afresh, so pressing the button twice does not show the folders twice.
  if (infoText) infoText->SetText("");
  const Paths& paths = GamePaths();
  AsppendInfo(Padded("CachesDir:") + "\n  " + CachesDir().string());
  // The leading break, on top of the one AsppendInfo adds, leaves a blank line between entries.
  AsppendInfo("\n" + Padded("dataPath:") + "\n  " + Assets::PackagedRoot().string());
  AsppendInfo("\n" + Padded("temporaryCachePath:") + "\n  " + paths.temp.string());
  AsppendInfo("\n" + Padded("persistentDataPath:") + "\n  " + paths.data.string());
  // The packaged root is shown under this label and under dataPath alike.
  AsppendInfo("\n" + Padded("streamingAssetsPath:") + "\n  " + Assets::PackagedRoot().string());
}

void LogApplicationPath::OpenCacheFolder() { Device::OpenUrl("file://" + CachesDir().string()); }

void LogApplicationPath::Reload() {
  SceneManager& scenes = Engine::Get().scenes();
  // Loading the active scene by its own name is what restarts it.
  scenes.LoadScene(scenes.activeSceneName());
}

void LogApplicationPath::Quit() {
  if (!Runtime::Get().playing()) return;  // never while authoring
  Input::Get().RequestQuit();
}

void LogApplicationPath::TryToCacheItem() { StartRoutine(WriteItemToCache(ItemPaths)); }

// Takes the list by value, so the routine has its own copy while it is suspended between files and
// changes to ItemPaths do not disturb the loop.
Routine LogApplicationPath::WriteItemToCache(std::vector<std::string> itemPaths) {
  AsppendInfo(fmt::format("Start ToCache Item Count:{}", itemPaths.size()));
  const Assets& assets = Engine::Get().assets();
  for (const std::string& name : itemPaths) {
    AsppendInfo("WriteItemToCache:  " + name);
    AsppendInfo("WriteItemToCache:  " + (Assets::PackagedRoot() / name).string());
    std::optional<std::vector<unsigned char>> bytes = assets.ReadBytes(name);
    // A file that cannot be read is reported and the loop goes on with the next one.
    if (!bytes) {
      AsppendInfo("Write ToCache File Error: no packaged file " + name);
    } else {
      // Only the last part of the path is kept: "video/a.mp4" is saved as "a.mp4", so the listed
      // files need distinct file names. The string is built with an explicit size because the
      // bytes may contain zeros.
      std::string saved = SaveFileToCachesDir(
          std::filesystem::path(name).filename().string(),
          std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
      AsppendInfo(saved.empty() ? "Write ToCache File Error: cannot write " + name
                                : "Write ToCache File :" + saved);
    }
    // One file per frame lets the panel show each result while the copying goes on.
    co_await EndOfFrame();
  }
  AsppendInfo(fmt::format("End ToCache Item Count:{}", itemPaths.size()));
  co_await EndOfFrame();
}

}  // namespace tipper
