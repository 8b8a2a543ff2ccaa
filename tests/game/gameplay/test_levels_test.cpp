#include <gtest/gtest.h>

#include <string>

#include "engine/physics/collider.h"
#include "engine/render/model.h"
#include "game/foundation/data/main.h"
#include "game/foundation/time/time_manager.h"
#include "game/gameplay/level/car_park_game_rule.h"
#include "game/gameplay/level/fill_gauges.h"
#include "game/gameplay/machines/loader_joint_animator.h"
#include "game/gameplay/machines/stock_heap.h"
#include "game/gameplay/machines/transmission_control.h"
#include "game/gameplay/vehicles/drivable_car.h"
#include "mission_world.h"
#include "platform/input_event.h"
#include "support/log_capture.h"

namespace tipper {
namespace {

/// A test level played on the village in place of a campaign level, as the
/// workbench opens it: the level's template stands in for "Level/Level10".
class TestLevelsTest : public testing::Test, public testing_support::GameplayWorld {
 protected:
  TestLevelsTest() { MeshCollider::SetMeshSource(ModelTriangles); }
  ~TestLevelsTest() override { MeshCollider::SetMeshSource(nullptr); }

  CarParkGameRule& Open(const std::string& level) {
    folder.Write("Level/Level10", R"({"template": "Level/Test/)" + level + R"("})");
    Main::Sington().GetUserData()->nowlevel.set(10);
    engine().scenes().LoadNow("ingame");
    RunFor(2);
    CarParkGameRule* rule = CarParkGameRule::single();
    if (!rule || !rule->userCar || !rule->userLoader) throw std::runtime_error("no level");
    return *rule;
  }
  /// Taps through a tip card that holds the game.
  void ReadTip() {
    RunUntil([] { return TimeManager::scale() == 0; }, 3);
    RunFor(1.2);
    for (int i = 0; i < 3 && TimeManager::scale() == 0; ++i) {
      input().Push(PointerEvent{PointerAction::kDown, PointerSource::kMouse, 0, {640, 400}});
      Frames(1);
      input().Push(PointerEvent{PointerAction::kUp, PointerSource::kMouse, 0, {640, 400}});
      Frames(1);
    }
  }
  /// Stands the vehicle still at a place, as a driver would leave it.
  void Park(DrivableCar& car, Vec3 at, float heading) {
    car.transform().SetPositionAndRotation(at, Maths::Euler(0, heading, 0));
    if (Rigidbody* body = car.GetRigidbody()) body->SetVelocity(Vec3(0));
  }
  void Dump(Vec3 pad, float heading);
  /// Runs until `done` or `seconds` of game time have passed.
  template <class F>
  bool RunUntil(F done, double seconds) {
    for (int i = 0; i < seconds * 50; ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
};

TEST_F(TestLevelsTest, TheOreCycleLevelIsWonByALoadAPourAndAHaul) {
  LogCapture log;
  CarParkGameRule& game = Open("OreCycle");
  DrivableCar& loader = *game.userLoader;
  DrivableCar& truck = *game.userCar;
  auto& arm = *loader.GetComponent<LoaderJointAnimator>();
  auto& heap = *FindObject("OreCycle/Heap")->GetComponent<StartPointStockHeap>();
  ReadTip();
  ASSERT_TRUE(loader.canControl);
  // Standing at its start gave the loader its two points.
  EXPECT_EQ(arm.targetLoadPosition.get(), &FindObject("OreCycle/LoadPoint")->transform());
  EXPECT_EQ(arm.targetUnloadPosition.get(), &FindObject("OreCycle/UnloadPoint")->transform());

  Park(loader, {20, 0.2f, 8}, 180);
  ASSERT_TRUE(RunUntil([&] { return arm.inLoadState; }, 5));
  EXPECT_FALSE(loader.canControl);
  ASSERT_TRUE(RunUntil([&] { return !arm.inLoadState; }, 40));
  EXPECT_TRUE(loader.canControl);
  auto taken = [&] {
    int lumps = 0;
    for (const auto& lump : heap.oreList) lumps += lump->localScale() == Vec3(0) ? 1 : 0;
    return lumps;
  };
  EXPECT_EQ(taken(), StartPointStockHeap::kOresPerScoop);

  Park(loader, {5.2f, 0.2f, 8.6f}, 0);
  ASSERT_TRUE(RunUntil([&] { return arm.inUnloadState; }, 5));
  // The pour starts by showing the ore once more: five more lumps go, the ones nearest the loader.
  EXPECT_EQ(taken(), 2 * StartPointStockHeap::kOresPerScoop);
  // The ore lands in the bed while the loader still backs off; the next tip holds the game.
  ASSERT_TRUE(RunUntil([&] { return TimeManager::scale() == 0; }, 40));
  EXPECT_GT(game.nowGoods, 0);
  ReadTip();
  ASSERT_TRUE(RunUntil([&] { return !arm.inUnloadState; }, 20));
  EXPECT_FALSE(arm.tempOres->activeSelf());
  // The loader's cycle ended after the truck was handed over: the truck keeps it.
  EXPECT_TRUE(truck.canControl);
  EXPECT_FALSE(loader.canControl);

  Park(truck, {10, 0.2f, 40}, 0);
  ASSERT_TRUE(RunUntil([&] { return game.hasWin; }, 3));
  EXPECT_FALSE(game.isFail);
  EXPECT_TRUE(log.errors.empty()) << log.errors.front();
  EXPECT_EQ(Runtime::Get().caughtCount(), 0);
}

/// Parks the truck on a dump pad, waits for the unload button and presses it, and
/// waits for the bed to come down again.
void TestLevelsTest::Dump(Vec3 pad, float heading) {
  CarParkGameRule& game = *CarParkGameRule::single();
  Park(*game.userCar, pad, heading);
  ASSERT_TRUE(RunUntil([&] { return !game.userCar->canControl; }, 6))
      << "the pad never took the truck";
  game.PressUnloadBtn();
  ASSERT_TRUE(RunUntil([&] { return game.unLoadOver; }, 30));
}

TEST_F(TestLevelsTest, TheDeliveryLevelStartsWithAFullBedAndIsWonByTippingItOnTheTerrace) {
  LogCapture log;
  CarParkGameRule& game = Open("Delivery");
  ReadTip();
  DrivableCar& truck = *game.userCar;
  ASSERT_TRUE(truck.canControl);
  EXPECT_FALSE(game.userLoader->canControl);
  EXPECT_EQ(game.userDumpArea->pitArea->value, 1);
  Park(truck, {21, 0.3f, -14}, 200);
  RunFor(0.5);
  Park(truck, {-2, 8.7f, -54}, 240);
  RunFor(0.5);
  Dump({-52, 8.7f, -64.35f}, 270);
  ASSERT_TRUE(RunUntil([&] { return game.hasWin; }, 3));
  EXPECT_LT(game.userDumpArea->pitArea->value, 0.05f);
  EXPECT_TRUE(log.errors.empty()) << log.errors.front();
  EXPECT_EQ(Runtime::Get().caughtCount(), 0);
}

TEST_F(TestLevelsTest, TheSeveralDumpsLevelTipsTwiceWithTheBedToppedUpBetween) {
  LogCapture log;
  CarParkGameRule& game = Open("SeveralDumps");
  ReadTip();
  ASSERT_TRUE(game.userCar->canControl);
  Dump({12, 0.25f, 8}, 90);
  ReadTip();
  EXPECT_FALSE(game.hasWin);
  EXPECT_EQ(game.userDumpArea->pitArea->value, 1);  // topped up
  EXPECT_TRUE(game.userCar->canControl);
  Dump({40, 0.25f, 8}, 90);
  ASSERT_TRUE(RunUntil([&] { return game.hasWin; }, 3));
  EXPECT_TRUE(log.errors.empty()) << log.errors.front();
  EXPECT_EQ(Runtime::Get().caughtCount(), 0);
}

TEST_F(TestLevelsTest, TheConveyorLevelFillsTheParkedTruckAndIsWonByDrivingTheGoodsAway) {
  LogCapture log;
  CarParkGameRule& game = Open("Conveyor");
  ReadTip();
  DrivableCar& truck = *game.userCar;
  ASSERT_TRUE(truck.canControl);
  Park(truck, {6, 0.2f, 18}, 90);
  ASSERT_TRUE(RunUntil([&] { return TransmissionControl::GetInstance()->inMoving; }, 5));
  // The bay under the belt holds the truck while it is loaded.
  EXPECT_TRUE(RunUntil([&] { return !truck.canControl; }, 3));
  // The belt sends its pieces, fades, and the bed's own goods appear; the next tip holds the game.
  ASSERT_TRUE(RunUntil([&] { return TimeManager::scale() == 0; }, 40));
  EXPECT_EQ(game.nowGoods, 7);
  ReadTip();
  EXPECT_TRUE(truck.canControl);
  Park(truck, {10, 0.2f, 40}, 0);
  ASSERT_TRUE(RunUntil([&] { return game.hasWin; }, 3));
  EXPECT_TRUE(log.errors.empty()) << log.errors.front();
  EXPECT_EQ(Runtime::Get().caughtCount(), 0);
}

}  // namespace
}  // namespace tipper
