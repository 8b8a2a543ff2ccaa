#include "platform/allocator.h"

#include <malloc.h>

namespace tipper {

namespace {
constexpr int kTrimThreshold = 512 << 20;  ///< bytes free at the top before trimming
constexpr int kMmapThreshold = 32 << 20;   ///< blocks at least this large get their own mapping
}  // namespace

void TuneAllocator() {
  mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
  mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
}

void ReturnFreeMemory() { malloc_trim(0); }

}  // namespace tipper
