#include "workbench/drive/swing.h"

#include <cmath>

namespace tipper {

namespace {
constexpr float kArcStep = Maths::kPi / 4;  ///< radians between points on the circle
constexpr float kLastStep = 0.35f;          ///< radians before the start with no more points
constexpr float kTooNear = 1;               ///< metres outside the circle too near to swing in

// Seen from above, x to the right and z up the page: a right turn is clockwise.
float AngleOf(Vec3 v) { return std::atan2(v.z, v.x); }
Vec3 AtAngle(Vec3 centre, float radius, float angle) {
  return centre + Vec3{std::cos(angle), 0, std::sin(angle)} * radius;
}

/// Round the circle on `side` of the line (+1 its right), or nothing when the
/// vehicle stands inside it. With the circle on the right the way round is clockwise.
std::vector<Vec3> RoundCircle(Vec3 start, Vec3 along, Vec3 from, float radius, float side) {
  Vec3 right{along.z, 0, -along.x};
  Vec3 centre = start + right * (side * radius);
  Vec3 out{from.x - centre.x, 0, from.z - centre.z};
  float distance = std::hypot(out.x, out.z);
  if (distance <= radius + kTooNear) return {};
  // Of the two tangents from the vehicle, the one it leaves along the way round.
  float leave = AngleOf(out) - side * std::acos(radius / distance);
  float sweep = side * (leave - AngleOf(start - centre));
  sweep = std::fmod(std::fmod(sweep, 2 * Maths::kPi) + 2 * Maths::kPi, 2 * Maths::kPi);
  // Straight behind the start, the way round is no way or a whole turn.
  if (sweep > 2 * Maths::kPi - kLastStep) return {};
  std::vector<Vec3> points;
  for (float turned = 0; turned < sweep - kLastStep; turned += kArcStep) {
    Vec3 point = AtAngle(centre, radius, leave - side * turned);
    point.y = start.y;
    points.push_back(point);
  }
  return points;
}
}  // namespace

std::vector<Vec3> SwingOnto(Vec3 start, Vec3 along, Vec3 from, Vec3 heading, float radius) {
  // Of the circles either side of the line's start, the one whose way in lies
  // nearer ahead of the vehicle.
  std::vector<Vec3> best;
  float bestAhead = -2;
  for (float side : {1.0f, -1.0f}) {
    std::vector<Vec3> way = RoundCircle(start, along, from, radius, side);
    if (way.empty()) continue;
    Vec3 to{way.front().x - from.x, 0, way.front().z - from.z};
    float length = std::hypot(to.x, to.z);
    float ahead = length > 0 ? (to.x * heading.x + to.z * heading.z) / length : 1;
    if (ahead > bestAhead) {
      bestAhead = ahead;
      best = std::move(way);
    }
  }
  return best;
}

}  // namespace tipper
