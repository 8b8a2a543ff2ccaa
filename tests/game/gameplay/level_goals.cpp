/*
 * Plays a level from scene load to win by moving the vehicles straight to their goals and stepping
 * frames in between. Start loads the scene and hands back its controller, PlayChain walks the
 * children of "Chain" in order, and ExpectWon checks the end, so they are called in that order.
 * For each step PlayChain waits for the goal to start, calls the test's own `reach`, then waits
 * for the goal's name to take the done suffix. The moves a `reach` can use change the scene
 * directly, and their fatal assertions end just the helper they stand in.
 */
#include "level_goals.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include <glm/geometric.hpp>

#include "app/game_app.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/model.h"
#include "game/foundation/data/main.h"
#include "game/foundation/data/records.h"
#include "game/foundation/time/time_manager.h"
#include "game/gameplay/level/car_park_game_rule.h"
#include "game/gameplay/machines/snow_clearer.h"
#include "game/gameplay/missions/goal_nodes.h"
#include "game/gameplay/missions/mission_node.h"
#include "game/gameplay/missions/park_area.h"
#include "game/gameplay/missions/park_node.h"
#include "game/gameplay/missions/sand_mission_node.h"
#include "game/gameplay/missions/tips.h"
#include "game/gameplay/vehicles/drivable_car.h"
#include "level_play.h"
#include "platform/input_event.h"

namespace tipper::testing_support {

namespace {
constexpr double kCurtain = 3.5;         ///< seconds before the start's curtain has lifted
constexpr double kWinWait = 5;           ///< seconds from the last goal to the win
constexpr double kWinPanel = 3;          ///< seconds the win panel is given to come up
constexpr float kStandHeight = 0.4f;     ///< metres a vehicle is put above the ground
constexpr double kTipTapAfter = 1.2;     ///< seconds past a tip's reading time
constexpr Vec2 kScreenMiddle{640, 400};  ///< where a tip is tapped away
}  // namespace

// The mesh source is a static setting shared by all mesh colliders, so it is set before Start can
// load a scene and taken back when the fixture goes, leaving nothing behind for later tests.
LevelGoals::LevelGoals() { MeshCollider::SetMeshSource(ModelTriangles); }

LevelGoals::~LevelGoals() { MeshCollider::SetMeshSource(nullptr); }

// The level and skin are written to the user data before the scene is loaded. A failed build
// throws instead of using ASSERT, because gtest's fatal assertions need a function returning void
// and this one returns a reference.
CarParkGameRule& LevelGoals::Start(int level, std::string_view skin) {
  Main::Sington().GetUserData()->nowlevel.set(level);
  if (!skin.empty()) Main::Sington().GetUserData()->nowScene.set(std::string(skin));
  TimeManager::SetScale(1);  // as the loading scene leaves it; a win left it at 0
  engine().scenes().LoadNow("ingame");
  RunFor(kCurtain);
  CarParkGameRule* rule = CarParkGameRule::single();
  if (!rule || !rule->userCar || !rule->userLoader || !rule->levelObjectParent) {
    throw std::runtime_error("the level did not build");
  }
  return *rule;
}

// The ray starts at height 80 and reaches down to -120. Hits with a rigidbody are passed over and
// the first other one is taken, which relies on RaycastAll listing hits from nearest to farthest.
// With nothing below, the result is -100.
float LevelGoals::Ground(float x, float z) {
  for (const RaycastHit& hit : Physics::Get().RaycastAll({x, 80, z}, {0, -1, 0}, 200, kGroundOnly,
                                                         QueryTriggers::kIgnore)) {
    if (!hit.rigidbody()) return hit.point.y;
  }
  return -100;
}

// Counts frames at 50 to the second: 5 seconds gives up to 250 frames. The condition is tested
// before each frame and once more after the last, so one that already holds costs no frame, and
// `done` may have side effects that run every time.
bool LevelGoals::WaitFor(const std::function<bool()>& done, double seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 50); ++i) {
    if (done()) return true;
    Frames(1);
  }
  return done();
}

bool LevelGoals::Finished(const SceneObject& step) {
  return step.name().ends_with(MissionNode::kDoneSuffix);
}

// Walks depth first, testing `root` itself before its children, and appends to `found` without
// clearing it. Gathering pointers first lets the caller destroy the objects afterwards without
// disturbing the walk.
void LevelGoals::Collect(SceneObject& root, const std::function<bool(SceneObject&)>& wanted,
                         std::vector<SceneObject*>& found) {
  if (wanted(root)) found.push_back(&root);
  for (SceneObject* child : root.children()) Collect(*child, wanted, found);
}

// Uses just x and z of `at`; the height comes from Ground, so a spot with nothing under it puts
// the car at -99.6. Both velocities are zeroed, or the motion from before the move would carry on
// at the new place.
void LevelGoals::Put(DrivableCar& car, Vec3 at, float yaw) {
  car.transform().SetPosition({at.x, Ground(at.x, at.z) + kStandHeight, at.z});
  car.transform().SetEulerAngles({0, yaw, 0});
  if (auto* body = car.object().GetComponent<Rigidbody>()) {
    body->SetVelocity({0, 0, 0});
    body->SetAngularVelocity({0, 0, 0});
  }
}

// Press and release each get a frame of their own, so the press is handled before the release
// arrives.
void LevelGoals::Tap() {
  input().Push(PointerEvent{PointerAction::kDown, PointerSource::kMouse, 0, kScreenMiddle});
  Frames(1);
  input().Push(PointerEvent{PointerAction::kUp, PointerSource::kMouse, 0, kScreenMiddle});
  Frames(1);
}

// The truck's flag alone decides: the loader is returned even when neither vehicle can be
// controlled.
DrivableCar& LevelGoals::Driven(CarParkGameRule& rule) {
  return rule.userCar->canControl ? *rule.userCar : *rule.userLoader;
}

void LevelGoals::ReadTip() {
  RunFor(PlacedTip::kReadSeconds + kTipTapAfter);
  Tap();
}

void LevelGoals::DriveTo(CarParkGameRule& rule, const SceneObject& step) {
  DrivableCar& driven = Driven(rule);
  Put(driven, step.transform().position(), driven.transform().eulerAngles().y);
}

// The wrong vehicle in hand is recorded as a failure but the truck is still moved, whereas a goal
// without a bay returns at once.
void LevelGoals::Park(CarParkGameRule& rule, ParkNode& park) {
  ASSERT_TRUE(park.parkArea);
  Transform& area = park.parkArea->transform();
  EXPECT_TRUE(rule.userCar->canControl) << park.object().name() << ": parking is the truck's";
  Put(*rule.userCar, area.position(), area.eulerAngles().y);
}

void LevelGoals::ClearAndPour(CarParkGameRule& rule, SandMissionNode& clear) {
  const std::string& name = clear.object().name();
  ASSERT_TRUE(clear.clearMission);
  EXPECT_TRUE(rule.userLoader->canControl) << name << ": clearing is the loader's";
  std::vector<SceneObject*> pieces;
  Collect(
      clear.clearMission->object(), [](SceneObject& o) { return o.CompareTag("Garbage"); }, pieces);
  ASSERT_FALSE(pieces.empty()) << name;
  float gap = 1e9f;
  // Finds the straight-line distance from the truck to the nearest piece; the huge starting value
  // gives way to the first piece measured.
  for (SceneObject* piece : pieces) {
    gap = std::min(
        gap, glm::length(rule.userCar->transform().position() - piece->transform().position()));
  }
  EXPECT_LT(gap, kPourDrive) << name << ": the truck waits too far to pour into";
  // The blade's own way: each piece counts itself off up the hierarchy and goes.
  for (SceneObject* piece : pieces) {
    // The message goes to the piece and each of its ancestors, so a piece two levels below the
    // root sends it to three objects. It must come before Destroy, while the parent links still
    // stand.
    for (SceneObject* o = piece; o; o = o->parent()) o->SendMessage("SubOne");
    Destroy(*piece);
  }
  Frames(2);
  EXPECT_TRUE(clear.clearMission->clearOver) << name << ": a heap too few";
  EXPECT_TRUE(rule.loaderSnowClearer && rule.loaderSnowClearer->shovelFull) << name;
  clear.MissionComplete();  // the pour, emptied over the bed
}

void LevelGoals::PlayChain(
    CarParkGameRule& rule, const std::function<void(MissionNode&)>& reach,
    const std::function<void(const SceneObject&, CarParkGameRule&)>& afterStep) {
  SceneObject* chain = rule.levelObjectParent->FindChild("Chain");
  ASSERT_TRUE(chain);
  // The step pointers are copied up front, so the loop keeps its order even if the chain's child
  // list changes during play.
  std::vector<SceneObject*> steps = chain->children();
  for (SceneObject* step : steps) {
    MissionNode* node = step->GetComponent<MissionNode>();
    ASSERT_TRUE(node) << step->name();
    if (dynamic_cast<SuccessNode*>(node)) break;
    // Finished is accepted too, because a step may start and end between two looks at `isActive`.
    ASSERT_TRUE(WaitFor([&] { return node->isActive || Finished(*step); }, kStepWait))
        << step->name() << " never started";
    reach(*node);
    // A failed ASSERT inside `reach` returns from `reach` alone, so the chain has to be stopped
    // here.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitFor(
        [&] {
          // Runs at every poll, so the button is tapped in whichever frame it appears.
          TapUnloadWhenShown(rule);
          return Finished(*step);
        },
        kStepWait))
        << step->name() << " was reached but did not end";
    ASSERT_FALSE(rule.isFail) << step->name() << " ended the level in a fail";
    if (afterStep) afterStep(*step, rule);
  }
}

// The fail flag is read after the panel's 3 seconds, so a fail that follows the win is noticed
// too.
void LevelGoals::ExpectWon(CarParkGameRule& rule) {
  ASSERT_TRUE(WaitFor([&] { return rule.hasWin; }, kWinWait)) << "no win";
  RunFor(kWinPanel);
  EXPECT_FALSE(rule.isFail);
  EXPECT_GT(rule.time, 0);
  EXPECT_EQ(Runtime::Get().caughtCount(), 0);
}

// Rounds to whole metres: a step "Park" at x 12.4, z -7.6 gives "Park12,-8;". The name is part of
// the entry, so a finished step, with its suffix, gives a different one.
std::string LevelGoals::RouteEntry(const SceneObject& step) {
  Vec3 at = step.transform().position();
  return step.name() + std::to_string(std::lround(at.x)) + "," + std::to_string(std::lround(at.z)) +
         ";";
}

void LevelGoals::ExpectFlatBay(const SceneObject& step, bool dump, Vec2 halfSize) {
  const Transform& area = step.transform();
  Vec3 at = area.position();
  float middle = Ground(at.x, at.z);
  std::vector<Vec3> probes = {{-halfSize.x, 0, -halfSize.y},
                              {halfSize.x, 0, -halfSize.y},
                              {-halfSize.x, 0, halfSize.y},
                              {halfSize.x, 0, halfSize.y}};
  if (dump) {
    for (float back : {-9.0f, -12.0f}) probes.push_back({0, 0, back});
  }
  // Probes are in the bay's own space and turn with it; the two extra dump probes lie 9 and 12
  // behind its middle. The upward ray starts 0.5 above the middle's height, clear of ground within
  // the 0.25 tolerance.
  for (Vec3 local : probes) {
    Vec3 p = area.TransformPoint(local);
    EXPECT_NEAR(Ground(p.x, p.z), middle, 0.25f)
        << step.name() << " is not flat at " << local.x << "," << local.z;
    EXPECT_TRUE(Physics::Get()
                    .RaycastAll({p.x, middle + 0.5f, p.z}, {0, 1, 0}, 5, kGroundOnly,
                                QueryTriggers::kIgnore)
                    .empty())
        << step.name() << " has something standing at " << local.x << "," << local.z;
  }
}

}  // namespace tipper::testing_support
