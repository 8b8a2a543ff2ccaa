#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"

namespace tipper {

class GetStoneArea;
class SnowClearer;

/// Names and tags the level triggers test, set on the vehicle and level templates.
namespace TriggerNames {
inline constexpr const char* kPlayerTag = "Player";
inline constexpr const char* kParkCube = "ParkCube";
inline constexpr const char* kStonePusher = "Cube 2";
inline constexpr const char* kGarbageTag = "Garbage";
inline constexpr const char* kStoneTag = "stone";
inline constexpr const char* kGood = "good";
}  // namespace TriggerNames

/// Leaving the play area: posts "OutSide".
class OutSideTriger : public Component {
 public:
  static void Describe(Type<OutSideTriger>& type);

 private:
  void OnTriggerEnter(Collider& other) override;
};

/// Reaching the end: posts "MissionComplete".
class EndTriger : public Component {
 public:
  static void Describe(Type<EndTriger>& type);

 private:
  void OnTriggerEnter(Collider& other) override;
};

/// A vehicle's parking sensor entering or leaving it crashes the vehicle.
class DeadZone : public Component {
 public:
  static void Describe(Type<DeadZone>& type);

  Color color{1, 0, 0, 0.3f};  ///< how authoring views draw the zone

 private:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void Crash(Collider& other);
};

/// Raises its events for colliders on the watched layers, while enabled.
class VehicleEventTrigger : public Component {
 public:
  static void Describe(Type<VehicleEventTrigger>& type);

  int triggerLayers = 0;  ///< bit n watches layer n
  Event<> triggerEnterEvent;
  Event<> triggerExitEvent;

 private:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

/// The loader's stone pusher reaching the stone: posts "LoaderBeginStone".
class CubeTrriger : public Component {
 public:
  static void Describe(Type<CubeTrriger>& type);

 private:
  void OnTriggerEnter(Collider& other) override;
};

/// The area a stone must be pushed out of; its leaving counts the stone.
class Stonetrigger : public Component {
 public:
  static void Describe(Type<Stonetrigger>& type);

  bool hitted = false;  ///< the stone is inside
  Ref<GetStoneArea> area;

 private:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

/// On the loader's blade: snow pieces it meets while clearing are counted and removed.
class GarbageCleator : public Component {
 public:
  static void Describe(Type<GarbageCleator>& type);

  Ref<SnowClearer> snowClearer;  ///< found on this object or above when it starts

 private:
  void OnStart() override;
  void OnTriggerEnter(Collider& other) override;
};

/// Counts the goods pieces inside it (as in a truck bed) and fades a fill in
/// while there are any.
class GoodTriger : public Component {
 public:
  static void Describe(Type<GoodTriger>& type);
  static constexpr float kFadeSpeed = 2;      ///< alpha a second of game time
  static constexpr float kClearDelay = 0.1f;  ///< seconds of game time after start
  static constexpr const char* kObjectName = "GoodTriger";

  /// Detaches every piece to the scene's top level.
  void FenLi();
  /// Detaches and shows every piece.
  void Show();
  void ClearTotle();
  /// Pouring out: the fill fades and the pieces slide.
  void Dao();
  void DaoWith(PhysicsMaterial physicMaterial);

  int totleGoods = 0;
  std::vector<Ref<Transform>> goods;
  MaterialRef fill;
  float alpha = 0;
  bool inUnload = false;
  int totleGoodsTemp = 0;

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void PostChange();
  void SetPieceMaterial(const PhysicsMaterial& material);
};

/// On a goods piece: swallows sudden speed changes (hard knocks of the shovel or the bed).
class GoodsControl : public Component {
 public:
  static void Describe(Type<GoodsControl>& type);

  float speedChangeLimie = 10;  ///< metres a second per physics step
  Vec3 oldSpeed{0, 0, 0};

 private:
  void OnPhysicsStep() override;
};

/// Hides an object (a roof) while the player is inside.
class InhouseTrigger : public Component {
 public:
  static void Describe(Type<InhouseTrigger>& type);

  Ref<SceneObject> hideObject;

 private:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void Toggle(bool visible);
};

}  // namespace tipper
