#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tipper {

/// Packaged resources by path. Paths are relative to assets/ and use "/";
/// roots are searched in order, so an overlay folder shadows the packaged files.
class Assets {
 public:
  explicit Assets(std::vector<std::filesystem::path> roots);

  /// The packaged assets: beside an installed game, else the source tree's.
  static std::filesystem::path PackagedRoot();

  const std::vector<std::filesystem::path>& roots() const { return roots_; }
  /// The file behind a path, or nothing. A path that climbs out of the roots
  /// (".." or absolute) leads nowhere.
  std::optional<std::filesystem::path> Locate(std::string_view path) const;
  bool Exists(std::string_view path) const { return Locate(path).has_value(); }
  std::optional<std::string> ReadText(std::string_view path) const;
  std::optional<std::vector<unsigned char>> ReadBytes(std::string_view path) const;
  /// Every file below a folder with the given ending ("" for all), as asset
  /// paths, sorted; overlay files count once.
  std::vector<std::string> List(std::string_view folder, std::string_view extension) const;

 private:
  std::vector<std::filesystem::path> roots_;
};

}  // namespace tipper
