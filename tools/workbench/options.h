#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/game_app.h"
#include "platform/date_time.h"

namespace tipper {

/// The workbench's command line: tipper-workbench [options] [SCRIPT].
struct WorkbenchOptions {
  /// Home (none: a fresh temporary folder), seed, authoring and overlays.
  GameOptions game;
  int width = 1280;  ///< pixels
  int height = 720;  ///< pixels
  /// Frames per simulated second; each frame is 1/fps seconds of simulated time.
  int fps = 60;
  /// The local date and time at start; none: the system's, when it starts.
  std::optional<DateTime> date;
  /// A real window, real sound, the real clock, every frame drawn.
  bool window = false;
  /// The real clock without a window: frames last what they really take,
  /// held to --fps, so a server's answers arrive within the frames expected.
  bool paced = false;
  /// One more trusted certificate authority (PEM), for a test server.
  std::optional<std::filesystem::path> trust;
  /// Commands from this file, else from standard input.
  std::optional<std::string> script;
  bool help = false;
};

/// Below this a frame would be longer than the clock lets one frame be.
inline constexpr int kMinFps = 10;
inline constexpr int kMaxFps = 1000;
inline constexpr int kMaxScreenSide = 16384;

/// The options read, or the reason they cannot be.
struct ParsedOptions {
  WorkbenchOptions options;
  std::string error;
};
ParsedOptions ParseOptions(int argc, const char* const* argv);

/// For --help.
extern const char* const kUsage;

}  // namespace tipper
