/*
 * Wraps the file system so that failures come back as false, nothing or an empty list. Writing and
 * copying share one path: the bytes go into a uniquely named temporary file beside the target, and
 * Replace syncs it and renames it into place, or deletes it. The target stays untouched until that
 * rename, which needs both names on one file system, hence the shared folder.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fstream>
#include <iterator>

namespace tipper {

namespace fs = std::filesystem;

namespace {

/// Mode bits of a written file before the umask: what the player may read.
constexpr mode_t kFileMode = 0644;

/// A name beside `file` that no other write uses, hidden as dot files are.
fs::path TemporaryBeside(const fs::path& file) {
  // The process id keeps programs apart and the atomic counter keeps writes within this one apart:
  // "save.dat" in process 42 first gives ".save.dat.42-1.tmp".
  static std::atomic<unsigned> count = 0;
  return file.parent_path() /
         fmt::format(".{}.{}-{}.tmp", file.filename().string(), getpid(), ++count);
}

// write may take fewer bytes than offered, so the loop drops what was taken and offers the rest; a
// call interrupted by a signal is repeated.
bool WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return false;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

/// Syncs the temporary file, then renames it over `file`; removes it when
/// either fails. The sync comes first so that a crash cannot leave the name on
/// a file whose bytes never reached the disk.
bool Replace(const fs::path& temporary, const fs::path& file, bool written) {
  std::error_code error;
  if (written) {
    const int descriptor = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
    written = descriptor >= 0 && ::fsync(descriptor) == 0;
    if (descriptor >= 0) ::close(descriptor);
  }
  if (written) fs::rename(temporary, file, error);
  if (written && !error) return true;
  // Also reached when `written` came in false, so a partly written temporary is cleared away too.
  fs::remove(temporary, error);
  return false;
}

}  // namespace

bool MakeFolders(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  // Asks for the state afterwards, since create_directories returns false for a folder that
  // already existed.
  return fs::is_directory(folder, error);
}

std::vector<fs::path> ListFiles(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    // A separate code, so an entry whose kind cannot be read is skipped without ending the loop,
    // which stops on `error`.
    std::error_code kind;
    if (entry->is_regular_file(kind)) files.push_back(entry->path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::optional<std::string> ReadWholeFile(const fs::path& file) {
  std::error_code error;
  if (!fs::is_regular_file(file, error)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool WriteWholeFile(const fs::path& file, std::string_view bytes) {
  const fs::path temporary = TemporaryBeside(file);
  const int descriptor =
      ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kFileMode);
  if (descriptor < 0) return false;
  const bool written = WriteAll(descriptor, bytes);
  // close can report a late write error, so its result counts too; it runs even after a failed
  // write to free the descriptor.
  const bool closed = ::close(descriptor) == 0;
  return Replace(temporary, file, written && closed);
}

bool CopyWholeFile(const fs::path& from, const fs::path& to) {
  std::error_code error;
  if (!fs::is_regular_file(from, error)) return false;
  const fs::path temporary = TemporaryBeside(to);
  fs::copy_file(from, temporary, error);
  if (error) {
    fs::remove(temporary, error);
    return false;
  }
  return Replace(temporary, to, true);
}

bool DeleteFile(const fs::path& file) {
  std::error_code error;
  // Looks at a link itself, so a link pointing nowhere is still found and deleted.
  const fs::file_status status = fs::symlink_status(file, error);
  // Tested before `error`, because a missing file may set that as well.
  if (status.type() == fs::file_type::not_found) return true;
  if (error || status.type() == fs::file_type::directory) return false;
  fs::remove(file, error);
  return !error;
}

bool PathExists(const fs::path& path) {
  std::error_code error;
  return fs::exists(path, error);
}

std::optional<std::uintmax_t> FileSize(const fs::path& file) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(file, error);
  if (error) return std::nullopt;
  return size;
}

std::optional<std::chrono::system_clock::time_point> LastWriteTime(const fs::path& path) {
  std::error_code error;
  const fs::file_time_type time = fs::last_write_time(path, error);
  if (error) return std::nullopt;
  return std::chrono::time_point_cast<std::chrono::system_clock::duration>(
      std::chrono::file_clock::to_sys(time));
}

}  // namespace tipper
