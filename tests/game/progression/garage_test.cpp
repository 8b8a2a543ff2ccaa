/*
 * Loads the Garage scene in a ServicesGame and checks buying, upgrading, playing, painting, the
 * cameras, the unlock-all offer and the daily bonus. Most tests build a GarageScene, choose a
 * vehicle with Show, force its record into a known state, call a Garage method directly, then read
 * the record, the coin balance or the scene objects. Records are shared, so a write through
 * GetNowCar also shows in cars_Loader and cars_Truck; cases that reuse a vehicle must therefore
 * reset it first. The daily bonus test builds its games itself, and the carousel index test at the
 * end needs no scene.
 */
#include "game/progression/garage/garage.h"
#include "game/ui/panels/widget_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/canvas/text.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "game/foundation/data/main.h"
#include "game/gameplay/input/joystick_axes.h"
#include "game/progression/economy/coins.h"
#include "game/progression/garage/garage_carousels.h"
#include "game/progression/garage/party_bus.h"
#include "game/progression/garage/showroom_turntables.h"
#include "game/progression/screens/daily_bonus.h"
#include "game/progression/screens/top_bar.h"
#include "game/progression/screens/unlock_all_items.h"
#include "game/progression/unlock_type_panel.h"
#include "game/services/sdk_manager.h"
#include "game/services/services_harness.h"
#include "game/ui/dialogs/info_windows_ctrl.h"

namespace tipper {
namespace {

using testing_support::ServicesGame;

/// The garage scene of a new player: 800 coins, the first loader and truck
/// owned, loaders shown.
struct GarageScene {
  // The garage is looked up only after the scene has loaded and run three frames. The pointer can
  // still be null, so tests that use it assert it first.
  GarageScene() {
    game.app().engine().scenes().LoadScene("Garage");
    game.Frames(3);
    garage = Garage::single();
  }
  // Overwrites the balance in the user record instead of adding to it, so coins left by an earlier
  // case don't matter.
  static void SetCoins(int coins) { Main::Sington().GetUserData()->money = coins; }
  /// Shows the vehicle of the shown kind at `index`.
  void Show(int index) {
    // The choice goes in as the end of a carousel drag, and one frame runs before the test looks
    // at the result.
    garage->BuyCarDragEnd(index);
    game.Frames(1);
  }
  std::string SceneName() { return game.app().engine().scenes().activeSceneName(); }

  // The loaded scene holds the garage, so the raw pointer below must not be used once this game
  // has moved to another scene.
  ServicesGame game;
  Garage* garage = nullptr;
};

// Tries the second loader with exactly its price p, then with one coin less. The first case goes
// from p coins to 0; the second starts at p - 1 and must still hold p - 1, with the vehicle
// locked.
TEST(GarageTest, ExactPriceIsEnoughAndOneCoinLessIsNot) {
  GarageScene scene;
  ASSERT_NE(scene.garage, nullptr);
  struct Case {
    int short_;  ///< coins below the price
    bool bought;
  };
  for (Case c : {Case{0, true}, Case{1, false}}) {
    SCOPED_TRACE(c.short_);
    scene.Show(1);  // the second loader
    auto car = scene.garage->GetNowCar();
    const int price = car->money.get();
    ASSERT_GT(price, 0);
    // The first case leaves this same record bought, so it is locked again before each attempt.
    car->isunlcok = false;
    GarageScene::SetCoins(price - c.short_);
    scene.garage->BuyCarYes();
    EXPECT_EQ(car->isunlcok.get(), c.bought);
    EXPECT_EQ(CoinPurse::Balance(), c.bought ? 0 : price - c.short_);
    // The purchase shows in the list the carousel reads: the record is shared.
    EXPECT_EQ(scene.garage->cars_Loader[1]->isunlcok.get(), c.bought);
    InfoWindowsCtrl::ClearInfo();
  }
  // A negative price must fail, because subtracting it would add coins. A price of zero is
  // affordable with any balance that isn't negative.
  EXPECT_FALSE(CoinPurse::Purchase(-1));
  EXPECT_TRUE(CoinPurse::CanAfford(0));
}

// Gives the player the full price in each case, so a refused purchase can only come from the
// unlock key and not from a lack of coins. The vehicle is then locked again and tried through the
// advert path.
TEST(GarageTest, AVehicleUnlocksOnlyByTheWaysItsKeyOffers) {
  GarageScene scene;
  ASSERT_NE(scene.garage, nullptr);
  struct Case {
    int index;  // loader
    const char* way;
    bool byCoins, byAdvert;
  };
  // The indices depend on the vehicle table, and the key assertion below stops the test if a row
  // changes. The empty way has its unlock type cleared by hand, and then both coins and adverts
  // must work.
  for (Case c : {Case{2, "Coin", true, false}, Case{6, "WatchAd", false, true},
                 Case{1, "CoinAndWatchAd", true, true}, Case{3, "", true, true}}) {
    SCOPED_TRACE(c.way);
    scene.Show(c.index);
    auto car = scene.garage->GetNowCar();
    if (*c.way == '\0') {
      car->unlockType = std::shared_ptr<UnlockTypeRecord>();  // a row that names no way
    } else {
      ASSERT_EQ(car->unlockType.get()->Key(), c.way);
    }
    car->isunlcok = false;
    GarageScene::SetCoins(car->money.get());
    scene.garage->BuyCarYes();
    EXPECT_EQ(car->isunlcok.get(), c.byCoins);
    EXPECT_EQ(scene.garage->coinWay->activeSelf(), false);  // owned now, or never offered
    // The coin half may have bought the vehicle. It is locked again, and FreashPage brings the
    // page into line with the record before the advert button is read.
    car->isunlcok = false;
    scene.garage->FreashPage();
    EXPECT_EQ(scene.garage->advertWay->activeSelf(), c.byAdvert);
    // Called as if an advert had just been watched. The key is checked here too: the coin-only
    // loader must stay locked even after a completed advert.
    scene.garage->WatchAdSuccess();
    EXPECT_EQ(car->isunlcok.get(), c.byAdvert);
    InfoWindowsCtrl::ClearInfo();
  }
}

// Works out the label each filled cell should carry: empty for an owned vehicle, the formatted
// price when coins are one of its ways, and "Advert" otherwise. A vehicle that offers both ways
// shows its price.
TEST(GarageTest, EachVehicleCellSaysWhatItTakes) {
  GarageScene scene;
  ASSERT_NE(scene.garage, nullptr);
  scene.game.Frames(40);  // the carousels fill and jump
  int checked = 0;
  for (BuyCarItemView* cell : FindObjectsOfType<BuyCarItemView>()) {
    // Cells without a record or a price label have nothing to compare. The count checked after the
    // loop keeps the test from passing because everything was skipped.
    if (!cell->data || !cell->price) continue;
    const auto& way = cell->data->unlockType.get();
    std::string expected;
    if (!cell->data->isunlcok.get()) {
      expected = UnlockTypePanel::UnlockTypeAvailable(way.get(), UnlockTypeKeys::Coin)
                     ? CoinPurse::Format(cell->data->money.get())
                     : "Advert";
    }
    EXPECT_EQ(cell->price->text(), expected) << cell->data->Key();
    ++checked;
  }
  EXPECT_GE(checked, 5) << "five cells in view";
}

// Sends three vehicle states through the coin upgrade and the advert upgrade. An owned vehicle at
// level 4 reaches 5 and pays upDateMoney out of 10000 coins; one at level 5, or one not owned,
// keeps both its level and the coins.
TEST(GarageTest, UpgradesAreRefusedAtTheTopLevelAndForVehiclesNotOwnedBeforePaying) {
  GarageScene scene;
  ASSERT_NE(scene.garage, nullptr);
  // With a reward advert ready, a refusal further down comes from the vehicle's state and not from
  // having no advert to show.
  scene.game.UntilRewardReady();
  struct Case {
    const char* name;
    int index;
    bool owned;
    int level;
    bool upgraded;
  };
  const Case cases[] = {
      {"owned, level 4", 0, true, 4, true},
      {"owned, level 5", 0, true, 5, false},
      {"not owned", 1, false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scene.Show(c.index);
    auto car = scene.garage->GetNowCar();
    car->isunlcok = c.owned;
    car->nowLevel = c.level;
    GarageScene::SetCoins(10000);
    scene.garage->UpgradeYes();
    EXPECT_EQ(car->nowLevel.get(), c.upgraded ? c.level + 1 : c.level);
    EXPECT_EQ(CoinPurse::Balance(), c.upgraded ? 10000 - car->upDateMoney.get() : 10000);

    // The advert path is refused before any advert is asked for.
    car->nowLevel = c.level;
    SDKManager* facade = SDKManager::Instance();
    // Cleared so that a target left by an earlier case can't pass for a new request. After
    // OnFullUpdate the target is the garage only if an advert was asked for.
    facade->rewardResultMessTarget = nullptr;
    scene.garage->OnFullUpdate();
    EXPECT_EQ(facade->rewardResultMessTarget.get() == scene.garage, c.upgraded) << c.name;
    scene.garage->OnClickUpdate();
    EXPECT_EQ(InfoWindowsCtrl::sington() != nullptr, c.upgraded);
    // The dialog opened for the upgradable case would otherwise still be found by the next case,
    // which expects none.
    InfoWindowsCtrl::ClearInfo();
  }
}

// Blocks Play first through the loader, then through the truck, and finally lets it through. A
// refused Play must also leave nowLoader at Loader1, so looking at a locked loader doesn't make it
// the one in use.
TEST(GarageTest, PlayIsRefusedUnlessBothVehiclesAreOwned) {
  GarageScene scene;
  ASSERT_NE(scene.garage, nullptr);
  auto user = Main::Sington().GetUserData();
  scene.Show(2);  // a loader not owned
  scene.garage->Play();
  scene.game.Frames(3);
  EXPECT_EQ(scene.SceneName(), "Garage");
  EXPECT_EQ(user->nowLoader.get(), "Loader1");

  scene.Show(0);
  // The loader on show is owned again, so the truck is now the one thing in the way. CanPlay must
  // look at it although loaders are being shown.
  scene.garage->cars_Truck[0]->isunlcok = false;  // the remembered truck
  EXPECT_FALSE(scene.garage->CanPlay());
  scene.garage->cars_Truck[0]->isunlcok = true;
  EXPECT_TRUE(scene.garage->CanPlay());
  scene.garage->Play();
  scene.game.Frames(3);
  // Play with both owned opens the level grid over the garage.
  auto* stack = Velmora::Widget::WidgetManager::Instance();
  ASSERT_NE(stack, nullptr);
  ASSERT_NE(stack->GetTopWidget(), nullptr);
  // Comparing with the top widget proves that the level grid lies above any other panel, not just
  // somewhere in the stack.
  EXPECT_EQ(stack->GetTopWidget(), stack->GetWidget(Velmora::Widget::WidgetName::LevelSelectPanel));
  EXPECT_EQ(scene.SceneName(), "Garage");
}

// Shows loader 3, switches to trucks, shows truck 5 and switches back. Each index must be stored
// under the kind being left: filed under the kind being entered, 3 would land on the trucks and
// the loader choice would be lost.
TEST(GarageTest, TheKindSwitchStoresTheIndexUnderTheKindThatWasShown) {
  GarageScene scene;
  ASSERT_NE(scene.garage, nullptr);
  // Made with the toggle on: both remembered indices come from the player's
  // record, neither overwritten by the other.
  EXPECT_EQ(scene.garage->nowCarType, CarType::Loader);
  EXPECT_EQ(scene.garage->nowCar_Loader, 0);
  EXPECT_EQ(scene.garage->nowCar_Truck, 0);

  scene.Show(3);
  scene.garage->changeCarToggle->SetIsOn(false);  // raises the switch
  EXPECT_EQ(scene.garage->nowCarType, CarType::Truck);
  EXPECT_EQ(scene.garage->nowCar_Loader, 3);
  scene.Show(5);
  // The tip runs the switch again for the kind already shown.
  scene.garage->OnChangeCar();
  EXPECT_EQ(scene.garage->nowCar_Loader, 3);
  EXPECT_EQ(scene.garage->nowCar_Truck, 5);
  scene.garage->changeCarToggle->SetIsOn(true);
  EXPECT_EQ(scene.garage->nowCar, 3);
  EXPECT_EQ(scene.garage->nowCar_Truck, 5);
  // Indices count from zero and the keys from one, so truck index 5 is car6. It is read while
  // loaders are shown, from the remembered truck index.
  EXPECT_EQ(scene.garage->GetNowTruck()->Key(), "car6");
}

// A preview counts as the current paint only while it is locked. With paint 2 previewed but owned
// and paint 0 in use, the number is 0; with the locked paint 3 previewed, it is 3.
TEST(GarageTest, ATabOpensOnTheItemInUseWhenThePreviewIsOwned) {
  GarageScene scene;
  ASSERT_NE(scene.garage, nullptr);
  auto car = scene.garage->GetNowCar();
  const auto& paints = car->paint_list.get();
  paints[2]->isunlcok = true;
  car->temppaint = paints[2];  // an old preview, bought since
  car->nowpaint = paints[0];
  EXPECT_EQ(scene.garage->GetNowPaintNumber(), 0);
  // Opening the tab must not put the old preview on the car, so the paint in use is compared again
  // afterwards.
  scene.garage->PaintClick();
  scene.game.Frames(2);
  EXPECT_EQ(car->nowpaint.get()->Key(), paints[0]->Key());

  car->temppaint = paints[3];  // a locked preview is what the player looks at
  EXPECT_EQ(scene.garage->GetNowPaintNumber(), 3);
}

// Two showroom vehicles must hold separate body materials; if they shared one, tinting the first
// would recolour the second as well.
TEST(GarageTest, EachShowroomVehicleTintsItsOwnBodyMaterial) {
  GarageScene scene;
  ASSERT_NE(scene.garage, nullptr);
  ASSERT_GE(scene.garage->party_Loader.size(), 2u);
  // Finds the material whose name matches the vehicle's body name. It returns an empty reference
  // when none matches, which the assertion below catches before anything is dereferenced.
  auto body = [](PartyBus& party) {
    for (const MaterialRef& material : party.renderer->materials()) {
      if (material->name() == party.body) return material;
    }
    return MaterialRef();
  };
  PartyBus& first = *scene.garage->party_Loader[0];
  PartyBus& second = *scene.garage->party_Loader[1];
  MaterialRef a = body(first), b = body(second);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a.get(), b.get());

  // Relies on cars_Loader and party_Loader having the same order: a preview set on record 0 must
  // appear on the first showroom vehicle.
  auto car = scene.garage->cars_Loader[0];
  car->temppaint = car->paint_list.get()[2];
  first.FreashPartyBusSurface_Temp_Color();
  EXPECT_EQ(body(first)->color(), car->paint_list.get()[2]->paintcolor.get());
  EXPECT_NE(body(second)->color(), car->paint_list.get()[2]->paintcolor.get());
}

// Drives the drag axis to a million in both directions, far beyond any real drag, and expects the
// pitch to stay between its two limits.
TEST(GarageTest, TheOrbitHoldsItsPitchAndTurnsBackByLessThanATurn) {
  GarageScene scene;
  auto* orbit = FindObjectOfType<CameraTouchCtrl>();
  ASSERT_NE(orbit, nullptr);
  // The axis lives on this stack frame, so it must be unregistered before the test returns. The
  // checks in between use EXPECT, which carries on after a failure and so can't skip that step.
  JoystickAxis drag("TY");
  JoystickAxes::Register(drag);
  for (float value : {-1e6f, 1e6f}) {
    drag.SetValue(value);
    scene.game.Frames(2);
    EXPECT_GE(orbit->angle.x, ShowroomOrbit::kMinPitch);
    EXPECT_LE(orbit->angle.x, ShowroomOrbit::kMaxPitch);
  }
  JoystickAxes::Unregister(drag);
  // 725 is two whole turns plus 5 degrees. ResetCamera must reduce it to 5, or the camera would
  // spin through both turns on its way back.
  orbit->nowAngle.y = 725;
  orbit->ResetCamera();
  EXPECT_FLOAT_EQ(orbit->nowAngle.y, 5);
  EXPECT_EQ(orbit->angle, orbit->oldAngle);
}

TEST(GarageTest, AShowingSpotGlidesTheCameraThereInHalfASecondEachTimeItShows) {
  GarageScene scene;
  Camera* camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  FindObjectOfType<CameraTouchCtrl>()->SetEnabled(false);  // holds the pivot still
  const Vec3 start = camera->transform().position();
  SceneObject& spot = SceneObject::Create("Spot");
  // Hidden before the component is added, so that the glide starts with SetActive(true) in the
  // loop and not while the spot is being set up.
  spot.SetActive(false);
  auto& info = spot.AddComponent<ShowCarCameraInfo>();
  info.ReadTargetCamera();
  EXPECT_EQ(info.targetPosition, start);

  // The offset is about 6.32 long, the square root of 40. Halfway through, the camera must have
  // moved more than 0.5 but less than about 5.82, which rules out both standing still and jumping.
  // A further full kMoveSeconds leaves ample time to arrive.
  info.targetPosition = start + Vec3(0, 2, 6);
  for (int showing = 0; showing < 2; ++showing) {
    spot.SetActive(true);
    scene.game.Seconds(ShowCarCameraInfo::kMoveSeconds / 2);
    float moved = Maths::Distance(camera->transform().position(), start);
    EXPECT_GT(moved, 0.5f);
    EXPECT_LT(moved, Maths::Length(Vec3(0, 2, 6)) - 0.5f);
    scene.game.Seconds(ShowCarCameraInfo::kMoveSeconds);
    EXPECT_LT(Maths::Distance(camera->transform().position(), info.targetPosition), 0.05f);
    spot.SetActive(false);
    // Puts the camera back so the second showing has the same distance to cover. A glide that ran
    // only on the first showing would fail on the second pass.
    camera->transform().SetPosition(start);
  }
}

// One coin short must change neither the balance nor the last truck. The exact price must empty
// the purse, unlock both lists and hide the offer.
TEST(GarageTest, UnlockAllPaysItsExactPriceForEveryVehicleAndThenHides) {
  GarageScene scene;
  ASSERT_NE(scene.garage, nullptr);
  UnlockAllItems_Cars* offer = scene.garage->unlockAllCars.get();
  ASSERT_NE(offer, nullptr);
  UnlockTypePanel* panel = offer->unlockTypePanel.get();
  ASSERT_NE(panel, nullptr);
  ASSERT_GT(panel->coin, 0) << "a whole garage is never free";
  EXPECT_TRUE(offer->object().activeInHierarchy());
  EXPECT_EQ(offer->allDatas.size(), scene.garage->cars_all.size());

  GarageScene::SetCoins(panel->coin - 1);
  panel->UnLockByCashBuy();
  scene.game.Frames(2);
  EXPECT_EQ(CoinPurse::Balance(), panel->coin - 1);
  EXPECT_FALSE(scene.garage->cars_Truck.back()->isunlcok.get());
  InfoWindowsCtrl::ClearInfo();

  GarageScene::SetCoins(panel->coin);
  panel->UnLockByCashBuy();
  scene.game.Frames(2);
  EXPECT_EQ(CoinPurse::Balance(), 0);
  // Both kinds, in the very records the carousels and the showroom read.
  for (const auto* list : {&scene.garage->cars_Loader, &scene.garage->cars_Truck}) {
    for (const auto& car : *list) EXPECT_TRUE(car->isunlcok.get()) << car->Key();
  }
  EXPECT_FALSE(offer->object().activeSelf());
  // Choosing another vehicle refreshes the page, which must bring back neither the coin button nor
  // the offer.
  scene.Show(4);
  EXPECT_FALSE(scene.garage->coinWay->activeInHierarchy());
  EXPECT_FALSE(offer->object().activeSelf()) << "a refresh keeps it hidden";
}

// TodayIsFirstEnterGame counts the visit as it answers, so calling it before the scene loads
// stands for an earlier visit that day, and a false answer at the end shows that the garage
// counted this one.
TEST(GarageTest, TheFirstVisitOfADayOpensTheDailyBonusUnlessOpenAndTheTipWaitsForNoPanel) {
  using Velmora::Widget::WidgetManager;
  using Velmora::Widget::WidgetName;
  struct Case {
    const char* name;
    bool visitedToday;
    bool playerOpensIt;
    bool openAfter;
  };
  const Case cases[] = {
      {"first visit", false, false, true},
      {"second visit of the day", true, false, false},
      {"opened by the player first", false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A game for each case keeps the counted day, the open panels and the tip preference from
    // carrying over.
    ServicesGame game;
    if (c.visitedToday) DailyBonusControl::TodayIsFirstEnterGame();
    game.app().engine().scenes().LoadScene("Garage");
    game.Frames(3);
    if (c.playerOpensIt) {
      auto* bar = FindObjectOfType<TopBarW>();
      ASSERT_NE(bar, nullptr) << "the garage places the bar";
      bar->OnDailyClick();
    }
    // Runs one second past the delay, so the automatic opening has had its chance. A panel the
    // player opened earlier must still be open after that moment.
    game.Seconds(Garage::kDailyDelay + 1);
    EXPECT_EQ(WidgetManager::Instance()->CheckWidget(WidgetName::DailyPanel), c.openAfter);
    EXPECT_FALSE(DailyBonusControl::TodayIsFirstEnterGame()) << "the day is counted";
    // The first tip never lands on a panel; it waits for a visit without one.
    SceneObject* tip = FindObject(Garage::kTipTemplate);
    EXPECT_EQ(tip != nullptr, !c.openAfter);
    EXPECT_EQ(game.prefs().GetInt(Garage::kTipPreference, 0), c.openAfter ? 0 : 1);
    if (!tip) continue;
    WidgetManager::Instance()->Push(WidgetName::ShopPanel);
    game.Frames(2);
    // Under a panel the tip object stays in place and its first child is switched off, so it is
    // the child that is read.
    EXPECT_FALSE(tip->children().front()->activeSelf()) << "the tip stands above the garage";
    WidgetManager::Instance()->Pop(false);
    game.Frames(2);
    EXPECT_TRUE(tip->children().front()->activeSelf());
  }
}

// The row repeats the list three times, so 21 cells hold 7 vehicles. The folded index is the cell
// modulo one copy: 9 gives 2 and 20 gives 6. The jump target is the cell minus the centre, wrapped
// into the whole row: 9 - 2 is 7, while 0 - 2 wraps to 19. For -3 in 15 cells one copy is 5, so
// the fold is 2, and -5 wraps to 10.
TEST(GarageCarouselTest, IndicesFoldBackToTheRealList) {
  struct Case {
    int dataIndex, cells, centre, folded, jump;
  };
  const Case cases[] = {
      {9, 21, 2, 2, 7},    // vehicle 2 of 7
      {0, 21, 2, 0, 19},   // a click below the centre number wraps round
      {20, 21, 2, 6, 18},  // the last cell of the third copy
      {4, 0, 2, 0, 0},     // an empty list
      {-3, 15, 2, 2, 10},  // a bad index is bounded
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dataIndex);
    EXPECT_EQ(FoldCarouselIndex(c.dataIndex, c.cells, c.centre), c.folded);
    EXPECT_EQ(CarouselJumpTarget(c.dataIndex, c.cells, c.centre), c.jump);
  }
}

}  // namespace
}  // namespace tipper
