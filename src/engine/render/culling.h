#pragma once

#include <span>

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

/// Whether any point of `bounds`, pushed out by `offset` metres, can land
/// inside a shadow map whose texture space (0..1 in x, y and depth) `shadowMatrix`
/// leads to; outside it a lookup gives full light. An empty box may land anywhere.
bool ReachesShadowMap(const Bounds& bounds, float offset, const Mat4& shadowMatrix);

/// Whether any point of `bounds` lies within the reach of some lamp, each given
/// as its position and, in w, its range; beyond it a lamp adds nothing. An
/// empty box may be anywhere.
bool ReachesLamp(const Bounds& bounds, std::span<const Vec4> lamps);

}  // namespace tipper
