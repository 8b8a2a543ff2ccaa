#include "engine/animation/two_bone_ik.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"

namespace tipper {

namespace {

/// Shorter than this (metres) a bone or a reach has no direction.
constexpr float kTiny = 1e-5f;
/// A fully straight limb cannot choose a bending plane; keep it a hair short.
constexpr float kReachMargin = 1e-4f;

/// The shortest turn taking direction `from` to direction `to`.
Quat FromTo(Vec3 from, Vec3 to) {
  from = Maths::Normalize(from);
  to = Maths::Normalize(to);
  if (from == Vec3(0) || to == Vec3(0)) return Quat(1, 0, 0, 0);
  const float cosine = std::clamp(glm::dot(from, to), -1.0f, 1.0f);
  if (cosine < -1 + kTiny) {
    // Half a turn about any axis square to `from`.
    Vec3 axis = glm::cross(from, Maths::kRight);
    if (glm::length(axis) < kTiny) axis = glm::cross(from, Maths::kUp);
    return glm::angleAxis(glm::pi<float>(), Maths::Normalize(axis));
  }
  const Vec3 axis = glm::cross(from, to);
  return glm::normalize(Quat(1 + cosine, axis.x, axis.y, axis.z));
}

/// A unit direction square to `axis`, as near `wanted` as can be.
Vec3 SquareTo(Vec3 axis, Vec3 wanted) {
  Vec3 v = Maths::ProjectOnPlane(wanted, axis);
  if (glm::length(v) < kTiny) v = Maths::ProjectOnPlane(Maths::kUp, axis);
  if (glm::length(v) < kTiny) v = Maths::ProjectOnPlane(Maths::kForward, axis);
  return Maths::Normalize(v);
}

}  // namespace

void SolveTwoBone(Transform& upper, Transform& lower, Transform& end, const TwoBoneGoal& goal) {
  const float positionWeight = Maths::Clamp01(goal.positionWeight);
  const float rotationWeight = Maths::Clamp01(goal.rotationWeight);
  if (positionWeight > 0) {
    const Vec3 a = upper.position(), b = lower.position(), c = end.position();
    const float upperLength = Maths::Distance(a, b), lowerLength = Maths::Distance(b, c);
    const Vec3 target = glm::mix(c, goal.position, positionWeight);
    const Vec3 toTarget = target - a;
    if (upperLength > kTiny && lowerLength > kTiny && glm::length(toTarget) > kTiny) {
      const Vec3 axis = Maths::Normalize(toTarget);
      const float reach =
          std::clamp(glm::length(toTarget), std::abs(upperLength - lowerLength) + kReachMargin,
                     upperLength + lowerLength - kReachMargin);
      // The side the middle joint bends to: as posed, turned towards the hint.
      const Vec3 posed = SquareTo(axis, b - a);
      Vec3 bend = posed;
      const float hintWeight = Maths::Clamp01(goal.hintWeight);
      if (hintWeight > 0) {
        const Vec3 hinted = SquareTo(axis, goal.hint - a);
        bend = SquareTo(axis, glm::mix(posed, hinted, hintWeight));
      }
      // The law of cosines gives the upper bone's angle off the reach.
      const float cosine =
          std::clamp((upperLength * upperLength + reach * reach - lowerLength * lowerLength) /
                         (2 * upperLength * reach),
                     -1.0f, 1.0f);
      const float sine = std::sqrt(std::max(0.0f, 1 - cosine * cosine));
      const Vec3 middle = a + upperLength * (cosine * axis + sine * bend);
      upper.SetRotation(glm::normalize(FromTo(b - a, middle - a) * upper.rotation()));
      const Vec3 endNow = end.position();
      const Vec3 reached = a + reach * axis;
      lower.SetRotation(
          glm::normalize(FromTo(endNow - middle, reached - middle) * lower.rotation()));
    }
  }
  if (rotationWeight > 0) {
    end.SetRotation(Maths::Slerp(end.rotation(), glm::normalize(goal.rotation), rotationWeight));
  }
}

}  // namespace tipper
