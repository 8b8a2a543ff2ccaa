/*
 * Runs a bus stop: it thins out the waiting crowd, sends the rest aboard one by one, and closes
 * the stop once everyone is inside. ParkOK starts the boarding and NextPeople keeps rescheduling
 * itself until the list is used up, while each DancePeople moves along the path on its own in
 * OnFrame. The two sides meet only through the active state of the passenger's object: a passenger
 * deactivates it on arrival, and BusParkMission::OnFrame polls for that.
 */
#include "game/gameplay/missions/bus_passengers.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "game/foundation/messaging/notification_center.h"
#include "game/ui/tweens/panel_tween.h"

namespace tipper {

namespace {
constexpr float kDanceSpread = 0.9f;  ///< largest random start into the dance, normalised
constexpr float kWalkFade = 0.1f, kClimbFade = 0.5f;  ///< seconds of cross-fade
constexpr float kGroundProbe = 50;                    ///< metres searched below a passenger
}  // namespace

void BusRoadInfo::Describe(Type<BusRoadInfo>& type) { type.Field("list", &BusRoadInfo::list); }

void BusParkMission::Describe(Type<BusParkMission>& type) {
  type.Field("list", &BusParkMission::list)
      .Field("info", &BusParkMission::info)
      .Field("nowindex", &BusParkMission::nowindex)
      .Field("detect", &BusParkMission::detect)
      .Operation("ParkOK", &BusParkMission::ParkOK)
      .Operation("NextPeople", &BusParkMission::NextPeople);
}

void BusParkMission::OnStart() {
  Random& random = Runtime::Get().random();
  // The upper bound of Range is exclusive, hence the + 1: the result is 3 or 4.
  int n = random.Range(kLeastThinned, kMostThinned + 1);
  for (int i = 0; i < n && !list.empty(); ++i) {
    int index = random.Range(0, static_cast<int>(list.size()));
    if (list[index]) Destroy(list[index]->object());
    // Erased along with the object, so boarding does not spend a turn on a removed passenger.
    list.erase(list.begin() + index);
  }
}

void BusParkMission::SendWalking(int index) {
  // An empty slot is skipped here, but NextPeople still gives it its two-second turn.
  if (index < 0 || index >= static_cast<int>(list.size()) || !list[index] || !info) return;
  list[index]->WalkToTarget(info->list);
}

void BusParkMission::ParkOK(SceneObject* obj) {
  BusRoadInfo* road = obj ? obj->GetComponent<BusRoadInfo>() : nullptr;
  if (!road) {
    Log::Error("{}: the parked vehicle carries no walk path; nobody boards", Path());
    return;
  }
  detect = true;
  // Must be set before SendWalking, which does nothing without a path.
  info = Ref<BusRoadInfo>(road);
  SendWalking(nowindex);
  Velmora::Widget::UITween::ShowTween("OpenBusDoor");
  Invoke("NextPeople", kBoardingInterval);
  // Shrunk to nothing instead of deactivated, so OnFrame and the pending NextPeople call go on
  // running.
  transform().SetLocalScale({0, 0, 0});
}

// With five passengers, ParkOK sends the first at 0 s and this method the others at 2, 4, 6 and 8
// s; the call at 10 s finds nowindex 5 and ends the chain.
void BusParkMission::NextPeople() {
  nowindex += 1;
  if (nowindex >= static_cast<int>(list.size())) return;
  SendWalking(nowindex);
  Invoke("NextPeople", kBoardingInterval);
}

void BusParkMission::OnFrame() {
  if (!detect) return;
  bool allIn = std::all_of(list.begin(), list.end(), [](const Ref<DancePeople>& p) {
    // Destroyed and missing passengers count as aboard, and an empty list ends the stop on the
    // first check after parking. A passenger still waiting for a turn is active and so holds the
    // stop open.
    return !p || !p->object().activeInHierarchy();
  });
  if (!allIn) return;
  // Cleared first so that the closing steps run once.
  detect = false;
  if (Transform* parent = transform().parent()) {
    Destroy(parent->object());
  } else {
    Log::Error("{}: the stop has no parent to remove", Path());
  }
  Velmora::Widget::UITween::HideTween("OpenBusDoor2");
  // Still passes this after the parent was given to Destroy, so it relies on Destroy not freeing
  // the object at once.
  NotificationCenter::DefaultCenter().PostNotification(this, "BusPeopleGoInOver");
}

void DancePeople::Describe(Type<DancePeople>& type) {
  type.Field("walkPoints", &DancePeople::walkPoints)
      .Field("nowPoint", &DancePeople::nowPoint)
      .Field("walkToTarget", &DancePeople::walkToTarget)
      .Operation("PlayDance", &DancePeople::PlayDance)
      .Operation("SetSpeed", &DancePeople::SetSpeed);
}

void DancePeople::OnStart() { PlayDance(); }

void DancePeople::PlayDance() {
  if (Animator* animator = GetComponentInChildren<Animator>()) {
    // The random start keeps the passengers from dancing in step.
    animator->Play("dance", 0, Runtime::Get().random().Range(0.0f, kDanceSpread));
  }
}

void DancePeople::SetSpeed() {
  if (Animator* animator = GetComponentInChildren<Animator>()) animator->speed = 1;
}

// Takes its own copy of the points, rejects the path if any is missing, and then chooses where to
// join it. The movement itself happens in OnFrame once walkToTarget is set.
void DancePeople::WalkToTarget(const std::vector<Ref<Transform>>& points) {
  walkPoints = points;
  if (walkPoints.empty() || std::any_of(walkPoints.begin(), walkPoints.end(),
                                        [](const Ref<Transform>& p) { return !p; })) {
    Log::Error("{}: a walk path with missing points; the passenger stays", Path());
    walkPoints.clear();
    return;
  }
  walkToTarget = true;
  Animator* animator = GetComponentInChildren<Animator>();
  if (animator) animator->CrossFade("IdleWalk", kWalkFade, 0);
  int count = static_cast<int>(walkPoints.size());
  // Measured in the last point's local space, so the side depends on how that point is turned.
  if (walkPoints.back()->InverseTransformPoint(transform().position()).x > 0) {
    // Already on the door's side: straight to the last-but-one point.
    nowPoint = std::max(0, count - 2);
    return;
  }
  Vec3 start = walkPoints.front()->position();
  // Jumps to the first point in x and z but keeps the passenger's own height as the start of the
  // ground probe. If the probe hits nothing, that height stays.
  transform().SetPosition({start.x, transform().position().y, start.z});
  RaycastHit hit;
  if (Physics::Get().Raycast(transform().position(), -transform().up(), hit, kGroundProbe)) {
    transform().SetPosition(hit.point);
  }
}

void DancePeople::OnFrame() {
  if (!walkToTarget) return;
  int count = static_cast<int>(walkPoints.size());
  if (nowPoint < 0 || nowPoint >= count || !walkPoints[nowPoint]) {
    walkToTarget = false;
    return;
  }
  float dt = Time::deltaTime();
  Vec3 to = walkPoints[nowPoint]->position() - transform().position();
  // With no horizontal offset there is no heading to turn to; atan2(0, 0) would turn the passenger
  // toward +z.
  if (to.x != 0 || to.z != 0) {
    // The arguments are x then z, so yaw 0 faces +z and an offset of (1, 0, 0) gives 90 degrees.
    float yaw = std::atan2(to.x, to.z) * 180.0f / Maths::kPi;
    transform().SetRotation(
        Maths::RotateTowards(transform().rotation(), Maths::Euler(0, yaw, 0), kTurnSpeed * dt));
  }
  // Moves along the current facing, not straight at the point, so the path curves while the turn
  // is catching up. A 0.02 s frame allows 6 degrees of turn and 0.02 m of walking.
  Vec3 step = transform().forward() * (kWalkSpeed * dt);
  if (nowPoint == count - 1) step += transform().up() * (kClimbSpeed * dt);
  transform().SetPosition(transform().position() + step);
  // Measured again after the step and without height, so climbing does not affect when a point
  // counts as reached.
  Vec3 left = walkPoints[nowPoint]->position() - transform().position();
  if (std::sqrt(left.x * left.x + left.z * left.z) >= kReached) return;
  nowPoint += 1;
  if (nowPoint == count - 1) {
    if (Animator* animator = GetComponentInChildren<Animator>()) {
      animator->CrossFade("UphillWalk", kClimbFade, 0);
    }
  }
  if (nowPoint >= count) {
    walkToTarget = false;
    // This is the signal BusParkMission::OnFrame waits for.
    object().SetActive(false);
  }
}

}  // namespace tipper
