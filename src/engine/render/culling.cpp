#include "engine/render/culling.h"

namespace tipper {

Frustum Frustum::FromMatrix(const Mat4& m) {
  // Rows of the matrix: glm stores columns, so row i is (m[0][i], m[1][i], ...).
  auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  Frustum f;
  f.planes[0] = row(3) + row(0);
  f.planes[1] = row(3) - row(0);
  f.planes[2] = row(3) + row(1);
  f.planes[3] = row(3) - row(1);
  f.planes[4] = row(3) + row(2);
  f.planes[5] = row(3) - row(2);
  for (Vec4& p : f.planes) {
    const float length = glm::length(Vec3(p));
    if (length > 0) p /= length;
  }
  return f;
}

bool Frustum::Intersects(const Bounds& bounds) const {
  if (bounds.empty()) return false;
  const Vec3 c = bounds.center(), e = bounds.extents();
  for (const Vec4& p : planes) {
    const Vec3 n(p);
    const float reach = glm::dot(glm::abs(n), e);
    if (glm::dot(n, c) + p.w < -reach) return false;
  }
  return true;
}

}  // namespace tipper
