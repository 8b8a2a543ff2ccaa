#pragma once

#include "engine/core/maths.h"

namespace tipper {

/// The size of the picture being drawn, in pixels. The app sets it from the
/// window each frame; without one it is the reference 1280x720.
namespace Screen {
IVec2 size();
void SetSize(IVec2 size);
inline int width() { return size().x; }
inline int height() { return size().y; }
}  // namespace Screen

}  // namespace tipper
