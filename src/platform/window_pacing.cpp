/*
 * Returns `now` while vsync seems to wait; without vsync, or once over half of 30 measured gaps
 * last under half a period (8.3 ms at 60 Hz), it spaces frames itself for good.
 */
#include "platform/window_pacing.h"

namespace tipper {

FramePacer::FramePacer(double targetHz, bool vsync) : period_(1 / targetHz), limiting_(!vsync) {}

double FramePacer::NextFrameAt(double now) {
  if (!limiting_) {
    if (last_ >= 0) {
      ++probed_;
      if (now - last_ < period_ * kFastShare) ++fast_;
    }
    last_ = now;
    if (probed_ < kProbeFrames) return now;
    limiting_ = fast_ * 2 > probed_;
    probed_ = fast_ = 0;
    if (!limiting_) return now;
    next_ = now;
  }
  next_ += period_;
  if (next_ < now) next_ = now;
  return next_;
}

}  // namespace tipper
