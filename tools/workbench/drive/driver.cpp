#include "workbench/drive/driver.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "engine/canvas/selectable.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/gameplay/level/car_park_game_rule.h"
#include "game/gameplay/level/car_park_ui_ctrl.h"
#include "game/gameplay/level/fill_gauges.h"
#include "game/gameplay/machines/loader_joint_animator.h"
#include "game/gameplay/machines/snow_clearer.h"
#include "game/gameplay/missions/goal_nodes.h"
#include "game/gameplay/missions/level_triggers.h"
#include "game/gameplay/missions/park_area.h"
#include "game/gameplay/missions/park_node.h"
#include "game/gameplay/missions/park_triger.h"
#include "game/gameplay/missions/sand_mission_node.h"
#include "game/gameplay/missions/tips.h"
#include "game/gameplay/vehicles/drivable_car.h"
#include "workbench/drive/hud_controls.h"
#include "workbench/drive/route_hints.h"
#include "workbench/drive/swing.h"
#include "workbench/workbench.h"

namespace tipper {

namespace {

constexpr float kTipTapPeriod = 0.3f;   ///< real seconds between taps on a tip card
constexpr float kIdleLimit = 30;        ///< real seconds with nothing to do: stuck
constexpr float kHeadway = 0.5f;        ///< metres nearer that count as progress
constexpr float kNoHeadwayBackOff = 5;  ///< game seconds before backing off
constexpr float kBackOffSeconds = 2;    ///< game seconds of backing off
constexpr float kNoHeadwayLimit = 45;   ///< game seconds with no progress: stuck
constexpr float kViaReached = 4;        ///< metres from a route point that pass it
constexpr float kBackUpTo = 24;         ///< metres to a route point right behind, backed up to
constexpr float kRightBehind = 155;     ///< degrees off the nose
constexpr float kClearingSpeed = 3;     ///< m/s: the blade caps the loader a little above
constexpr float kPastTheLastHeap = 3;   ///< metres a run goes on past its last heap
constexpr float kClearRunUp = 8;        ///< metres of straight before the first heap
constexpr float kBackedUp = 1;          ///< metres short of the run-up that end backing up
constexpr float kBladeDown = 0.9f;      ///< crank slider above it: the blade is down
constexpr float kBedStandOff = 14;      ///< metres from the bed where the last run-in starts
constexpr float kRunInSpeed = 1.2f;     ///< m/s toward the bed
constexpr float kBedCruise = 4;         ///< m/s near the truck
constexpr float kRunIn = 5;             ///< metres from the bed where the crawl starts
constexpr float kStalled = 0.2f;        ///< m/s: pressed against something
constexpr float kPourAskew = 20;        ///< degrees off square to the truck's side that never pour
constexpr float kPourBackOut = 16;      ///< metres backed out for another go at the truck's side
constexpr const char* kToLineStart = "/line";
constexpr float kLineCapture = 8;       ///< metres past a line's start still taken on the line
constexpr float kLineCaptureWidth = 1;  ///< metres aside a line's end still taken on it
constexpr float kLineCone = 0.4f;       ///< and metres more for each metre before the end
constexpr float kLineHeading = 60;      ///< degrees off the line's way still taken on it
constexpr float kLineGain = 0.5f;       ///< per metre off a line, of the cut back to it
constexpr float kLineMaxCut = 40;       ///< degrees
constexpr float kParkedWithin = 0.6f;   ///< metres from a park area's centre that stop
constexpr float kStoneRunUp = 6;        ///< metres behind the stone where a push starts
constexpr float kStonePushOn = 9;       ///< metres past the stone where a push aims
constexpr float kStoneSpeed = 3;        ///< m/s: a gentle push keeps the stone on the road
constexpr float kStoneCentred = 0.5f;   ///< metres off its ring's middle: still in it
constexpr float kParkRunUp = 14;  ///< metres before a park area's centre where the line starts
// What a bay posts to start the loader's scripted scoop, and its pour.
constexpr const char* kLoadCycle = "LoadObject";
constexpr const char* kUnloadCycle = "UnloadObject";

constexpr float kViaMissedBy = 8;  ///< metres off a route point that, once it is behind, pass it
constexpr float kAskewNear = 3;    ///< metres from a park area's centre where the heading is judged
constexpr float kAskew = 12;       ///< degrees off the area's way that call for another go
constexpr float kBackOutBy = 12;   ///< metres back along the line for the next go
constexpr float kSwingSpeed = 4;   ///< m/s round the circle onto a line
constexpr float kTurningCircle = 9;      ///< metres aside a line that a vehicle on it may swing
constexpr float kLineHeldHeading = 150;  ///< degrees off the line's way it may turn while held
// The circle a vehicle's wheels draw at full lock, by its wheelbase, is wider
// than the one it really turns on a slow swing, where the tyres slip a little.
constexpr float kSlowTurnShare = 0.78f;
constexpr float kTruckHalfWidth = 2.5f;  ///< metres from the bed's middle to clear of the truck
constexpr float kWayHeight = 1.2f;       ///< metres above the bed's middle a run-in is looked along
constexpr float kDrop = 1.5f;            ///< metres the ground may fall along a run-in
constexpr float kGroundProbe = 30;       ///< metres looked down for the ground

Pose PoseOf(DrivableCar& car) {
  const Transform& t = car.transform();
  Vec3 forward = t.forward();
  forward.y = 0;
  float length = std::hypot(forward.x, forward.z);
  forward = length > 0 ? forward / length : Maths::kForward;
  Pose pose{t.position(), forward, 0};
  if (const Rigidbody* body = car.GetRigidbody()) {
    Vec3 v = body->velocity();
    pose.speed = v.x * forward.x + v.z * forward.z;
  }
  return pose;
}

Vec3 Flat(Vec3 v) {
  v.y = 0;
  float length = std::hypot(v.x, v.z);
  return length > 0 ? v / length : Vec3{0, 0, 0};
}

/// Whether the loader's bucket shows ore from a scripted scoop.
bool HoldsOre(DrivableCar& loader) {
  auto* arm = loader.GetComponent<LoaderJointAnimator>();
  return arm && arm->tempOres && arm->tempOres->activeSelf();
}

/// Whether a route point is reached, or left behind close by going forward: a
/// vehicle that goes back for a point it missed circles round it.
bool Passed(const Pose& pose, Vec3 via) {
  float distance = FlatDistance(pose.position, via);
  return distance < kViaReached ||
         (distance < kViaMissedBy && pose.speed > 1 && std::abs(BearingTo(pose, via)) > 90);
}

/// Metres from `p` to the segment from `a` to `b`, in x and z.
float FromSegment(Vec3 p, Vec3 a, Vec3 b) {
  Vec3 ab{b.x - a.x, 0, b.z - a.z};
  float length2 = ab.x * ab.x + ab.z * ab.z;
  float t = length2 > 0 ? ((p.x - a.x) * ab.x + (p.z - a.z) * ab.z) / length2 : 0;
  return FlatDistance(p, a + ab * std::clamp(t, 0.0f, 1.0f));
}

/// The route point to head for first: the one after the leg the vehicle
/// already stands on, as when a goal comes back after another broke in, else
/// the route's first.
int FirstAhead(std::span<const Vec3> via, Vec3 at) {
  if (via.empty()) return 0;
  int first = 0;
  float nearest = std::min(kViaMissedBy, FlatDistance(at, via.front()));
  for (size_t k = 0; k + 1 < via.size(); ++k) {
    float off = FromSegment(at, via[k], via[k + 1]);
    if (off < nearest) {
      nearest = off;
      first = static_cast<int>(k) + 1;
    }
  }
  return first;
}

/// The goal a plan heads for, by its route, its line's start or its line: the
/// "LevelObject/Node" at the head of the plan's name.
std::string GoalOf(const std::string& plan) {
  return plan.substr(0, plan.find_first_of("#/", plan.find('/') + 1));
}

/// The circle the driver swings a vehicle round onto a line: a long truck
/// cannot follow the circle a short one can.
float TurningCircle(const DrivableCar& car) {
  return std::max(kTurningCircle, kSlowTurnShare * car.minTurnRadiu());
}

/// The height of what stands still under (x, z), looked for from `top` down.
std::optional<float> GroundUnder(Vec3 at, float top) {
  for (const RaycastHit& hit :
       Physics::Get().RaycastAll({at.x, top, at.z}, {0, -1, 0}, kGroundProbe, Physics::kAllLayers,
                                 QueryTriggers::kIgnore)) {
    if (!hit.rigidbody()) return hit.point.y;
  }
  return std::nullopt;
}

/// Whether nothing that stands still (a house, a wall, rising ground) lies on
/// the straight way from `from` to `to`, looked along `kWayHeight` above `from`,
/// and the ground at its end has not fallen away down a slope.
bool ClearWay(Vec3 from, Vec3 to) {
  Vec3 way = Flat(to - from);
  float length = FlatDistance(from, to);
  Vec3 origin = from + Vec3{0, kWayHeight, 0};
  for (const RaycastHit& hit : Physics::Get().RaycastAll(origin, way, length, Physics::kAllLayers,
                                                         QueryTriggers::kIgnore)) {
    if (!hit.rigidbody()) return false;
  }
  std::optional<float> start = GroundUnder(from, origin.y);
  std::optional<float> end = GroundUnder(to, origin.y);
  return start && end && *end > *start - kDrop;
}

bool Shown(const Ref<SceneObject>& object) { return object && object->activeInHierarchy(); }

std::string GoalName(const Component& node) {
  const SceneObject* level = &node.object();
  while (level->parent() && level->parent()->parent()) level = level->parent();
  // The level's root and the node, whatever lies between: "Level2/UpTheRamp".
  std::string root = level->parent() ? level->parent()->name() : level->name();
  std::string name = node.object().name();
  // A running node shows its state in its name.
  if (size_t mark = name.find("--"); mark != std::string::npos) name.resize(mark);
  return root + "/" + name;
}

}  // namespace

Driver::Driver(Workbench& bench)
    : bench_(bench), fingers_(bench.app().input()), hands_(bench.app().input()) {}

Driver::~Driver() {
  // Nothing stays pressed after the driver: the next command starts clean.
  hands_.LetGo();
  fingers_.ReleaseAll();
}

float Driver::timeLeft() const {
  CarParkGameRule* rule = CarParkGameRule::single();
  return rule ? rule->time : 0;
}

Driver::Result Driver::Step() {
  fingers_.Look();
  Result result = Result::kPlaying;
  if (CarParkGameRule* rule = CarParkGameRule::single()) {
    result = Play(*rule);
  } else {
    doing_ = "waiting for a level";
    LetGoOfDriving();
  }
  if (result == Result::kPlaying) {
    bench_.Frame();
    gameSeconds_ += Time::deltaTime();
    realSeconds_ += Time::unscaledDeltaTime();
  }
  return result;
}

Driver::Result Driver::Play(CarParkGameRule& rule) {
  CarParkUICtrl* hud = rule.uiCtrl.get();
  if (hud && Shown(hud->win)) {
    doing_ = "won";
    return Result::kWin;
  }
  if (hud && Shown(hud->fail)) {
    doing_ = "failed";
    return Result::kFail;
  }

  double now = realSeconds_;
  for (const ScreenReport::Label& label : ReportScreen().texts) {
    if (!label.path.ends_with(hud::kTipContinue)) continue;
    doing_ = "reading a tip";
    LetGoOfDriving();
    if (lastTipTap_ < 0 || now - lastTipTap_ >= kTipTapPeriod) {
      fingers_.TapAt(label.rect.center().x, label.rect.center().y);
      lastTipTap_ = now;
    }
    idleSince_ = -1;
    return Result::kPlaying;
  }
  if (rule.hasWin || rule.isFail) {
    doing_ = rule.hasWin ? "waiting for the win panel" : "waiting for the fail panel";
    LetGoOfDriving();
    return Result::kPlaying;
  }

  // Buttons the level puts up for a moment of its own.
  if (fingers_.Sees(hud::kUnload)) {
    doing_ = "unloading";
    LetGoOfDriving();
    fingers_.Tap(hud::kUnload);
    return Result::kPlaying;
  }
  LoaderArea* shovel = rule.loaderShovelArea.get();
  if (shovel && shovel->inDumpArea && fingers_.Sees(hud::kShovelDown) && hud && hud->shovelSlider &&
      hud->shovelSlider->value() < 1) {
    doing_ = "pouring into the bed";
    LetGoOfDriving();
    fingers_.Tap(hud::kShovelDown);
    return Result::kPlaying;
  }

  DrivableCar* car = rule.userLoader && rule.userLoader->canControl ? rule.userLoader.get()
                     : rule.userCar && rule.userCar->canControl     ? rule.userCar.get()
                                                                    : nullptr;
  if (!car) {
    doing_ = "waiting for control";
    LetGoOfDriving();
    if (idleSince_ < 0) idleSince_ = now;
    return now - idleSince_ > kIdleLimit ? Result::kStuck : Result::kPlaying;
  }
  Plan plan = ForNode(rule, *car);
  if (plan.goal.empty()) {
    doing_ = "waiting for a goal";
    LetGoOfDriving();
    if (idleSince_ < 0) idleSince_ = now;
    return now - idleSince_ > kIdleLimit ? Result::kStuck : Result::kPlaying;
  }
  idleSince_ = -1;
  doing_ = plan.goal;
  Pose pose = PoseOf(*car);
  Pedals pedals = Steer(pose, plan.heading);
  if (plan.hold) {
    pedals = Pedals{};
    pedals.handBrake = std::abs(pose.speed) < 0.3f;
    pedals.brake = !pedals.handBrake && pose.speed > 0;
    pedals.gas = !pedals.handBrake && pose.speed < 0;
  } else if (!Unstick(plan, pose, pedals) && gameSeconds_ - stuckSince_ > kNoHeadwayLimit) {
    return Result::kStuck;
  }
  Press(pedals);
  return Result::kPlaying;
}

bool Driver::Unstick(const Plan& plan, const Pose& pose, Pedals& pedals) {
  double now = gameSeconds_;
  float distance = FlatDistance(pose.position, plan.heading.point);
  if (plan.goal != goal_) {
    goal_ = plan.goal;
    bestDistance_ = distance;
    bestAt_ = now;
    unstickUntil_ = 0;
  }
  if (distance < bestDistance_ - kHeadway) {
    bestDistance_ = distance;
    bestAt_ = now;
  }
  // Headway is only nearer than ever: backing off and trying again, however
  // busy, is none.
  float left = plan.mark ? FlatDistance(pose.position, *plan.mark) : distance;
  // One goal however it is reached, by its line's start or its line; on its
  // route, each point passed is headway.
  std::string goal = GoalOf(plan.goal) + "#" + std::to_string(route_);
  if (goal != markedGoal_) {
    markedGoal_ = goal;
    closest_ = left;
    stuckSince_ = now;
  }
  if (left < closest_ - kHeadway) {
    closest_ = left;
    stuckSince_ = now;
  }
  if (now < unstickUntil_) {
    pedals = Pedals{};
    // Away from the way it was pushing, the wheels turned to swing the nose round.
    (plan.heading.reverse ? pedals.gas : pedals.brake) = true;
    (unstickLeft_ ? pedals.left : pedals.right) = true;
    return true;
  }
  if (now - bestAt_ > kNoHeadwayBackOff) {
    unstickUntil_ = now + kBackOffSeconds;
    unstickLeft_ = BearingTo(pose, plan.heading.point, plan.heading.reverse) > 0;
    bestAt_ = now + kBackOffSeconds;
    bestDistance_ = std::numeric_limits<float>::max();
    return true;
  }
  return now - stuckSince_ <= kNoHeadwayLimit;
}

void Driver::Press(const Pedals& pedals) { hands_.Press(fingers_, pedals); }

void Driver::LetGoOfDriving() { Press(Pedals{}); }

Driver::Plan Driver::ToPoint(const std::string& goal, Vec3 point, const Pose& pose, float arrive) {
  std::span<const Vec3> via = RouteHints(goal);
  // A route is kept while its goal is, however the driver heads for it the
  // while: a glance onto the line it leads to must not start it over. A new
  // goal starts its route here, before the first plan for it is made.
  if (GoalOf(goal) != routeGoal_) {
    routeGoal_ = GoalOf(goal);
    route_ = FirstAhead(via, pose.position);
  }
  while (route_ < static_cast<int>(via.size()) && Passed(pose, via[static_cast<size_t>(route_)])) {
    ++route_;
  }
  Plan plan;
  plan.goal = goal;
  plan.mark = point;
  if (route_ < static_cast<int>(via.size())) {
    plan.goal += "#" + std::to_string(route_);
    plan.heading.point = via[static_cast<size_t>(route_)];
    plan.mark = plan.heading.point;
    plan.heading.arrive = plan.heading.cruise;
    // Out of a bay the way it came in, rather than turning round in it.
    plan.heading.reverse = FlatDistance(pose.position, plan.heading.point) < kBackUpTo &&
                           std::abs(BearingTo(pose, plan.heading.point)) > kRightBehind;
  } else {
    plan.heading.point = point;
    plan.heading.arrive = arrive;
  }
  return plan;
}

Driver::Plan Driver::ForNode(CarParkGameRule& rule, DrivableCar& car) {
  Pose pose = PoseOf(car);
  bool loader = &car == rule.userLoader.get();
  // The running leaves of the mission tree; the work they ask for comes first.
  SandMissionNode* clear = nullptr;
  GetStoneArea* stone = nullptr;
  ParkNode* park = nullptr;
  TriggerTipNode* tip = nullptr;
  GuidePointNode* guide = nullptr;
  for (MissionNode* node : FindObjectsOfType<MissionNode>()) {
    if (!node->isActive || node->isParent) continue;
    if (auto* n = dynamic_cast<SandMissionNode*>(node)) clear = n;
    if (auto* n = dynamic_cast<GetStoneArea*>(node)) stone = n;
    if (auto* n = dynamic_cast<ParkNode*>(node)) park = n;
    if (auto* n = dynamic_cast<TriggerTipNode*>(node)) tip = n;
    if (auto* n = dynamic_cast<GuidePointNode*>(node)) guide = n;
  }
  if (clear && loader) return Clear(rule, *clear, car);
  if (stone && loader) return PushStone(*stone, car);
  if (park && park->parkArea) return Park(GoalName(*park), *park->parkArea, car);
  if (ParkArea* area = FreeArea(rule, car)) return Park(GoalName(*area), *area, car);
  if (tip && tip->areaTrigger) {
    return ToPoint(GoalName(*tip), tip->areaTrigger->transform().position(), pose);
  }
  if (guide) return ToPoint(GoalName(*guide), guide->transform().position(), pose);
  return {};
}

ParkArea* Driver::FreeArea(CarParkGameRule& rule, DrivableCar& car) {
  // A park area of the level's own, with no node to run it: a stop where
  // passengers board, a bay under a belt, a bay that starts one of the loader's
  // work cycles. Once met it has done its work, and the vehicle goes on.
  bool loader = &car == rule.userLoader.get();
  for (ParkArea* area : FindObjectsOfType<ParkArea>()) {
    if (!area->isActiveAndEnabled() || area->succeed) continue;
    bool owned = false;
    for (ParkNode* node : FindObjectsOfType<ParkNode>(true)) {
      owned = owned || node->parkArea.get() == area;
    }
    if (owned) continue;
    const std::string& message = area->ParkCompleteSendMessge;
    bool scoops = message == kLoadCycle, pours = message == kUnloadCycle;
    // The cycles' bays are the loader's, and each other stop the truck's.
    if (loader != (scoops || pours)) continue;
    // A bay by the heap with the bucket empty, one by the truck with it full.
    if (loader && pours != HoldsOre(car)) continue;
    return area;
  }
  return nullptr;
}

Driver::Plan Driver::Clear(CarParkGameRule& rule, SandMissionNode& node, DrivableCar& loader) {
  if (node.clearMission && !node.clearMission->clearOver) {
    Pose pose = PoseOf(loader);
    std::vector<Vec3> heaps;
    for (Transform* t : node.clearMission->object().GetComponentsInChildren<Transform>()) {
      if (t->object().CompareTag(TriggerNames::kGarbageTag)) heaps.push_back(t->position());
    }
    if (heaps.empty()) return {};
    // The heaps as one run, blade down from its nearer end through its further
    // one: a loader cannot turn tightly enough to weave between them. The way
    // is kept until the loader has passed every heap left.
    if (clearNode_ != &node || clearAlong_ == Vec3{0, 0, 0}) {
      clearNode_ = &node;
      clearBacking_ = false;
      Vec3 first = heaps.front(), last = heaps.front();
      float longest = -1;
      for (Vec3 a : heaps) {
        for (Vec3 b : heaps) {
          if (FlatDistance(a, b) > longest) {
            longest = FlatDistance(a, b);
            first = a;
            last = b;
          }
        }
      }
      if (FlatDistance(pose.position, last) < FlatDistance(pose.position, first)) {
        std::swap(first, last);
      }
      clearAlong_ = longest > 0 ? Flat(last - first) : Flat(first - pose.position);
    }
    auto along_of = [this](Vec3 p) { return p.x * clearAlong_.x + p.z * clearAlong_.z; };
    float nearest = std::numeric_limits<float>::max(), furthest = -nearest;
    Vec3 last = heaps.front();
    for (Vec3 heap : heaps) {
      nearest = std::min(nearest, along_of(heap));
      if (along_of(heap) > furthest) {
        furthest = along_of(heap);
        last = heap;
      }
    }
    // Heaps missed behind: straight back along the run, and through them again.
    // Turned round, the loader would need room it seldom has beside a patch.
    float backTo = nearest - kClearRunUp;
    if (along_of(pose.position) > furthest + kPastTheLastHeap) clearBacking_ = true;
    if (clearBacking_ && along_of(pose.position) <= backTo + kBackedUp) clearBacking_ = false;
    if (clearBacking_) {
      Plan plan;
      plan.goal = GoalName(node) + "/back";
      plan.heading.point = last - clearAlong_ * (furthest - backTo);
      plan.heading.reverse = true;
      plan.heading.cruise = plan.heading.arrive = kClearingSpeed;
      return plan;
    }
    // The blade, which holds the loader back, goes down with the arm lowered all the
    // way near the heaps.
    float closest = std::numeric_limits<float>::max();
    for (Vec3 heap : heaps) closest = std::min(closest, FlatDistance(pose.position, heap));
    CarParkUICtrl* hud = rule.uiCtrl.get();
    if (hud && hud->crankSlider && hud->crankSlider->value() <= kBladeDown &&
        closest < 2 * kClearRunUp) {
      fingers_.Tap(hud::kCrankDown);
    }
    Vec3 along = clearAlong_;
    float longest = furthest - nearest;
    Plan plan = OnLine(GoalName(node), last + along * kPastTheLastHeap, along, pose,
                       longest + kPastTheLastHeap + kClearRunUp);
    plan.heading.cruise = std::min(plan.heading.cruise, kClearingSpeed + 1);
    plan.heading.arrive = std::min(plan.heading.arrive, kClearingSpeed);
    return plan;
  }
  return Pour(rule, loader);
}

Driver::Plan Driver::Pour(CarParkGameRule& rule, DrivableCar& loader) {
  Plan plan;
  plan.goal = "the truck's bed";
  DumpTruckArea* bed = rule.userDumpArea.get();
  LoaderArea* shovel = rule.loaderShovelArea.get();
  if (!bed || !shovel || !rule.userCar || bed->boardPointPairs.size() < 2) return {};
  if (shovel->inDumpArea) {
    plan.hold = true;
    return plan;
  }
  Vec3 centre{0, 0, 0};
  for (const Ref<Transform>& corner : bed->boardPointPairs) {
    if (corner) centre += corner->position() / static_cast<float>(bed->boardPointPairs.size());
  }
  // How far ahead of the loader its shovel holds the load.
  Pose pose = PoseOf(loader);
  Vec3 lip{0, 0, 0};
  for (const Ref<Transform>& point : shovel->loaderLimitPoints) {
    if (point) lip += point->position() / static_cast<float>(shovel->loaderLimitPoints.size());
  }
  Vec3 toLip = lip - pose.position;
  float reach = toLip.x * pose.forward.x + toLip.z * pose.forward.z;

  // In from the truck's side nearer the loader, square to the bed.
  Vec3 side = Flat(rule.userCar->transform().right());
  Vec3 fromBed = pose.position - centre;
  if (fromBed.x * side.x + fromBed.z * side.z < 0) side = -side;
  // The far side when the near one's run-in meets a house and the far one's does not.
  float runUp = reach + kBedStandOff + kLineCapture * 0.5f;
  auto clear = [&](Vec3 s) { return ClearWay(centre + s * kTruckHalfWidth, centre + s * runUp); };
  if (!clear(side) && clear(-side)) side = -side;
  Vec3 over = centre + side * reach;
  // Stalled askew against the truck, the bucket's corner meets its side before
  // the lip is over the bed: straight back out the way it came, and in again
  // from further out, squarer.
  if (!pourBackTo_ && FlatDistance(pose.position, over) < kAskewNear &&
      std::abs(pose.speed) < kStalled &&
      std::abs(BearingTo(pose, pose.position - side)) > kPourAskew) {
    pourBackTo_ = pose.position - pose.forward * kPourBackOut;
  }
  if (pourBackTo_ && FlatDistance(pose.position, *pourBackTo_) < kViaReached) pourBackTo_.reset();
  if (pourBackTo_) {
    plan.goal = "the truck's side/back";
    plan.heading.point = *pourBackTo_;
    plan.heading.reverse = true;
    plan.heading.cruise = plan.heading.arrive = kSwingSpeed;
    return plan;
  }
  plan = OnLine("the truck's side", over, -side, pose, kBedStandOff);
  plan.heading.cruise = std::min(plan.heading.cruise, kBedCruise);
  if (plan.heading.arrive > kBedCruise) plan.heading.arrive = kBedCruise;
  // Slow only for the last metres, once on the line: turning wants speed.
  bool runIn = !plan.goal.ends_with(kToLineStart) && FlatDistance(pose.position, over) < kRunIn;
  if (runIn) {
    plan.goal = "over the truck's bed";
    plan.heading.cruise = kRunInSpeed;
    plan.heading.arrive = kRunInSpeed * 0.5f;
  }
  return plan;
}

Driver::Plan Driver::PushStone(GetStoneArea& node, DrivableCar& loader) {
  Pose pose = PoseOf(loader);
  SceneObject* stone = FindWithTag(TriggerNames::kStoneTag);
  Vec3 ring =
      node.stoneTrigger ? node.stoneTrigger->transform().position() : node.transform().position();
  if (!stone) return ToPoint(GoalName(node), ring, pose);
  Vec3 at = stone->transform().position();
  // Out of the ring on the side the stone lies nearer, so the push is short.
  // A stone still in the middle of its ring goes out the far side from the loader.
  Vec3 push = FlatDistance(at, ring) > kStoneCentred ? Flat(at - ring) : Flat(at - pose.position);
  Plan plan =
      OnLine(GoalName(node), at + push * kStonePushOn, push, pose, kStonePushOn + kStoneRunUp);
  plan.heading.cruise = std::min(plan.heading.cruise, kStoneSpeed);
  plan.heading.arrive = std::min(plan.heading.arrive, kStoneSpeed);
  return plan;
}

Driver::Plan Driver::Park(const std::string& goal, ParkArea& area, DrivableCar& car) {
  Pose pose = PoseOf(car);
  Plan plan;
  plan.goal = goal;
  Vec3 centre = area.center ? area.center->transform().position() : area.transform().position();
  if (!area.succeed && BacksOut(goal, centre, Flat(area.transform().forward()), pose, plan)) {
    return plan;
  }
  if (area.succeed || FlatDistance(pose.position, centre) < kParkedWithin) {
    plan.hold = true;
    return plan;
  }
  plan = OnLine(goal, centre, Flat(area.transform().forward()), pose, kParkRunUp);
  if (plan.goal.ends_with(kToLineStart)) {
    return Swing(plan, Flat(area.transform().forward()), pose, TurningCircle(car));
  }
  plan.heading.cruise = 5;
  plan.heading.arrive = 0;
  return plan;
}

bool Driver::BacksOut(const std::string& goal, Vec3 centre, Vec3 along, const Pose& pose,
                      Plan& plan) {
  // At the area askew, as after coming onto its line late: a dump area takes no
  // truck standing across it, so the vehicle backs out straight along the line
  // and comes in again, squarer.
  Vec3 back = centre - along * kBackOutBy;
  Vec3 fromCentre = pose.position - centre;
  float before = -(fromCentre.x * along.x + fromCentre.z * along.z);
  float askew = std::abs(BearingTo(pose, pose.position + along));
  if (backingOut_ != goal && FlatDistance(pose.position, centre) < kAskewNear && askew > kAskew) {
    backingOut_ = goal;
  }
  if (backingOut_ == goal && before >= kBackOutBy - kViaReached) backingOut_.clear();
  if (backingOut_ != goal) return false;
  plan.goal = goal + "/back";
  plan.heading.point = back;
  plan.heading.reverse = true;
  plan.heading.cruise = kSwingSpeed;
  plan.heading.arrive = kSwingSpeed;
  plan.mark = centre;
  return true;
}

Driver::Plan Driver::Swing(const Plan& toStart, Vec3 along, const Pose& pose, float radius) {
  // Driven straight at a line's start from aside, a vehicle meets it heading
  // across and circles round it; it swings in by the circle that meets the line
  // there, as a careful driver does. The way is kept until passed, and found
  // again only once the vehicle is well away from the start.
  Vec3 start = toStart.heading.point;
  bool spent = swingNext_ >= swing_.size();
  if (toStart.goal != swingGoal_ || (spent && FlatDistance(pose.position, start) > 2 * radius)) {
    swingGoal_ = toStart.goal;
    swing_ = SwingOnto(start, along, pose.position, pose.forward, radius);
    swingNext_ = 0;
  }
  while (swingNext_ < swing_.size() &&
         FlatDistance(pose.position, swing_[swingNext_]) < kViaReached) {
    ++swingNext_;
  }
  if (swingNext_ >= swing_.size()) return toStart;
  Plan plan = toStart;
  plan.goal += "/" + std::to_string(swingNext_);
  plan.heading.point = swing_[swingNext_];
  if (swingNext_ > 0) plan.heading.cruise = kSwingSpeed;
  plan.heading.arrive = kSwingSpeed;
  return plan;
}

bool Driver::StaysOnLine(const std::string& goal, float before, float aside,
                         float headingOff) const {
  // A vehicle that came onto the line across it swings out by its turning
  // circle before it lines up: taken back to the line's start, it would circle
  // for ever. Once taken on, it is held to the line within that circle.
  return goal == onLine_ && before >= 0 && std::abs(aside) <= kLineCone * before + kTurningCircle &&
         headingOff < kLineHeldHeading;
}

Driver::Plan Driver::OnLine(const std::string& goal, Vec3 end, Vec3 along, const Pose& pose,
                            float runUp) {
  Vec3 right{along.z, 0, -along.x};
  Vec3 fromEnd = pose.position - end;
  float before = -(fromEnd.x * along.x + fromEnd.z * along.z);
  float aside = fromEnd.x * right.x + fromEnd.z * right.z;  ///< positive right of the line
  float headingOff = std::abs(BearingTo(pose, pose.position + along));
  // Taken on the line only from inside a cone before its end, heading its way;
  // else round by a point well out on the line first.
  bool inCone = before >= 0 && before <= runUp + kLineCapture &&
                std::abs(aside) <= kLineCone * before + kLineCaptureWidth &&
                headingOff < kLineHeading;
  if (!inCone && !StaysOnLine(goal, before, aside, headingOff)) {
    onLine_.clear();
    Plan plan = ToPoint(goal + kToLineStart, end - along * (runUp + kLineCapture * 0.5f), pose, 3);
    if (plan.goal.ends_with(kToLineStart)) plan.mark = end;  // else a route point
    return plan;
  }
  onLine_ = goal;
  // Head along the line, turned toward it the more the further off it.
  float toward = -std::atan(kLineGain * aside);
  toward = std::clamp(toward, -kLineMaxCut * Maths::kDegToRad, kLineMaxCut * Maths::kDegToRad);
  Vec3 way = along * std::cos(toward) + right * std::sin(toward);
  Plan plan;
  plan.goal = goal;
  plan.heading.point = before > 1 ? pose.position + way * before : end;
  plan.mark = end;
  return plan;
}

}  // namespace tipper
