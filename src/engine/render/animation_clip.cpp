/*
 * Finds the two keys around a time and blends them, by slerp for rotations and linearly for the
 * rest.
 */
#include "engine/render/animation_clip.h"

#include <algorithm>

namespace tipper {

Vec4 AnimationChannel::Sample(float seconds) const {
  // Also the identity rotation, as w comes last.
  if (times.empty() || values.size() < times.size()) return Vec4(0, 0, 0, 1);
  if (seconds <= times.front()) return values.front();
  if (seconds >= times.back()) return values[times.size() - 1];
  // With keys at 0, 1 and 2 and a time of 1, b is 2 and a is 1. The two returns above keep both in
  // range.
  const auto next = std::upper_bound(times.begin(), times.end(), seconds);
  const size_t b = static_cast<size_t>(next - times.begin());
  const size_t a = b - 1;
  if (step) return values[a];
  const float span = times[b] - times[a];
  const float t = span > 0 ? (seconds - times[a]) / span : 0;
  if (property != Property::kRotation) return glm::mix(values[a], values[b], t);
  // The constructor takes w first.
  const Quat from(values[a].w, values[a].x, values[a].y, values[a].z);
  const Quat to(values[b].w, values[b].x, values[b].y, values[b].z);
  const Quat q = glm::slerp(from, to, t);
  return {q.x, q.y, q.z, q.w};
}

}  // namespace tipper
