#pragma once

#include <vector>

namespace tipper {

class Engine;

/// Wall time of every frame and of its drawing, taken by systems at both ends
/// of the frame, so whatever drives the game between frames is left out; and
/// the time the thread ran outside the draw phase, which the machine's other
/// work moves far less than the wall time.
class FrameTimer {
 public:
  struct Frame {
    double totalMs = 0;
    double drawMs = 0;      ///< the draw phase, presenting included
    double logicCpuMs = 0;  ///< this thread running, outside the draw phase
    double logicMs() const { return totalMs - drawMs; }
  };

  explicit FrameTimer(Engine& engine);
  ~FrameTimer();
  FrameTimer(const FrameTimer&) = delete;
  FrameTimer& operator=(const FrameTimer&) = delete;

  const std::vector<Frame>& frames() const { return frames_; }
  void Clear() { frames_.clear(); }

 private:
  Engine& engine_;
  std::vector<int> systems_;
  std::vector<Frame> frames_;
  double begin_ = 0;
  double drawBegin_ = 0;
  double drawEnd_ = 0;
  double beginCpu_ = 0, drawBeginCpu_ = 0, drawEndCpu_ = 0;
};

/// The value below which `share` (0..1) of the values lie, by nearest rank.
double Percentile(std::vector<double> values, double share);

}  // namespace tipper
