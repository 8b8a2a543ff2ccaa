/*
 * Level components that turn physics contacts into game effects. Most handlers first filter the
 * other collider by tag, name or layer, then post a notification, call the level rule or a mission
 * node, raise an event or switch an object. The goods counter also keeps a running total that
 * drives a fading fill, and the goods pieces themselves have a per-step speed check. The filters
 * compare exact text, so renaming or retagging a template object silences its trigger.
 */
#include "game/gameplay/missions/level_triggers.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/rigidbody.h"
#include "game/foundation/messaging/notification_center.h"
#include "game/gameplay/level/car_park_game_rule.h"
#include "game/gameplay/machines/snow_clearer.h"
#include "game/gameplay/missions/goal_nodes.h"

namespace tipper {

namespace {

void Post(Component& sender, std::string_view name) {
  NotificationCenter::DefaultCenter().PostNotification(&sender, name);
}

bool IsPlayer(const Collider& other) { return other.object().CompareTag(TriggerNames::kPlayerTag); }

}  // namespace

void OutSideTriger::Describe(Type<OutSideTriger>&) {}

void OutSideTriger::OnTriggerEnter(Collider& other) {
  if (IsPlayer(other)) Post(*this, "OutSide");
}

void EndTriger::Describe(Type<EndTriger>&) {}

void EndTriger::OnTriggerEnter(Collider& other) {
  if (IsPlayer(other)) Post(*this, "MissionComplete");
}

void DeadZone::Describe(Type<DeadZone>& type) { type.Field("color", &DeadZone::color); }

void DeadZone::OnTriggerEnter(Collider& other) { Crash(other); }
void DeadZone::OnTriggerExit(Collider& other) { Crash(other); }

// Serves both enter and exit, so a sensor that passes right through reports the crash twice, once
// at each side.
void DeadZone::Crash(Collider& other) {
  if (other.object().name() != TriggerNames::kParkCube) return;
  if (CarParkGameRule* rule = CarParkGameRule::single()) {
    rule->CarDead();
  } else {
    Log::Error("{}: no level controller to crash the vehicle; skipped", Path());
  }
}

void VehicleEventTrigger::Describe(Type<VehicleEventTrigger>& type) {
  type.Field("triggerLayers", &VehicleEventTrigger::triggerLayers)
      .Field("triggerEnterEvent", &VehicleEventTrigger::triggerEnterEvent)
      .Field("triggerExitEvent", &VehicleEventTrigger::triggerExitEvent);
}

void VehicleEventTrigger::OnTriggerEnter(Collider& other) {
  // The shift binds tighter than the mask, so this tests one bit: with triggerLayers 6 (binary
  // 110), layers 1 and 2 pass while 0 and 3 do not.
  if (enabled() && (triggerLayers >> other.object().layer() & 1)) triggerEnterEvent.Raise();
}

void VehicleEventTrigger::OnTriggerExit(Collider& other) {
  if (enabled() && (triggerLayers >> other.object().layer() & 1)) triggerExitEvent.Raise();
}

void CubeTrriger::Describe(Type<CubeTrriger>&) {}

// Keeps no memory of earlier contacts: each entry of the pusher posts again.
void CubeTrriger::OnTriggerEnter(Collider& other) {
  if (other.object().name() != TriggerNames::kStonePusher) return;
  Log::Info(">>>>>>>>>>>>>>{}", object().name());
  Post(*this, "LoaderBeginStone");
}

void Stonetrigger::Describe(Type<Stonetrigger>& type) {
  type.Field("hitted", &Stonetrigger::hitted).Field("area", &Stonetrigger::area);
}

void Stonetrigger::OnTriggerEnter(Collider& other) {
  if (other.object().CompareTag(TriggerNames::kStoneTag)) hitted = true;
}

void Stonetrigger::OnTriggerExit(Collider& other) {
  if (!other.object().CompareTag(TriggerNames::kStoneTag)) return;
  if (area) {
    // Next completes the area and may start the following mission node, all before this call
    // returns.
    area->Next();
  } else {
    Log::Error("{}: no stone mission to count the stone for; skipped", Path());
  }
  hitted = false;
}

void GarbageCleator::Describe(Type<GarbageCleator>& type) {
  type.Field("snowClearer", &GarbageCleator::snowClearer);
}

void GarbageCleator::OnStart() {
  // A clearer set in the scene wins; the search is the fallback.
  if (!snowClearer) snowClearer = Ref<SnowClearer>(GetComponentInParent<SnowClearer>());
}

void GarbageCleator::OnTriggerEnter(Collider& other) {
  if (!snowClearer || !snowClearer->playParticlesFlag) return;
  SceneObject& piece = other.object();
  if (!piece.CompareTag(TriggerNames::kGarbageTag)) return;
  // The message goes to the piece and to each ancestor up to the root, so a counter can sit at any
  // level above it. This runs before Destroy, while the parent chain is still intact.
  for (SceneObject* o = &piece; o; o = o->parent()) o->SendMessage("SubOne");
  Destroy(piece);
}

void GoodTriger::Describe(Type<GoodTriger>& type) {
  type.Field("totleGoods", &GoodTriger::totleGoods)
      .Field("goods", &GoodTriger::goods)
      .Field("fill", &GoodTriger::fill)
      .Field("alpha", &GoodTriger::alpha)
      .Field("inUnload", &GoodTriger::inUnload)
      .Field("totleGoodsTemp", &GoodTriger::totleGoodsTemp)
      .Operation("FenLi", &GoodTriger::FenLi)
      .Operation("Show", &GoodTriger::Show)
      .Operation("ClearTotle", &GoodTriger::ClearTotle)
      .Operation("Dao", &GoodTriger::Dao)
      .Operation("DaoWith", &GoodTriger::DaoWith);
}

void GoodTriger::OnCreate() { NotificationCenter::DefaultCenter().AddObserver(*this, "Show"); }

// Hides the listed pieces and lowers the count by the list's length, empty entries included: 0
// with five entries becomes -5. ClearTotle then sets it to 0 after kClearDelay, whatever enters
// and exits came in between. The method is named as text, so a rename must change this string too.
void GoodTriger::OnStart() {
  for (const Ref<Transform>& piece : goods) {
    if (piece) piece->object().SetActive(false);
  }
  totleGoods -= static_cast<int>(goods.size());
  PostChange();
  Invoke("ClearTotle", kClearDelay);
}

void GoodTriger::PostChange() { Post(*this, "GoodChange"); }

void GoodTriger::ClearTotle() {
  totleGoods = 0;
  PostChange();
}

void GoodTriger::OnTriggerEnter(Collider& other) {
  if (other.object().name() != TriggerNames::kGood) return;
  totleGoods += 1;
  // Moves with totleGoods here and on exit, but is left alone by OnStart and ClearTotle, so the
  // two can differ.
  totleGoodsTemp += 1;
  PostChange();
}

void GoodTriger::OnTriggerExit(Collider& other) {
  if (other.object().name() != TriggerNames::kGood) return;
  totleGoods -= 1;
  totleGoodsTemp -= 1;
  PostChange();
}

void GoodTriger::FenLi() {
  for (const Ref<Transform>& piece : goods) {
    if (piece) piece->object().SetParent(nullptr);
  }
}

void GoodTriger::Show() {
  // Detached first, so the pieces are already at the top level when they become active.
  FenLi();
  for (const Ref<Transform>& piece : goods) {
    if (piece) piece->object().SetActive(true);
  }
  PostChange();
}

void GoodTriger::OnFrame() {
  if (!fill) return;
  // A count other than 0 fades the fill in; an empty bed or a started unloading fades it out.
  float target = totleGoods != 0 && !inUnload ? 1.0f : 0.0f;
  float step = kFadeSpeed * Time::deltaTime();
  // The clamp stops the fade exactly at the target. At 0.02 s a frame the step is 0.04, so a full
  // fade takes 25 frames; once there, alpha stays put.
  alpha = alpha < target ? std::min(alpha + step, target) : std::max(alpha - step, target);
  fill->SetColor(Color{1, 1, 1, alpha});
}

void GoodTriger::OnDestroy() {
  // The material can outlive this component, so the last faded alpha is not left on it.
  if (fill) fill->SetColor(Color::White());
}

void GoodTriger::Dao() { SetPieceMaterial(PhysicsMaterial{.friction = 0, .bounciness = 0}); }

void GoodTriger::DaoWith(PhysicsMaterial physicMaterial) { SetPieceMaterial(physicMaterial); }

void GoodTriger::SetPieceMaterial(const PhysicsMaterial& material) {
  // This class does not reset the flag, so once pouring has begun the fill fades out even while
  // pieces are still counted inside.
  inUnload = true;
  for (const Ref<Transform>& piece : goods) {
    if (!piece) continue;
    // Pieces without a box collider keep the material they have.
    if (auto* box = piece->object().GetComponent<BoxCollider>()) box->SetMaterial(material);
  }
}

void GoodsControl::Describe(Type<GoodsControl>& type) {
  type.Field("speedChangeLimie", &GoodsControl::speedChangeLimie)
      .Field("oldSpeed", &GoodsControl::oldSpeed);
}

void GoodsControl::OnPhysicsStep() {
  auto* body = object().GetComponent<Rigidbody>();
  if (!body) return;
  Vec3 velocity = body->velocity();
  // Compares speeds, not directions. With a limit of 10, a jump from 2 to 15 is undone, while a
  // turn from (5, 0, 0) to (-5, 0, 0) differs by 0 and passes.
  if (std::abs(Maths::Length(oldSpeed) - Maths::Length(velocity)) > speedChangeLimie) {
    body->SetVelocity(oldSpeed);
    velocity = oldSpeed;
  }
  // Stores the accepted velocity, so a swallowed knock does not become the baseline for the next
  // step.
  oldSpeed = velocity;
}

void InhouseTrigger::Describe(Type<InhouseTrigger>& type) {
  type.Field("hideObject", &InhouseTrigger::hideObject);
}

void InhouseTrigger::OnTriggerEnter(Collider& other) {
  if (IsPlayer(other)) Toggle(false);
}

void InhouseTrigger::OnTriggerExit(Collider& other) {
  if (IsPlayer(other)) Toggle(true);
}

// Entering passes false and leaving passes true: the argument is the object's visibility, not
// whether the player is inside.
void InhouseTrigger::Toggle(bool visible) {
  if (hideObject) {
    hideObject->SetActive(visible);
  } else {
    Log::Error("{}: no object to hide; skipped", Path());
  }
}

}  // namespace tipper
