/*
 * Tests bounding boxes against a view volume, a shadow map and the ranges of lamps. The answers
 * lean towards yes: a box may pass although nothing of it is inside, and the two light tests add
 * small margins. An empty box fails the view test but passes the shadow test, and passes the lamp
 * test if there is a lamp.
 */
#include "engine/render/culling.h"

#include <limits>

namespace tipper {

Frustum Frustum::FromMatrix(const Mat4& m) {
  // Rows of the matrix: glm stores columns, so row i is (m[0][i], m[1][i], ...).
  auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  Frustum f;
  // Inside clip space x >= -w, so w + x is not negative on the inner side of this plane. The other
  // five follow in the same way from x, y and z.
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
    // The box's half-size along the normal: extents (1, 2, 3) and normal (0, 1, 0) give 2.
    const float reach = glm::dot(glm::abs(n), e);
    if (glm::dot(n, c) + p.w < -reach) return false;
  }
  return true;
}

bool ReachesShadowMap(const Bounds& bounds, float offset, const Mat4& shadowMatrix) {
  if (bounds.empty()) return true;
  const Vec3 lo = bounds.min - Vec3(offset), hi = bounds.max + Vec3(offset);
  // A hair of texture space, against rounding between here and the shader.
  constexpr float kMargin = 1e-3f;
  Vec3 least(std::numeric_limits<float>::max()), most(-std::numeric_limits<float>::max());
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3 p(corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z);
    // There is no divide by w, so the matrix has to be affine, as an orthographic light's is.
    const Vec3 t = Vec3(shadowMatrix * Vec4(p, 1));
    least = glm::min(least, t);
    most = glm::max(most, t);
  }
  // Only the far end of the depth is tested: a box wholly before depth 0 still counts.
  return most.x > -kMargin && least.x < 1 + kMargin && most.y > -kMargin && least.y < 1 + kMargin &&
         least.z < 1 + kMargin;
}

bool ReachesLamp(const Bounds& bounds, std::span<const Vec4> lamps) {
  if (bounds.empty()) return !lamps.empty();
  for (const Vec4& lamp : lamps) {
    // A centimetre and a thousandth more, against rounding.
    if (bounds.Distance(Vec3(lamp)) < lamp.w * 1.001f + 0.01f) return true;
  }
  return false;
}

}  // namespace tipper
