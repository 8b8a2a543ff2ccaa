/*
 * Reads the command line into WorkbenchOptions. The parser walks the words from left to right,
 * sets the plain switches itself and passes options with a value to a helper that checks and
 * stores them. It stops at the first error and returns its text, and the options read up to then
 * stay filled in, so a caller must look at the error before using them.
 */
#include "workbench/options.h"

#include <charconv>
#include <filesystem>
#include <string_view>

#include "workbench/not_yet.h"

namespace tipper {

// The defaults quoted in this text are written by hand; those for size and fps have to be kept in
// step with WorkbenchOptions.
const char* const kUsage =
    R"(tipper-workbench [options] [SCRIPT]     commands from SCRIPT, else from standard input

  --home DIR       everything the game writes goes under DIR (else a fresh temporary folder)
  --size WxH       screen size (1280x720)
  --fps N          frames per simulated second (60)
  --seed N         seed of all randomness (1)
  --date 2026-12-31T23:55:00
                   local date and time at start; it moves on with the clock (now)
  --overlay DIR    files in DIR shadow those at the same path in assets/; may be repeated
  --edit           authoring: start on an empty scene, play hooks do not run
  --trust FILE     one more trusted certificate authority (PEM)
  --paced          run at wall-clock speed, for talking to a real server
  --window         a real window, real sound, the real clock, every frame drawn

One command a line; one line of JSON answers each. See docs/workbench.md.
)";

namespace {

// The whole text must be the number: "60" is read, while "60x", " 60", "+60" and an empty text
// fail, as does a value too large for the type.
template <class N>
bool ReadNumber(std::string_view text, N& out) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

bool ReadSize(std::string_view text, int& width, int& height) {
  // Splits at the first x, so "1280x720" gives 1280 and 720, while "1280x720x2" leaves "720x2" for
  // the height and fails. The width may already have been stored when the height turns out bad.
  size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  return ReadNumber(text.substr(0, x), width) && ReadNumber(text.substr(x + 1), height) &&
         width > 0 && height > 0 && width <= kMaxScreenSide && height <= kMaxScreenSide;
}

/// Applies one option with its value; returns the error, empty when it went well.
std::string Apply(std::string_view name, std::string_view value, WorkbenchOptions& options) {
  if (name == "--home") {
    options.game.home = std::filesystem::path(value);
  } else if (name == "--size") {
    if (!ReadSize(value, options.width, options.height)) {
      return "--size takes WIDTHxHEIGHT in pixels, as 1280x720";
    }
  } else if (name == "--fps") {
    // The number goes straight into the options and its range is tested afterwards, so on an error
    // the rejected value is still there.
    if (!ReadNumber(value, options.fps) || options.fps < kMinFps || options.fps > kMaxFps) {
      return "--fps takes a whole number from " + std::to_string(kMinFps) + " to " +
             std::to_string(kMaxFps);
    }
  } else if (name == "--seed") {
    if (!ReadNumber(value, options.game.seed)) return "--seed takes a whole number";
  } else if (name == "--date") {
    options.date = DateTime::Parse(value);
    if (!options.date) return "--date takes a local date and time, as 2026-12-31T23:55:00";
  } else if (name == "--overlay") {
    std::error_code error;
    // With an error code passed in, a path that cannot be examined counts as no folder instead of
    // throwing.
    if (!std::filesystem::is_directory(value, error)) {
      return "--overlay " + std::string(value) + ": no such folder";
    }
    // Overlays add up in the order given; for the other options with a value, a repeat replaces
    // the earlier one.
    options.game.overlays.emplace_back(value);
  } else if (name == "--trust") {
    std::error_code error;
    if (!std::filesystem::is_regular_file(value, error)) {
      return "--trust " + std::string(value) + ": no such file";
    }
    options.trust = std::filesystem::path(value);
  }
  return "";
}

// Has to list the same names as the branches of Apply. A name found only here would be accepted
// and do nothing, and one found only there would never reach its branch.
bool TakesValue(std::string_view name) {
  return name == "--home" || name == "--size" || name == "--fps" || name == "--seed" ||
         name == "--date" || name == "--overlay" || name == "--trust";
}

}  // namespace

ParsedOptions ParseOptions(int argc, const char* const* argv) {
  ParsedOptions parsed;
  WorkbenchOptions& options = parsed.options;
  // Starts at 1 because the first word is the program's own name.
  for (int i = 1; i < argc; ++i) {
    std::string_view word = argv[i];
    std::string_view name = word;
    std::optional<std::string_view> value;
    // Only the first equals sign splits: "--fps=30" gives "--fps" and "30", and "--home=a=b" gives
    // the value "a=b". A word without leading dashes is left whole, so a script may have an equals
    // sign in its name.
    if (size_t equals = word.find('=');
        word.starts_with("--") && equals != std::string_view::npos) {
      name = word.substr(0, equals);
      value = word.substr(equals + 1);
    }
    if (name == "--help" || name == "-h") {
      options.help = true;
    } else if (name == "--edit") {
      options.game.edit = true;
    } else if (name == "--window") {
      options.window = true;
    } else if (name == "--paced") {
      options.paced = true;
    } else if (TakesValue(name)) {
      if (!value) {
        // Without an equals sign the value is the next word, and stepping past it keeps it from
        // being read as an option or a script. As the last word, the option has none to take.
        if (i + 1 == argc) {
          parsed.error = std::string(name) + " needs a value";
          return parsed;
        }
        value = argv[++i];
      }
      parsed.error = Apply(name, *value, options);
      // Comes before the test for unknown options so that an awaited option gets its own message.
      // The dashes are required because the list may also hold commands, and a script with such a
      // name should still be taken as a script.
      if (!parsed.error.empty()) return parsed;
    } else if (std::optional<std::string> later = NotYetAvailable(name);
               later && name.starts_with("--")) {
      parsed.error = *later;
      return parsed;
    } else if (word.starts_with("-")) {
      parsed.error = "unknown option " + std::string(word) + "; see --help";
      return parsed;
    } else if (options.script) {
      // The first bare word became the script, so another one is refused.
      parsed.error = "one SCRIPT at most; " + std::string(word) + " is a second";
      return parsed;
    } else {
      options.script = std::string(word);
    }
  }
  return parsed;
}

}  // namespace tipper
