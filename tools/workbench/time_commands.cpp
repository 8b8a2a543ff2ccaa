/*
 * Handlers for the commands that run frames for a time or until a scene is active, restart the
 * randomness, and report figures. AddTimeCommands registers them with the least and most words
 * each takes. Workbench::Execute checks those limits first, which is why a handler may read
 * words[0] unchecked. Here, game time passes only through bench.Frame(), in counts that come from
 * FramesFor.
 */
#include <cmath>
#include <string>

#include "engine/core/runtime.h"
#include "engine/render/renderer.h"
#include "workbench/command_table.h"
#include "workbench/workbench.h"

namespace tipper {

namespace {

constexpr double kDefaultUntilSeconds = 30;

/// Seconds as a command word; nothing for anything else or a negative amount.
std::optional<double> ReadSeconds(const std::string& word) {
  Json value = WordValue(word);
  // NaN would pass the test for a negative amount, so the finite check has to stop it, as it does
  // infinity: the result is later turned into a whole number of frames.
  if (!value.IsNumber() || !std::isfinite(value.AsNumber()) || value.AsNumber() < 0) {
    return std::nullopt;
  }
  return value.AsNumber();
}

Reply WaitCommand(Workbench& bench, Words words) {
  std::optional<double> seconds = ReadSeconds(words[0]);
  if (!seconds) return Reply::Fail("wait takes seconds, as 2.5");
  // The count is fixed before the first frame runs: 2.5 s at 30 fps is 75 frames, and 0 s runs
  // none and still succeeds.
  for (long long i = bench.FramesFor(*seconds); i > 0; --i) bench.Frame();
  return Reply::Ok();
}

Reply UntilCommand(Workbench& bench, Words words) {
  // Waiting for text is a table entry of its own, which gets the words after "text".
  if (words[0] == "text") {
    const Command* text = bench.commands().Find("until-text");
    return text->run(bench, words.subspan(1));
  }
  if (words[0] != "scene" || words.size() < 2) {
    return Reply::Fail("usage: until scene NAME [SECONDS]");
  }
  const std::string& name = words[1];
  double seconds = kDefaultUntilSeconds;
  if (words.size() == 3) {
    std::optional<double> given = ReadSeconds(words[2]);
    if (!given) return Reply::Fail("until takes seconds, as 10");
    seconds = *given;
  }
  SceneManager& scenes = bench.engine().scenes();
  long long frames = bench.FramesFor(seconds);
  // The name is tested before each frame, so a scene already active costs no frame. One reached by
  // the very last frame ends the loop on the count, and the test below still finds it.
  for (long long i = 0; i < frames && scenes.activeSceneName() != name; ++i) bench.Frame();
  if (scenes.activeSceneName() == name) return Reply::Ok();
  return Reply::Fail("scene \"" + name + "\" was not reached in " + Json(seconds).Dump() +
                     " s; the scene is \"" + scenes.activeSceneName() + "\"");
}

/// Starts the one source of randomness again from a seed, as at launch; with
/// "scenes", also at each scene that replaces the others.
Reply SeedCommand(Workbench& bench, Words words) {
  Json value = WordValue(words[0]);
  // A fraction differs from its floor: 7.5 floors to 7 and is refused.
  if (!value.IsNumber() || value.AsNumber() < 0 ||
      value.AsNumber() != std::floor(value.AsNumber())) {
    return Reply::Fail("seed takes a whole number, as 7");
  }
  if (words.size() == 2 && words[1] != "scenes") return Reply::Fail("usage: seed N [scenes]");
  const auto seed = static_cast<uint64_t>(value.AsNumber());
  bench.engine().runtime().random().Seed(seed);
  if (words.size() == 2) bench.SeedEachScene(seed);
  return Reply::Ok();
}

/// Figures shown to a useful precision: a thousandth of a millisecond, a
/// tenth of a MiB. Dividing last prints the decimal itself.
double Rounded(double value, double stepsPerUnit) {
  // With 1000 steps per unit, 16.66667 becomes 16667 steps and prints as 16.667.
  return std::round(value * stepsPerUnit) / stepsPerUnit;
}
constexpr double kStepsPerMillisecond = 1000;
constexpr double kStepsPerMegabyte = 10;

Reply StatsCommand(Workbench& bench, Words) {
  FrameStats::Figures figures = bench.stats().Take();
  Json reply = Json::Object();
  reply.Set("frames", figures.frames);
  reply.Set("logicMs", Rounded(figures.logicMs, kStepsPerMillisecond));
  reply.Set("drawMs", Rounded(figures.drawMs, kStepsPerMillisecond));
  reply.Set("worstMs", Rounded(figures.worstMs, kStepsPerMillisecond));
  // These counts are read from the renderer and the runtime as they stand now; the command runs no
  // frame of its own.
  const RenderStats& drawn = bench.app().renderer().stats();
  reply.Set("drawCalls", drawn.drawCalls);
  reply.Set("triangles", drawn.triangles);
  reply.Set("objects", static_cast<int64_t>(bench.engine().runtime().objectCount()));
  reply.Set("rssMb", Rounded(ResidentMegabytes(), kStepsPerMegabyte));
  return Reply::Ok(reply);
}

}  // namespace

// The limits leave out the command name itself. "until" accepts a single word, so its handler
// checks the count before it reads a scene name.
void AddTimeCommands(CommandTable& table) {
  table.Add("wait", {"wait SECONDS", 1, 1, WaitCommand});
  table.Add("until", {"until scene NAME [SECONDS]", 1, 3, UntilCommand});
  table.Add("seed", {"seed N [scenes]", 1, 2, SeedCommand});
  table.Add("stats", {"stats", 0, 0, StatsCommand});
}

}  // namespace tipper
