/*
 * Names, stores, finds and trims promotion media on disk. GetCacheFileName builds a name of
 * digits, an underscore and a rest; IsCacheFileName tests for that same form, which is how
 * ClaimCachesDirFiles tells cache files from strangers before it trims. Saving, looking up and
 * trimming keep no index in memory: they take the folder from CachesDir and look at the disk anew.
 */
#include "game/promotion/cache/promot_cache.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "game/promotion/protocol/promot_debug.h"
#include "game/promotion/protocol/promot_messages.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace tipper {
namespace {

/// Text that may stand inside a file name: no separator, NUL, or "..".
bool IsSafePart(std::string_view text) {
  // The length 3 is given so that the NUL belongs to the set; built from the pointer alone, the
  // view would end after the backslash.
  return text.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
         text.find("..") == std::string_view::npos;
}

void ClampFileCount(std::vector<std::filesystem::path>& files, int maxCount) {
  // A limit of zero or less means no trimming, not an empty cache.
  if (maxCount <= 0 || static_cast<int>(files.size()) <= maxCount) return;
  using Time = std::filesystem::file_time_type;
  // Times are read once before sorting, so the order cannot shift under the sort. A failed read
  // yields the earliest possible time, which makes that file the first to go.
  std::vector<std::pair<Time, std::filesystem::path>> dated;
  for (const auto& file : files) {
    std::error_code error;
    dated.emplace_back(std::filesystem::last_write_time(file, error), file);
  }
  // Newest first puts the surplus at the back: with 5 files and a limit of 3, the two oldest are
  // deleted.
  std::sort(dated.begin(), dated.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });
  while (static_cast<int>(dated.size()) > maxCount) {
    PromotDebug::PrintMessage("Delete Cache File" + dated.back().second.filename().string());
    DeleteFile(dated.back().second);
    dated.pop_back();
  }
}

}  // namespace

std::filesystem::path PromotCache::CachesDir() {
  std::filesystem::path folder = GamePaths().cache / kFolderName;
  // A failure is logged but the path is still returned, so callers cannot tell from the result
  // that the folder is missing.
  if (!MakeFolders(folder)) {
    PromotDebug::LogError("PromotCache --> CacheFolder:" + folder.string() +
                          ". CreateDirectory Access Denied!");
  }
  return folder;
}

std::string PromotCache::GetCacheFileName(const PromotResponseResourceInfo& info) {
  if (info.name.empty() || !IsSafePart(info.name) || !IsSafePart(info.resource_id)) return {};
  const std::string type = std::to_string(static_cast<int>(info.resource_type));
  // With type 4, id "77" and name "a.b.mp4" the result is "4_77.mp4"; without an id it is
  // "4_a.b.mp4". A name without a dot is appended whole, so "clip" gives "4_77clip".
  if (info.resource_id.empty()) return type + "_" + info.name;
  const size_t dot = info.name.rfind('.');
  return type + "_" + info.resource_id +
         (dot == std::string::npos ? info.name : info.name.substr(dot));
}

bool PromotCache::IsCacheFileName(std::string_view name) {
  const size_t underscore = name.find('_');
  // The leading underscore needs its own test because all_of is true for an empty range.
  // "12_a.png" passes; "_a", "12_" and "x1_a" do not.
  if (underscore == 0 || underscore == std::string_view::npos || underscore + 1 == name.size()) {
    return false;
  }
  return std::all_of(name.begin(), name.begin() + underscore,
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

std::string PromotCache::SaveFileToCachesDir(std::string_view fileName, std::string_view data,
                                             bool overrideFile) {
  if (fileName.empty()) return {};
  const std::filesystem::path path = CachesDir() / fileName;
  // Keeping the existing file counts as success; its content is not compared with the data.
  if (!overrideFile && PathExists(path)) return path.string();
  if (!WriteWholeFile(path, data)) {
    PromotDebug::LogError(fmt::format("SaveFileToCachesDir WriteAllBytes :{}-> bytes:{}",
                                      path.string(), data.size()));
    return {};
  }
  return path.string();
}

std::string PromotCache::CheckCachesDirFileExitPath(std::string_view fileName) {
  if (fileName.empty()) return {};
  const std::filesystem::path path = CachesDir() / fileName;
  return PathExists(path) ? path.string() : std::string();
}

void PromotCache::ClaimCachesDirFiles(int maxVideoCount, int maxImageCount) {
  std::vector<std::filesystem::path> videos, images;
  for (const auto& file : ListFiles(CachesDir())) {
    const std::string name = file.filename().string();
    if (!IsCacheFileName(name)) continue;
    (name.starts_with(kVideoPrefix) ? videos : images).push_back(file);
  }
  PromotDebug::PrintMessage(
      fmt::format("Video Count:{} maxVideoCount:{}", videos.size(), maxVideoCount));
  ClampFileCount(videos, maxVideoCount);
  PromotDebug::PrintMessage(
      fmt::format("Image Count:{} maxImageCount:{}", images.size(), maxImageCount));
  ClampFileCount(images, maxImageCount);
}

}  // namespace tipper
