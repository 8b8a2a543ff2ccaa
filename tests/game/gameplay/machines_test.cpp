/*
 * Runs the parking, dumping, pouring, snow clearing, boarding and conveyor machines in a simulated
 * world, writing public fields in place of physics and input, and stepping time with Frames and
 * RunFor. The base fixture wires one rule, one mission list, a truck and a loader; the pour and
 * conveyor fixtures add gauges, goods and a HUD to it. The usual order is to fill the fields, let
 * a frame pass so that new components can start, give the start call, then read the state back.
 * Where missing wiring is tested, the log is captured before the step that should complain.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/canvas/selectable.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "game/foundation/flow/fade_effect.h"
#include "game/foundation/messaging/notification_center.h"
#include "game/gameplay/level/car_park_game_rule.h"
#include "game/gameplay/level/car_park_ui_ctrl.h"
#include "game/gameplay/level/fill_gauges.h"
#include "game/gameplay/machines/road_marks.h"
#include "game/gameplay/machines/snow_clearer.h"
#include "game/gameplay/machines/transmission_control.h"
#include "game/gameplay/machines/truck_ani.h"
#include "game/gameplay/missions/bus_passengers.h"
#include "game/gameplay/missions/in_game_mission.h"
#include "game/gameplay/missions/level_triggers.h"
#include "game/gameplay/missions/park_area.h"
#include "game/gameplay/missions/park_node.h"
#include "game/gameplay/missions/park_triger.h"
#include "game/gameplay/missions/sand_mission_node.h"
#include "game/gameplay/vehicles/drivable_car.h"
#include "mission_world.h"
#include "support/log_capture.h"

namespace tipper {
namespace {

using testing_support::GameplayWorld;

// The members are plain pointers to components that belong to their scene objects, so a test must
// not destroy the truck, loader, rule or mission object and then go on using them.
class MachinesTest : public testing::Test, public GameplayWorld {
 protected:
  MachinesTest() {
    missions = &SceneObject::Create("Missions").AddComponent<InGameMission>();
    // A test site stands its own vehicles: the controller starts once they are set.
    SceneObject& ruleObject = SceneObject::Create("Rule");
    ruleObject.SetActive(false);
    rule = &ruleObject.AddComponent<CarParkGameRule>();
    rule->ingameMission = Ref<InGameMission>(missions);
    truck = &SceneObject::Create("Truck").AddComponent<DrivableCar>();
    loader = &SceneObject::Create("Loader").AddComponent<DrivableCar>();
    rule->userCar = Ref<DrivableCar>(truck);
    rule->userLoader = Ref<DrivableCar>(loader);
    ruleObject.SetActive(true);
  }

  /// A park area with four sides and a centre, and a sensor whose heading is `yaw`.
  ParkArea& Area(std::string message, float yaw = 0) {
    SceneObject& o = SceneObject::Create("Area");
    ParkArea& area = o.AddComponent<ParkArea>();
    area.ParkCompleteSendMessge = std::move(message);
    // The sides and the centre are top-level objects, so destroying the area later leaves them
    // behind, and a new call makes its own set.
    for (int i = 0; i < ParkArea::kSideCount; ++i) {
      area.Sides.push_back(
          Ref<ParkTriger>(&SceneObject::Create("Side").AddComponent<ParkTriger>()));
    }
    area.center = Ref<ParkTriger>(&SceneObject::Create("Centre").AddComponent<ParkTriger>());
    SceneObject& sensor = SceneObject::Create("ParkCube");
    // The heading is written after parenting and in world terms, so `yaw` is the sensor's final
    // heading whatever the truck's own is.
    sensor.SetParent(&truck->object());
    sensor.transform().SetEulerAngles({0, yaw, 0});
    // Contacts are written by hand instead of coming from physics: one hit in the centre and none
    // on the sides is the parked state, so the area can fill from the next frame.
    area.center->hitCount = 1;
    area.center->target = Ref<Transform>(&sensor.transform());
    return area;
  }

  InGameMission* missions;
  CarParkGameRule* rule;
  DrivableCar* truck;
  DrivableCar* loader;
};

// Of the two messages here only one minds the angle: 30 degrees completes under ParkComplete but
// not under TruckUnloadPark, which accepts 10, so its limit lies somewhere between 10 and 30.
TEST_F(MachinesTest, ParkAreaFillsOnlyWhenClearOfTheSidesAndFacingTheWayForUnloads) {
  struct Case {
    std::string message;
    float yaw;
    bool completes;
  } cases[] = {{"ParkComplete", 0, true},
               {"ParkComplete", 30, true},
               {"TruckUnloadPark", 30, false},
               {"TruckUnloadPark", 10, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message + " at " + std::to_string(c.yaw));
    ParkArea& area = Area(c.message, c.yaw);
    // A second of filling comes first, so that the zero read after the side contact is a real
    // reset and not a count that never began.
    RunFor(1.0);
    area.Sides[2]->hitCount = 1;  // a side touched: the count starts again
    Frames(1);
    EXPECT_EQ(area.time, 0);
    area.Sides[2]->hitCount = 0;
    area.center->hitCount = 0;  // out of the centre: the count pauses and keeps its time
    // Five seconds is well over the 2.1 that complete the park below, so a count still running
    // outside the centre would have succeeded here.
    RunFor(5);
    EXPECT_FALSE(area.succeed);
    area.center->hitCount = 1;
    // The count was zeroed and then paused, so the whole fill has to fit into these 2.1 s.
    RunFor(2.1);
    EXPECT_EQ(area.succeed, c.completes);
    if (c.completes) {
      EXPECT_EQ(area.progress, 1);
    } else {
      // A refused heading holds the count at zero, rather than merely stopping it short of the
      // end, and leaves no bar.
      EXPECT_EQ(area.time, 0);
      EXPECT_FALSE(area.bar);
    }
    Destroy(area.object());
    Frames(1);
  }
}

TEST_F(MachinesTest, ParkAreaWithoutItsTriggersLogsAndSkips) {
  LogCapture log;
  ParkArea& area = SceneObject::Create("Bare").AddComponent<ParkArea>();
  // Three frames and a single message: the complaint is made once for the area, not once a frame.
  Frames(3);
  EXPECT_FALSE(area.succeed);
  EXPECT_EQ(log.Count("no centre trigger"), 1);
}

TEST_F(MachinesTest, FinalParkNodeWaitsForThisDumpNotAnEarlierOne) {
  LogCapture log;
  ParkArea& area = Area("UnloadPark");
  ParkNode& node = SceneObject::Create("Dump").AddComponent<ParkNode>();
  node.isFinalPoint = true;
  node.parkArea = Ref<ParkArea>(&area);
  Frames(1);
  rule->unLoadOver = true;  // left over from the level's first dump
  // The flag is already true before the start, so a node that simply waited for it would end as
  // soon as the park succeeded. The two frames below show the flag cleared and the node still
  // waiting.
  node.MissionStart();
  area.succeed = true;
  Frames(2);
  EXPECT_TRUE(node.isActive) << "an earlier dump must not end this one";
  EXPECT_FALSE(rule->unLoadOver);
  // The dump's real end arrives through the notification centre; one frame later the node is
  // inactive, the truck can be driven again and the target is off the list.
  NotificationCenter::DefaultCenter().PostNotification(nullptr, "DumpTruckUnloadMissionOver");
  Frames(1);
  EXPECT_FALSE(node.isActive);
  EXPECT_TRUE(truck->canControl);
  EXPECT_TRUE(missions->mainTarget.empty());
}

TEST_F(MachinesTest, AParkNodeStartsOnce) {
  ParkArea& area = Area("ParkComplete");
  ParkNode& node = SceneObject::Create("Stop").AddComponent<ParkNode>();
  node.parkArea = Ref<ParkArea>(&area);
  Frames(1);
  node.MissionStart();
  // The repeated call has to leave both the node's count and the mission list at one.
  node.MissionStart();
  EXPECT_EQ(node.num, 1);
  EXPECT_EQ(missions->mainTarget.size(), 1u);
}

/// A loader with a shovel gauge over a truck bed of one rectangle 2 m square.
class PourTest : public MachinesTest {
 protected:
  PourTest() {
    hud = &SceneObject::Create("Hud").AddComponent<CarParkUICtrl>();
    controls = &SceneObject::Create("Controls");
    hud->controlRoots = Ref<SceneObject>(controls);
    hud->ToggleLoaderSliderControl(false);
    rule->uiCtrl = Ref<CarParkUICtrl>(hud);
    blade = &loader->object().AddComponent<SnowClearer>();
    rule->loaderSnowClearer = Ref<SnowClearer>(blade);

    SceneObject& bedObject = SceneObject::Create("Bed");
    bedObject.SetParent(&truck->object());
    bedGauge = &bedObject.AddComponent<PitArea>();
    // Two opposite corners are enough for the rectangle: (-1, -1) and (1, 1) in x and z put its
    // edges at -1 and 1 on both axes.
    for (Vec3 corner : {Vec3{-1, 0, -1}, Vec3{1, 0, 1}}) {
      SceneObject& p = SceneObject::Create("Corner");
      p.transform().SetPosition(corner);
      bedPoints.push_back(Ref<Transform>(&p.transform()));
    }
    SceneObject& shovelObject = SceneObject::Create("Shovel");
    shovelObject.SetParent(&loader->object());
    shovelGauge = &shovelObject.AddComponent<PitArea>();
    // The tips are children of the shovel, so moving it carries both along, 1 m apart.
    for (float x : {-0.5f, 0.5f}) {
      SceneObject& p = SceneObject::Create("Tip");
      p.SetParent(&shovelObject);
      p.transform().SetLocalPosition({x, 0, 0});
      tips.push_back(Ref<Transform>(&p.transform()));
    }
    // This puts the tips at 9.5 and 10.5, far outside the bed, so no test starts with the shovel
    // already in.
    shovelObject.transform().SetPosition({10, 0, 0});
  }

  // Completes the rig and starts the mission. Tests that need the mission call this themselves;
  // the stone test does without it. The fields are filled before the single frame, and the start
  // call comes after that frame, when the new components have had their first update.
  void Build() {
    // The bed reads its corners when first enabled.
    bedGauge->object().SetActive(false);
    DumpTruckArea& bed = bedGauge->object().AddComponent<DumpTruckArea>();
    bed.pitArea = Ref<PitArea>(bedGauge);
    bed.boardPointPairs = bedPoints;
    bedGauge->object().SetActive(true);
    LoaderArea& shovel = shovelGauge->object().AddComponent<LoaderArea>();
    shovel.pitArea = Ref<PitArea>(shovelGauge);
    shovel.loaderLimitPoints = tips;
    shovel.valueDownSpeedRange = {0, 1};
    SceneObject& plane = SceneObject::Create("Plane");
    plane.SetParent(&shovelGauge->object());
    shovel.shovelPlane = Ref<Transform>(&plane.transform());
    plane.transform().SetLocalEulerAngles({-30, 0, 0});  // tipped up: holds its load
    patch = &SceneObject::Create("Patch").AddComponent<ClearMission>();
    // Two pieces make up the patch, so two calls to SubOne clear it.
    patch->triggerNumber = 2;
    node = &SceneObject::Create("Pour").AddComponent<SandMissionNode>();
    node->clearMission = Ref<ClearMission>(patch);
    Frames(1);
    node->MissionStart();
    // The local reference hides the member of the same name, hence the explicit this.
    this->shovel = &shovel;
  }

  // Puts the shovel's middle at world x, with the tips half a metre to either side. At 1.2 they
  // stand at 0.7, inside the bed's edge at 1, and at 1.7, outside it.
  void MoveShovel(float x) { shovelGauge->object().transform().SetPosition({x, 0, 0}); }
  // Turns only the shovel's plane, about x: 30 degrees lets the load out and -30 keeps it in.
  void Tip(bool down) { shovel->shovelPlane->SetLocalEulerAngles({down ? 30.0f : -30.0f, 0, 0}); }

  CarParkUICtrl* hud;
  SceneObject* controls;
  SnowClearer* blade;
  PitArea* bedGauge;
  PitArea* shovelGauge;
  std::vector<Ref<Transform>> bedPoints, tips;
  ClearMission* patch = nullptr;
  SandMissionNode* node = nullptr;
  LoaderArea* shovel = nullptr;
};

TEST_F(PourTest, ShovelEntersWhollyLeavesWhollyAndLeavingGivesTheLoaderBack) {
  Build();
  patch->SubOne();
  patch->SubOne();
  patch->SubOne();  // a piece more than the patch had still leaves it clear
  EXPECT_TRUE(patch->clearOver);
  // The cleared patch is picked up on the next frame, which brings the mission number to 1.
  Frames(1);
  EXPECT_EQ(missions->nowmMissionNumber, 1);
  // A loaded bucket is two facts kept apart, the blade's flag and the shovel's gauge. Both are set
  // here, and emptying the gauge over the bed must later clear the flag.
  blade->shovelFull = true;
  shovelGauge->FreshValue(1);
  // Control starts out true, so the false read once the shovel is in the bed shows that entering
  // took it away.
  loader->canControl = true;

  MoveShovel(1.2f);  // one tip over the bed, one beyond its edge
  Frames(1);
  EXPECT_FALSE(shovel->inDumpArea);
  MoveShovel(0);
  Frames(1);
  EXPECT_TRUE(shovel->inDumpArea);
  EXPECT_FALSE(loader->canControl);
  EXPECT_FALSE(controls->activeSelf());
  // The same 1.2 that did not count as in now does not count as out. Both tips must enter before
  // the shovel is taken as in, and both must leave before it is taken as out, so a shovel at the
  // edge does not flicker between the two.
  MoveShovel(1.2f);  // half out: still pouring
  Frames(1);
  EXPECT_TRUE(shovel->inDumpArea);

  Tip(true);
  // With a top rate of 1 a second in valueDownSpeedRange, 0.3 s pours about 0.3, the middle of the
  // window checked below. Were the frame time applied twice, each frame would add only a sliver
  // and the total would stay under 0.2.
  RunFor(0.3);
  float poured = bedGauge->value;
  EXPECT_GT(poured, 0.2f);
  EXPECT_LT(poured, 0.4f) << "the pour is applied once a frame, not squared by the frame time";
  Tip(false);
  MoveShovel(10);
  Frames(2);
  EXPECT_FALSE(shovel->inDumpArea);
  EXPECT_TRUE(loader->canControl) << "a half-full shovel taken out drives again";
  EXPECT_TRUE(controls->activeSelf()) << "with its driving controls";
  EXPECT_TRUE(node->isActive);

  // The shovel still holds about 0.7, so 2 s at up to 1 a second is enough to empty it on this
  // second visit.
  MoveShovel(0);
  Frames(1);
  Tip(true);
  RunFor(2);
  EXPECT_FALSE(node->isActive) << "an empty shovel over the bed ends the pour";
  EXPECT_TRUE(loader->canControl);
  EXPECT_FALSE(blade->shovelFull);
  // The shovel's full gauge of 1 went over in two visits and nearly all of it is in the bed, so
  // what leaves one gauge is added to the other.
  EXPECT_GT(bedGauge->value, 0.95f);
}

// Meeting a stone brings the arm down for the push, but a bucket carrying the
// cleared load to the truck stays up: its controls are hidden until the pour.
TEST_F(PourTest, AStoneLowersTheArmOnlyWhileTheBucketIsEmpty) {
  Slider& crank = SceneObject::Create("Crank").AddComponent<Slider>();
  hud->crankSlider = Ref<Slider>(&crank);
  // The slider goes back to 0 before each notification; otherwise the 1 left by the empty case
  // would still be there in the full one.
  for (bool full : {false, true}) {
    crank.SetValue(0);
    blade->shovelFull = full;
    NotificationCenter::DefaultCenter().PostNotification(nullptr, "LoaderBeginStone");
    Frames(1);
    EXPECT_EQ(crank.value(), full ? 0.0f : 1.0f) << (full ? "full" : "empty");
  }
}

TEST_F(PourTest, ASecondStartDoesNothing) {
  Build();
  // Build has already started the node, so the call below is the repeat, and the list must not
  // grow.
  int targets = static_cast<int>(missions->mainTarget.size());
  node->MissionStart();
  EXPECT_EQ(static_cast<int>(missions->mainTarget.size()), targets);
}

TEST_F(MachinesTest, TheTruckDumpsTwiceThroughTheUnloadButton) {
  LogCapture log;
  SceneObject& bedObject = SceneObject::Create("Bed");
  bedObject.SetParent(&truck->object());
  PitArea& gauge = bedObject.AddComponent<PitArea>();
  DumpTruckArea& bed = bedObject.AddComponent<DumpTruckArea>();
  bed.pitArea = Ref<PitArea>(&gauge);
  SceneObject& tailgate = SceneObject::Create("Tailgate");
  tailgate.SetParent(&bedObject);
  TruckAni& dump = truck->object().AddComponent<TruckAni>();
  dump.container = Ref<Transform>(&bedObject.transform());
  dump.backCover = Ref<Transform>(&tailgate.transform());
  dump.containerTargetRotation = {-50, 0, 0};
  Button& button = SceneObject::Create("Unload").AddComponent<Button>();
  rule->unloadBtn = Ref<Button>(&button);
  // The plate is handed to no component by reference; the test follows it by its scale, 0 before
  // it has come out and 1 after.
  Transform& pusher = SceneObject::Create("TuiBan").transform();

  // The second round shows that nothing from the first gets in the way. A dump ends with an empty
  // gauge, the plate at full scale and unLoadOver true, so those three are put back by hand; the
  // button, the tailgate and the container must recover by themselves.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    gauge.FreshValue(1);
    pusher.SetLocalScale(Vec3(0));
    rule->unLoadOver = false;
    rule->DumpTruckBeginUnloadMission();
    EXPECT_TRUE(button.interactable()) << "showing the button makes it usable again";
    EXPECT_TRUE(button.object().activeSelf());
    EXPECT_FALSE(truck->canControl);
    rule->PressUnloadBtn();
    EXPECT_FALSE(button.interactable());
    EXPECT_FALSE(button.object().activeSelf()) << "a pressed button goes until the next dump";
    // At 0.7 s the tip has begun and the tailgate is hidden, yet the load is whole. As draining
    // waits for half the tip time, the full tip must take longer than 1.4 s.
    RunFor(0.7);
    EXPECT_TRUE(dump.isOpen);
    EXPECT_EQ(gauge.value, 1) << "the bed drains from half the tip time on";
    EXPECT_FALSE(tailgate.activeSelf());
    EXPECT_EQ(pusher.localScale(), Vec3(0)) << "the pusher plate waits for the autopilot's delay";
    // This makes 2.9 s since the press: the bed is empty and the plate is out, but the dump is not
    // yet reported over. By 8.9 s it is, with the container level again and the tailgate back.
    RunFor(2.2);
    EXPECT_EQ(gauge.value, 0);
    EXPECT_EQ(pusher.localScale(), Vec3(1));
    EXPECT_FALSE(rule->unLoadOver);
    RunFor(6);
    EXPECT_TRUE(rule->unLoadOver);
    EXPECT_FALSE(dump.isOpen);
    EXPECT_TRUE(tailgate.activeSelf());
    EXPECT_NEAR(bedObject.transform().localEulerAngles().x, 0, 0.5f);
  }
  // Nothing here supplies an autopilot. Both dumps still finish, and between them they log its
  // absence at least four times.
  EXPECT_GE(log.Count("no autopilot"), 4);
}

TEST_F(MachinesTest, TheBladeDrawsTheClearedRoadAndCountsOnlyForwardPushing) {
  SceneObject& body = loader->object();
  Rigidbody& rigidbody = body.AddComponent<Rigidbody>();
  // Without gravity the velocity written below stays purely forward or backward and the body keeps
  // its height.
  rigidbody.SetUseGravity(false);
  SceneObject& root = SceneObject::Create("RoadRoot");
  root.SetParent(&body);
  // These serve, in order, as the centre, left and right points of the cleared road.
  SceneObject* points[3];
  for (SceneObject*& p : points) {
    p = &SceneObject::Create("RoadPoint");
    p->SetParent(&body);
  }
  body.SetActive(false);  // the blade places its road points when created, fields set
  SnowClearer& blade = body.AddComponent<SnowClearer>();
  blade.userCar = Ref<DrivableCar>(loader);
  blade.targetRigidbody = Ref<Rigidbody>(&rigidbody);
  blade.roadCenterRoot = Ref<Transform>(&root.transform());
  blade.roadCenter = Ref<Transform>(&points[0]->transform());
  blade.snowRoadLeftPoint = Ref<Transform>(&points[1]->transform());
  blade.snowRoadRightPoint = Ref<Transform>(&points[2]->transform());
  blade.snowRoadSkidmarksPrefab = "Machines/SnowRoad";
  blade.ConfigureSnowRoad();
  body.SetActive(true);
  // The loader stands at the origin, so these world distances are the blade's own: the left and
  // right points 3 apart, the centre 1 ahead.
  EXPECT_NEAR(Maths::Length(points[1]->transform().position() - points[2]->transform().position()),
              3, 1e-4);
  EXPECT_NEAR(points[0]->transform().position().z, 1, 1e-4);

  // Clearing needs a lowered blade, a player driving and enough forward speed. Going forward at 2
  // counts, while reversing at 2, creeping at 0.1 and an autopilot at 2 do not, so the speed limit
  // lies somewhere between 0.1 and 2.
  struct Case {
    float forwardSpeed;
    bool player;
    bool clearing;
  } cases[] = {{2, true, true}, {-2, true, false}, {0.1f, true, false}, {2, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.forwardSpeed) + (c.player ? " player" : " autopilot"));
    loader->canControl = c.player;
    blade.ToggleClearer(true);
    rigidbody.SetVelocity({0, 0, c.forwardSpeed});
    // Each case starts from the origin again, as half a second at speed 2 has moved the body by
    // about 1.
    body.transform().SetPosition({0, 0, 0});
    RunFor(0.5);
    EXPECT_EQ(blade.IsInClearProcess(), c.clearing);
    EXPECT_EQ(blade.playParticlesFlag, c.clearing);
    blade.ToggleClearer(false);
    // Raising a blade that is already up is allowed. The -1 means there is no mark to join, the
    // same value that opens a new strip in AddSkidMark, so the next lowering does not draw a band
    // back to this one.
    blade.ToggleClearer(false);
    EXPECT_EQ(blade.lastSkidmark, -1);
    // The frame gives the particle flag time to follow the raised blade.
    Frames(1);
    EXPECT_FALSE(blade.playParticlesFlag);
  }
  // The test never sets this reference itself, only the prefab's name, so the assertion stops the
  // test before a null one is used.
  ASSERT_TRUE(blade.snowRoadSkidmarks);
  int marks = blade.snowRoadSkidmarks->markCount();
  EXPECT_GT(marks, 4);
  blade.ToggleClearer(false);
  EXPECT_EQ(blade.snowRoadSkidmarks->markCount(), marks) << "raising twice closes the strip once";
}

TEST_F(MachinesTest, TheBladesRunEffectComesTwoSecondsAfterLoweringAndGoesTwoAfterRaising) {
  SceneObject& effect = SceneObject::Create("Run");
  effect.SetParent(&loader->object());
  effect.SetActive(false);
  SnowClearer& blade = loader->object().AddComponent<SnowClearer>();
  blade.runPartical = Ref<ParticleSystem>(&effect.AddComponent<ParticleSystem>());
  // Counting from this call, the effect is due to show at 2 s; the raising at 1 s makes it due to
  // go at 3 s. The checks fall at 1, 2.2 and 3.2 s, one on each side of both moments.
  blade.ToggleClearer(true);
  RunFor(1);
  blade.ToggleClearer(false);  // raised again before the effect came
  EXPECT_FALSE(effect.activeSelf());
  RunFor(1.2);
  EXPECT_TRUE(effect.activeSelf()) << "the lowering's call still falls due";
  RunFor(1);
  EXPECT_FALSE(effect.activeSelf());
}

TEST_F(MachinesTest, RoadMarksSkipPointsTooCloseAndJoinOnlyTheirOwnStrip) {
  RoadMarks& marks = SceneObject::Create("Marks").AddComponent<RoadMarks>();
  // The -1 opens a strip. The returned index is passed as the last argument of a later call, which
  // is how marks are chained.
  int a = marks.AddSkidMark({-1, 0, 0}, {1, 0, 0}, Maths::kUp, 1, -1);
  // Only 0.1 further on is too close to the first mark: nothing is added and that mark's own index
  // comes back, so the caller's chain stays unbroken.
  EXPECT_EQ(marks.AddSkidMark({-1, 0, 0.1f}, {1, 0, 0.1f}, Maths::kUp, 1, a), a);
  int b = marks.AddSkidMark({-1, 0, 1}, {1, 0, 1}, Maths::kUp, 1, a);
  EXPECT_NE(b, a);
  // These points equal those of the mark before, but 99 names no mark, so there is nothing to be
  // too close to. A third mark is made at index 2, which gives the count of 3 below.
  EXPECT_EQ(marks.AddSkidMark({-1, 0, 1}, {1, 0, 1}, Maths::kUp, 1, 99), 2)
      << "a bad index starts a strip";
  EXPECT_EQ(marks.markCount(), 3);
}

/// Counts a notification on the bus.
class BoardedCounter : public Component {
 public:
  // The method is entered under the notification's own name, because AddObserver is given that
  // name and not a function.
  static void Describe(Type<BoardedCounter>& type) {
    type.Operation("BusPeopleGoInOver", &BoardedCounter::Over);
  }
  void Over(NotificationCenter::Notification&) { ++count; }
  int count = 0;
};

TEST_F(MachinesTest, PassengersThinOutBoardOneByOneAndTheLastOneInEndsTheStop) {
  engine().runtime().types().Register<BoardedCounter>("BoardedCounter");
  BoardedCounter& counter = SceneObject::Create("Counter").AddComponent<BoardedCounter>();
  NotificationCenter::DefaultCenter().AddObserver(counter, "BusPeopleGoInOver");
  SceneObject& stop = SceneObject::Create("Stop");
  SceneObject& area = SceneObject::Create("StopArea");
  area.SetParent(&stop);
  BusParkMission& mission = area.AddComponent<BusParkMission>();
  // Six people stand at x from -3 to -8, none of them on the door side.
  for (int i = 0; i < 6; ++i) {
    SceneObject& person = SceneObject::Create("Person");
    person.SetParent(&stop);
    person.transform().SetPosition({-3.0f - i, 0, 0});
    mission.list.push_back(Ref<DancePeople>(&person.AddComponent<DancePeople>()));
  }
  SceneObject& sensor = SceneObject::Create("ParkCube");
  BusRoadInfo& road = sensor.AddComponent<BusRoadInfo>();
  for (float x : {-2.0f, -1.0f, 0.0f}) {
    SceneObject& point = SceneObject::Create("Walk");
    point.transform().SetPosition({x, 0, 0});
    point.transform().SetEulerAngles({0, 90, 0});  // the door side is +x of the last point
    road.list.push_back(Ref<Transform>(&point.transform()));
  }
  // The mission thins its list on the first frame, so the number to board is read only after it: 2
  // or 3 of the 6.
  Frames(1);
  int boarding = static_cast<int>(mission.list.size());
  EXPECT_TRUE(boarding == 2 || boarding == 3) << boarding;
  mission.ParkOK(&sensor);
  // The area is hidden by a scale of 0 while its mission goes on running, which the boarding below
  // depends on.
  EXPECT_EQ(area.transform().localScale().x, 0);
  RunFor(1);
  EXPECT_TRUE(mission.list[0]->walkToTarget);
  EXPECT_FALSE(mission.list[1]->walkToTarget) << "one passenger every two seconds";
  // This allows two seconds for each departure and six more for the last walk: 12 s for three
  // passengers, 10 s for two.
  RunFor(2 * boarding + 6);
  // There is one notification for the whole stop, not one for each passenger, and the parent
  // object is gone a frame later.
  EXPECT_EQ(counter.count, 1);
  Frames(1);
  EXPECT_EQ(FindObject("Stop"), nullptr);
}

TEST_F(MachinesTest, APassengerOnTheDoorSideGoesStraightToTheLastButOnePoint) {
  SceneObject& person = SceneObject::Create("Person");
  person.transform().SetPosition({-1, 0, 0});  // +x of the last point, which faces back
  DancePeople& walker = person.AddComponent<DancePeople>();
  std::vector<Ref<Transform>> points;
  for (float x : {-6.0f, -4.0f, -2.0f, 0.0f}) {
    SceneObject& point = SceneObject::Create("Walk");
    point.transform().SetPosition({x, 0, 0});
    // Turned by 180 degrees, a point's own +x looks along world -x, so the person at -1 is on the
    // +x side of the last point at 0.
    point.transform().SetEulerAngles({0, 180, 0});
    points.push_back(Ref<Transform>(&point.transform()));
  }
  walker.WalkToTarget(points);
  // Index 2 is the point at x = -2; those at -6 and -4 are skipped.
  EXPECT_EQ(walker.nowPoint, 2);
  LogCapture log;
  BusParkMission& lost = SceneObject::Create("Lost").AddComponent<BusParkMission>();
  // The object passed in carries no BusRoadInfo, so there is no path to walk: the stop logs once
  // and detect stays false.
  lost.ParkOK(&SceneObject::Create("NoPath"));
  EXPECT_FALSE(lost.detect);
  EXPECT_EQ(log.Count("no walk path"), 1);
}

/// The conveyor with its start point, drop target and seven goods in the bed.
class ConveyorTest : public MachinesTest {
 protected:
  // The belt is given no reference to the bed, the drop target or the start point. They are
  // created under the names held in the classes' constants, so the names are the only link and
  // have to match.
  ConveyorTest() {
    SceneObject& bedObject = SceneObject::Create(GoodTriger::kObjectName);
    bed = &bedObject.AddComponent<GoodTriger>();
    for (int i = 0; i < TransmissionControl::kPieceKinds; ++i) {
      SceneObject& piece = SceneObject::Create("Piece");
      piece.SetParent(&bedObject);
      piece.SetActive(false);
      bed->goods.push_back(Ref<Transform>(&piece.transform()));
    }
    SceneObject::Create(TransmissionControl::kDropTargetName);
    SceneObject& belt = SceneObject::Create("Belt");
    conveyor = &belt.AddComponent<TransmissionControl>();
    // Two pieces make a full run, so a test reaches the last one with a single release.
    conveyor->goodsCount = 2;
    SceneObject::Create(TransmissionControl::kStartPointName).SetParent(&belt);
  }

  GoodTriger* bed;
  TransmissionControl* conveyor;
};

TEST_F(ConveyorTest, ARefusedClosingFadeIsAskedAgainUntilTheBeltStops) {
  Frames(1);
  ASSERT_EQ(TransmissionControl::GetInstance(), conveyor);
  FadeEffect::DoFade(0.5f, nullptr, "", 2);  // another fade holds the screen
  ASSERT_TRUE(FadeEffect::single());
  conveyor->StartTransmit();
  // The second start is ignored: after a frame the index is 1, one piece sent out and not two.
  conveyor->StartTransmit();
  Frames(1);
  EXPECT_EQ(conveyor->objectIndex, 1);
  conveyor->ReleasePiece();
  Frames(1);
  EXPECT_EQ(conveyor->objectIndex, 2);  // the last piece: the closing fade is refused
  // Five seconds let the other fade finish and the belt's repeated request be taken up; a belt
  // that asked only once would still be moving.
  RunFor(5);
  EXPECT_FALSE(conveyor->inMoving) << "the fade was asked for again and reached black";
  EXPECT_TRUE(conveyor->goods.empty());
  EXPECT_TRUE(truck->canControl);
  // Asking for the fade again must not send out another piece, so the index stays at goodsCount.
  EXPECT_EQ(conveyor->objectIndex, 2);
}

TEST_F(ConveyorTest, TooFewGoodsLogAndStopTheBelt) {
  LogCapture log;
  // Three goods are fewer than the kinds the belt needs, so the start goes no further: the index
  // stays 0 and the message comes once, though two frames pass.
  bed->goods.resize(3);
  Frames(1);
  conveyor->StartTransmit();
  Frames(2);
  EXPECT_EQ(conveyor->objectIndex, 0);
  EXPECT_EQ(log.Count("fewer than"), 1);
}

}  // namespace
}  // namespace tipper
