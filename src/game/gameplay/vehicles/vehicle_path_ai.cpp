/*
 * Drives a transform along a chain of splines by distance travelled. BeginAction resets the run,
 * pulls the first spline's entry point to the vehicle, joins each spline to the one before and
 * measures the total. Each frame then accelerates, turns towards the path's heading, adds the
 * distance covered and looks up the new position, until the total is reached and EndAction calls
 * the stored callback. The distance only grows during a run; backward splines are handled by
 * mirroring it within the spline and by a negative speed.
 */
#include "game/gameplay/vehicles/vehicle_path_ai.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/scene/spline.h"
#include "game/gameplay/machines/loader_animator.h"

namespace tipper {

namespace {
/// Offsets at or below this fall back to the default one.
constexpr float kLeastOffset = 0.02f;
constexpr float kLeastPercentOffset = 0.01f;
constexpr float kDefaultPercentOffset = 0.1f;
}  // namespace

void VehiclePathAI::Describe(Type<VehiclePathAI>& type) {
  type.Field("carTarget", &VehiclePathAI::carTarget)
      .Field("pathSplines", &VehiclePathAI::pathSplines)
      .Field("backwardFlagList", &VehiclePathAI::backwardFlagList)
      .Field("maxMoveSpeed", &VehiclePathAI::maxMoveSpeed)
      .Field("moveSpeedAccelerate", &VehiclePathAI::moveSpeedAccelerate)
      .Field("rotationLerpValue", &VehiclePathAI::rotationLerpValue)
      .Field("moveSpeed", &VehiclePathAI::moveSpeed, Hidden)
      .Field("totalPathLength", &VehiclePathAI::totalPathLength, Hidden)
      .Field("totalCurrentPathLength", &VehiclePathAI::totalCurrentPathLength, Hidden)
      .Field("currentIndex", &VehiclePathAI::currentIndex, Hidden)
      .Field("inAction", &VehiclePathAI::inAction, Hidden)
      .Operation("EndAction", &VehiclePathAI::EndAction)
      .Operation("ReFreshPaths", &VehiclePathAI::ReFreshPaths)
      .Operation("RecaculatePath", &VehiclePathAI::RecaculatePath)
      .Operation("Reverse", &VehiclePathAI::Reverse);
}

// The flag list may be shorter than the spline list: splines without a flag are travelled
// forwards.
bool VehiclePathAI::Backward(size_t index) const {
  return index < backwardFlagList.size() && backwardFlagList[index] != 0;
}

// The path must have at least one point, since pointCount() - 1 would wrap round on zero. The
// callers check this first, and the same holds for EndPoint.
size_t VehiclePathAI::StartPoint(const Spline& path, bool backward) {
  return backward ? path.pointCount() - 1 : 0;
}

size_t VehiclePathAI::EndPoint(const Spline& path, bool backward) {
  return backward ? 0 : path.pointCount() - 1;
}

void VehiclePathAI::OnStart() {
  if (!myTransform) myTransform = Ref<Transform>(&transform());
  // The holder carries the rotation being aimed for, which OnFrame then eases the vehicle towards.
  SceneObject& holder = SceneObject::Create("TargetRotationTransform", &object());
  holder.transform().SetLocalPosition(Vec3(0));
  targetRotationTransform = Ref<Transform>(&holder.transform());
}

void VehiclePathAI::Reverse() { Log::Info("Reverse {}", Time::deltaTime()); }

void VehiclePathAI::BeginAction(std::function<void()> callBack) {
  // Stored before the empty check so that a run with no splines still reports its end, at once,
  // through EndAction. Starting again during a run drops the earlier callback uncalled.
  actionCallback = std::move(callBack);
  if (pathSplines.empty()) {
    EndAction();
    return;
  }
  currentIndex = 0;
  moveSpeed = 0;
  inAction = true;
  totalCurrentPathLength = 0;
  ReFreshPaths();
  Spline* first = pathSplines.front().get();
  if (first && first->pointCount() > 0 && myTransform) {
    // Moving the entry point to the vehicle lets the run begin without a jump. It has to precede
    // RecaculatePath, which measures the changed spline.
    first->SetPoint(StartPoint(*first, Backward(0)), myTransform->position());
  }
  RecaculatePath();
}

void VehiclePathAI::ReFreshPaths() {
  for (const Ref<Spline>& path : pathSplines) {
    if (path) path->Refresh();
  }
}

// Works front to back, moving just the entry point of each following spline. If spline 0 runs
// forwards and spline 1 backwards, the last point of spline 1 is put on the last point of spline
// 0. An unset or empty spline leaves the joins on both its sides as they are. Lengths are summed
// last because moving points can change them.
void VehiclePathAI::RecaculatePath() {
  for (size_t i = 0; i + 1 < pathSplines.size(); ++i) {
    Spline* path = pathSplines[i].get();
    Spline* next = pathSplines[i + 1].get();
    if (!path || !next || path->pointCount() == 0 || next->pointCount() == 0) continue;
    next->SetPoint(StartPoint(*next, Backward(i + 1)), path->point(EndPoint(*path, Backward(i))));
  }
  RecaculatePathTotalLength();
}

void VehiclePathAI::RecaculatePathTotalLength() {
  totalPathLength = 0;
  for (const Ref<Spline>& path : pathSplines) {
    if (path) totalPathLength += path->length();
  }
}

// Takes whole splines off the distance until the rest falls inside one. With lengths 5 and 3, a
// distance of 6 leaves 1 m in the second spline; if that is backward, the position is read at 3 -
// 1 = 2 m. A distance exactly on a join belongs to the next spline. `index` receives the last set
// spline looked at, or 0 if there is none.
Vec3 VehiclePathAI::GetPositonInPathByDistance(float distance, int& index) {
  float d = std::clamp(distance, 0.0f, totalPathLength);
  index = 0;
  for (size_t i = 0; i < pathSplines.size(); ++i) {
    Spline* path = pathSplines[i].get();
    if (!path) continue;
    index = static_cast<int>(i);
    float length = path->length();
    bool last = i + 1 == pathSplines.size();
    // The last spline takes whatever is left, so the end of the path and rounding in the sum still
    // give a point on it.
    if (d < length || last) {
      float at = std::min(d, length);
      return path->PositionAtDistance(Backward(i) ? length - at : at);
    }
    d -= length;
  }
  return myTransform ? myTransform->position() : Vec3(0);
}

// Chooses the spline by the same walk as GetPositonInPathByDistance. A zero vector means no spline
// was found, and OnFrame checks for it before using the heading.
Vec3 VehiclePathAI::GetForwardDirectionInPathByDistance(float distance, float) {
  float d = std::clamp(distance, 0.0f, totalPathLength);
  for (size_t i = 0; i < pathSplines.size(); ++i) {
    Spline* path = pathSplines[i].get();
    if (!path) continue;
    float length = path->length();
    if (d < length || i + 1 == pathSplines.size()) {
      return GetForwardDirectionInSplineByDistance(*path, Backward(i), std::min(d, length),
                                                   kHeadingOffset);
    }
    d -= length;
  }
  return Vec3(0);
}

Vec3 VehiclePathAI::GetForwardDirectionInSplineByDistance(const Spline& path, bool backwardFlag,
                                                          float distance, float offset) {
  float o = offset > kLeastOffset ? offset : kHeadingOffset;
  float m = std::min(o, distance);
  float length = path.length();
  if (!backwardFlag) {
    return Maths::Normalize(path.PositionAtDistance(m) - path.PositionAtDistance(m + length));
  }
  return Maths::Normalize(path.PositionAtDistance(length - m) - path.PositionAtDistance(-m));
}

// Judges by position alone, without the flag list: 6 m from the first point and 2 m from the last
// gives true. Equal distances give false.
bool VehiclePathAI::IsBackwarPath(const Spline& path) const {
  if (path.pointCount() == 0 || !myTransform) return false;
  Vec3 here = myTransform->position();
  return Maths::Distance(path.firstPoint(), here) > Maths::Distance(path.lastPoint(), here);
}

// Turns metres into a fraction of the spline: 1 m of 4 m is 0.25. Lengths beyond the spline give
// 1, and zero or negative ones give 0.
float VehiclePathAI::CaculatePercentOffset(const Spline& path, float length) {
  if (length <= 0) return 0;
  float total = path.length();
  if (length > total) return 1;
  return Maths::SafeDivide(length, total);
}

Vec3 VehiclePathAI::GetPositonInSplineByPercent(const Spline& path, float percent) {
  return path.PositionAtFraction(percent);
}

Vec3 VehiclePathAI::GetForDirectionInSplineByPercent(const Spline& path, float percent,
                                                     float defaultStepInterval,
                                                     float defaultMaxOffsetLength) {
  float p = Maths::Clamp01(percent);
  float offset =
      defaultMaxOffsetLength > kLeastPercentOffset ? defaultMaxOffsetLength : kDefaultPercentOffset;
  float f = CaculatePercentOffset(path, offset);
  float limit = 1 - std::max(std::min(f, defaultStepInterval), kLeastPercentOffset);
  if (p < limit) {
    return Maths::Normalize(path.PositionAtFraction(f) - path.PositionAtFraction(p));
  }
  return Maths::Normalize(path.PositionAtFraction(1) - path.PositionAtFraction(limit));
}

void VehiclePathAI::OnFrame() {
  if (Input::Get().GetKeyDown("Return")) {
    // The callback holds a Ref and tests it, rather than relying on a bare `this` when the run
    // ends.
    BeginAction([self = Ref<VehiclePathAI>(this)] {
      if (self) self->Reverse();
    });
  }
  if (!inAction) return;
  // Tested before moving, so the frame that reaches the end still places the vehicle there and the
  // next one finishes the run. A total of zero ends on the first frame.
  if (totalCurrentPathLength >= totalPathLength - kEndTolerance) {
    EndAction();
    return;
  }
  float dt = Time::deltaTime();
  ReFreshPaths();
  // The limit is negative on backward splines, so after a change of direction the speed passes
  // through zero: from 4 to -4 at 2 m/s² takes 4 s.
  moveSpeed = Maths::MoveTowards(moveSpeed, maxMoveSpeed, moveSpeedAccelerate * dt);
  if (LoaderAnimator* loader = carTarget.get()) {
    loader->RotationWheel(moveSpeed, 1);
  } else {
    Log::Error("Car Target is null");
  }
  if (targetRotationTransform && myTransform) {
    Vec3 heading = -GetForwardDirectionInPathByDistance(totalCurrentPathLength);
    // A zero heading gives no direction to look along, so the holder is left alone.
    if (glm::length(heading) > 0) {
      targetRotationTransform->SetRotation(Maths::LookRotation(heading, Maths::kUp));
    }
    // The turn closes a share of the gap each frame; with rotationLerpValue at its default of 0
    // the vehicle keeps its rotation.
    myTransform->SetRotation(Maths::Slerp(
        myTransform->rotation(), targetRotationTransform->rotation(), rotationLerpValue * dt));
  }
  // The absolute value keeps progress growing while reversing: 3 or -3 m/s over 0.02 s both add
  // 0.06 m.
  currentMoveLengthOffset = std::abs(moveSpeed) * dt;
  totalCurrentPathLength += currentMoveLengthOffset;
  Vec3 at = GetPositonInPathByDistance(totalCurrentPathLength, currentIndex);
  if (myTransform) myTransform->SetPosition(at);
  // Uses the index the position lookup has just written, so the new sign affects the speed from
  // the next frame on.
  float sign = Backward(static_cast<size_t>(std::max(currentIndex, 0))) ? -1.0f : 1.0f;
  maxMoveSpeed = sign * std::abs(maxMoveSpeed);
}

void VehiclePathAI::EndAction() {
  if (LoaderAnimator* loader = carTarget.get()) {
    loader->EndRotationWheel();
  } else {
    Log::Error("Car Target is null");
  }
  inAction = false;
  // The callback is taken out and the member cleared before the call, so it can start a new run
  // with a callback of its own without that one being wiped here. A second EndAction finds nothing
  // to call.
  std::function<void()> callback = std::move(actionCallback);
  actionCallback = nullptr;
  if (callback) callback();
}

}  // namespace tipper
