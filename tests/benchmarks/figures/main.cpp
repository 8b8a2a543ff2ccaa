// The speed figures of the game, each against what it should reach. Every run
// of a group of figures is a fresh process, so no run inherits another's
// caches or memory; the table gives the best and the median of the runs.
//
//   tipper-speed [--runs N] [--seconds S] [--changes N] [--levels A,B,...]
//                    [--game PATH --probe PATH] [--log FILE]

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "measures.h"
#include "platform/allocator.h"
#include "report.h"

extern char** environ;

namespace tipper {
namespace {

// Marks the lines of the "levels" group: RunChild writes it and RunAll skips child output that
// lacks it.
constexpr std::string_view kLevelLine = "level\t";

// An empty `child` makes this process the parent that spawns the runs; a group name makes it one
// of those runs.
struct Arguments {
  int runs = 3;
  MeasureOptions measure;
  std::filesystem::path game, probe;
  std::string log = "/dev/null";
  std::string child;  ///< the one group of figures a child run measures
  std::string levelsText;
};

const char* const kUsage = R"(tipper-speed [options]
  --runs N          fresh processes for each group of figures (3)
  --seconds S       simulated seconds of each level played while drawn (15)
  --changes N       scene changes in the memory run (100)
  --levels A,B,...  levels to measure (the heaviest of each map)
  --game PATH       the shipped game, for the time to its first frame
  --probe PATH      the library preloaded into it that times its frames
  --log FILE        where the game's log goes (nowhere)
)";

// "10:Snowy Village,12" gives level 10 with its map and level 12 with an empty map. A trailing
// comma adds nothing, and an item that does not start with a number makes stoi throw, which main
// answers with the usage text.
std::vector<LevelChoice> ParseLevels(const std::string& text) {
  std::vector<LevelChoice> levels;
  size_t start = 0;
  while (start < text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    const std::string item = text.substr(start, comma - start);
    // "10" or "10:Snowy Village"
    const size_t colon = item.find(':');
    levels.push_back({std::stoi(item.substr(0, colon)),
                      colon == std::string::npos ? "" : item.substr(colon + 1)});
    start = comma + 1;
  }
  return levels;
}

// Writes what ParseLevels reads back. A level without a map becomes "12:", which parses to an
// empty map again.
std::string LevelsText(const std::vector<LevelChoice>& levels) {
  std::string text;
  for (const LevelChoice& l : levels) {
    text += (text.empty() ? "" : ",") + std::to_string(l.level) + ":" + l.map;
  }
  return text;
}

Arguments Parse(int argc, char** argv) {
  Arguments a;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    // Takes the next word and moves `i` past it, so the loop does not read an option's value as an
    // option.
    auto value = [&]() -> std::string {
      if (i + 1 == argc) throw std::invalid_argument(word + " needs a value");
      return argv[++i];
    };
    if (word == "--help" || word == "-h") {
      // The empty message tells main to print the usage text with no complaint above it.
      throw std::invalid_argument("");
    } else if (word == "--runs") {
      // Zero and negative counts are raised to 1, so `--runs 0` still measures once.
      a.runs = std::max(1, std::stoi(value()));
    } else if (word == "--seconds") {
      a.measure.playSeconds = std::stod(value());
    } else if (word == "--changes") {
      a.measure.sceneChanges = std::max(1, std::stoi(value()));
    } else if (word == "--levels") {
      a.levelsText = value();
      a.measure.levels = ParseLevels(a.levelsText);
    } else if (word == "--game") {
      a.game = value();
    } else if (word == "--probe") {
      a.probe = value();
    } else if (word == "--log") {
      a.log = value();
    } else if (word == "--child") {
      a.child = value();
    } else {
      throw std::invalid_argument("unknown option " + word);
    }
  }
  return a;
}

/// One run of one group, in this process, its lines on standard output.
int RunChild(const Arguments& a) {
  std::vector<Figure> figures;
  if (a.child == "levels") {
    for (const LevelChoice& l : HeaviestLevels()) {
      std::printf("%s%d\t%s\n", std::string(kLevelLine).c_str(), l.level, l.map.c_str());
    }
    return 0;
  }
  // At most one of these names matches. An unknown group leaves the list empty and still exits
  // with 0.
  if (a.child == "startup") figures = MeasureStartup(a.game, a.probe);
  if (a.child == "frames") figures = MeasureFrames(a.measure);
  if (a.child == "realtime") figures = MeasureRealTime(a.measure);
  if (a.child == "loading") figures = MeasureLoading(a.measure);
  if (a.child == "memory") figures = MeasureMemory(a.measure);
  for (const Figure& f : figures) std::printf("%s\n", FigureLine(f).c_str());
  return 0;
}

/// Runs this program again for one group; hands back its standard output.
std::vector<std::string> Spawn(const Arguments& a, const std::string& group) {
  // The link leads to the running program itself, whatever the working directory or the name it
  // was started by. Neither --runs nor --log is handed on: a child makes one run, and its standard
  // error is redirected below.
  std::vector<std::string> words = {"/proc/self/exe",
                                    "--child",
                                    group,
                                    "--seconds",
                                    std::to_string(a.measure.playSeconds),
                                    "--changes",
                                    std::to_string(a.measure.sceneChanges)};
  if (!a.measure.levels.empty()) {
    words.push_back("--levels");
    words.push_back(LevelsText(a.measure.levels));
  }
  if (!a.game.empty()) {
    words.insert(words.end(), {"--game", a.game.string(), "--probe", a.probe.string()});
  }
  // These pointers lead into the strings of `words`, which must stay unchanged until the child has
  // been spawned. The null at the end is how the child finds the end of its arguments.
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) throw std::runtime_error("no pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child carries these out in order before the program starts: its standard output becomes
  // the pipe and its standard error is appended to the log, so the runs add to one file.
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, a.log.c_str(),
                                   O_WRONLY | O_CREAT | O_APPEND, 0644);
  pid_t pid = 0;
  const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While the parent held this end open, the pipe would never report its end and the loop below
  // would wait for ever.
  close(pipeEnds[1]);
  if (error != 0) throw std::runtime_error("cannot run a child");
  std::vector<std::string> lines;
  FILE* out = fdopen(pipeEnds[0], "r");
  char* line = nullptr;
  size_t capacity = 0;
  ssize_t length = 0;
  // Reads to the end before waiting for the child, because a child that fills the pipe stops until
  // someone reads it. getline reuses and grows one buffer, which is freed after the loop.
  while ((length = getline(&line, &capacity, out)) > 0) {
    std::string text(line, static_cast<size_t>(length));
    if (!text.empty() && text.back() == '\n') text.pop_back();
    // Notes are shown as they arrive, under the group's name, and stay in the returned lines too.
    if (IsNoteLine(text)) {
      std::printf("  %s: %.*s\n", group.c_str(), static_cast<int>(NoteOf(text).size()),
                  NoteOf(text).data());
      std::fflush(stdout);
    }
    lines.push_back(std::move(text));
  }
  std::free(line);
  std::fclose(out);
  int status = 0;
  waitpid(pid, &status, 0);
  // A child that was killed or returned an error is only reported. The lines it wrote before that
  // are still returned, so its finished figures count.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::printf("  %s: the run failed; see %s\n", group.c_str(), a.log.c_str());
  }
  return lines;
}

int RunAll(Arguments a) {
  // The heaviest levels are looked up once and then passed to each child, so all runs measure the
  // same ones.
  if (a.measure.levels.empty()) {
    std::printf("the heaviest level of each map, by triangles and objects:\n");
    for (const std::string& line : Spawn(a, "levels")) {
      if (!line.starts_with(kLevelLine)) continue;
      const std::string rest = line.substr(kLevelLine.size());
      // "level", tab, "10", tab, "Snowy Village" is cut to "10", tab, "Snowy Village" above, and
      // splits here into level 10 and its map.
      const size_t tab = rest.find('\t');
      a.measure.levels.push_back({std::stoi(rest.substr(0, tab)), rest.substr(tab + 1)});
    }
    if (a.measure.levels.empty()) {
      std::printf("no level could be measured; see %s\n", a.log.c_str());
      return 1;
    }
  }
  std::vector<std::string> groups = {"frames", "loading", "realtime", "memory"};
  // Startup is measured only when a game was named, as it needs that program to launch.
  if (!a.game.empty()) groups.insert(groups.begin(), "startup");
  std::vector<Figure> figures;
  for (int run = 1; run <= a.runs; ++run) {
    std::printf("run %d of %d\n", run, a.runs);
    std::fflush(stdout);
    // Each run goes through all groups before the next begins, so the runs of one group are spread
    // over the session and a short disturbance is less likely to touch them all.
    for (const std::string& group : groups) {
      for (const std::string& line : Spawn(a, group)) {
        if (std::optional<Figure> f = ParseFigureLine(line)) figures.push_back(*f);
      }
    }
  }
  std::printf("\n");
  PrintTable(figures, a.runs);
  return 0;
}

}  // namespace
}  // namespace tipper

int main(int argc, char** argv) {
  using namespace tipper;
  // Children enter through main as well, so this runs in each of them before anything is measured.
  TuneAllocator();
  try {
    Arguments arguments = Parse(argc, argv);
    return arguments.child.empty() ? RunAll(arguments) : RunChild(arguments);
  } catch (const std::invalid_argument& e) {
    // Bad arguments end with 2 and the usage text, other failures with 1. A number too large for
    // stoi or stod throws out_of_range, which is not an invalid_argument, and so takes the second
    // path.
    if (*e.what()) std::cerr << e.what() << "\n";
    std::cerr << kUsage;
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "tipper-speed: " << e.what() << "\n";
    return 1;
  }
}
