/*
 * Turns asset paths into files on disk by trying a list of root folders in order. Single-file
 * lookups and reads go through Locate, so they share one path check and one search order, and the
 * earliest root holding the file wins. List walks the roots instead and merges what it finds.
 */
#include "engine/scene/assets.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "engine/scene/source_paths.h"

namespace tipper {

namespace fs = std::filesystem;

Assets::Assets(std::vector<fs::path> roots) : roots_(std::move(roots)) {}

fs::path Assets::PackagedRoot() {
  std::error_code error;
  fs::path exe = fs::read_symlink("/proc/self/exe", error);
  if (!error) {
    // An executable at /opt/game/bin/tipper looks for /opt/game/share/tipper/assets.
    fs::path installed = exe.parent_path().parent_path() / "share" / "tipper" / "assets";
    if (fs::is_directory(installed, error)) return installed;
  }
  return fs::path(TIPPER_SOURCE_ASSETS);
}

namespace {

// Compares whole path components, so "a/../b" is refused while "a..b" passes.
bool SafeRelative(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  for (const auto& part : fs::path(path)) {
    if (part == "..") return false;
  }
  return true;
}

}  // namespace

std::optional<fs::path> Assets::Locate(std::string_view path) const {
  if (!SafeRelative(path)) return std::nullopt;
  std::error_code error;
  for (const fs::path& root : roots_) {
    fs::path candidate = root / fs::path(path);
    if (fs::is_regular_file(candidate, error)) return candidate;
  }
  return std::nullopt;
}

// An empty file yields an empty string; nullopt means it was not found or could not be opened.
std::optional<std::string> Assets::ReadText(std::string_view path) const {
  std::optional<fs::path> file = Locate(path);
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::optional<std::vector<unsigned char>> Assets::ReadBytes(std::string_view path) const {
  std::optional<fs::path> file = Locate(path);
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Assets::List(std::string_view folder, std::string_view extension) const {
  std::set<std::string> found;
  // An empty folder means the whole root, so it has to bypass SafeRelative, which refuses empty
  // paths.
  if (!folder.empty() && !SafeRelative(folder)) return {};
  std::error_code error;
  for (const fs::path& root : roots_) {
    fs::path base = folder.empty() ? root : root / fs::path(folder);
    if (!fs::is_directory(base, error)) continue;
    for (auto it = fs::recursive_directory_iterator(base, error);
         it != fs::recursive_directory_iterator(); it.increment(error)) {
      if (error) break;
      if (!it->is_regular_file(error)) continue;
      std::string name = it->path().filename().string();
      if (!extension.empty() && (name.size() < extension.size() || !name.ends_with(extension))) {
        continue;
      }
      // Relative to the root rather than to base, so each result can be handed back to Locate. The
      // set sorts the names and drops those repeated in a later root.
      found.insert(fs::relative(it->path(), root, error).generic_string());
    }
  }
  return {found.begin(), found.end()};
}

}  // namespace tipper
