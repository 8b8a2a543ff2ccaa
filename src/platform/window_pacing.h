#pragma once

namespace tipper {

/// Keeps the game loop at most at the display's rate. Vsync is trusted until
/// frames come much faster than a display could show them (Xvfb accepts vsync and
/// never waits; a hidden window may stop waiting too); from then on the pacer
/// holds each frame to its period itself. Times are seconds on a steady clock.
class FramePacer {
 public:
  FramePacer(double targetHz, bool vsync);

  /// Called when a frame has ended; returns the time the next one may start
  /// (`now` when it may start at once). After a stall it starts again from
  /// `now` rather than racing to catch up.
  double NextFrameAt(double now);

  bool limiting() const { return limiting_; }
  double period() const { return period_; }

  /// Frames watched before deciding that vsync does not wait.
  static constexpr int kProbeFrames = 30;
  /// A frame shorter than this share of the period was not held by vsync.
  static constexpr double kFastShare = 0.5;

 private:
  double period_;
  bool limiting_;
  double last_ = -1;
  double next_ = 0;
  int probed_ = 0;
  int fast_ = 0;
};

}  // namespace tipper
