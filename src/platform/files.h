#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tipper {

// What the game needs of the device's file system. Each call reports failure
// by its result and never throws.

/// Makes a folder and any missing above it; true when the folder exists after.
bool MakeFolders(const std::filesystem::path& folder);

/// The files directly in `folder` (no folders), sorted by name; empty when the
/// folder cannot be read.
std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& folder);

/// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

/// Writes the whole file through a temporary file in the same folder that is
/// renamed over it, so a reader sees the old bytes or the new, never a part.
/// The folder must exist.
bool WriteWholeFile(const std::filesystem::path& file, std::string_view bytes);

/// Copies a file over `to` the same way WriteWholeFile writes.
bool CopyWholeFile(const std::filesystem::path& from, const std::filesystem::path& to);

/// Deletes a file (not a folder); true when no file is left at `file`.
bool DeleteFile(const std::filesystem::path& file);

/// Whether anything, file or folder, is at `path`.
bool PathExists(const std::filesystem::path& path);

/// In bytes, for files only.
std::optional<std::uintmax_t> FileSize(const std::filesystem::path& file);

std::optional<std::chrono::system_clock::time_point> LastWriteTime(
    const std::filesystem::path& path);

}  // namespace tipper
