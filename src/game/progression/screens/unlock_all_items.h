#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "game/foundation/data/records.h"
#include "game/services/analytics_event.h"

namespace tipper {

class Garage;
class SceneSelect;
class UnlockTypePanel;

/// Offers to unlock a whole group at once, through its own unlock panel whose
/// price and ways are scene settings; shown only while a member is locked.
/// Every such panel re-checks itself on "PurchaseRewardEvent".
template <class T>
class UnlockAllItems_Base : public AnalyticsEvent {
 public:
  void SetDatas(std::vector<std::shared_ptr<T>> datas);
  void FreshState();
  void PurchaseRewardEvent() { FreshState(); }
  virtual void UnlockAllSuccess();
  virtual void SetItemUnlock(T& item) { item.isunlcok = true; }
  virtual bool IsInShowCondition() { return HasLockItems(allDatas); }
  static bool HasLockItems(const std::vector<std::shared_ptr<T>>& list);

  Ref<UnlockTypePanel> unlockTypePanel;
  std::vector<std::string> unlockSuccessMessages{std::string()};
  std::vector<std::shared_ptr<T>> allDatas;

 protected:
  template <class Self>
  static void DescribeBase(Type<Self>& type);
  void OnStart() override;
};

template <class T>
class UnlockAllItems_LimitGood : public UnlockAllItems_Base<T> {};

/// Unlocks every vehicle of the garage, loaders and trucks alike.
class UnlockAllItems_Cars : public UnlockAllItems_LimitGood<CarRecord> {
 public:
  static void Describe(Type<UnlockAllItems_Cars>& type);

  /// Called at every page refresh of the garage.
  void SetGarage(Garage* garage);
  void UnlockAllSuccess() override;

  Ref<Garage> targetGarage;
};

/// Unlocks every map of the map screen.
class UnlockAllItems_Scenes : public UnlockAllItems_LimitGood<SceneDataRecord> {
 public:
  static void Describe(Type<UnlockAllItems_Scenes>& type);

  void SetSceneSelect(SceneSelect* screen);
  void UnlockAllSuccess() override;

  Ref<SceneSelect> targetSceneSelect;
};

}  // namespace tipper
