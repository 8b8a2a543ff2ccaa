#pragma once

#include <vector>

namespace tipper {

/// Frame times since the figures were last asked for.
class FrameStats {
 public:
  struct Figures {
    int frames = 0;
    double logicMs = 0;  ///< median
    double drawMs = 0;   ///< median
    double worstMs = 0;  ///< the longest whole frame
  };

  void Add(double logicMs, double drawMs);
  /// The figures since the last call, which starts afresh.
  Figures Take();

 private:
  std::vector<double> logic_;
  std::vector<double> draw_;
  double worst_ = 0;
};

/// Resident memory of this process, MiB; 0 when it cannot be read.
double ResidentMegabytes();

}  // namespace tipper
