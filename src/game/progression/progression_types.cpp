/*
 * Enters the progression components, from coins and level screens to the garage, in the type
 * registry under text names. One call to RegisterProgressionTypes adds them all, and it keeps no
 * state of its own.
 */
#include "game/progression/progression_types.h"

#include "engine/core/type.h"
#include "game/progression/economy/coins.h"
#include "game/progression/economy/coins_label.h"
#include "game/progression/garage/garage.h"
#include "game/progression/garage/garage_badges.h"
#include "game/progression/garage/garage_carousels.h"
#include "game/progression/garage/item_buttons.h"
#include "game/progression/garage/party_bus.h"
#include "game/progression/garage/showroom_turntables.h"
#include "game/progression/screens/daily_bonus.h"
#include "game/progression/screens/level_select.h"
#include "game/progression/screens/map_screens.h"
#include "game/progression/screens/top_bar.h"
#include "game/progression/screens/unlock_all_items.h"
#include "game/progression/unlock_type_panel.h"

namespace tipper {

// Each name is spelled exactly like its class, odd spellings such as ShopWacthAd included. The
// compiler does not tie the string to the class, so renaming a class leaves the old name
// registered until the string is edited too.
void RegisterProgressionTypes(TypeRegistry& types) {
  types.Register<CoinPayout>("CoinPayout");
  types.Register<UnlockTypePanel>("UnlockTypePanel");
  types.Register<UnlockAllItems_Scenes>("UnlockAllItems_Scenes");
  types.Register<UnlockAllItems_Cars>("UnlockAllItems_Cars");
  types.Register<LevelListMaker>("LevelListMaker");
  types.Register<LevelIcon>("LevelIcon");
  types.Register<LevelSelect>("LevelSelect");
  types.Register<SceneButton>("SceneButton");
  types.Register<SceneSelect>("SceneSelect");
  types.Register<MapViewInfo>("MapViewInfo");
  types.Register<SceneButton1>("SceneButton1");
  types.Register<SceneSelect1>("SceneSelect1");
  types.Register<OneDayItem>("OneDayItem");
  types.Register<CoinItem>("CoinItem");
  types.Register<DailyBonusControl>("DailyBonusControl");
  types.Register<DayBonusData>("DayBonusData");
  types.Register<DayLayoutMove>("DayLayoutMove");
  types.Register<DailyPanelW>("DailyPanelW");
  types.Register<TopBarW>("TopBarW");
  types.Register<Coins>("Coins");
  types.Register<ShopW>("ShopW");
  types.Register<ShopWacthAd>("ShopWacthAd");
  types.Register<CoinsLabel>("CoinsLabel");
  types.Register<Garage>("Garage");
  // GarageCarousel and GarageItemControl have pure virtual methods and cannot be created, so only
  // the concrete carousels are entered.
  types.Register<BuyCarControl>("BuyCarControl");
  types.Register<PaintItemControl>("PaintItemControl");
  types.Register<WheelItemControl>("WheelItemControl");
  types.Register<BuyCarItemView>("BuyCarItemView");
  types.Register<CarItemsView>("CarItemsView");
  types.Register<ItemBuyButton>("ItemBuyButton");
  types.Register<ItemListCtrl>("ItemListCtrl");
  types.Register<PartyBus>("PartyBus");
  // ShowroomOrbit has no entry of its own; its fields reach CameraTouchCtrl and CarTouchRota
  // through DescribeCommon, which both call from Describe.
  types.Register<CameraTouchCtrl>("CameraTouchCtrl");
  types.Register<CarTouchRota>("CarTouchRota");
  types.Register<ShowCarCameraInfo>("ShowCarCameraInfo");
  types.Register<GarageUnlockCheck>("GarageUnlockCheck");
  types.Register<GarageChangeCarTip>("GarageChangeCarTip");
}

}  // namespace tipper
