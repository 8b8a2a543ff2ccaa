/*
 * Steers a car to a target point frame by frame and gives it back when the move is over.
 * BeginMoveTargetPosition stores the target, condition and callback, takes the controls and
 * enables the component. From then on OnFrame measures distance and bearing, writes motor,
 * steering and hand brake into the car, and asks GivenUp whether it is stuck. Arrival and giving
 * up both end in EndMoveAction, which releases the car before it runs the callback.
 */
#include "game/gameplay/vehicles/vehicle_position_ai_control.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "game/gameplay/vehicles/drivable_car.h"

namespace tipper {

namespace {
constexpr float kHalfTurn = 180;  ///< degrees
}  // namespace

void AiPointCondition::Describe(Struct<AiPointCondition>& s) {
  s.Field("brakeEnable", &AiPointCondition::brakeEnable)
      .Field("backwardEnable", &AiPointCondition::backwardEnable)
      .Field("backwardMinAngleOffset", &AiPointCondition::backwardMinAngleOffset)
      .Field("maxMotorInput", &AiPointCondition::maxMotorInput)
      .Field("brakeDistacne", &AiPointCondition::brakeDistacne)
      .Field("stopMaxSpeed", &AiPointCondition::stopMaxSpeed)
      .Field("actionMinSpeed", &AiPointCondition::actionMinSpeed)
      .Field("speedDownDistacne", &AiPointCondition::speedDownDistacne)
      .Field("stopMaxDistance", &AiPointCondition::stopMaxDistance);
}

std::string AiPointCondition::ToString() const {
  auto b = [](bool v) { return v ? "True" : "False"; };
  return fmt::format(" -> {} -> {} -> {} -> {} -> {} -> {} -> {} -> {}", b(brakeEnable),
                     b(backwardEnable), maxMotorInput, brakeDistacne, stopMaxSpeed, actionMinSpeed,
                     speedDownDistacne, stopMaxDistance);
}

void VehiclePositionAiControl::Describe(Type<VehiclePositionAiControl>& type) {
  type.Field("carTarget", &VehiclePositionAiControl::carTarget)
      .Field("anchorPosition", &VehiclePositionAiControl::anchorPosition)
      .Field("ignoreHeighDistance", &VehiclePositionAiControl::ignoreHeighDistance)
      .Field("steerInputMoveSpeed", &VehiclePositionAiControl::steerInputMoveSpeed)
      .Field("steeringAngleWheels", &VehiclePositionAiControl::steeringAngleWheels)
      .Field("pointCondition", &VehiclePositionAiControl::pointCondition)
      .Field("targetPosition", &VehiclePositionAiControl::targetPosition)
      .Field("inActionState", &VehiclePositionAiControl::inActionState)
      .Field("inTestMode", &VehiclePositionAiControl::inTestMode)
      .Field("testPosition", &VehiclePositionAiControl::testPosition)
      .Field("giveUpTime", &VehiclePositionAiControl::giveUpTime)
      .Field("progressDistance", &VehiclePositionAiControl::progressDistance)
      .Field("currentDistance", &VehiclePositionAiControl::currentDistance, Hidden)
      .Field("currentWantedSteerAngle", &VehiclePositionAiControl::currentWantedSteerAngle, Hidden)
      .Field("currentSteerInput", &VehiclePositionAiControl::currentSteerInput, Hidden)
      .Operation("EndMoveAction", &VehiclePositionAiControl::EndMoveAction)
      .Operation("SetCarTargetSteering", &VehiclePositionAiControl::SetCarTargetSteering)
      .Operation("Init", &VehiclePositionAiControl::Init);
}

void VehiclePositionAiControl::Init() { SetEnabled(false); }

void VehiclePositionAiControl::BeginMoveTargetPosition(Transform& target,
                                                       const AiPointCondition& condition,
                                                       std::function<void()> callBack) {
  inActionState = true;
  SetEnabled(true);
  targetPosition = Ref<Transform>(&target);
  pointCondition = condition;
  moveActionFinishCallBack = std::move(callBack);
  // Infinity marks that no distance has been measured yet, so the first GivenUp call takes the
  // current distance as the best one.
  bestDistance_ = INFINITY;
  sinceProgress_ = 0;
  DrivableCar* car = carTarget.get();
  if (!car) {
    Log::Error("{}: no carTarget to drive", Path());
    return;
  }
  car->controlByOther = true;
  car->mobileHandbrake = false;
  car->canControl = false;
  car->motorInput = 0;
}

void VehiclePositionAiControl::EndMoveAction() {
  // Disabling comes first and the callback last: the callback may start the next move, as the path
  // control's does, and that move enables the component again.
  SetEnabled(false);
  if (DrivableCar* car = carTarget.get()) {
    car->steerInput = 0;
    car->controlByOther = false;
    car->mobileHandbrake = false;
    car->canControl = true;
    car->motorInput = 0;
    // With brakeEnable the car's velocity is set to zero; without it the car keeps its speed and
    // can roll on into the next move.
    if (pointCondition.brakeEnable) {
      if (Rigidbody* body = car->GetRigidbody()) body->SetVelocity(Vec3(0));
    }
  }
  inActionState = false;
  // The callback leaves the member before it runs, because it may call BeginMoveTargetPosition,
  // which stores a new callback there; clearing the member afterwards would lose that one.
  std::function<void()> callback = std::move(moveActionFinishCallBack);
  moveActionFinishCallBack = nullptr;
  if (callback) callback();
}

void VehiclePositionAiControl::SetCarTargetSteering(float targetSteeringInput, float maxDelta) {
  if (DrivableCar* car = carTarget.get()) {
    car->steerInput = Maths::MoveTowards(car->steerInput, targetSteeringInput, maxDelta);
  }
}

void VehiclePositionAiControl::Inspect(DrivableCar& car) {
  carSteerInput = car.steerInput;
  carMotoInput = car.motorInput;
  Rigidbody* body = car.GetRigidbody();
  carCurrentSpeed = body ? glm::length(body->velocity()) : 0;
  brakeState = car.mobileHandbrake;
  carMinTurnDiameter = 2 * car.minTurnRadiu();
  radiuSteerAngle = car.steerAngle;
  radiuSteerAngleSin = std::sin(car.steerAngle * Maths::kDegToRad);
  carWheelbase = car.wheelbase();
}

bool VehiclePositionAiControl::GivenUp(float dt) {
  // Progress counts only beyond progressDistance: with a best of 10 and a step of 0.25, 9.8 leaves
  // the timer running, while 9.7 becomes the new best and resets it.
  if (currentDistance < bestDistance_ - progressDistance || bestDistance_ == INFINITY) {
    bestDistance_ = currentDistance;
    sinceProgress_ = 0;
    return false;
  }
  sinceProgress_ += dt;
  // A giveUpTime of zero or less turns giving up off.
  return giveUpTime > 0 && sinceProgress_ > giveUpTime;
}

void VehiclePositionAiControl::OnFrame() {
  DrivableCar* car = carTarget.get();
  if (!car) {
    Log::Error("{}: no carTarget to drive", Path());
    SetEnabled(false);
    return;
  }
  Inspect(*car);
  if (inTestMode && testPosition) {
    if (inActionState) {
      targetPosition = testPosition;
    } else {
      BeginMoveTargetPosition(*testPosition, pointCondition, nullptr);
    }
  }
  if (!targetPosition) return;
  if (!anchorPosition) {
    Log::Error("{}: no anchorPosition to measure from", Path());
    return;
  }
  float dt = Time::deltaTime();
  const AiPointCondition& rules = pointCondition;
  Vec3 target = targetPosition->position();
  currentDistanceVector = target - anchorPosition->position();
  if (ignoreHeighDistance) currentDistanceVector.y = 0;
  preDistance = currentDistance;
  currentDistance = glm::length(currentDistanceVector);
  currentDistanceInverseVector = car->transform().InverseTransformPoint(target);
  Vec3 local = currentDistanceInverseVector;
  // Degrees from the car's nose: 0 is straight ahead, 90 is along local +x, and values near 180 or
  // -180 are behind.
  float bearing = std::atan2(local.x, local.z) * Maths::kRadToDeg;
  currentInitCaculateSteerAngle = bearing;

  bool behind = bearing > rules.backwardMinAngleOffset || bearing < -rules.backwardMinAngleOffset;
  // Within stopMaxDistance the car does not go into reverse, even for a target that now lies
  // behind it.
  if (behind && rules.backwardEnable && currentDistance > rules.stopMaxDistance) {
    // Measures the angle from the tail instead of the nose and keeps the side: a bearing of 170
    // gives 10, and -170 gives -10.
    currentCaculateSteerAngle = bearing > 0 ? kHalfTurn - bearing : -kHalfTurn - bearing;
    car->motorInput = -rules.maxMotorInput;
  } else {
    currentCaculateSteerAngle = bearing;
    car->motorInput = rules.maxMotorInput;
  }
  // With a steerAngle of 30, a wanted 45 is clamped to 30 and gives an input of 1, while 10 gives
  // about 0.33.
  float lock = std::abs(car->steerAngle);
  currentWantedSteerAngle = Maths::Clamp(currentCaculateSteerAngle, -lock, lock);
  currentSteerInput = Maths::SafeDivide(currentWantedSteerAngle, car->steerAngle);

  float step = steerInputMoveSpeed * dt;
  if (currentDistance < rules.speedDownDistacne) {
    SetCarTargetSteering(0, step);
    Rigidbody* body = car->GetRigidbody();
    float bodySpeed = body ? glm::length(body->velocity()) : 0;
    // Inside brakeDistacne the hand brake holds only while the car is faster than actionMinSpeed,
    // so a slow car can still creep on to the point. Farther out in the slow zone the brake keeps
    // its last value.
    if (currentDistance <= rules.brakeDistacne) {
      car->mobileHandbrake = rules.brakeEnable && bodySpeed > rules.actionMinSpeed;
    }
    float forward = car->forwardSpeed();
    // The sign of the forward speed is matched with the side the target is on: the motor is cut
    // only when the car already moves toward the target fast enough. A car rolling away from it
    // keeps its motor input.
    if ((forward > rules.actionMinSpeed && local.z > 0) ||
        (forward < -rules.actionMinSpeed && local.z < 0)) {
      car->motorInput = 0;
    }
    if (currentDistance <= rules.stopMaxDistance && bodySpeed < rules.stopMaxSpeed) {
      EndMoveAction();
      // Going on from here would steer a car that has been handed back, or one the callback has
      // already sent on a new move.
      return;
    }
  } else {
    car->mobileHandbrake = false;
  }
  SetCarTargetSteering(currentSteerInput, step);
  if (GivenUp(dt)) {
    Log::Warning("{}: no nearer for {} s; the move ends where it stands", Path(), giveUpTime);
    EndMoveAction();
  }
}

}  // namespace tipper
