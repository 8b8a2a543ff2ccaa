/*
 * Owns a game and runs command lines against it. Run reads lines and passes each to Execute, which
 * splits it, looks up the command, checks its word count and calls its handler; handlers move the
 * game on through Frame. Frame steps the game once and divides the time spent into logic and
 * drawing, using marks set by two systems that the constructor adds.
 */
#include "workbench/workbench.h"

#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <istream>
#include <ostream>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "platform/http.h"
#include "workbench/not_yet.h"
#include "workbench/words.h"

namespace tipper {

namespace {

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

constexpr double kMillisecondsPerSecond = 1000;

std::filesystem::path MakeFreshHome() {
  std::error_code error;
  std::string pattern =
      (std::filesystem::temp_directory_path(error) / "tipper-workbench-XXXXXX").string();
  // mkdtemp replaces the X's in place, so the pattern then holds the path of the new directory.
  if (!mkdtemp(pattern.data())) Log::Error("cannot make a temporary home at {}", pattern);
  return pattern;
}

}  // namespace

Workbench::Workbench(WorkbenchOptions options, std::unique_ptr<Window> window)
    : options_(std::move(options)) {
  // Settled before the app is built from these options. freshHome_ is set only here, so the
  // destructor deletes a home made here and leaves one named in the options alone.
  if (!options_.game.home) {
    freshHome_ = MakeFreshHome();
    options_.game.home = freshHome_;
  }
  // Headless, every sound still plays and ends, unheard.
  options_.game.sound = window ? AudioOutput::kDevice : AudioOutput::kSilent;
  // The window is moved into the app just below, so everything that asks about it comes first.
  if (window || options_.paced)
    pacer_ = std::make_unique<FramePacer>(options_.fps, window && window->vsync());
  app_ = std::make_unique<GameApp>(options_.game, std::move(window));
  // With no window to report a size, the one in the options is fed in as an event.
  if (!app_->window()) app_->input().Push(ResizeEvent{{options_.width, options_.height}});
  if (options_.trust) Http().SetExtraTrustFile(*options_.trust);
  // The game's now starts at --date and moves on with the simulated clock.
  DateTime start = options_.date ? *options_.date : LocalNow();
  SetSimulatedNow(start, [this] { return engine().runtime().clock().unscaledTime(); });
  // Added after every system of the game, these run last in their phases: what
  // lies between them is the drawing.
  engine().AddSystem(Phase::kLayout, [this] { layoutEnd_ = SteadySeconds(); });
  engine().AddSystem(Phase::kDraw, [this] { drawEnd_ = SteadySeconds(); });

  AddTimeCommands(commands_);
  AddScreenCommands(commands_);
  AddInputCommands(commands_);
  AddDrawCommands(commands_);
  AddDeviceCommands(commands_);
  AddSceneCommands(commands_);
  AddComponentCommands(commands_);
  AddDriveCommands(commands_);
}

Workbench::~Workbench() {
  // The simulated date reads the clock through app_, so it has to go before the app does. The
  // temporary home goes last, once the game that used it is gone.
  UseSystemNow();
  app_.reset();
  if (freshHome_) {
    std::error_code error;
    std::filesystem::remove_all(*freshHome_, error);
  }
}

void Workbench::SeedEachScene(uint64_t seed) {
  SceneManager& scenes = engine().scenes();
  // Dropping the earlier listener leaves only the newest seed in force; -1 means none was added
  // yet.
  if (seedListener_ >= 0) scenes.sceneStarting.RemoveListener(seedListener_);
  seedListener_ = scenes.sceneStarting.AddListener(
      [this, seed](const std::string&) { engine().runtime().random().Seed(seed); });
}

void Workbench::Frame() {
  // TakeOverStart sets the same flag, which makes the first frame skip Boot. Boot runs before the
  // timing begins and so stays out of the figures.
  if (!started_) {
    started_ = true;
    app_->Boot();
  }
  double begin = SteadySeconds();
  // Cleared so that a frame in which either system does not run counts no drawing time, instead of
  // using marks from the frame before.
  layoutEnd_ = drawEnd_ = 0;
  if (pacer_) {
    // The real clock: the frame lasts as long as it really took.
    app_->PumpWindowEvents();
    // The first paced frame has no earlier one to measure from and takes the nominal 1/fps.
    app_->Step(lastFrame_ > 0 ? begin - lastFrame_ : 1.0 / options_.fps);
    lastFrame_ = begin;
  } else {
    app_->Step(1.0 / options_.fps);
  }
  double end = SteadySeconds();
  // If layout ends 4 ms into the frame, drawing at 10 ms and the step at 11 ms, drawing gets 6 ms
  // and logic the other 5.
  double drawSeconds = drawEnd_ > layoutEnd_ && layoutEnd_ > 0 ? drawEnd_ - layoutEnd_ : 0;
  stats_.Add((end - begin - drawSeconds) * kMillisecondsPerSecond,
             drawSeconds * kMillisecondsPerSecond);
  ++frames_;
  if (pacer_) {
    // The sleep comes after the figures are taken, so waiting is not counted as work; it does
    // lengthen the time the next paced step is given.
    double next = pacer_->NextFrameAt(SteadySeconds());
    double wait = next - SteadySeconds();
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
  }
}

long long Workbench::FramesFor(double seconds) const {
  // A hair below a whole frame counts as that frame: 0.1 s at 30 fps is 3, not 4.
  constexpr double kSlack = 1e-6;
  // Other fractions round up to cover the time asked for: 0.11 s at 30 fps is 3.3 frames, so 4.
  return std::max(0LL, static_cast<long long>(std::ceil(seconds * options_.fps - kSlack)));
}

SceneObject* Workbench::Find(std::string_view path) const {
  if (path.starts_with('/')) path.remove_prefix(1);
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (Scene* scene : app_->engine().runtime().scenes()) {
    for (SceneObject* root : scene->roots()) {
      // For "/a/b/c" the root must be named a, and "b/c" is looked up below it. Roots may share a
      // name: when one lacks the child, the search goes on to the next.
      if (root->name() != first) continue;
      if (slash == std::string_view::npos) return root;
      if (SceneObject* found = root->FindChild(path.substr(slash + 1))) return found;
    }
  }
  return nullptr;
}

std::optional<Reply> Workbench::Execute(std::string_view line) {
  std::string error;
  std::optional<std::vector<std::string>> words = SplitWords(line, &error);
  if (!words) return Reply::Fail("cannot read the line: " + error);
  if (words->empty()) return std::nullopt;
  const std::string& name = words->front();
  const Command* command = commands_.Find(name);
  if (!command) {
    if (std::optional<std::string> later = NotYetAvailable(name)) return Reply::Fail(*later);
    return Reply::Fail("unknown command \"" + name + "\"");
  }
  // A view into `words`, which therefore has to live until the handler returns.
  Words rest = Words(*words).subspan(1);
  if (rest.size() < command->minWords || rest.size() > command->maxWords) {
    return Reply::Fail("usage: " + command->usage);
  }
  // A standard exception from a handler becomes a failed reply, so Run can go on to the next line.
  try {
    return command->run(*this, rest);
  } catch (const std::exception& e) {
    return Reply::Fail(name + " failed: " + e.what());
  }
}

int Workbench::Run(std::istream& in, std::ostream& out, bool stopAtFailure) {
  std::string line;
  while (std::getline(in, line)) {
    std::optional<Reply> reply = Execute(line);
    if (!reply) continue;
    // Flushed per reply, so a program on the other end of a pipe can read each answer before it
    // sends the next line.
    out << reply->Line() << '\n' << std::flush;
    if (!reply->ok && stopAtFailure) return 1;
  }
  return 0;
}

}  // namespace tipper
