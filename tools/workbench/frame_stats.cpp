/*
 * Gathers the logic and draw time of each frame and boils them down to medians and a worst frame
 * when asked, and separately reads the memory this process holds. Taking the figures empties the
 * store, so each set covers just the frames since the one before.
 */
#include "workbench/frame_stats.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>

namespace tipper {

namespace {

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  size_t middle = values.size() / 2;
  // Afterwards nothing before the middle is greater than it, so the lower of two middle values is
  // the largest in front: {4, 1, 3, 2} gives 3 and 2, median 2.5. The list is a copy because this
  // reorders it.
  std::nth_element(values.begin(), values.begin() + static_cast<long>(middle), values.end());
  double upper = values[middle];
  if (values.size() % 2 == 1) return upper;
  double lower = *std::max_element(values.begin(), values.begin() + static_cast<long>(middle));
  return (lower + upper) / 2;
}

}  // namespace

void FrameStats::Add(double logicMs, double drawMs) {
  logic_.push_back(logicMs);
  draw_.push_back(drawMs);
  // Both parts of one frame are added before comparing, so a slow logic time and a slow draw time
  // from different frames are not put together.
  worst_ = std::max(worst_, logicMs + drawMs);
}

FrameStats::Figures FrameStats::Take() {
  Figures figures{static_cast<int>(logic_.size()), Median(logic_), Median(draw_), worst_};
  logic_.clear();
  draw_.clear();
  worst_ = 0;
  return figures;
}

double ResidentMegabytes() {
  constexpr double kBytesPerMegabyte = 1024.0 * 1024.0;
  // statm: total program size, then resident pages.
  std::ifstream statm("/proc/self/statm");
  long total = 0;
  long resident = 0;
  if (!(statm >> total >> resident)) return 0;
  // The count is in pages, so 25600 pages of 4096 bytes come to 100 MiB.
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
         kBytesPerMegabyte;
}

}  // namespace tipper
