#pragma once

#include <memory>

#include "engine/core/maths.h"

namespace tipper {

/// A GL ES 3.0 context with a drawable of its own and no window: for tests,
/// benchmarks and pictures taken with no display. Needs no X server (Mesa's
/// surfaceless platform). Current from creation until it is destroyed.
class OffscreenContext {
 public:
  /// Null, with the reason logged, when no context can be made. The drawable is
  /// RGB8 like the window's, or RGBA8 when asked.
  static std::unique_ptr<OffscreenContext> Create(IVec2 size, bool withAlpha = false);
  ~OffscreenContext();
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;

  IVec2 size() const { return size_; }
  void MakeCurrent();
  /// Waits until every GL command so far has run, as a swap would.
  void Finish();

 private:
  OffscreenContext() = default;
  struct Handles;
  std::unique_ptr<Handles> handles_;
  IVec2 size_{0};
};

}  // namespace tipper
