#pragma once

#include <cstdint>

namespace tipper {

/// The game's clocks. Game time is scaled by the time scale; real time is not.
/// The workbench drives it in fixed steps, the window from the wall clock.
class Clock {
 public:
  /// Each physics step is this much game time.
  static constexpr float kPhysicsStep = 0.02f;

  /// Begins a frame that lasted `realSeconds` of real time.
  void BeginFrame(double realSeconds);

  double time() const { return time_; }
  /// Whether game or real time has come to `moment`. Times summed from frames
  /// carry rounding that depends on how long the game has run, so a moment a
  /// whole number of frames away counts as reached on that frame, not the next.
  bool Reached(double moment) const { return time_ + kSlack >= moment; }
  bool ReachedUnscaled(double moment) const { return unscaledTime_ + kSlack >= moment; }
  float deltaTime() const { return deltaTime_; }
  double unscaledTime() const { return unscaledTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  /// Real seconds since start-up, as the log lines want them.
  double realtimeSinceStartup() const { return unscaledTime_; }
  long long frameCount() const { return frameCount_; }

  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

  /// Game time consumed by physics steps so far, and how far the frame lies
  /// between the last two steps (for drawing bodies interpolated).
  double physicsTime() const { return physicsTime_; }
  void AdvancePhysics() { physicsTime_ += kPhysicsStep; }
  /// Drops the part-step owed to the frames so far: the next physics step
  /// falls a whole step after now, whatever ran before.
  void RestartPhysicsSteps() { physicsTime_ = time_; }
  float physicsBlend() const;

  /// A frame's real time is capped so a stall does not run hundreds of steps.
  static constexpr double kMaxFrameSeconds = 0.1;
  /// Far below any frame, far above the rounding of hours of summed frames.
  static constexpr double kSlack = 1e-6;

 private:
  double time_ = 0;
  float deltaTime_ = 0;
  double unscaledTime_ = 0;
  float unscaledDeltaTime_ = 0;
  float timeScale_ = 1;
  long long frameCount_ = 0;
  double physicsTime_ = 0;
};

}  // namespace tipper
