#pragma once

#include "engine/core/maths.h"

namespace tipper {

/// The size of the picture being drawn, in pixels: the drawable size the window
/// last reported through the input, or the reference 1280x720 until then. The
/// canvas lays out for it, the renderer draws at it.
namespace Screen {
IVec2 size();
void SetSize(IVec2 size);
inline int width() { return size().x; }
inline int height() { return size().y; }
}  // namespace Screen

}  // namespace tipper
