/*
 * Keeps the current picture size and substitutes the reference size until a positive one is set.
 */
#include "engine/scene/screen.h"

#include "engine/core/runtime.h"

namespace tipper {

namespace {
constexpr IVec2 kReferenceSize{1280, 720};
AppStatic<IVec2> current;
}  // namespace

IVec2 Screen::size() {
  IVec2 value = *current;
  return value.x > 0 && value.y > 0 ? value : kReferenceSize;
}

// Each axis is raised to at least 1, so a 0x0 report becomes 1x1 rather than the reference size.
void Screen::SetSize(IVec2 size) { current = glm::max(size, IVec2(1)); }

}  // namespace tipper
