/*
 * Turns a finger circling a wheel, or held keys, into a steering axis. Pointer events and keys
 * only change `zAngle`; once a frame OnFrame applies keys or spring-back, and Show then rotates
 * the picture and passes the fraction of the lock to WriteAxis. The two concrete wheels share all
 * of this and differ in which registry WriteAxis reaches and in how long their axis stays
 * registered.
 */
#include "game/gameplay/input/steering_wheel.h"

#include <cmath>

#include "engine/canvas/pointer_events.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/maths.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "game/gameplay/input/virtual_axis_lease.h"

namespace tipper {

namespace {
/// Below this product of lengths two directions have no angle between them.
constexpr float kNoLength = 1e-15f;
}  // namespace

// Defined here rather than in the header, which is enough because both wheels that use it are
// described in this file.
template <class T>
void SteeringWheelBase::DescribeWheel(Type<T>& type) {
  type.template Base<Selectable>()
      .Field("savePosition", &T::savePosition)
      .Field("newDir", &T::newDir)
      .Field("oldDir", &T::oldDir)
      .Field("m_MaxSteerAngle", &T::m_MaxSteerAngle)
      .Field("m_BackSpeed", &T::m_BackSpeed)
      .Field("axisName", &T::axisName)
      .Field("zAngle", &T::zAngle)
      .Field("dir", &T::dir)
      .Field("isDraging", &T::isDraging)
      .Field("counterClockwiseKeys", &T::counterClockwiseKeys)
      .Field("clockwiseKeys", &T::clockwiseKeys)
      .Field("keyTurnSpeed", &T::keyTurnSpeed);
}

float SteeringWheelBase::SignedAngle(Vec2 from, Vec2 to) {
  const float lengths = glm::length(from) * glm::length(to);
  if (lengths < kNoLength) return 0;
  // Rounding can push the quotient slightly past 1, where acos would return NaN.
  const float cosine = Maths::Clamp(glm::dot(from, to) / lengths, -1.0f, 1.0f);
  const float degrees = glm::degrees(std::acos(cosine));
  // The cross product gives the side: from (1, 0) to (0, 1) it is 1, so the result is +90;
  // swapped, it is -90.
  return from.x * to.y - from.y * to.x >= 0 ? degrees : -degrees;
}

Vec2 SteeringWheelBase::Centre() const {
  auto* rect = dynamic_cast<RectTransform*>(&transform());
  // Without a RectTransform the centre falls back to the screen origin.
  return rect ? rect->screenRect().center() : Vec2(0);
}

Vec2 SteeringWheelBase::DirectionTo(Vec2 screen) const {
  // Screen pixels run down; the wheel's angles are counted with y up.
  const Vec2 offset = screen - savePosition;
  return Maths::Normalize(Vec2(offset.x, -offset.y));
}

void SteeringWheelBase::OnStart() { savePosition = Centre(); }

void SteeringWheelBase::OnPointerDown(PointerEventData& event) {
  Selectable::OnPointerDown(event);
  // A refused press leaves `isDraging` false, so the drag events that follow it are ignored too.
  if (!IsInteractable()) return;
  savePosition = Centre();
  // Drags are measured from where the finger landed, so the wheel does not jump to meet it.
  oldDir = DirectionTo(event.position);
  isDraging = true;
}

void SteeringWheelBase::OnPointerUp(PointerEventData& event) {
  Selectable::OnPointerUp(event);
  isDraging = false;
}

void SteeringWheelBase::OnDrag(PointerEventData& event) {
  if (!isDraging) return;
  savePosition = Centre();
  newDir = DirectionTo(event.position);
  // Measured from new to old, hence the minus: a finger going from (1, 0) to (0, 1) gives -90 and
  // adds 90 to `zAngle`.
  zAngle = Maths::Clamp(zAngle - SignedAngle(newDir, oldDir), -m_MaxSteerAngle, m_MaxSteerAngle);
  // Moves on even when the angle was clamped, so turning back from the lock takes effect at once.
  oldDir = newDir;
}

int SteeringWheelBase::KeyTurn() const {
  if (!Input::Exists() || !IsInteractable()) return 0;
  const Input& input = Input::Get();
  auto any = [&](const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
      if (input.GetKey(key)) return true;
    }
    return false;
  };
  const int turn = (any(counterClockwiseKeys) ? 1 : 0) - (any(clockwiseKeys) ? 1 : 0);
  // Keys reach only what a finger could: not a wheel under a dialog.
  if (turn != 0 && UiEvents::Get().ControlAt(Centre()) != &object()) return 0;
  return turn;
}

void SteeringWheelBase::OnFrame() {
  const float dt = Time::unscaledDeltaTime();
  const int keyTurn = KeyTurn();
  // Keys also turn a wheel that is being dragged, while the spring waits for both: a finger
  // resting on the wheel holds its angle.
  if (keyTurn != 0) {
    zAngle = Maths::Clamp(zAngle + keyTurn * keyTurnSpeed * dt, -m_MaxSteerAngle, m_MaxSteerAngle);
  } else if (!isDraging) {
    zAngle = Maths::MoveTowards(zAngle, 0, m_BackSpeed * dt);
  }
  Show();
}

void SteeringWheelBase::Show() {
  transform().SetLocalEulerAngles({0, 0, zAngle});
  // With a lock of 180, a `zAngle` of 90 gives 0.5 here and -0.5 on the axis.
  dir = Maths::SafeDivide(zAngle, m_MaxSteerAngle);
  WriteAxis(-dir);
}

void SteeringWheelBase::OnDisable() {
  // A hidden wheel is let go and centred, so its axis does not steer on.
  isDraging = false;
  zAngle = 0;
  Show();
  Selectable::OnDisable();
}

// ---- the registry's wheel ----

void SteeringWheel::Describe(Type<SteeringWheel>& type) { DescribeWheel(type); }

void SteeringWheel::OnEnable() {
  Selectable::OnEnable();
  // Taken again on each enable, so wheels with the same `axisName` can share one axis object.
  valueAxis = AcquireVirtualAxis(axisName);
}

void SteeringWheel::WriteAxis(float value) {
  if (valueAxis) valueAxis->Update(value);
}

// ---- the joystick registry's wheel ----

namespace joystick {

void SteeringWheel::Describe(Type<SteeringWheel>& type) { DescribeWheel(type); }

void SteeringWheel::OnEnable() {
  Selectable::OnEnable();
  // Made once and reused, so the axis keeps the name `axisName` had at the first enable.
  if (!valueAxis_) valueAxis_ = std::make_unique<JoystickAxis>(axisName);
  JoystickAxes::Register(*valueAxis_);
}

void SteeringWheel::OnDisable() {
  // The base goes first: it centres the wheel and writes 0 through WriteAxis before the axis
  // leaves the registry.
  SteeringWheelBase::OnDisable();
  if (valueAxis_) JoystickAxes::Unregister(*valueAxis_);
}

void SteeringWheel::WriteAxis(float value) {
  if (valueAxis_) valueAxis_->SetValue(value);
}

}  // namespace joystick
}  // namespace tipper
