#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace tipper {

// Space: x right, y up, z forward (left-handed); metres and degrees.
// Positive yaw turns +z towards +x; positive pitch dips the nose.
// Euler angles are (pitch x, yaw y, roll z), applied roll first, then pitch, then yaw.

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
using IVec2 = glm::ivec2;

/// Linear colour with alpha, each 0 to 1.
struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1)
      : r(red), g(green), b(blue), a(alpha) {}

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }

  bool operator==(const Color&) const = default;
};

namespace Maths {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;
inline constexpr float kEpsilon = 1e-6f;

inline const Vec3 kRight{1, 0, 0};
inline const Vec3 kUp{0, 1, 0};
inline const Vec3 kForward{0, 0, 1};

inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline int Clamp(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

/// Interpolation clamps its factor; the Unclamped forms do not.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * Clamp01(t); }
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * Clamp01(t); }
Color Lerp(Color a, Color b, float t);
Color LerpUnclamped(Color a, Color b, float t);
/// Where v lies between a and b, 0 to 1; 0 when a equals b.
float InverseLerp(float a, float b, float v);
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);
/// Shortest signed difference of two angles in degrees, -180 to 180.
float DeltaAngle(float from, float to);
float LerpAngle(float a, float b, float t);
/// t wrapped into 0 .. length.
float Repeat(float t, float length);
/// Critically damped approach; velocity is carried between calls. Seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed = INFINITY);
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt,
                float maxSpeed = INFINITY);
/// x divided by y, or 0 when y is 0: never NaN from a zero divisor.
inline float SafeDivide(float x, float y) { return y == 0 ? 0.0f : x / y; }

/// A zero vector stays zero.
Vec3 Normalize(Vec3 v);
Vec2 Normalize(Vec2 v);
float Length(Vec3 v);
float Distance(Vec3 a, Vec3 b);
/// Unsigned angle between two directions in degrees; 0 when either is zero.
float Angle(Vec3 from, Vec3 to);
/// Signed angle about an axis, degrees.
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);
Vec3 ProjectOnPlane(Vec3 v, Vec3 normal);

Quat Euler(Vec3 degrees);
inline Quat Euler(float x, float y, float z) { return Euler(Vec3(x, y, z)); }
/// Back to (pitch, yaw, roll), each in 0..360.
Vec3 ToEuler(Quat q);
/// The Euler angles files keep: rounded to a thousandth of a degree and chosen so that
/// reading them back (normalize(Euler(...)), then ToEuler) gives the same angles,
/// so saving what was loaded changes nothing.
Vec3 ToStoredEuler(Quat q);
Quat AngleAxis(float degrees, Vec3 axis);
/// Rotation whose forward is `forward` and up as near `up` as it can be; identity
/// for a zero forward.
Quat LookRotation(Vec3 forward, Vec3 up = Vec3(0, 1, 0));
Quat Slerp(Quat a, Quat b, float t);
Quat RotateTowards(Quat from, Quat to, float maxDegrees);
float Angle(Quat a, Quat b);
/// Wraps an angle into 0..360.
float WrapDegrees(float degrees);

}  // namespace Maths
}  // namespace tipper
