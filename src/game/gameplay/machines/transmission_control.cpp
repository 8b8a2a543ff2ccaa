/*
 * Runs the conveyor scene from the first copy on the belt to the truck's return to the player.
 * StartTransmit sets it moving; OnFrame then scrolls the belt, sends a copy whenever needGoods_ is
 * set, and pushes the current one along. When that copy loses contact, OnCollisionExit leads to
 * ReleasePiece, which throws it and sets needGoods_ for the next frame. The last copy, or a bed
 * without enough goods, raises fadeWanted_, and the accepted fade calls StopTransmit to clean up.
 * FactoryArrowNotification is independent of this and only relays mission notifications to scene
 * events.
 */
#include "game/gameplay/machines/transmission_control.h"

#include "engine/core/log.h"
#include "engine/core/maths.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "game/foundation/flow/fade_effect.h"
#include "game/gameplay/level/car_park_game_rule.h"
#include "game/gameplay/missions/level_triggers.h"
#include "game/gameplay/vehicles/drivable_car.h"

namespace tipper {

AppStatic<Ref<TransmissionControl>> TransmissionControl::instance;

void TransmissionControl::Describe(Type<TransmissionControl>& type) {
  type.Field("transmissionCamera", &TransmissionControl::transmissionCamera)
      .Field("belt", &TransmissionControl::belt)
      .Field("speed", &TransmissionControl::speed)
      .Field("inMoving", &TransmissionControl::inMoving)
      .Field("objectIndex", &TransmissionControl::objectIndex)
      .Field("goodsCount", &TransmissionControl::goodsCount)
      .Field("movingPiece", &TransmissionControl::movingPiece)
      .Field("goodsName", &TransmissionControl::goodsName)
      .Field("goods", &TransmissionControl::goods)
      .Field("newMaterial", &TransmissionControl::newMaterial)
      .Operation("StartTransmit", &TransmissionControl::StartTransmit)
      .Operation("StopTransmit", &TransmissionControl::StopTransmit)
      .Operation("ReleasePiece", &TransmissionControl::ReleasePiece);
}

namespace {
// Looked up afresh on each call; null covers both a missing object and one without the component.
GoodTriger* BedGoods() {
  SceneObject* holder = FindObject(GoodTriger::kObjectName);
  return holder ? holder->GetComponent<GoodTriger>() : nullptr;
}
}  // namespace

void TransmissionControl::OnCreate() { object().SetParent(nullptr); }

// Makes the conveyor a root object, so it no longer moves or switches off with a former parent.
void TransmissionControl::OnEnable() {
  instance = Ref<TransmissionControl>(this);
  inMoving = false;
  if (transmissionCamera) transmissionCamera->object().SetActive(false);
  if (belt) belt->mainTextureOffset = offset_;
  objectIndex = 0;
}

// hasTransmit_ is not reset in OnEnable, so disabling and enabling the component does not allow a
// second run.
void TransmissionControl::StartTransmit() {
  if (hasTransmit_) return;
  inMoving = true;
  hasTransmit_ = true;
  if (transmissionCamera) transmissionCamera->object().SetActive(true);
}

void TransmissionControl::OnFrame() {
  // A fade is refused while another runs; the belt keeps asking until one starts.
  if (fadeWanted_) AskForFade();
  // The fade request above comes before this test on purpose: SendPiece can stop the belt and
  // still need the fade, because StopTransmit is what gives the truck back.
  if (!inMoving) return;
  offset_.x += speed;
  if (belt) belt->mainTextureOffset = offset_;
  // needGoods_ is also set after the last copy leaves. With goodsCount at 10 and objectIndex at
  // 10, no copy is sent and movingPiece is cleared, so the dropped piece is no longer pushed.
  if (needGoods_) {
    if (objectIndex < goodsCount) {
      SendPiece();
    } else {
      movingPiece = Ref<SceneObject>();
    }
  }
  if (!movingPiece) return;
  SceneObject* start = object().FindChild(kStartPointName);
  Rigidbody* body = movingPiece->GetComponent<Rigidbody>();
  if (start && body) {
    // The velocity is rewritten every frame with a zero vertical part, so neither friction nor
    // gravity builds up while the piece rides. A forward of (0.6, 0, 0.8) gives (4.2, 0, 5.6).
    Vec3 f = start->transform().forward();
    body->SetVelocity({f.x * kBeltSpeed, 0, f.z * kBeltSpeed});
  }
}

void TransmissionControl::SendPiece() {
  GoodTriger* bed = BedGoods();
  // The draw below picks among the first kPieceKinds goods, so all of them must exist: a bed with
  // six stops the belt. Raising fadeWanted_ still brings the scene to its end.
  if (!bed || static_cast<int>(bed->goods.size()) < kPieceKinds) {
    Log::Error("{}: \"{}\" holds fewer than {} goods; the belt stops", Path(),
               GoodTriger::kObjectName, kPieceKinds);
    inMoving = false;
    fadeWanted_ = true;
    return;
  }
  Transform* model = bed->goods[Runtime::Get().random().Range(0, kPieceKinds)].get();
  // needGoods_ is still set and objectIndex unchanged at this point, so the next frame draws again
  // and the skipped piece does not count toward goodsCount.
  if (!model) {
    Log::Error("{}: a goods piece is gone; skipped this time", Path());
    return;
  }
  needGoods_ = false;
  SceneObject& copy = Instantiate(model->object());
  if (SceneObject* start = object().FindChild(kStartPointName)) {
    copy.transform().SetPositionAndRotation(start->transform().position(),
                                            start->transform().rotation());
  }
  copy.SetActive(true);
  if (auto* collider = copy.GetComponent<Collider>()) collider->SetMaterial(newMaterial);
  copy.SetParent(&object());
  copy.SetParent(nullptr);
  // OnCollisionExit recognises a riding piece by this name alone.
  copy.SetName(goodsName);
  objectIndex += 1;
  goods.push_back(Ref<SceneObject>(&copy));
  movingPiece = Ref<SceneObject>(&copy);
  // The fade is requested as the last copy starts its ride, not when it drops. fadeWanted_ is
  // raised first so that OnFrame repeats the request if this one is refused.
  if (objectIndex == goodsCount) {
    fadeWanted_ = true;
    AskForFade();
  }
}

void TransmissionControl::AskForFade() {
  if (FadeEffect::single()) return;
  FadeEffect::DoFade(kFadeSeconds, &object(), "StopTransmit", kFadeSeconds);
  // A fade that exists after the call means the request was taken; otherwise the flag stays up for
  // the next frame.
  fadeWanted_ = FadeEffect::single() == nullptr;
}

void TransmissionControl::OnCollisionExit(const Collision& collision) {
  if (collision.collider && collision.collider->object().name() == goodsName) ReleasePiece();
}

// Undoes what the belt needed: the belt name and the belt's physics material go, and the body's
// constraints are lifted so it can tumble. With the default names, the new one also keeps later
// contacts of this piece from releasing the next one.
void TransmissionControl::ReleasePiece() {
  if (movingPiece) {
    SceneObject& piece = *movingPiece;
    piece.SetParent(nullptr);
    piece.SetName(kDroppedName);
    if (auto* collider = piece.GetComponent<Collider>()) collider->SetMaterial(PhysicsMaterial{});
    if (Rigidbody* body = piece.GetComponent<Rigidbody>()) {
      body->SetConstraints(kFreezeNone);
      SceneObject* drop = FindObject(kDropTargetName);
      if (drop) {
        Vec3 v = body->velocity();
        Vec3 d = drop->transform().position() - piece.transform().position();
        // The height difference is replaced by the piece's own vertical speed, so the throw does
        // not aim up or down at the target. For velocity (7, 0, 0) and a target 3 m along x and 4
        // m along z, the direction is (0.6, 0, 0.8) and the result (2.94, 0, 3.92).
        d.y = v.y;
        float length = Maths::Length(d);
        // A zero length would divide by zero; the piece then keeps the velocity it had.
        if (length > 0) body->SetVelocity(d / length * Maths::Length(v) * kThrowShare);
      } else {
        Log::Error("{}: no \"{}\" to throw toward", Path(), kDropTargetName);
      }
    }
  }
  needGoods_ = true;
}

// Called by name from the fade, so it must remain an operation in Describe. A missing bed is
// logged without returning, since the copies must still go and the truck must still get its
// controls back.
void TransmissionControl::StopTransmit() {
  inMoving = false;
  if (transmissionCamera) transmissionCamera->object().SetActive(false);
  if (GoodTriger* bed = BedGoods()) {
    bed->Show();
  } else {
    Log::Error("{}: no \"{}\" to show the goods", Path(), GoodTriger::kObjectName);
  }
  for (const Ref<SceneObject>& piece : goods) {
    if (piece) Destroy(*piece);
  }
  goods.clear();
  movingPiece = Ref<SceneObject>();
  CarParkGameRule* rule = CarParkGameRule::instanse();
  if (rule && rule->userCar) {
    rule->userCar->canControl = true;
  } else {
    Log::Error("{}: no truck to hand back", Path());
  }
}

void FactoryArrowNotification::Describe(Type<FactoryArrowNotification>& type) {
  type.Field("initEvent", &FactoryArrowNotification::initEvent)
      .Field("loaderBeginClearMissionEvent",
             &FactoryArrowNotification::loaderBeginClearMissionEvent)
      .Field("loaderClearMissionOverEvent", &FactoryArrowNotification::loaderClearMissionOverEvent)
      .Field("loaderUnloadMissionOverEvent",
             &FactoryArrowNotification::loaderUnloadMissionOverEvent)
      .Field("dumpTruckBeginUnloadMissionEvent",
             &FactoryArrowNotification::dumpTruckBeginUnloadMissionEvent)
      .Field("dumpTruckUnloadMissionOverEvent",
             &FactoryArrowNotification::dumpTruckUnloadMissionOverEvent)
      .Operation("LoaderBeginClearMission", &FactoryArrowNotification::LoaderBeginClearMission)
      .Operation("LoaderClearMissionOver", &FactoryArrowNotification::LoaderClearMissionOver)
      .Operation("LoaderUnloadMissionOver", &FactoryArrowNotification::LoaderUnloadMissionOver)
      .Operation("DumpTruckBeginUnloadMission",
                 &FactoryArrowNotification::DumpTruckBeginUnloadMission)
      .Operation("DumpTruckUnloadMissionOver",
                 &FactoryArrowNotification::DumpTruckUnloadMissionOver);
}

void FactoryArrowNotification::OnEnable() {
  // Enabling again must not subscribe a second time, or one notification could fire its event list
  // twice. The same guard makes initEvent fire only on the first enable.
  if (registered_) return;
  registered_ = true;
  NotificationCenter& bus = NotificationCenter::DefaultCenter();
  for (const char* name :
       {"LoaderBeginClearMission", "LoaderClearMissionOver", "LoaderUnloadMissionOver",
        "DumpTruckBeginUnloadMission", "DumpTruckUnloadMissionOver"}) {
    bus.AddObserver(*this, name);
  }
  initEvent();
}

}  // namespace tipper
