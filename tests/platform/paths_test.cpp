/*
 * Checks how Paths picks its folders from HOME and the XDG variables, how it creates them, and
 * what GamePaths returns while no folders are set. Environment variables, the working folder and
 * the game paths belong to the whole process, so each test puts back what it changes. The
 * Environment guard does so for variables when its scope ends.
 */
#include "platform/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/files.h"

namespace tipper {
namespace {

namespace fs = std::filesystem;

/// Sets or clears an environment variable while it lives.
class Environment {
 public:
  // An empty optional removes the variable, while an empty string sets it to nothing; the "unset"
  // and "empty" rows need that difference. The old value is copied before Set, since setenv may
  // invalidate the pointer getenv returned.
  Environment(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) saved_ = old;
    Set(value);
  }
  ~Environment() { Set(saved_); }
  Environment(const Environment&) = delete;
  Environment& operator=(const Environment&) = delete;

 private:
  void Set(const std::optional<std::string>& value) {
    if (value) {
      setenv(name_, value->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

  // Not copied, so the name must outlive the guard; string literals do.
  const char* name_;
  std::optional<std::string> saved_;
};

TEST(PathsTest, FoldersFollowXdg) {
  struct Case {
    const char* name;
    std::optional<std::string> dataHome;
    std::optional<std::string> cacheHome;
    fs::path data;
    fs::path cache;
  };
  const Case cases[] = {
      {"set", "/x/data", "/x/cache", "/x/data/tipper", "/x/cache/tipper"},
      {"unset", {}, {}, "/home/p/.local/share/tipper", "/home/p/.cache/tipper"},
      {"empty", "", "", "/home/p/.local/share/tipper", "/home/p/.cache/tipper"},
      // Relative folders are invalid there and are ignored.
      {"relative", "data", "cache", "/home/p/.local/share/tipper", "/home/p/.cache/tipper"},
  };
  Environment home("HOME", "/home/p");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Environment data("XDG_DATA_HOME", c.dataHome);
    Environment cache("XDG_CACHE_HOME", c.cacheHome);
    const Paths paths = Paths::FromEnvironment();
    EXPECT_EQ(paths.data, c.data);
    EXPECT_EQ(paths.cache, c.cache);
    EXPECT_NE(paths.temp, paths.data);
  }
}

TEST(PathsTest, CreateMakesEveryFolderOrSaysSo) {
  const fs::path home = fs::temp_directory_path() / fmt::format("tipper-paths-{}", getpid());
  fs::remove_all(home);
  const Paths paths = Paths::Under(home);
  EXPECT_TRUE(paths.Create());
  for (const fs::path& folder : {paths.data, paths.cache, paths.temp}) {
    EXPECT_TRUE(fs::is_directory(folder)) << folder;
  }
  // A regular file cannot hold folders, so Create fails here even for root, whom permission bits
  // would not stop.
  ASSERT_TRUE(WriteWholeFile(home / "file", ""));
  EXPECT_FALSE(Paths::Under(home / "file").Create());
  fs::remove_all(home);
}

// Code that reached the promotion cache before the app had set the folders once
// made "cachePromot" in whatever folder the game was started from.
TEST(PathsTest, UnsetFoldersAreTheEnvironmentsNotTheWorkingFolder) {
  const fs::path root = fs::temp_directory_path() / fmt::format("tipper-unset-{}", getpid());
  fs::remove_all(root);
  fs::create_directories(root / "started-here");
  const Paths saved = GamePaths();
  const fs::path savedWorkingFolder = fs::current_path();
  {
    Environment home("HOME", root.string());
    Environment data("XDG_DATA_HOME", {});
    Environment cache("XDG_CACHE_HOME", (root / "xdg").string());
    // With this as the working folder, a relative cache path would put "cachePromot" here, and the
    // final is_empty check would catch it.
    fs::current_path(root / "started-here");
    // Default-constructed Paths stand for "not set": GamePaths must then work the folders out from
    // the variables set above.
    SetGamePaths(Paths{});
    const Paths unset = GamePaths();
    EXPECT_EQ(unset.data, root / ".local/share/tipper");
    EXPECT_EQ(unset.cache, root / "xdg/tipper");
    EXPECT_TRUE(unset.temp.is_absolute()) << unset.temp;
    EXPECT_TRUE(MakeFolders(GamePaths().cache / "cachePromot"));
    fs::current_path(savedWorkingFolder);
  }
  SetGamePaths(saved);
  EXPECT_TRUE(fs::is_directory(root / "xdg/tipper/cachePromot"));
  EXPECT_TRUE(fs::is_empty(root / "started-here"));
  fs::remove_all(root);
}

}  // namespace
}  // namespace tipper
