#pragma once

#include "engine/core/maths.h"
#include "engine/render/mesh.h"

namespace tipper {

/// The six planes of a view volume, facing in.
struct Frustum {
  Vec4 planes[6];

  /// From a projection times view matrix (OpenGL clip space, -w..w).
  static Frustum FromMatrix(const Mat4& viewProjection);
  /// False only when the box lies wholly outside some plane.
  bool Intersects(const Bounds& bounds) const;
};

}  // namespace tipper
