#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/maths.h"
#include "engine/core/ref.h"
#include "game/foundation/data/records.h"
#include "game/ui/lists/rolvane.h"

namespace tipper {

class Garage;
class SceneObject;
class Text;
class UiImage;

enum class ItemType { wheel = 0, paint = 1, board = 2 };
std::span<const EnumName<ItemType>> EnumNames(ItemType);

/// The carousels hand their list its items this many times in a row, so it
/// looks endless; every result is folded back to an index of the real list.
inline constexpr int kCarouselRepeats = 3;

/// The real index of a tripled list's data index whose cell, `centerNumber`
/// places on, is centred: ((dataIndex + c) mod n) - c, plus n when negative.
int FoldCarouselIndex(int dataIndex, int cellCount, int centerNumber);
/// The data index to scroll to so that `dataIndex` is centred.
int CarouselJumpTarget(int dataIndex, int cellCount, int centerNumber);

/// What the three garage carousels share: a tripled data source of a list
/// that the garage holds.
class GarageCarousel : public Component, public IRolvaneDelegate {
 public:
  static constexpr float kCellSize = 100;         ///< canvas units
  static constexpr float kFirstJumpDelay = 0.5f;  ///< seconds of real time

  Ref<Rolvane> scroller;
  Ref<Garage> garage;
  int startNumber = 2;

  void LoadData();
  /// Refills from the garage's list; reloads the scroll list when asked.
  void FreshView(bool reloadData);
  /// Centres item i without animation.
  void JumpTo(int i);
  bool loaded() const { return loaded_; }

  int GetNumberOfCells(Rolvane& list) override;
  float GetCellViewSize(Rolvane& list, int dataIndex) override;

 protected:
  template <class T>
  static void DescribeCommon(Type<T>& type);
  virtual void Refill() = 0;
  virtual bool JumpsAtStart() const { return true; }
  void OnStart() override;

  int itemCount_ = 0;
  bool loaded_ = false;
};

class BuyCarItemView;
class CarItemsView;

/// The vehicles of the shown kind.
class BuyCarControl : public GarageCarousel {
 public:
  static void Describe(Type<BuyCarControl>& type);
  void freshData(bool reloadData) { FreshView(reloadData); }
  RolvaneCellView* GetCellView(Rolvane& list, int dataIndex, int cellIndex) override;

  Ref<BuyCarItemView> cellTemplate;
  RecordList<CarRecord> data;

 protected:
  void Refill() override;
  bool JumpsAtStart() const override { return false; }
};

/// The paints or tyres of the shown vehicle.
class GarageItemControl : public GarageCarousel {
 public:
  RolvaneCellView* GetCellView(Rolvane& list, int dataIndex, int cellIndex) override;

  Ref<CarItemsView> cellTemplate;
  RecordList<ItemRecord> data;

 protected:
  virtual ItemType kind() const = 0;
  void Refill() override;
};

class PaintItemControl : public GarageItemControl {
 public:
  static void Describe(Type<PaintItemControl>& type);

 protected:
  ItemType kind() const override { return ItemType::paint; }
};

class WheelItemControl : public GarageItemControl {
 public:
  static void Describe(Type<WheelItemControl>& type);

 protected:
  ItemType kind() const override { return ItemType::wheel; }
};

/// A vehicle cell: its icon, its lock and price, and the gift mark.
class BuyCarItemView : public RolvaneCellView {
 public:
  static void Describe(Type<BuyCarItemView>& type);
  static constexpr const char* kIconFolder = "CarIcons/";  ///< + the row's `iconPath` + ".png"
  void RefreshCellView() override;
  void SetData(std::shared_ptr<CarRecord> record);
  void SetLock(bool flag);
  /// Centres this cell, then reports it to the garage.
  void OnClick();
  void JumpOver();

  std::shared_ptr<CarRecord> data;
  Ref<UiImage> view;
  Ref<SceneObject> lockObj;
  Ref<SceneObject> giftImage;
  Ref<Text> price;  ///< while locked: the coin price, or "Advert" when only an advert unlocks it
  Ref<Garage> garage;
  std::string loaderSprite = "ui/icons/loader.png";
  std::string truckSprite = "ui/icons/truck.png";
};

/// A paint or tyre cell: a swatch of the item's colour and its lock; a locked
/// item is offered for coins or an advert, the offer bound to the item.
class CarItemsView : public RolvaneCellView {
 public:
  static void Describe(Type<CarItemsView>& type);
  static constexpr const char* kIconFolder = "Icon/";  ///< + a tyre's `icon` + ".png"
  static constexpr float kClickJumpSeconds = 0.2f;
  void RefreshCellView() override;
  void SetData(std::shared_ptr<ItemRecord> item);
  void SetLock(bool flag);
  void OnClick();
  void OnClick_Jump();
  void JumpOver();
  void ChangeData();
  /// Answers of the item offer; each names the item it offered.
  void BuyYes(std::string itemKey);
  void WatchBuyOk(std::string itemKey);
  void GoShop();
  /// Reopens the offer after the not-enough-cash question is declined.
  void OfferAgain();

  std::shared_ptr<ItemRecord> data;
  Ref<UiImage> view;
  Ref<SceneObject> lockObj;
  Ref<Text> price;
  ItemType type = ItemType::paint;
  Color color = Color::White();
  Ref<Garage> garage;

 private:
  /// The garage's shared record of that item, or null.
  std::shared_ptr<ItemRecord> Find(const std::string& itemKey) const;
  void Unlocked(ItemRecord& item);
  std::string pendingItem_;
};

}  // namespace tipper
