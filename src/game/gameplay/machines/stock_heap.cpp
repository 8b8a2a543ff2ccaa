/*
 * Takes pieces out of an ore heap as the loader digs, and lets solid shapes give way while a
 * vehicle works at them. Both components are driven by notifications they subscribe to in
 * OnCreate, under names that are also operations in their Describe. "LoadObject" switches the
 * heap's mesh colliders off, "EndLoaderLoad" switches them on again, and "ShowOres" shrinks the
 * pieces nearest the loader to zero scale. That scale is the only record of what has been taken:
 * oreList itself never loses an entry. StockHeapCollider does the same on/off switching for a
 * separate group, which TruckAni::Open requests with "HideCollider".
 */
#include "game/gameplay/machines/stock_heap.h"

#include <limits>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "game/foundation/messaging/notification_center.h"
#include "game/gameplay/level/car_park_game_rule.h"
#include "game/gameplay/vehicles/drivable_car.h"

namespace tipper {

namespace {
// The exact comparison works because hiding writes exactly zero. A piece that is merely tiny still
// counts as present, and giving a hidden piece its scale back returns it to the heap.
bool Vanished(const Transform& piece) { return piece.localScale() == Vec3(0); }
}  // namespace

void StartPointStockHeap::Describe(Type<StartPointStockHeap>& type) {
  using Self = StartPointStockHeap;
  type.Field("OreParent", &Self::OreParent)
      .Field("oreList", &Self::oreList)
      .Field("loadPositionParent", &Self::loadPositionParent)
      .Field("loadPositionList", &Self::loadPositionList)
      .Field("stockHeapMeshColliderList", &Self::stockHeapMeshColliderList)
      .Operation("LoadObject", &Self::LoadObject)
      .Operation("EndLoaderLoad", &Self::EndLoaderLoad)
      .Operation("CheckLoadPosition", &Self::CheckLoadPosition)
      .Operation("ShowOres", &Self::ShowOres)
      .Operation("ToggleCollider", &Self::ToggleCollider)
      .Operation("GetOreList", &Self::GetOreList);
}

void StartPointStockHeap::OnCreate() {
  NotificationCenter& bus = NotificationCenter::DefaultCenter();
  // Each name has to stay in step with the operation of the same name in Describe.
  for (const char* name : {"LoadObject", "EndLoaderLoad", "CheckLoadPosition", "ShowOres"}) {
    bus.AddObserver(*this, name);
  }
}

void StartPointStockHeap::LoadObject() { ToggleCollider(false); }

void StartPointStockHeap::EndLoaderLoad() { ToggleCollider(true); }

void StartPointStockHeap::ToggleCollider(bool flag) {
  for (const Ref<MeshCollider>& collider : stockHeapMeshColliderList) {
    if (collider) collider->SetEnabled(flag);
  }
}

void StartPointStockHeap::CheckLoadPosition() {
  for (const Ref<Transform>& marker : loadPositionList) {
    if (marker) marker->SetLocalScale(Vec3(0));
  }
}

// Distances are measured from the loader's own transform, not from a point on its shovel.
void StartPointStockHeap::ShowOres() {
  CarParkGameRule* rule = CarParkGameRule::single();
  DrivableCar* loader = rule ? rule->userLoader.get() : nullptr;
  if (!loader) {
    Log::Error("{}: no loader in the level; no ore is taken from the heap", Path());
    return;
  }
  HideStockHeapOres(loader->transform(), kOresPerScoop);
}

// The search runs again after every hide, so the zero scale just written rules that piece out.
// With seven pieces visible, one call for five leaves two; the next call hides those two and stops
// when the search returns null.
void StartPointStockHeap::HideStockHeapOres(Transform& target, int count) {
  for (int i = 0; i < count; ++i) {
    Transform* nearest = getCloseTransform(oreList, target, true);
    if (!nearest) return;
    nearest->SetLocalScale(Vec3(0));
  }
}

Transform* StartPointStockHeap::getCloseTransform(const std::vector<Ref<Transform>>& list,
                                                  const Transform& target, bool ignoreHideObject) {
  Transform* best = nullptr;
  // Starting at infinity sets no range limit: the nearest piece counts however far away it is.
  float bestDistance = std::numeric_limits<float>::infinity();
  for (const Ref<Transform>& entry : list) {
    Transform* piece = entry.get();
    if (!piece || (ignoreHideObject && Vanished(*piece))) continue;
    float distance = Maths::Distance(piece->position(), target.position());
    if (distance < bestDistance) {
      bestDistance = distance;
      best = piece;
    }
  }
  return best;
}

void StartPointStockHeap::GetOreList() {
  if (!OreParent) {
    Log::Error("{}: no OreParent to list the pieces of", Path());
    return;
  }
  for (SceneObject* child : OreParent->object().children())
    oreList.emplace_back(&child->transform());
}

void StockHeapCollider::Describe(Type<StockHeapCollider>& type) {
  type.Field("stockHeapColliderList", &StockHeapCollider::stockHeapColliderList)
      .Operation("HideCollider", &StockHeapCollider::HideCollider)
      .Operation("ShowCollider", &StockHeapCollider::ShowCollider);
}

void StockHeapCollider::OnCreate() {
  NotificationCenter& bus = NotificationCenter::DefaultCenter();
  bus.AddObserver(*this, "HideCollider");
  bus.AddObserver(*this, "ShowCollider");
}

// Sets the state instead of flipping it, so a repeated notification changes nothing.
void StockHeapCollider::Toggle(bool flag) {
  for (const Ref<Collider>& collider : stockHeapColliderList) {
    if (collider) collider->SetEnabled(flag);
  }
}

}  // namespace tipper
