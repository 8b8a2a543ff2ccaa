#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "game/foundation/messaging/notification_center.h"

namespace tipper {

class Camera;

/// The factory conveyor: once the truck has parked under it, a camera shows
/// copies of goods riding the belt and dropping toward the truck; after the last
/// one the screen fades, the copies go and the level's real goods appear in the bed.
class TransmissionControl : public Component {
 public:
  static void Describe(Type<TransmissionControl>& type);
  static constexpr const char* kStartPointName = "StartPoint";
  static constexpr const char* kDropTargetName = "DropTarget";
  static constexpr const char* kDroppedName = "Good";
  static constexpr int kPieceKinds = 7;        ///< the first goods of the bed's trigger
  static constexpr float kBeltSpeed = 7;       ///< m/s along a level belt
  static constexpr float kThrowShare = 0.7f;   ///< of a piece's speed as it leaves the belt
  static constexpr float kFadeSeconds = 0.5f;  ///< to black, and kept at black

  static TransmissionControl* GetInstance() { return instance.get().get(); }

  /// Starts the belt once a level.
  void StartTransmit();
  /// At full black: the belt stops, the real goods show and the truck drives again.
  void StopTransmit();
  /// The piece on the belt has left it: thrown toward "DropTarget", and the next one may come.
  void ReleasePiece();

  Ref<Camera> transmissionCamera;
  MaterialRef belt;
  float speed = 0;  ///< texture offset a frame
  bool inMoving = false;
  int objectIndex = 0;  ///< pieces sent
  int goodsCount = 10;  ///< pieces to send
  Ref<SceneObject> movingPiece;
  std::string goodsName = "BeltGood";
  std::vector<Ref<SceneObject>> goods;
  PhysicsMaterial newMaterial;

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;
  void OnCollisionExit(const Collision& collision) override;
  void SendPiece();
  void AskForFade();

  Vec2 offset_{0, 0};
  bool needGoods_ = true;
  bool hasTransmit_ = false;
  bool fadeWanted_ = false;  ///< the closing fade has not been accepted yet
  static AppStatic<Ref<TransmissionControl>> instance;
};

/// Turns five mission notifications into event lists wired in the scene.
class FactoryArrowNotification : public Component {
 public:
  static void Describe(Type<FactoryArrowNotification>& type);

  Event<> initEvent;
  Event<> loaderBeginClearMissionEvent;
  Event<> loaderClearMissionOverEvent;
  Event<> loaderUnloadMissionOverEvent;
  Event<> dumpTruckBeginUnloadMissionEvent;
  Event<> dumpTruckUnloadMissionOverEvent;

 private:
  void OnEnable() override;
  void LoaderBeginClearMission(NotificationCenter::Notification&) {
    loaderBeginClearMissionEvent();
  }
  void LoaderClearMissionOver(NotificationCenter::Notification&) { loaderClearMissionOverEvent(); }
  void LoaderUnloadMissionOver(NotificationCenter::Notification&) {
    loaderUnloadMissionOverEvent();
  }
  void DumpTruckBeginUnloadMission(NotificationCenter::Notification&) {
    dumpTruckBeginUnloadMissionEvent();
  }
  void DumpTruckUnloadMissionOver(NotificationCenter::Notification&) {
    dumpTruckUnloadMissionOverEvent();
  }
  bool registered_ = false;
};

}  // namespace tipper
