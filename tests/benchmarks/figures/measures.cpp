/*
 * Runs the game inside this process through a Workbench and turns frame times, loading times and
 * memory readings into Figure lists that carry their targets. Each measurement builds its own
 * bench, with an offscreen GL context where drawing is part of the cost, and moves it along with
 * text commands, single frames or a Driver. A FrameTimer collects frames between calls to Clear,
 * and small helpers pull one number out of each frame for the percentiles. HeaviestLevels yields
 * choices of the type that MeasureOptions takes. The level number travels through the user data
 * held by Main, so it has to be set before the ingame scene loads.
 */
#include "measures.h"

#include <fmt/format.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <stdexcept>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/renderer.h"
#include "frame_timer.h"
#include "game/foundation/data/main.h"
#include "game/foundation/flow/loading.h"
#include "workbench/drive/driver.h"
#include "workbench/workbench.h"

namespace tipper {

namespace {

// Levels are numbered from 1 to this number inclusive, matching the keys level1 to level40 in the
// game's table.
constexpr int kLevels = 40;
constexpr IVec2 kScreen{1280, 720};
// Simulated frames per second, given to each bench. MeasureRealTime divides by it to turn frames
// back into seconds: 600 frames played count as 10 s.
constexpr int kFps = 60;
/// Frames after a level opens that belong to its loading, not to its play.
constexpr int kSettleFrames = 30;
// Becomes one frame budget that both waiting loops of MeasureLoading share.
constexpr double kLoadingTimeout = 30;  ///< simulated seconds
constexpr int kFramesPerScene = 10;     ///< drawn after each scene change
/// Scene changes before memory is compared: caches of models, textures and
/// sounds have been filled by then.
constexpr int kWarmChanges = 10;
constexpr double kBytesPerMegabyte = 1024.0 * 1024.0;

/// What each figure must reach.
constexpr double kFrameMedianMs = 14, kFrameP99Ms = 22, kLogicMs = 1;
// kRealTimes is a floor, the others are ceilings. kLoadSeconds judges both the whole load and its
// longest single frame.
constexpr double kLoadSeconds = 0.3, kPeakMb = 200, kGrowthMb = 0, kRealTimes = 30;

// A steady clock, so adjusting the system time cannot bend a measurement. Only the difference
// between two readings means anything.
double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Turns a missing or failed reply into an exception that begins with the command itself, so a
// measurement stops there instead of timing whatever scene happens to be open.
Json Do(Workbench& bench, const std::string& line) {
  std::optional<Reply> reply = bench.Execute(line);
  if (!reply || !reply->ok) {
    throw std::runtime_error(line + ": " + (reply ? reply->error : std::string("no reply")));
  }
  return reply->fields;
}

/// The level to play next, chosen as the level grid chooses it.
void ChooseLevel(int level) { Main::Sington().GetUserData()->nowlevel = level; }

// The load command carries no level number, so ChooseLevel has to come first; in the other order
// the scene would open with the number set earlier.
void OpenLevel(Workbench& bench, int level) {
  ChooseLevel(level);
  Do(bench, "load ingame");
}

/// The map each level belongs to, by the names the game shows.
std::vector<std::string> MapsOfLevels(Workbench& bench) {
  // One slot more than there are levels, so that maps[level] works without an offset; slot 0 stays
  // empty.
  std::vector<std::string> maps(kLevels + 1);
  std::optional<std::string> text = bench.engine().assets().ReadText("gde_data.json");
  // A file that cannot be read and text that cannot be parsed both end as an empty table, and so
  // in the same exception.
  std::optional<Json> table = text ? Json::Parse(*text) : std::nullopt;
  if (!table) throw std::runtime_error("gde_data.json cannot be read");
  for (int level = 1; level <= kLevels; ++level) {
    // Two lookups in one table: the entry level7, say, gives in belongscene the key of another
    // entry, and that entry's sceneName is the map's shown name.
    const std::string scene = (*table)[fmt::format("level{}", level)]["belongscene"].AsString();
    maps[level] = (*table)[scene]["sceneName"].AsString(scene);
  }
  return maps;
}

// Without a map the label is "level 7"; with one, the map's name comes first, followed by a comma.
std::string LevelLabel(const LevelChoice& choice) {
  if (choice.map.empty()) return fmt::format("level {}", choice.level);
  return fmt::format("{}, level {}", choice.map, choice.level);
}

/// A GL context and a workbench that draws every frame into it, finishing
/// each frame as a window's swap would.
struct DrawnBench {
  // The context is made current before the Workbench exists, and so before UseGpu switches its
  // renderer to GL, which needs a current context on this thread.
  DrawnBench() {
    context = OffscreenContext::Create(kScreen);
    if (!context) throw std::runtime_error("no GL ES 3.0 context can be made");
    context->MakeCurrent();
    WorkbenchOptions options;
    options.fps = kFps;
    options.width = kScreen.x;
    options.height = kScreen.y;
    bench = std::make_unique<Workbench>(options);
    Renderer& renderer = bench->app().renderer();
    renderer.UseGpu();
    // The callback keeps this pointer for as long as the renderer does. That holds because the
    // struct can be neither copied nor moved: its members are unique_ptrs and it declares a
    // destructor.
    renderer.SetPresent([this] { context->Finish(); });
  }
  // The bench goes first, while the GL context it drew into still exists. Destroying members in
  // reverse order would give the same result, but only as long as bench is declared after context.
  ~DrawnBench() { bench.reset(); }

  std::unique_ptr<OffscreenContext> context;
  std::unique_ptr<Workbench> bench;
};

/// One figure of every frame.
template <typename Figure>
std::vector<double> Each(const std::vector<FrameTimer::Frame>& frames, Figure figure) {
  std::vector<double> out;
  out.reserve(frames.size());
  for (const FrameTimer::Frame& f : frames) out.push_back(figure(f));
  return out;
}
double Total(const FrameTimer::Frame& f) { return f.totalMs; }
double Logic(const FrameTimer::Frame& f) { return f.logicMs(); }
/// The game thread's own running time outside drawing: the machine's load
/// moves it far less than the wall time, so it judges a change to the logic.
double LogicCpu(const FrameTimer::Frame& f) { return f.logicCpuMs; }

/// Bytes the allocator has handed out and not had back.
double HeapMegabytes() {
  // Large blocks that malloc maps on their own are counted in hblkhd and not in uordblks, so the
  // sum of both is needed.
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd) / kBytesPerMegabyte;
}

/// A line of /proc/self/status, in MiB.
double StatusMegabytes(std::string_view field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // The field is passed with its colon. For "VmRSS:" and a line holding 204800 kB, strtod skips
    // the blanks, stops before the unit and the result is 200. A field that is not there reads as
    // 0.
    if (line.starts_with(field)) {
      constexpr double kKilobytesPerMegabyte = 1024;
      return std::strtod(line.c_str() + field.size() + 1, nullptr) / kKilobytesPerMegabyte;
    }
  }
  return 0;
}

}  // namespace

// Opens all the levels one after another in a single bench that has no GL context. The result has
// one entry per map name, in the order in which the maps first turn up.
std::vector<LevelChoice> HeaviestLevels() {
  WorkbenchOptions options;
  options.fps = kFps;
  Workbench bench(options);
  const std::vector<std::string> maps = MapsOfLevels(bench);
  struct Weight {
    size_t triangles = 0, objects = 0;
  };
  std::vector<LevelChoice> choices;
  // Runs parallel to choices: heaviest[i] is the weight of choices[i], so both must grow together.
  std::vector<Weight> heaviest;
  for (int level = 1; level <= kLevels; ++level) {
    OpenLevel(bench, level);
    // The level runs briefly before it is weighed, so objects made in its first frames are counted
    // too.
    Do(bench, "wait 0.1");
    Weight weight;
    weight.objects = bench.engine().runtime().objectCount();
    for (MeshRenderer* renderer : FindObjectsOfType<MeshRenderer>()) {
      // Disabled renderers add nothing, nor do those without a mesh. A mesh shared by three
      // enabled renderers counts three times: 500 triangles become 1500.
      if (!renderer->enabled()) continue;
      if (std::shared_ptr<Mesh> mesh = renderer->mesh()) weight.triangles += mesh->triangleCount();
    }
    Note(fmt::format("{:>16}, level {:>2}: {:>7} triangles, {:>5} objects", maps[level], level,
                     weight.triangles, weight.objects));
    auto same = std::find_if(choices.begin(), choices.end(),
                             [&](const LevelChoice& c) { return c.map == maps[level]; });
    if (same == choices.end()) {
      choices.push_back({level, maps[level]});
      heaviest.push_back(weight);
      continue;
    }
    Weight& best = heaviest[static_cast<size_t>(same - choices.begin())];
    // With equal triangles the object count decides: 9000 triangles and 320 objects replace 9000
    // and 300. A complete tie keeps the earlier level.
    if (weight.triangles > best.triangles ||
        (weight.triangles == best.triangles && weight.objects > best.objects)) {
      best = weight;
      same->level = level;
    }
  }
  return choices;
}

// One bench and one timer serve all the levels, so the timer is cleared for each. Every level adds
// five figures whose keys end in its number.
std::vector<Figure> MeasureFrames(const MeasureOptions& options) {
  DrawnBench drawn;
  Workbench& bench = *drawn.bench;
  FrameTimer timer(bench.engine());
  std::vector<Figure> figures;
  for (const LevelChoice& choice : options.levels) {
    OpenLevel(bench, choice.level);
    Driver driver(bench);
    const long long frames = bench.FramesFor(options.playSeconds);
    timer.Clear();
    for (long long i = 0; i < kSettleFrames + frames; ++i) {
      // With 900 frames to play the loop runs to 930; frames 0 to 29 are timed as well, then
      // thrown away here, so the percentiles cover play alone.
      if (i == kSettleFrames) timer.Clear();
      // Any result but kPlaying ends the sample early, and the figures then rest on the frames
      // gathered so far.
      if (driver.Step() != Driver::Result::kPlaying) break;
    }
    const RenderStats& stats = bench.app().renderer().stats();
    Note(
        fmt::format("{}: {} frames; the last drew {} calls, {} triangles ({} of them in the "
                    "shadow map, from {} casters), {} cameras",
                    LevelLabel(choice), timer.frames().size(), stats.drawCalls, stats.triangles,
                    stats.shadowTriangles, stats.shadowCasters, stats.cameras));
    const std::string key = fmt::format("{}", choice.level);
    const std::vector<double> totals = Each(timer.frames(), Total);
    const std::vector<double> logic = Each(timer.frames(), Logic);
    // The last member, higherIsBetter, is left out and stays false, which makes the target a
    // ceiling.
    figures.push_back({"frame-median-" + key, "frame, median: " + LevelLabel(choice),
                       Percentile(totals, 0.5), "ms", kFrameMedianMs});
    figures.push_back({"frame-p99-" + key, "frame, 99th percentile: " + LevelLabel(choice),
                       Percentile(totals, 0.99), "ms", kFrameP99Ms});
    figures.push_back({"logic-median-" + key, "logic and physics, median: " + LevelLabel(choice),
                       Percentile(logic, 0.5), "ms", kLogicMs});
    figures.push_back({"logic-p99-" + key, "logic and physics, 99th pct: " + LevelLabel(choice),
                       Percentile(logic, 0.99), "ms", kLogicMs});
    figures.push_back({"logic-cpu-" + key,
                       "logic and physics, median CPU time: " + LevelLabel(choice),
                       Percentile(Each(timer.frames(), LogicCpu), 0.5), "ms", kLogicMs});
  }
  return figures;
}

// Uses a plain Workbench without a GL context, so the ratio reflects the simulation and not the
// drawing.
std::vector<Figure> MeasureRealTime(const MeasureOptions& options) {
  WorkbenchOptions benchOptions;
  benchOptions.fps = kFps;
  Workbench bench(benchOptions);
  FrameTimer timer(bench.engine());
  std::vector<Figure> figures;
  constexpr double kLongestPlay = 120;  ///< simulated seconds
  for (const LevelChoice& choice : options.levels) {
    OpenLevel(bench, choice.level);
    Driver driver(bench);
    const long long frames = bench.FramesFor(kLongestPlay);
    long long played = 0;
    timer.Clear();
    const double start = SteadySeconds();
    while (played < frames && driver.Step() == Driver::Result::kPlaying) ++played;
    // Includes the driver's thinking and is only reported in the note; the figure uses the sum of
    // the timed frames.
    const double wall = SteadySeconds() - start;
    // The driver's own thinking between frames is no part of the game.
    double game = 0;
    for (const FrameTimer::Frame& f : timer.frames()) game += f.totalMs / 1000;
    const double simulated = static_cast<double>(played) / kFps;
    Note(fmt::format("{}: {:.1f} s played in {:.2f} s of frames ({:.2f} s with the driver), {}",
                     LevelLabel(choice), simulated, game, wall, driver.doing()));
    // 7200 frames at 60 per second are 120 simulated seconds; if they took 3 s, the figure is 40,
    // above the target of 30. The closing true makes that target a floor.
    figures.push_back({fmt::format("realtime-{}", choice.level),
                       "no drawing, x real time: " + LevelLabel(choice), simulated / game, "x",
                       kRealTimes, true});
  }
  return figures;
}

std::vector<Figure> MeasureLoading(const MeasureOptions& options) {
  DrawnBench drawn;
  Workbench& bench = *drawn.bench;
  FrameTimer timer(bench.engine());
  SceneManager& scenes = bench.engine().scenes();
  std::vector<Figure> figures;
  for (const LevelChoice& choice : options.levels) {
    // Every load starts from the same scene, so a level is not measured against whatever the one
    // before it left open.
    Do(bench, "load Garage");
    Do(bench, "wait 1");
    ChooseLevel(choice.level);
    // Calls the game's own entry point instead of the load command, so the change passes through
    // the loading screen.
    Loading::LoadScene("ingame", Loading::kLoadingScene);
    // The curtain and the loading screen's own second are fixed delays: the
    // clock starts when the loading screen asks for the level.
    const long long limit = bench.FramesFor(kLoadingTimeout);
    // Carried on from the first loop into the second: frames spent waiting for the loading screen
    // leave fewer for the level.
    long long frame = 0;
    for (; frame < limit; ++frame) {
      bench.Frame();
      Loading* loading = FindObjectOfType<Loading>();
      // There may be no Loading object yet while the loading scene is still on its way, hence the
      // null check.
      if (loading && loading->isStart) break;
    }
    const double start = SteadySeconds();
    timer.Clear();
    for (; frame < limit && scenes.activeSceneName() != "ingame"; ++frame) bench.Frame();
    bench.Frame();  // the first frame that draws the level
    const double seconds = SteadySeconds() - start;
    // Running out of frames in either loop ends here, so a load that was cut short never becomes a
    // figure.
    if (scenes.activeSceneName() != "ingame") throw std::runtime_error("the level never opened");
    const std::vector<double> totals = Each(timer.frames(), Total);
    // max_element returns the end of an empty list, which must not be dereferenced.
    const double longest = totals.empty() ? 0 : *std::max_element(totals.begin(), totals.end());
    Note(fmt::format("{}: loaded in {:.3f} s over {} frames, the longest {:.1f} ms",
                     LevelLabel(choice), seconds, totals.size(), longest));
    const std::string key = fmt::format("{}", choice.level);
    figures.push_back({"load-" + key, "loading, beyond fixed delays: " + LevelLabel(choice),
                       seconds, "s", kLoadSeconds});
    figures.push_back({"load-frame-" + key, "loading, longest frame: " + LevelLabel(choice),
                       longest / 1000, "s", kLoadSeconds});
  }
  return figures;
}

// Growth is the difference between two readings in the same scene, so options.sceneChanges has to
// reach kWarmChanges for the first reading to be taken.
std::vector<Figure> MeasureMemory(const MeasureOptions& options) {
  DrawnBench drawn;
  Workbench& bench = *drawn.bench;
  // Menus and a level of each map in turn, as a player goes round.
  std::vector<std::string> tour;
  for (const LevelChoice& choice : options.levels) {
    tour.push_back(fmt::format("level {}", choice.level));
    tour.push_back("Garage");
  }
  tour.push_back("Cover");
  tour.push_back("SceneSelect");
  double warmHeap = 0, warmResident = 0;
  size_t warmObjects = 0;
  for (int change = 1; change <= options.sceneChanges; ++change) {
    // change counts from 1, the tour from 0. With two levels the tour has six stops, so change 10
    // gives index 9 % 6 = 3, the second Garage.
    const std::string& next = tour[static_cast<size_t>(change - 1) % tour.size()];
    if (next.starts_with("level ")) {
      // The first six characters are "level ", so the number starts at position 6.
      OpenLevel(bench, std::stoi(next.substr(6)));
    } else {
      Do(bench, "load " + next);
    }
    for (int i = 0; i < kFramesPerScene; ++i) bench.Frame();
    if (change == kWarmChanges) {
      warmHeap = HeapMegabytes();
      warmResident = StatusMegabytes("VmRSS:");
      warmObjects = bench.engine().runtime().objectCount();
    }
  }
  // Back where the warm figures were taken, so the same scene is compared.
  const std::string& warmScene = tour[static_cast<size_t>(kWarmChanges - 1) % tour.size()];
  if (warmScene.starts_with("level ")) {
    OpenLevel(bench, std::stoi(warmScene.substr(6)));
  } else {
    Do(bench, "load " + warmScene);
  }
  for (int i = 0; i < kFramesPerScene; ++i) bench.Frame();
  const double heap = HeapMegabytes();
  const double resident = StatusMegabytes("VmRSS:");
  Note(
      fmt::format("after {} changes: heap {:.1f} MiB (after {}: {:.1f}), resident {:.1f} MiB "
                  "({:.1f}), objects {} ({})",
                  options.sceneChanges + 1, heap, kWarmChanges, warmHeap, resident, warmResident,
                  bench.engine().runtime().objectCount(), warmObjects));
  // VmHWM is the high-water mark of the whole process, so work done in it before this call counts
  // as well. Growth may be negative: from 82 to 81.5 MiB gives -0.5, which meets the target of 0.
  return {
      {"memory-peak", "peak memory (resident)", StatusMegabytes("VmHWM:"), "MiB", kPeakMb},
      {"memory-growth", fmt::format("heap growth over {} scene changes", options.sceneChanges),
       heap - warmHeap, "MiB", kGrowthMb},
      // The heap figure sees only the main thread's arena; the resident size
      // sees everything, the GL driver's memory too.
      {"memory-resident-growth",
       fmt::format("resident growth over {} scene changes", options.sceneChanges),
       resident - warmResident, "MiB", kGrowthMb},
  };
}

}  // namespace tipper
