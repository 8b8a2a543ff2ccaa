#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tipper {

/// What the game asks of the device beyond files and windows. On the desktop
/// no other game is ever installed and no link is really opened: the package
/// query answers what the workbench set, and opened links are recorded.
class Device {
 public:
  /// A stable id of this machine: the host's machine id, else "desktop".
  static std::string DeviceId();

  /// Whether the package `id` is installed. The id is only compared, never
  /// put into a path or a command.
  static bool IsPackageInstalled(std::string_view id);
  static void SetPackageInstalled(std::string_view id, bool installed);

  /// Opens a web, mail or store link with the system's opener. A store link
  /// ("market://details?id=X") becomes its web page when the store's web
  /// address is set, otherwise it and any other scheme open nothing. Returns
  /// whether something was opened; what was opened is kept for TakeOpenedUrls.
  static bool OpenUrl(std::string_view url);
  /// The store's web page prefix, to which a store link's id is appended,
  /// e.g. "https://store.example/app?id=". Empty: store links open nothing.
  static void SetStoreWebAddress(std::string_view prefix);
  /// The links opened since last asked, oldest first.
  static std::vector<std::string> TakeOpenedUrls();

  /// Puts `text` on the system clipboard. The desktop build records it.
  static void CopyToClipboard(std::string_view text);
  /// The texts copied since last asked, oldest first.
  static std::vector<std::string> TakeClipboard();

  /// The system language's English name ("English", "German", ...), from the
  /// locale; "Unknown" when it is not one the game names.
  static std::string LanguageName();

  /// Forgets the installed packages, the store address, the opened links and the clipboard.
  static void Reset();
};

}  // namespace tipper
