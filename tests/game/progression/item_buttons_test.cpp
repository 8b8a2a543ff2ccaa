/*
 * Builds item buttons and a button row by hand, without loading a scene, and fills them with
 * records from the data tables. One test follows a single button from locked to bought; the other
 * has ItemListCtrl copy a template button into a row, twice.
 */
#include "game/progression/garage/item_buttons.h"

#include <gtest/gtest.h>

#include "engine/canvas/graphic.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/core/object.h"
#include "game/foundation/data/data_table_extensions.h"
#include "game/foundation/data/main.h"
#include "game/progression/economy/coins.h"
#include "game/services/services_harness.h"

namespace tipper {
namespace {

using testing_support::ServicesGame;

/// A tyre button as a scene would hold it: face, swatch, lock and price.
ItemBuyButton& MakeButton(SceneObject* parent) {
  // Wires by hand the references a scene would supply. The parts are children of the item, so they
  // go with it when it is copied or destroyed.
  SceneObject& object = SceneObject::Create("Item", parent);
  auto& face = object.AddComponent<UiImage>();
  SceneObject& swatch = SceneObject::Create("Swatch", &object);
  auto& colour = swatch.AddComponent<UiImage>();
  SceneObject& lock = SceneObject::Create("Lock", &object);
  auto& price = SceneObject::Create("Price", &object).AddComponent<Text>();
  auto& button = object.AddComponent<ItemBuyButton>();
  button.button = &face;
  button.paintColor = &colour;
  button.carlock = &lock;
  button.needmoney = &price;
  return button;
}

// The swatch is half grey while the tyre is locked. One coin below the price must leave it locked;
// the exact price unlocks it, empties the purse, whitens the face and hides the lock.
TEST(ItemButtonsTest, ALockedTyreShowsDimmedWithItsPriceAndTurnsWhiteWhenBought) {
  ServicesGame game;
  game.Frames(1);
  ItemBuyButton& button = MakeButton(nullptr);
  auto tyre = DataTableExtensions::TryGetCustom<ItemRecord>("car1_Wheel2");
  ASSERT_TRUE(tyre && !tyre->isunlcok.get());
  button.LoadData(tyre);
  EXPECT_EQ(button.paintColor->color(), Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_TRUE(button.carlock->activeSelf());
  const int price = tyre->money.get();
  ASSERT_GT(price, 0);
  EXPECT_EQ(button.needmoney->text(), std::to_string(price));

  Main::Sington().GetUserData()->money = price - 1;
  button.BuyYes();
  EXPECT_FALSE(tyre->isunlcok.get());
  Main::Sington().GetUserData()->money = price;
  button.BuyYes();
  EXPECT_TRUE(tyre->isunlcok.get());
  EXPECT_EQ(CoinPurse::Balance(), 0);
  EXPECT_EQ(button.button->color(), Color::White());
  EXPECT_FALSE(button.carlock->activeSelf());
}

TEST(ItemButtonsTest, ARowFromATemplateIsLaidOutAndReplacedByTheNextRow) {
  ServicesGame game;
  SceneObject& row = SceneObject::Create("Row");
  auto& plane = row.AddComponent<RectTransform>();
  auto& list = row.AddComponent<ItemListCtrl>();
  list.plane = &plane;
  // The template is itself a child of the row, yet the list must count only its copies: three
  // records give three entries.
  list.copyobj = &MakeButton(&row);
  game.Frames(1);
  auto car = DataTableExtensions::TryGetCustom<CarRecord>("car1");
  RecordList<ItemRecord> three(car->wheel_list.get().begin(), car->wheel_list.get().begin() + 3);
  list.CreatList(three);
  ASSERT_EQ(list.list.size(), 3u);
  // The copies start at 50 and stand 63 apart: 50, 113, 176.
  const float expected[] = {50, 113, 176};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(list.list[i]->GetComponent<RectTransform>()->anchoredPosition().x, expected[i]);
  }
  EXPECT_EQ(plane.sizeDelta(), Vec2(300, 100));
  Ref<SceneObject> first = list.list[0];
  list.CreatList(three);
  // The frame lets the old row's removal finish. The Ref then reads as false, which proves that
  // the first copy was destroyed and not just dropped from the list.
  game.Frames(1);
  EXPECT_FALSE(first);
  EXPECT_EQ(list.list.size(), 3u);
}

}  // namespace
}  // namespace tipper
