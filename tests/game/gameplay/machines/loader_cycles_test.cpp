/*
 * Runs the loader's load and unload cycles on a proving ground, together with the ore heap and a
 * simpler timed loader. A cycle starts from a notification or a direct call, drives the loader to
 * and fro, runs chains of joint steps and announces its progress through the notification center.
 * CycleWatch writes those announcements down, so a test can compare their order with what it
 * expects. State flags such as inLoadState tell when a cycle is over, and the loops that wait for
 * them have a time limit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/templates.h"
#include "game/foundation/data/main.h"
#include "game/foundation/messaging/notification_center.h"
#include "game/foundation/time/time_manager.h"
#include "game/gameplay/machines/joint_item_sequence_action.h"
#include "game/gameplay/machines/loader_animator.h"
#include "game/gameplay/machines/loader_auto_load.h"
#include "game/gameplay/machines/loader_joint_animator.h"
#include "game/gameplay/machines/rotation_item.h"
#include "game/gameplay/machines/stock_heap.h"
#include "game/gameplay/vehicles/proving_ground.h"
#include "game/gameplay/vehicles/vehicle_position_ai_control.h"
#include "support/log_capture.h"

namespace tipper {
namespace {

using namespace testing_support;

/// Writes down the cycle's notifications in the order they come.
class CycleWatch : public Component {
 public:
  // The notification center reaches these methods by name, so each needs an operation of the same
  // name as the notification.
  static void Describe(Type<CycleWatch>& type) {
    type.Operation("ShowOres", &CycleWatch::ShowOres)
        .Operation("HideArrow", &CycleWatch::HideArrow)
        .Operation("UnloadOres", &CycleWatch::UnloadOres)
        .Operation("EndLoaderLoad", &CycleWatch::EndLoaderLoad)
        .Operation("EndLoaderUnload", &CycleWatch::EndLoaderUnload);
  }
  // The fixture subscribes the watch to each of these; a name must also be registered above and
  // spelled alike.
  static constexpr const char* kNames[] = {"ShowOres", "HideArrow", "UnloadOres", "EndLoaderLoad",
                                           "EndLoaderUnload"};
  void ShowOres() { heard.emplace_back("ShowOres"); }
  void HideArrow() { heard.emplace_back("HideArrow"); }
  void UnloadOres() { heard.emplace_back("UnloadOres"); }
  void EndLoaderLoad() { heard.emplace_back("EndLoaderLoad"); }
  void EndLoaderUnload() { heard.emplace_back("EndLoaderUnload"); }
  std::vector<std::string> heard;
};

Transform& Point(const char* name, Vec3 at) {
  SceneObject& o = SceneObject::Create(name);
  o.transform().SetPosition(at);
  return o.transform();
}

// Distance on the ground: y is multiplied away, so a difference in height does not count.
float Flat(Vec3 a, Vec3 b) { return Maths::Distance(a * Vec3(1, 0, 1), b * Vec3(1, 0, 1)); }

/// The shipped loader on flat ground, facing +z, with the ore heap ahead of it.
class LoaderCyclesTest : public ::testing::Test {
 protected:
  LoaderCyclesTest() {
    // The type is registered before the component is added, so its operations are known when the
    // watch is subscribed.
    world.app().engine().runtime().types().Register<CycleWatch>("CycleWatch");
    watch = &SceneObject::Create("Watch").AddComponent<CycleWatch>();
    for (const char* name : CycleWatch::kNames) {
      NotificationCenter::DefaultCenter().AddObserver(*watch, name);
    }
    arm = loader.GetComponent<LoaderJointAnimator>();
    car = loader.GetComponent<LoaderAnimator>();
  }
  SceneObject& Heap(Vec3 at) {
    SceneObject* heap = world.app().engine().templates().Instantiate("Machines/OreHeap");
    heap->transform().SetPosition(at);
    return *heap;
  }
  JointItem& Joint(const char* path) {
    return *loader.object().FindChild(path)->GetComponent<RotationItem>();
  }

  // Must stay declared before loader, whose initializer already uses the world.
  ProvingGround world{Ground::kBoxes};
  DrivableCar& loader = world.Vehicle("Bus/Loader1", {0, 0.05f, 0});
  CycleWatch* watch = nullptr;
  LoaderJointAnimator* arm = nullptr;
  LoaderAnimator* car = nullptr;
};

TEST_F(LoaderCyclesTest, ALoadAndAnUnloadRunTheirStepsInOrderAndHandTheLoaderBack) {
  SceneObject& heap = Heap({0, 0, 16});
  world.RunFor(0.5);
  ASSERT_TRUE(arm && car);
  // Noted before the cycle, because the chains put their own narrower limits on these joints while
  // they run.
  Vec2 crankRange = Joint("Body/Arm").actionLimit;
  Vec2 shovelRange = Joint("Body/Arm/Bucket").actionLimit;
  // The loader starts at z 0 and the heap stands at z 16, so the loading point lies between them
  // and the unloading point nearer the start.
  arm->targetLoadPosition = Ref<Transform>(&Point("LoadAt", {0, 0, 10}));
  arm->targetUnloadPosition = Ref<Transform>(&Point("UnloadAt", {0, 0, 4}));

  NotificationCenter::DefaultCenter().PostNotification(nullptr, "LoadObject");
  EXPECT_TRUE(arm->inLoadState);
  EXPECT_FALSE(loader.canControl);
  // One cycle at a time: an unload requested during a load is dropped, and the player's control
  // stays off.
  NotificationCenter::DefaultCenter().PostNotification(nullptr, "UnloadObject");  // refused
  EXPECT_FALSE(arm->inUnloadState);
  // Stops as soon as the flag falls. A cycle that hangs ends after 40 s and fails the next check.
  for (int i = 0; i < 60 * 40 && arm->inLoadState; ++i) world.app().Step(1.0 / 60);
  EXPECT_FALSE(arm->inLoadState);
  EXPECT_EQ(watch->heard, (std::vector<std::string>{"ShowOres", "EndLoaderLoad"}));
  EXPECT_TRUE(loader.canControl);
  EXPECT_TRUE(arm->tempOres->activeSelf());
  EXPECT_TRUE(arm->inUpShovelToHoldState);
  // The heap's shape gave way while the loader dug, and is back.
  EXPECT_TRUE(heap.FindChild("Body")->GetComponent<MeshCollider>()->enabled());
  // The scoop reached the heap and came back out.
  EXPECT_GT(loader.transform().position().z, 5);
  EXPECT_LT(loader.transform().position().z, 11);
  // The chains' narrowed ranges are the player's whole ranges again.
  EXPECT_EQ(Joint("Body/Arm").actionLimit, crankRange);
  EXPECT_EQ(Joint("Body/Arm/Bucket").actionLimit, shovelRange);

  // Cleared so that the next list holds the unload's messages alone.
  watch->heard.clear();
  arm->UnloadObject();
  for (int i = 0; i < 60 * 40 && arm->inUnloadState; ++i) world.app().Step(1.0 / 60);
  EXPECT_FALSE(arm->inUnloadState);
  EXPECT_EQ(watch->heard,
            (std::vector<std::string>{"ShowOres", "HideArrow", "UnloadOres", "EndLoaderUnload"}));
  EXPECT_TRUE(loader.canControl);
  // It backed off with the arm right up and the shovel tipped past the player's range.
  EXPECT_NEAR(Joint("Body/Arm").GetCurrentValue(), -55, 1);
  // Tipping ends beyond the player's upper limit, so the chain must have worked with a wider range
  // than the one noted at the start.
  EXPECT_GT(Joint("Body/Arm/Bucket").GetCurrentValue(), shovelRange.y);
}

// The offsets are looked up by truck: car1 takes the first, 2 m, and car2 the second, 3 m. During
// a load 1 m is added, so car2 then moves 4 m. For car9, which has no entry, the last one is used.
TEST_F(LoaderCyclesTest, TheMovesGoTheVehiclesDistancePlusTheLoadCyclesExtra) {
  world.RunFor(0.2);
  arm->carsMoveOffsetValue = {2, 3};
  struct Case {
    const char* truck;
    bool loading, forward;
    float metres;
  };
  const Case cases[] = {
      {"car2", true, true, 4},   {"car2", true, false, 4}, {"car2", false, true, 3},
      {"car2", false, false, 3}, {"car1", false, true, 2}, {"car9", false, true, 3},  // bounded
  };
  auto* pilot = loader.GetComponent<VehiclePositionAiControl>();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.truck) + (c.loading ? " load" : " unload") +
                 (c.forward ? " forward" : " backward"));
    Main::Sington().GetUserData()->nowcar.set(c.truck);
    arm->inLoadState = c.loading;
    // Taken before the move is ordered, since the distance is measured from here.
    Vec3 from = car->MovePoint()->position();
    if (c.forward) {
      car->CarForward(nullptr);
    } else {
      // Without a stage the backward move is measured from the loader's own move point, as the
      // forward one is.
      car->currentStopStageTransform = Ref<Transform>();
      car->CarBackward(nullptr);
    }
    EXPECT_TRUE(car->carForwardOrBackward);
    Vec3 to = car->targetAiPosition->position();
    EXPECT_NEAR(Flat(from, to), c.metres, 1e-3f);
    // The loader faces +z, so forward must increase z and backward reduce it.
    EXPECT_EQ(to.z > from.z, c.forward);
    // Ends the move before a frame has driven the loader, so the cases all start from the same
    // place. It also clears the moving flag.
    pilot->EndMoveAction();
    EXPECT_FALSE(car->carForwardOrBackward);
  }
}

TEST_F(LoaderCyclesTest, ABackwardMoveFarFromItsStageMeasuresFromTheLoader) {
  world.RunFor(0.2);
  arm->carsMoveOffsetValue = {2};
  Main::Sington().GetUserData()->nowcar.set("car1");
  struct Case {
    Vec3 stage;
    Vec3 expected;
  };
  Vec3 point = car->MovePoint()->position();
  // A stage 3 m to the side is near enough to measure from, which gives x 3 and z -2. One 6 m
  // ahead is too far, so the 2 m are taken back from the move point. Height comes from the move
  // point in both cases.
  for (const Case& c :
       {Case{{3, 0, 0}, {3, point.y, -2}}, Case{{0, 0, 6}, point - Vec3(0, 0, 2)}}) {
    car->currentStopStageTransform = Ref<Transform>(&Point("Stage", c.stage));
    car->CarBackward(nullptr);
    Vec3 target = car->targetAiPosition->position();
    EXPECT_NEAR(target.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(target.z, c.expected.z, 1e-3f);
    EXPECT_NEAR(target.y, point.y, 1e-3f);
    loader.GetComponent<VehiclePositionAiControl>()->EndMoveAction();
  }
}

TEST_F(LoaderCyclesTest, UnloadOresComesHalfASecondBeforeTheFirstTipStepEndsAtAnyTimeScale) {
  world.RunFor(0.2);
  // With a first step of 2 s the message is due at 1.5 s. Nothing may be heard at 1.45, and
  // exactly one message at 1.55, at either scale.
  arm->upShovelToUnloadSequence->sequenceAction.front().targetTime = 2;
  for (float scale : {1.0f, 0.25f}) {
    SCOPED_TRACE(scale);
    watch->heard.clear();
    // The flag is cleared so the second pass can tip again; the sequence and action flags at the
    // end of the loop are reset for the same reason.
    arm->inUpShovelToUnloadState = false;
    TimeManager::SetScale(scale);
    arm->UpShovelToUnloadAction(nullptr);
    world.RunFor(1.45);
    EXPECT_TRUE(watch->heard.empty());
    world.RunFor(0.1);
    EXPECT_EQ(watch->heard, std::vector<std::string>{"UnloadOres"});
    world.RunFor(8);
    arm->upShovelToUnloadSequence->inSequenceActionState = false;
    arm->inActionState = false;
  }
  // The scale outlives this test, so it is set back for those that follow.
  TimeManager::SetScale(1);
}

TEST_F(LoaderCyclesTest, MissingPointsAndChainsAreLoggedAndSkippedSoTheCycleStillEnds) {
  world.RunFor(0.2);
  LogCapture log;
  // Takes one chain out of the middle of the load. The step is logged and counted as done, so the
  // cycle still reaches its final message and returns control.
  arm->downShovelToBottomSequence = Ref<JointItemSequenceAction>();
  arm->LoadObject();  // no targetLoadPosition, no chain to the bottom
  for (int i = 0; i < 60 * 30 && arm->inLoadState; ++i) world.app().Step(1.0 / 60);
  EXPECT_FALSE(arm->inLoadState);
  EXPECT_EQ(watch->heard.back(), "EndLoaderLoad");
  EXPECT_TRUE(log.Contains("no targetLoadPosition"));
  EXPECT_TRUE(log.Contains("downShovelToBottomSequence"));
  EXPECT_TRUE(loader.canControl);
}

TEST(StockHeapTest, TheNearestVisibleLumpsGoFirstAndTheFirstOfEqualsWins) {
  ProvingGround world{Ground::kBoxes};
  SceneObject* heap = world.app().engine().templates().Instantiate("Machines/OreHeap");
  auto& stock = *heap->GetComponent<StartPointStockHeap>();
  ASSERT_EQ(stock.oreList.size(), 40u);
  Transform& target = Point("Shovel", {0, 0, 8});
  // A hidden lump is one scaled to zero; it stays in the list, so the count goes by scale and not
  // by size.
  auto visible = [&] {
    int n = 0;
    for (const auto& lump : stock.oreList) n += lump->localScale() != Vec3(0) ? 1 : 0;
    return n;
  };
  // The shovel stands at z 8 in front of the heap, so the lump nearest to it is roughly the one
  // with the largest z.
  auto nearestZ = [&] {
    float best = -100;
    for (const auto& lump : stock.oreList) {
      if (lump->localScale() != Vec3(0)) best = std::max(best, lump->position().z);
    }
    return best;
  };
  float front = nearestZ();
  stock.HideStockHeapOres(target, StartPointStockHeap::kOresPerScoop);
  // One scoop takes five of the 40 lumps.
  EXPECT_EQ(visible(), 35);
  EXPECT_LT(nearestZ(), front);  // the front of the heap went first
  // Asking for more than the 35 that are left hides them all and stops there.
  stock.HideStockHeapOres(target, 100);
  EXPECT_EQ(visible(), 0);
  // With true, hidden lumps are passed over and none remains; with false they count, so a lump is
  // still found.
  EXPECT_EQ(StartPointStockHeap::getCloseTransform(stock.oreList, target, true), nullptr);
  EXPECT_NE(StartPointStockHeap::getCloseTransform(stock.oreList, target, false), nullptr);

  Transform& a = Point("A", {1, 0, 0});
  Transform& b = Point("B", {-1, 0, 0});
  Transform& centre = Point("Centre", {0, 0, 0});
  // Both points are 1 m from the centre, so a tie keeps the earlier one in the list.
  EXPECT_EQ(StartPointStockHeap::getCloseTransform({Ref<Transform>(&a), Ref<Transform>(&b)}, centre,
                                                   true),
            &a);
  EXPECT_EQ(StartPointStockHeap::getCloseTransform({}, centre, true), nullptr);

  // With the whole heap hidden, its first load position is hidden as well, again by a zero scale.
  stock.CheckLoadPosition();
  EXPECT_EQ(stock.loadPositionList.front()->localScale(), Vec3(0));
}

TEST(StockHeapTest, ATippingTruckTakesTheHeapsShapeAwayUntilTheSceneGivesItBack) {
  ProvingGround world{Ground::kBoxes};
  SceneObject* heap = world.app().engine().templates().Instantiate("Machines/OreHeap");
  // The heap is 30 m away, so its shape is switched off by the truck's call and not by anything
  // touching it.
  heap->transform().SetPosition({0, 0, 30});
  DrivableCar& truck = world.Vehicle("Bus/car1", {0, 0.05f, 0});
  world.RunFor(0.2);
  auto& shape = *heap->FindChild("Body")->GetComponent<MeshCollider>();
  ASSERT_TRUE(shape.enabled());

  ASSERT_TRUE(truck.object().SendMessage("Open"));  // the unload button's call
  EXPECT_FALSE(shape.enabled());
  world.RunFor(0.5);
  // Time alone does not bring the shape back; it takes the ShowCollider notification.
  EXPECT_FALSE(shape.enabled());
  NotificationCenter::DefaultCenter().PostNotification(nullptr, "ShowCollider");
  EXPECT_TRUE(shape.enabled());
}

TEST(LoaderAutoLoadTest, ALowerThenARaiseStopsTheArmDoTimeAfterTheRaise) {
  ProvingGround world{Ground::kBoxes};
  SceneObject& rig = SceneObject::Create("Rig");
  auto& crank = SceneObject::Create("Crank", &rig).AddComponent<RotationItem>();
  auto& shovel = SceneObject::Create("Shovel", &rig).AddComponent<RotationItem>();
  for (RotationItem* joint : {&crank, &shovel}) {
    joint->xAxis = true;
    // Limits this wide are never reached within the test, so a joint that stops was stopped by the
    // timer.
    joint->actionLimit = {-1000, 1000};
    joint->actionSpeed = 1;
  }
  auto& auto_ = rig.AddComponent<LoaderAutoLoad>();
  auto_.crankRotationItems = {Ref<RotationItem>(&crank)};
  auto_.shovelRotationItems = {Ref<RotationItem>(&shovel)};
  auto_.downSpeed = 20.7f;
  auto_.DoTime = 3;

  auto_.GoDown();
  // The speed of 20.7 is cut to a whole 20. Lowering turns crank and shovel opposite ways, while
  // raising turns both the same way.
  EXPECT_EQ(crank.actionDirection, 20);
  EXPECT_EQ(shovel.actionDirection, -20);
  world.RunFor(1);
  NotificationCenter::DefaultCenter().PostNotification(nullptr, "GoUp");
  EXPECT_EQ(crank.actionDirection, -20);
  EXPECT_EQ(shovel.actionDirection, -20);
  // Now at 3.5 s. The lowering would have stopped the arm at 3 s, but the raise at 1 s moved that
  // to 1 + 3 = 4 s.
  world.RunFor(2.5);  // the lower's reset has come and gone
  EXPECT_EQ(crank.actionDirection, -20);
  // At 4.1 s the raise's own time is up and both joints must stand still.
  world.RunFor(0.6);
  EXPECT_EQ(crank.actionDirection, 0);
  EXPECT_EQ(shovel.actionDirection, 0);
}

}  // namespace
}  // namespace tipper
