/*
 * Starts the game as a child process with a probe preloaded and measures the time until the probe
 * reports a frame. The child gets a temporary home for its data, and its standard error comes back
 * through a pipe that is searched for the probe's line. The time is taken before the spawn and
 * subtracted from the number on that line, so both must be nanoseconds of the same clock.
 */
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <string>
#include <vector>

#include "measures.h"

extern char** environ;

namespace tipper {

namespace {

constexpr double kStartSeconds = 0.4;
// Limits each wait for output, not the whole start: poll begins anew after every read.
constexpr int kGiveUpMs = 30000;
constexpr double kNanosecondsPerSecond = 1e9;

long long WallNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return now.tv_sec * 1000000000LL + now.tv_nsec;
}

/// The environment with the probe preloaded and the game's folders fresh, as
/// on a first launch; drawn offscreen when there is no display.
std::vector<std::string> GameEnvironment(const std::filesystem::path& probe,
                                         const std::filesystem::path& home) {
  std::vector<std::string> out;
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    // Dropped here because the probe and the folders are added below; a name listed twice would
    // leave it open which value the game sees.
    if (entry.starts_with("LD_PRELOAD=") || entry.starts_with("XDG_")) continue;
    out.push_back(entry);
  }
  out.push_back("LD_PRELOAD=" + probe.string());
  out.push_back("XDG_DATA_HOME=" + (home / "data").string());
  out.push_back("XDG_CACHE_HOME=" + (home / "cache").string());
  out.push_back("XDG_CONFIG_HOME=" + (home / "config").string());
  if (!std::getenv("DISPLAY")) out.push_back("SDL_VIDEODRIVER=offscreen");
  return out;
}

/// Seconds from spawning the game to the probe's line for the frame wanted.
double TimeOneStart(const std::filesystem::path& game, const std::filesystem::path& probe) {
  std::string pattern = (std::filesystem::temp_directory_path() / "tipper-start-XXXXXX").string();
  // mkdtemp replaces the six X in place, so pattern holds the real path afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
  const std::filesystem::path home = pattern;
  std::vector<std::string> environment = GameEnvironment(probe, home);
  std::vector<char*> envp;
  // These pointers lead into the strings of environment, which must stay unchanged until the
  // spawn.
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string program = game.string();
  char* argv[] = {program.data(), nullptr};

  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) throw std::runtime_error("no pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The actions run in the child in this order: standard error goes into the pipe, the reading end
  // is closed and standard output is discarded.
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const long long spawned = WallNanoseconds();
  const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // While the parent held a writing end, read could never report the end of the output, and a game
  // that died early would cost the full wait.
  close(pipeEnds[1]);
  if (error != 0) {
    close(pipeEnds[0]);
    throw std::runtime_error(game.string() + " cannot be started: " + std::strerror(error));
  }

  const std::string marker = "first-frame-probe 2 ";
  std::string output;
  long long shown = 0;
  char buffer[4096];
  pollfd wanted{pipeEnds[0], POLLIN, 0};
  while (!shown && poll(&wanted, 1, kGiveUpMs) > 0) {
    const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
    if (got <= 0) break;
    // Output is collected across reads, so a marker split between two of them is still found. It
    // also serves the error message.
    output.append(buffer, static_cast<size_t>(got));
    if (size_t at = output.find(marker); at != std::string::npos) {
      shown = std::atoll(output.c_str() + at + marker.size());
    }
  }
  close(pipeEnds[0]);
  if (!shown) kill(pid, SIGKILL);
  // After a success nothing signals the game, so this lasts until it exits by itself. Waiting also
  // keeps it from remaining as a zombie, and the folder is removed only once it is gone.
  waitpid(pid, nullptr, 0);
  std::error_code ignored;
  // The overload with an error code does not throw, so a failed cleanup cannot spoil the result.
  std::filesystem::remove_all(home, ignored);
  if (!shown) throw std::runtime_error("the game showed no frame; it said:\n" + output);
  // Spawned at 5,000,000,000 and shown at 5,350,000,000 gives 0.35 s, within the target of 0.4.
  return static_cast<double>(shown - spawned) / kNanosecondsPerSecond;
}

}  // namespace

// Starts the game once per call and returns a single figure; a start that shows no frame throws
// instead of returning one.
std::vector<Figure> MeasureStartup(const std::filesystem::path& game,
                                   const std::filesystem::path& probe) {
  return {{"startup", "process start to first frame (the splash)", TimeOneStart(game, probe), "s",
           kStartSeconds}};
}

}  // namespace tipper
