#include "workbench/drive/steering.h"

#include <cmath>

namespace tipper {

namespace {
constexpr float kStraightAhead = 4;     ///< degrees either way that need no arrow
constexpr float kSharpTurn = 40;        ///< degrees off line that call for a slow turn
constexpr float kTurnSpeed = 3;         ///< m/s in a sharp turn
constexpr float kSlowingDistance = 14;  ///< metres over which the speed falls to `arrive`
constexpr float kGasBelow = 0.2f;       ///< m/s under the wanted speed that opens the throttle
constexpr float kBrakeAbove = 1.2f;     ///< m/s over it that brakes
constexpr float kStandstill = 0.15f;    ///< m/s
constexpr float kMaxReverse = 3;        ///< m/s
constexpr float kOnTheSpot = 1;         ///< metres from a stop that count as there
}  // namespace

float FlatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

float BearingTo(const Pose& pose, Vec3 point, bool reverse) {
  Vec3 nose = reverse ? -pose.forward : pose.forward;
  Vec3 to = point - pose.position;
  // Right of the nose is nose turned a quarter clockwise seen from above.
  float ahead = to.x * nose.x + to.z * nose.z;
  float aside = to.x * nose.z - to.z * nose.x;
  return std::atan2(aside, ahead) * Maths::kRadToDeg;
}

Pedals Steer(const Pose& pose, const Heading& heading) {
  Pedals pedals;
  float distance = FlatDistance(pose.position, heading.point);
  float bearing = BearingTo(pose, heading.point, heading.reverse);
  // Backing up, the tail swings against the wheels.
  bool toTheRight = heading.reverse ? bearing < -kStraightAhead : bearing > kStraightAhead;
  bool toTheLeft = heading.reverse ? bearing > kStraightAhead : bearing < -kStraightAhead;
  pedals.right = toTheRight;
  pedals.left = toTheLeft;

  float wanted = Maths::Lerp(heading.arrive, heading.cruise, distance / kSlowingDistance);
  if (heading.arrive <= 0 && distance < kOnTheSpot) wanted = 0;
  if (std::abs(bearing) > kSharpTurn) wanted = std::min(wanted, kTurnSpeed);
  if (heading.reverse) wanted = std::min(wanted, kMaxReverse);

  // Speed in the direction of travel asked for.
  float along = heading.reverse ? -pose.speed : pose.speed;
  if (wanted <= 0 && std::abs(pose.speed) < kStandstill) {
    pedals.handBrake = true;
    pedals.left = pedals.right = false;
    return pedals;
  }
  bool faster = along < wanted - kGasBelow;
  bool slower = along > wanted + kBrakeAbove || (wanted <= 0 && along > kStandstill);
  // Forward, the gas drives and the brake slows; reversing, the other way round.
  if (faster) (heading.reverse ? pedals.brake : pedals.gas) = true;
  if (slower) (heading.reverse ? pedals.gas : pedals.brake) = true;
  return pedals;
}

}  // namespace tipper
