#include "frame_timer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/scene/engine.h"

namespace tipper {

namespace {

double NowMs() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

FrameTimer::FrameTimer(Engine& engine) : engine_(engine) {
  // Added after every system of the game, each runs last in its phase.
  systems_.push_back(engine_.AddSystem(Phase::kInput, [this] {
    begin_ = NowMs();
    drawBegin_ = drawEnd_ = 0;
  }));
  systems_.push_back(engine_.AddSystem(Phase::kLayout, [this] { drawBegin_ = NowMs(); }));
  systems_.push_back(engine_.AddSystem(Phase::kDraw, [this] { drawEnd_ = NowMs(); }));
  systems_.push_back(engine_.AddSystem(Phase::kCommit, [this] {
    if (begin_ == 0) return;
    frames_.push_back({NowMs() - begin_, drawEnd_ > drawBegin_ ? drawEnd_ - drawBegin_ : 0});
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
