#include "platform/paths.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace tipper {

namespace fs = std::filesystem;

namespace {

constexpr const char* kGameFolder = "tipper";

fs::path FromEnv(const char* variable, const fs::path& fallbackUnderHome) {
  const char* value = std::getenv(variable);
  if (value && *value == '/') return fs::path(value);
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : "/tmp") / fallbackUnderHome;
}

Paths active;

}  // namespace

Paths Paths::FromEnvironment() {
  Paths paths;
  paths.data = FromEnv("XDG_DATA_HOME", ".local/share") / kGameFolder;
  paths.cache = FromEnv("XDG_CACHE_HOME", ".cache") / kGameFolder;
  std::error_code error;
  paths.temp = fs::temp_directory_path(error) /
               (std::string(kGameFolder) + "-" + std::to_string(static_cast<long>(getuid())));
  return paths;
}

Paths Paths::Under(const fs::path& home) { return {home / "data", home / "cache", home / "tmp"}; }

bool Paths::Create() const {
  std::error_code error;
  bool ok = true;
  for (const fs::path& folder : {data, cache, temp}) {
    fs::create_directories(folder, error);
    ok = ok && fs::is_directory(folder, error);
  }
  return ok;
}

const Paths& GamePaths() {
  // Code that runs before the app has set the folders (a test, a tool) still
  // writes to the player's folders, never to relative ones in the working folder.
  if (active.data.empty() || active.cache.empty() || active.temp.empty()) {
    active = Paths::FromEnvironment();
  }
  return active;
}
void SetGamePaths(const Paths& paths) { active = paths; }

}  // namespace tipper
