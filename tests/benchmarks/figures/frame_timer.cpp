#include "frame_timer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/scene/engine.h"

namespace tipper {

namespace {

double NowMs() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

/// The time this thread has run: unlike the wall clock, it does not count
/// the moments the machine's other work held the thread up.
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  constexpr double kMsPerSecond = 1e3, kNsPerMs = 1e6;
  return static_cast<double>(t.tv_sec) * kMsPerSecond + static_cast<double>(t.tv_nsec) / kNsPerMs;
}

}  // namespace

FrameTimer::FrameTimer(Engine& engine) : engine_(engine) {
  // Added after every system of the game, each runs last in its phase.
  systems_.push_back(engine_.AddSystem(Phase::kInput, [this] {
    begin_ = NowMs();
    beginCpu_ = ThreadCpuMs();
    drawBegin_ = drawEnd_ = 0;
    drawBeginCpu_ = drawEndCpu_ = 0;
  }));
  systems_.push_back(engine_.AddSystem(Phase::kLayout, [this] {
    drawBegin_ = NowMs();
    drawBeginCpu_ = ThreadCpuMs();
  }));
  systems_.push_back(engine_.AddSystem(Phase::kDraw, [this] {
    drawEndCpu_ = ThreadCpuMs();
    drawEnd_ = NowMs();
  }));
  systems_.push_back(engine_.AddSystem(Phase::kCommit, [this] {
    if (begin_ == 0) return;
    const double drawnCpu = drawEnd_ > drawBegin_ ? drawEndCpu_ - drawBeginCpu_ : 0;
    frames_.push_back({NowMs() - begin_, drawEnd_ > drawBegin_ ? drawEnd_ - drawBegin_ : 0,
                       ThreadCpuMs() - beginCpu_ - drawnCpu});
  }));
}

FrameTimer::~FrameTimer() {
  for (int id : systems_) engine_.RemoveSystem(id);
}

double Percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  const auto rank =
      static_cast<size_t>(std::clamp(std::ceil(share * static_cast<double>(values.size())), 1.0,
                                     static_cast<double>(values.size())));
  std::nth_element(values.begin(), values.begin() + static_cast<long>(rank - 1), values.end());
  return values[rank - 1];
}

}  // namespace tipper
