#pragma once

// Counts the program's allocations by replacing the global operator new and
// delete. Include it from exactly one source file of a program.

#include <atomic>
#include <cstdlib>
#include <new>

namespace tipper {

inline std::atomic<long long> allocationCount{0};

/// Allocations made so far by this program.
inline long long AllocationCount() { return allocationCount.load(std::memory_order_relaxed); }

}  // namespace tipper

// Not inlined, neither new nor delete: the compiler would otherwise see free()
// meet memory from new, or delete meet memory from malloc().
[[gnu::noinline]] void* operator new(std::size_t size) {
  tipper::allocationCount.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) { return operator new(size); }
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  tipper::allocationCount.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
