/*
 * Stateless helpers for scalars, vectors, colours and rotations, working in degrees on top of glm;
 * the damping velocity lives with the caller. Signed angle differences go through Repeat and
 * DeltaAngle, which LerpAngle then scales. Euler builds a rotation from three AngleAxis turns and
 * ToEuler reads it back, while ToStoredEuler runs the pair repeatedly until the rounded angles
 * settle. Directions of zero length lead to a fixed fallback instead of a division by zero.
 */
#include "engine/core/maths.h"

#include <vector>

namespace tipper::Maths {

Color Lerp(Color a, Color b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

Color LerpUnclamped(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

// A falling range works too: a = 10, b = 0, v = 2.5 gives -7.5 / -10 = 0.75.
float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
  Vec3 delta = target - current;
  float distance = glm::length(delta);
  // The zero test matters when maxDelta is negative; otherwise the first test already catches
  // equal points.
  if (distance <= maxDelta || distance == 0) return target;
  return current + delta / distance * maxDelta;
}

float Repeat(float t, float length) {
  if (length == 0) return 0;
  // floor rounds down, so negatives wrap upwards: -30 with length 360 gives -30 + 360 = 330. A
  // tiny negative can round to length itself, so the upper end is included.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float DeltaAngle(float from, float to) {
  float delta = Repeat(to - from, 360.0f);
  // From 10 to 350 the wrapped 340 becomes -20; exactly half a turn stays +180 in both directions.
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

// The result is not wrapped: 350 towards 10 ends at 370.
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float original = target;
  float maxChange = maxSpeed * smoothTime;
  // Limits speed by pulling the working target closer: 0 towards 100 with maxSpeed 10 and
  // smoothTime 1 aims at 10 for this step. The real target stays in original.
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // True when the step has reached or passed the real target from either side; it then lands
  // exactly there, so the motion never overshoots.
  if ((original - current > 0.0f) == (output > original)) {
    output = original;
    velocity = dt > 0 ? (output - original) / dt : 0;
  }
  return output;
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt,
                float maxSpeed) {
  // Axes are damped separately, so maxSpeed limits each axis and not the length of the movement.
  return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, dt, maxSpeed),
          SmoothDamp(current.y, target.y, velocity.y, smoothTime, dt, maxSpeed),
          SmoothDamp(current.z, target.z, velocity.z, smoothTime, dt, maxSpeed)};
}

Vec3 Normalize(Vec3 v) {
  float length = glm::length(v);
  return length > kEpsilon ? v / length : Vec3(0);
}

Vec2 Normalize(Vec2 v) {
  float length = glm::length(v);
  return length > kEpsilon ? v / length : Vec2(0);
}

float Length(Vec3 v) { return glm::length(v); }
float Distance(Vec3 a, Vec3 b) { return glm::length(a - b); }

float Angle(Vec3 from, Vec3 to) {
  float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (denominator < 1e-15f) return 0;
  // Rounding can push the cosine just past 1, where acos would return NaN.
  return std::acos(Clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f)) * kRadToDeg;
}

float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
  float angle = Angle(from, to);
  float sign = glm::dot(axis, glm::cross(from, to)) < 0 ? -1.0f : 1.0f;
  return angle * sign;
}

Vec3 ProjectOnPlane(Vec3 v, Vec3 normal) {
  float sq = glm::dot(normal, normal);
  if (sq < 1e-12f) return v;
  // Dividing by the squared length lets the normal have any length.
  return v - normal * (glm::dot(v, normal) / sq);
}

Quat AngleAxis(float degrees, Vec3 axis) {
  Vec3 n = Normalize(axis);
  if (n == Vec3(0)) return Quat(1, 0, 0, 0);
  return glm::angleAxis(degrees * kDegToRad, n);
}

Quat Euler(Vec3 degrees) {
  // The rightmost factor acts first: roll, then pitch, then yaw.
  return AngleAxis(degrees.y, kUp) * AngleAxis(degrees.x, kRight) * AngleAxis(degrees.z, kForward);
}

float WrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0) wrapped += 360.0f;
  // A tiny negative plus 360 can round to 360 exactly, which has to read as 0.
  if (wrapped >= 360.0f) wrapped -= 360.0f;
  return wrapped;
}

Vec3 ToEuler(Quat q) {
  q = glm::normalize(q);
  Vec3 f = q * kForward;
  Vec3 r = q * kRight;
  Vec3 u = q * kUp;
  float pitch = std::asin(Clamp(-f.y, -1.0f, 1.0f));
  float yaw;
  float roll;
  if (std::abs(f.y) < 0.99999f) {
    yaw = std::atan2(f.x, f.z);
    // Both terms carry the cosine of the pitch, which cancels here but vanishes near vertical,
    // hence the other branch.
    roll = std::atan2(r.y, u.y);
  } else {
    // Looking straight up or down: roll and yaw share an axis; put it all in yaw.
    roll = 0;
    yaw = std::atan2(-r.z, r.x);
  }
  return {WrapDegrees(pitch * kRadToDeg), WrapDegrees(yaw * kRadToDeg),
          WrapDegrees(roll * kRadToDeg)};
}

namespace {

constexpr float kStoredStepsPerDegree = 1000;

Vec3 RoundStored(Vec3 degrees) {
  for (int i = 0; i < 3; ++i) {
    // Dividing last gives the float nearest the decimal, which prints as that decimal.
    float rounded = std::round(degrees[i] * kStoredStepsPerDegree) / kStoredStepsPerDegree;
    // 359.9996 rounds to 360 and is stored as 0.
    if (rounded >= 360.0f) rounded -= 360.0f;
    degrees[i] = rounded + 0.0f;  // no -0 in files
  }
  return degrees;
}

bool EulerLess(Vec3 a, Vec3 b) {
  if (a.x != b.x) return a.x < b.x;
  if (a.y != b.y) return a.y < b.y;
  return a.z < b.z;
}

}  // namespace

Vec3 ToStoredEuler(Quat q) {
  // Reading rounded angles back can land on a neighbour; follow the readings
  // until they repeat, and take the least of the repeating ones, which is the
  // same whichever member of the cycle we started from.
  constexpr int kMaxReadings = 8;
  std::vector<Vec3> readings{RoundStored(ToEuler(q))};
  for (int i = 0; i < kMaxReadings; ++i) {
    Vec3 next = RoundStored(ToEuler(glm::normalize(Euler(readings.back()))));
    auto repeat = std::find(readings.begin(), readings.end(), next);
    // For readings A, B, C, B the cycle is B and C; A only led into it and is left out.
    if (repeat != readings.end()) return *std::min_element(repeat, readings.end(), EulerLess);
    readings.push_back(next);
  }
  // Within a hair of straight up or down the readings drift; the last is close.
  return readings.back();
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = Normalize(forward);
  if (f == Vec3(0)) return Quat(1, 0, 0, 0);
  Vec3 r = glm::cross(Normalize(up), f);
  if (glm::dot(r, r) < 1e-10f) {
    // Up is parallel to forward: pick any perpendicular.
    r = glm::cross(std::abs(f.y) < 0.9f ? kUp : kRight, f);
  }
  r = Normalize(r);
  Vec3 u = glm::cross(f, r);
  glm::mat3 basis(r, u, f);
  return glm::normalize(glm::quat_cast(basis));
}

Quat Slerp(Quat a, Quat b, float t) { return glm::slerp(a, b, Clamp01(t)); }

float Angle(Quat a, Quat b) {
  // q and -q are the same rotation, so the sign of the dot product is dropped.
  float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * kRadToDeg;
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
  float angle = Angle(from, to);
  // Angle reports 0 below roughly 0.16 degrees, so the last sliver snaps to the target and the
  // division stays valid.
  if (angle == 0) return to;
  return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

}  // namespace tipper::Maths
