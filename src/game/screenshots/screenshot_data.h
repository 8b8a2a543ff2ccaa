#pragma once

#include <memory>
#include <string>

#include "engine/core/maths.h"

namespace tipper {
class Texture;
}

namespace tipper::MobileScreenshot {

/// One saved picture: its file, and its decoded pixels while someone shows it.
/// Records are shared (the manager's list, the gallery and its slots hold the
/// same ones), so they live behind shared pointers.
struct ScreenshotData {
  ScreenshotData() = default;
  explicit ScreenshotData(std::string filePath) : path(std::move(filePath)) {}

  /// The decoded picture, or none.
  std::shared_ptr<Texture> tex;
  /// What an image shows: the whole of `tex`.
  std::shared_ptr<Texture> sprite;
  /// Full path of the file; empty in an empty record.
  std::string path;

  /// The part of the path after its last separator.
  std::string shotFileName() const;
  /// The picture, decoding the file when it is not decoded yet; none when the
  /// file is missing or does not decode.
  std::shared_ptr<Texture> Load();
  /// The file's picture; none, logged, when it cannot be read or decoded.
  static std::shared_ptr<Texture> LoadTextureByIO(const std::string& path);
  /// Lets go of the decoded picture; the next Load reads the file again.
  void Dispose();

  /// Records are equal when their paths are.
  bool operator==(const ScreenshotData& other) const { return path == other.path; }
  static bool IsNullOrEmpty(const ScreenshotData* data) { return !data || data->path.empty(); }
};

using ScreenshotRecord = std::shared_ptr<ScreenshotData>;

/// A type's name after its last "." (the whole name without one).
std::string GetShortTypeName(const std::string& fullName);

/// Record equality where either may be absent: two absent ones are equal, a
/// record never equals an absent one.
bool SameRecord(const ScreenshotData* a, const ScreenshotData* b);

}  // namespace tipper::MobileScreenshot
