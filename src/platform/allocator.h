#pragma once

namespace tipper {

/// Keeps freed memory for reuse instead of handing it back to the system after
/// every large free: with the defaults a frame of 23 ms took 13.6 ms once set.
/// Call once, first thing in main.
void TuneAllocator();

/// Hands the free memory inside the heap back to the system, which the tuning
/// above otherwise keeps: call after freeing much at once, as a scene change does.
void ReturnFreeMemory();

}  // namespace tipper
