#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string_view>

#include "app/game_app.h"
#include "platform/window_pacing.h"
#include "workbench/command_table.h"
#include "workbench/frame_stats.h"
#include "workbench/options.h"
#include "workbench/outbox.h"

namespace tipper {

class SceneObject;

/// The makers' tool around the game: reads commands, runs them against the
/// game and answers each with one line of JSON. Time moves only inside a
/// command, one frame of 1/fps simulated seconds at a time.
class Workbench {
 public:
  /// With a window, frames run on the real clock, limited to --fps, and draw into it.
  explicit Workbench(WorkbenchOptions options, std::unique_ptr<Window> window = nullptr);
  ~Workbench();
  Workbench(const Workbench&) = delete;
  Workbench& operator=(const Workbench&) = delete;

  /// Runs one command line; nothing for a blank line or a comment.
  std::optional<Reply> Execute(std::string_view line);
  /// Answers every line of `in` on `out`; with `stopAtFailure` (a SCRIPT) up to
  /// the first failure. Returns the exit code: 1 when it stopped at a failure.
  int Run(std::istream& in, std::ostream& out, bool stopAtFailure);

  GameApp& app() { return *app_; }
  Engine& engine() { return app_->engine(); }
  const WorkbenchOptions& options() const { return options_; }
  CommandTable& commands() { return commands_; }
  FrameStats& stats() { return stats_; }
  Outbox& outbox() { return outbox_; }

  /// The game starts at the first frame, so preferences written before it are
  /// there at start-up.
  void Frame();
  /// Frames run so far.
  long long frames() const { return frames_; }
  /// Whole frames that `seconds` of simulated time take, at least none.
  long long FramesFor(double seconds) const;
  /// A scene the maker opens or builds replaces the game's first one.
  void TakeOverStart() { started_ = true; }

  /// From now on each scene that replaces the others starts the randomness
  /// from `seed` again, so a level draws as it does opened first.
  void SeedEachScene(uint64_t seed);

  /// An object by names from a scene root joined by "/", inactive ones too.
  SceneObject* Find(std::string_view path) const;

 private:
  WorkbenchOptions options_;
  std::optional<std::filesystem::path> freshHome_;
  Outbox outbox_;
  std::unique_ptr<GameApp> app_;
  CommandTable commands_;
  FrameStats stats_;
  bool started_ = false;
  int seedListener_ = -1;
  long long frames_ = 0;
  std::unique_ptr<FramePacer> pacer_;  ///< only with a window
  double lastFrame_ = 0;               ///< seconds on the steady clock
  double layoutEnd_ = 0;               ///< seconds on the steady clock
  double drawEnd_ = 0;
};

}  // namespace tipper
