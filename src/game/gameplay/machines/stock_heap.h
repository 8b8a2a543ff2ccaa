#pragma once

#include <vector>

#include "engine/core/component.h"

namespace tipper {

class Collider;
class MeshCollider;

/// The ore heap a load cycle scoops from: its solid shape gives way while the
/// loader digs, and the pieces nearest the shovel vanish as it fills.
class StartPointStockHeap : public Component {
 public:
  static void Describe(Type<StartPointStockHeap>& type);
  /// Pieces hidden each time ore shows in the shovel.
  static constexpr int kOresPerScoop = 5;

  Ref<Transform> OreParent;
  std::vector<Ref<Transform>> oreList;
  Ref<Transform> loadPositionParent;
  std::vector<Ref<Transform>> loadPositionList;
  std::vector<Ref<MeshCollider>> stockHeapMeshColliderList;

  void LoadObject();
  void EndLoaderLoad();
  /// Hides the load position markers.
  void CheckLoadPosition();
  void ShowOres();
  /// Hides the `count` visible pieces nearest to `target`, one by one.
  void HideStockHeapOres(Transform& target, int count);
  /// The entry nearest to `target`; with `ignoreHideObject`, pieces scaled to
  /// nothing are passed over. The first of equal distances wins.
  static Transform* getCloseTransform(const std::vector<Ref<Transform>>& list,
                                      const Transform& target, bool ignoreHideObject);
  void ToggleCollider(bool flag);
  /// Authoring: appends every child of `OreParent` to `oreList`.
  void GetOreList();

 private:
  void OnCreate() override;
};

/// A group of colliders the dump truck switches off while it tips ("HideCollider").
class StockHeapCollider : public Component {
 public:
  static void Describe(Type<StockHeapCollider>& type);

  std::vector<Ref<Collider>> stockHeapColliderList;

  void HideCollider() { Toggle(false); }
  void ShowCollider() { Toggle(true); }

 private:
  void OnCreate() override;
  void Toggle(bool flag);
};

}  // namespace tipper
