#include "platform/window_pacing.h"

#include <gtest/gtest.h>

namespace tipper {
namespace {

constexpr double kHz = 50;  // a period of 0.02 s

/// Runs frames that each take `work` seconds, sleeping as the pacer says;
/// returns the start times of the frames.
std::vector<double> RunFrames(FramePacer& pacer, int frames, double work, double start = 0) {
  std::vector<double> starts;
  double now = start;
  for (int i = 0; i < frames; ++i) {
    starts.push_back(now);
    now = std::max(now + work, pacer.NextFrameAt(now + work));
  }
  return starts;
}

TEST(FramePacerTest, WithoutVsyncFramesStartOnePeriodApartAndAStallDoesNotRace) {
  FramePacer pacer(kHz, false);
  EXPECT_TRUE(pacer.limiting());
  std::vector<double> starts = RunFrames(pacer, 5, 0.002);
  for (size_t i = 1; i < starts.size(); ++i) EXPECT_NEAR(starts[i] - starts[i - 1], 0.02, 1e-9);

  // The next frame starts a period after the last and stalls for 0.1 s: the
  // one after starts at once, and the pace resumes from there.
  double stalledStart = starts.back() + 0.02;
  double stalledEnd = stalledStart + 0.1;
  EXPECT_DOUBLE_EQ(pacer.NextFrameAt(stalledEnd), stalledEnd);
  EXPECT_DOUBLE_EQ(pacer.NextFrameAt(stalledEnd + 0.001), stalledEnd + 0.02);
}

TEST(FramePacerTest, VsyncIsTrustedUntilFramesComeFasterThanTheDisplay) {
  FramePacer held(kHz, true);
  RunFrames(held, 10 * FramePacer::kProbeFrames, 0.02);
  EXPECT_FALSE(held.limiting()) << "frames held by the display need no limit";

  FramePacer ignored(kHz, true);
  std::vector<double> starts = RunFrames(ignored, FramePacer::kProbeFrames + 5, 0.001);
  EXPECT_TRUE(ignored.limiting());
  EXPECT_NEAR(starts.back() - starts[starts.size() - 2], 0.02, 1e-9);
}

}  // namespace
}  // namespace tipper
