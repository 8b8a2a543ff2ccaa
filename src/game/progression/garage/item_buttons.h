#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/maths.h"
#include "engine/core/ref.h"
#include "game/foundation/data/records.h"
#include "game/progression/garage/garage_carousels.h"

namespace tipper {

class RectTransform;
class SceneObject;
class Text;
class UiImage;

/// A fixed button for one paint, tyre or breast board: locked with its price,
/// or owned; a locked item is offered for coins or a rewarded advert.
class ItemBuyButton : public Component {
 public:
  static void Describe(Type<ItemBuyButton>& type);
  static constexpr float kLockedShade = 0.5f;

  void LoadData(std::shared_ptr<ItemRecord> item);
  void SetLock();
  void SetUnLock();
  void OnClick();
  void ChangeData();
  void BuyYes();
  void SuccedWatchADs();
  void GoShop();

  Ref<UiImage> paintColor;
  Ref<UiImage> button;
  Ref<SceneObject> carlock;
  Ref<Text> needmoney;
  ItemType type = ItemType::wheel;
  std::string installedSprite = "ui/icons/check.png";  ///< a board's mark once owned
  std::shared_ptr<ItemRecord> data;

 private:
  void Unlocked();
};

/// Lays item buttons out in a row, from a template or from buttons in place.
class ItemListCtrl : public Component {
 public:
  static void Describe(Type<ItemListCtrl>& type);
  static constexpr float kFirstX = 50;  ///< canvas units
  static constexpr float kStepX = 63;   ///< canvas units between copies

  void CreatList(const RecordList<ItemRecord>& items);
  void GetChildrenItemList();

  Ref<RectTransform> plane;
  Ref<ItemBuyButton> copyobj;
  std::vector<Ref<SceneObject>> list;
  Vec3 itemSize{100, 100, 0};
  std::vector<Ref<ItemBuyButton>> itemButtonList;

 private:
  void OnStart() override;
};

}  // namespace tipper
